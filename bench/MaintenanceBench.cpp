// Backup (with its check of the club database) and restore of a 50 MB club
// database, against a plain copy of the same file in the same run: once as the
// copy leaves it in the system's cache, once synced to the disk, as the backup
// and the restore leave their files.
#include "ClubMaintenance.h"
#include "club/ClubDatabase.h"
#include "services/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

QString usbFolder() {
    return platform::programPath(QStringLiteral("usb"));
}

// A club database of about 50 MB: the installed club and 5,000 members with long remarks.
bool makeLargeClub(const QString &home) {
    qputenv("CREELBOOK_HOME", home.toUtf8());
    if (!platform::installMissingContent().isEmpty() || !club::prepareClubDatabase().isEmpty() ||
        !QDir().mkpath(usbFolder()))
        return false;
    sqlite3 *db = nullptr;
    sqlite3_open(QFile::encodeName(club::clubDatabasePath()).constData(), &db);
    const int code = sqlite3_exec(
        db,
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
        "INSERT INTO \"Members\" (\"Name\", \"Remarks\") SELECT 'Angler ' || i, "
        "hex(randomblob(5000)) FROM n",
        nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return code == SQLITE_OK && QFileInfo(club::clubDatabasePath()).size() > 50 * 1000 * 1000;
}

void PlainFileCopy(benchmark::State &state, bool synced) {
    const QString copy = QDir(usbFolder()).filePath(QStringLiteral("plain.mdb"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
        QFile target(copy);
        if (!QFile::copy(club::clubDatabasePath(), copy) ||
            (synced && (!target.open(QIODevice::ReadWrite) || ::fsync(target.handle()) != 0))) {
            state.SkipWithError("the file was not copied");
            break;
        }
    }
}

void BackupWithCheck(benchmark::State &state) {
    for (auto _ : state)
        maintenance::backupClubDatabase(usbFolder());
}

void Restore(benchmark::State &state) {
    maintenance::backupClubDatabase(usbFolder());
    for (auto _ : state)
        maintenance::restoreClubDatabase(usbFolder());
}

} // namespace

int main(int argc, char *argv[]) {
    QTemporaryDir home;
    if (!home.isValid() || !makeLargeClub(home.path()))
        return 1;
    for (auto *registered :
         {benchmark::RegisterBenchmark("PlainFileCopy/50MB", PlainFileCopy, false),
          benchmark::RegisterBenchmark("PlainFileCopySynced/50MB", PlainFileCopy, true),
          benchmark::RegisterBenchmark("BackupWithCheck/50MB", BackupWithCheck),
          benchmark::RegisterBenchmark("Restore/50MB", Restore)})
        registered->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(7);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
