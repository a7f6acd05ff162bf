/*
 * Creates, lists, opens and seeds the tournament database files in each kind's folder.
 * buildTournamentDatabase builds a new file beside its final name and moves it in only when it is
 * finished. So createTournamentDatabase and installSampleLedgers leave either a complete new file
 * or the older one. openTournament accepts a file only when its Tournament table has the kind's
 * field names in the kind's order.
 */
#include "TournamentFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <vector>

namespace ledgers {

namespace {

// The databases created in this run: they stay open, and so in use, until the
// program ends.
std::vector<data::Database> &createdDatabases() {
    static std::vector<data::Database> databases;
    return databases;
}

// Builds a tournament database beside `path` and then puts it in its place.
void buildTournamentDatabase(const QString &path, const LedgerFormat &format,
                             const QString &rows = {}) {
    const QString building = path + QStringLiteral(".new");
    // A leftover .new file from an earlier failed build is cleared first, so each build starts
    // from nothing.
    QFile::remove(building);
    try {
        auto database = data::Database::CreateDatabase(building);
        createTournamentTable(database, format);
        if (!rows.isEmpty())
            database.runScript(rows);
        database.Close();
        data::replaceFile(building, path);
    } catch (const data::EngineError &) {
        // The partial file is removed, and the same error is passed on.
        QFile::remove(building);
        throw;
    }
}

bool hasFormat(const data::Database &database, const LedgerFormat &format) {
    if (!database.tableNames().contains(QStringLiteral("Tournament")))
        return false;
    const QList<data::Field> fields = database.fields(QStringLiteral("Tournament"));
    // Only the field count and the names, position by position, are compared; types and sizes are
    // not. Reordering a format's fields therefore makes its existing files refused.
    if (fields.size() != format.fields.size())
        return false;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (fields[i].name != format.fields[i].name)
            return false;
    }
    return true;
}

} // namespace

void createTournamentTable(data::Database &database, const LedgerFormat &format) {
    auto table = database.CreateTableDef(QStringLiteral("Tournament"));
    for (const data::Field &field : format.fields)
        table.Append(table.CreateField(field.name, field.type, field.size));
    database.Append(table);
}

void createTournamentDatabase(const TournamentKind &kind, const QString &dateText) {
    const QString path =
        kindFolderPath(kind) + QLatin1Char('/') + dateText + QStringLiteral(".mdb");
    buildTournamentDatabase(path, kind.format);
    // This runs only after a successful build; the opened database stays in createdDatabases for
    // the rest of the run.
    createdDatabases().push_back(data::Database::OpenDatabase(path));
}

QStringList tournamentFiles(const TournamentKind &kind) {
    // Only plain files ending in .mdb are listed, so subfolders never appear. A missing folder
    // gives an empty list.
    return QDir(kindFolderPath(kind)).entryList({QStringLiteral("*.mdb")}, QDir::Files, QDir::Name);
}

std::unique_ptr<data::Recordset> openTournament(const TournamentKind &kind,
                                                const QString &fileName) {
    const QString notTournament =
        QStringLiteral("The file \"%1\" is not a tournament database of this kind and can not "
                       "be opened.")
            .arg(fileName);
    const QString path = kindFolderPath(kind) + QLatin1Char('/') + fileName;
    try {
        const auto database = data::Database::OpenDatabase(path);
        if (!hasFormat(database, kind.format))
            throw data::EngineError(notTournament);
        return database.OpenRecordset(QStringLiteral("Tournament"));
    } catch (const data::EngineError &) {
        // Any engine error, including one from opening a damaged file, is replaced by the same
        // message naming the file.
        throw data::EngineError(notTournament);
    }
}

QString installSampleLedgers() {
    for (const TournamentKind &kind : tournamentKinds()) {
        const QString path = kindFolderPath(kind) + QLatin1Char('/') + sampleFileName;
        if (QFileInfo::exists(path))
            continue;
        const QString failed =
            QStringLiteral("Creelbook can not create the sample tournament \"%1\".").arg(path);
        QFile rows(kind.sampleRows);
        if (!QDir().mkpath(kindFolderPath(kind)) || !rows.open(QIODevice::ReadOnly))
            return failed;
        try {
            buildTournamentDatabase(path, kind.format, QString::fromUtf8(rows.readAll()));
        } catch (const data::EngineError &) {
            return failed;
        }
    }
    return {};
}

} // namespace ledgers
