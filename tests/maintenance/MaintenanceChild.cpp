// A second program on the program folder named by CREELBOOK_HOME, for tests
// that need a real other process:
//   maintenance_child backup|restore|repair FOLDER   runs one maintenance step,
//                                                     so that a test can kill it;
//   maintenance_child write                           holds a write transaction
//                                                     on the club database until
//                                                     a line comes on its input;
//   maintenance_child read                            reads the club's name, stays
//                                                     connected until a line comes
//                                                     on its input, reads it again.
// Each prints "started" once it is in place.
#include "ClubMaintenance.h"
#include "club/ClubDatabase.h"
#include "data/EngineError.h"

#include <QFile>
#include <QString>
#include <cstdio>
#include <iostream>
#include <sqlite3.h>
#include <string>

namespace {

void started() {
    std::puts("started");
    std::fflush(stdout);
}

void waitForALine() {
    std::string line;
    std::getline(std::cin, line);
}

int runStep(const QString &step, const QString &folder) {
    started();
    try {
        if (step == QLatin1String("backup"))
            maintenance::backupClubDatabase(folder);
        else if (step == QLatin1String("restore"))
            maintenance::restoreClubDatabase(folder);
        else if (step == QLatin1String("repair"))
            maintenance::repairClubDatabase();
        else
            return 2;
    } catch (const data::EngineError &error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.message()));
        return 1;
    }
    return 0;
}

bool run(sqlite3 *db, const char *sql) {
    char *error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK)
        return true;
    std::fprintf(stderr, "%s\n", error);
    sqlite3_free(error);
    return false;
}

bool printClubName(sqlite3 *db) {
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(db, "SELECT \"Club Name\" FROM \"Club Info\"", -1, &statement, nullptr);
    const bool read = sqlite3_step(statement) == SQLITE_ROW;
    if (read)
        std::printf("%s\n", reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
    sqlite3_finalize(statement);
    std::fflush(stdout);
    return read;
}

int holdConnection(const QString &mode) {
    sqlite3 *db = nullptr;
    if (sqlite3_open(QFile::encodeName(club::clubDatabasePath()).constData(), &db) != SQLITE_OK)
        return 1;
    bool ok = true;
    if (mode == QLatin1String("write")) {
        ok = run(db, "BEGIN IMMEDIATE; INSERT INTO \"Contacts\" (\"Name\") "
                     "VALUES ('Written by another program')");
        started();
        waitForALine();
        ok = ok && run(db, "COMMIT");
    } else {
        ok = printClubName(db);
        started();
        waitForALine();
        ok = ok && printClubName(db);
    }
    sqlite3_close(db);
    return ok ? 0 : 1;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc == 3)
        return runStep(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    if (argc == 2 && (argv[1] == std::string("write") || argv[1] == std::string("read")))
        return holdConnection(QString::fromLocal8Bit(argv[1]));
    return 2;
}
