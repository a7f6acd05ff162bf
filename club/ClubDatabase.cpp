/*
 * Defines the club database's tables and fields, and creates, checks and opens that database.
 * clubTables is the one list that createClubDatabase builds from and clubDatabaseProblem checks
 * against, so a field added there is both created in new files and required in existing ones.
 * prepareClubDatabase chains the two: it creates the file when it is missing, then checks it.
 * openClubSource and letterhead both read the file at clubDatabasePath. Failures from the database
 * layer arrive as data::EngineError; createClubDatabase rethrows them, and the other functions
 * return their message.
 */
#include "club/ClubDatabase.h"

#include "services/ProgramFolder.h"

#include <QFile>
#include <QFileInfo>

namespace club {

using data::Field;
using data::FieldType;

namespace {
// Shorthands for Field values: only text carries a size, while memo and date fields pass 0.
Field text(const char *name, int size) {
    return {QString::fromUtf8(name), FieldType::Text, size};
}
Field memo(const char *name) {
    return {QString::fromUtf8(name), FieldType::Memo, 0};
}
Field date(const char *name) {
    return {QString::fromUtf8(name), FieldType::Date, 0};
}
} // namespace

// A function-local static, built on the first call and kept for the program's life. The order of
// tables and fields here is the order in which they are created, and the order that
// clubDatabaseProblem compares position by position.
const QList<TableSchema> &clubTables() {
    static const QList<TableSchema> tables = {
        {QStringLiteral("Club Info"),
         {text("Club Name", 100), text("Club Address", 100), text("Club City", 100)}},
        {QStringLiteral("Options"), {text("Membership", 50)}},
        {QStringLiteral("Lakes"), {text("Lakes", 100)}},
        {QStringLiteral("Ramps"), {text("Ramps", 100)}},
        {QStringLiteral("Members"),
         {text("Name", 50), text("Address", 50), text("Address2", 50), text("City", 50),
          text("State", 20), text("Zip Code", 20), text("Home Phone", 30), text("Work Phone", 30),
          text("Mobile Phone", 30), text("Email Address", 100), text("Club Status", 50),
          text("Boater", 50), text("Member Number", 20), memo("Remarks")}},
        {QStringLiteral("Tournament"),
         {date("Date"), text("Lake", 100), text("Ramp", 100), text("Start Time", 20),
          text("End Time", 20), memo("Notes"), text("Picture", 255)}},
        {QStringLiteral("Stats"),
         {text("Name", 50), date("Date"), text("Lake", 100), text("Total Weight", 20),
          text("Fish Caught", 20), text("Big Fish", 20)}},
        {QStringLiteral("Reminders"), {date("Date"), memo("Reminder")}},
        {QStringLiteral("Contacts"),
         {text("Name", 50), text("Address", 50), text("City", 50), text("State", 20),
          text("ZipCode", 20), text("Home Phone", 30), text("Work Phone", 30),
          text("Cell Phone", 30), text("Email", 100), memo("Remarks")}},
    };
    return tables;
}

QString clubDatabasePath() {
    return platform::programPath(QStringLiteral("C:\\Program Files\\Creelbook\\rosterbase.mdb"));
}

void createClubDatabase(const QString &path, StartingRows rows) {
    // The starting rows come from a Qt resource. If it cannot be opened, the function throws
    // before any file on disk is touched.
    QFile seed(QStringLiteral(":/seed/rosterbase.sql"));
    if (!seed.open(QIODevice::ReadOnly))
        throw data::EngineError(
            QStringLiteral("The starting rows of the club database are missing."));
    // The seed is read even for StartingRows::None, so a missing resource fails both kinds of
    // creation.
    const QString startingRows = QString::fromUtf8(seed.readAll());

    // Build under a temporary name so that a failure leaves no half-made database.
    const QString building = path + QStringLiteral(".new");
    // Clears any ".new" file left by an earlier failed build, so that CreateDatabase starts with
    // no file. For the path "rosterbase.mdb" the build goes to "rosterbase.mdb.new".
    QFile::remove(building);
    try {
        auto database = data::Database::CreateDatabase(building);
        // Each schema becomes one table definition whose fields are appended in list order. The
        // table is appended to the database only after all its fields are in it.
        for (const TableSchema &schema : clubTables()) {
            auto table = database.CreateTableDef(schema.name);
            for (const Field &field : schema.fields)
                table.Append(table.CreateField(field.name, field.type, field.size));
            database.Append(table);
        }
        // The script runs only after every table exists, because it inserts rows into them.
        if (rows == StartingRows::Installed)
            database.runScript(startingRows);
    } catch (const data::EngineError &) {
        // The partly built file is deleted, and the same error goes on to the caller.
        QFile::remove(building);
        throw;
    }
    // The database object went out of scope at the end of the try block, before the finished file
    // takes the final name.
    data::renameFile(building, path);
}

// Checks in this order: the path is a folder, the path is missing, then the file's tables and
// fields. The first check that fails gives the message.
QString clubDatabaseProblem(const QString &path) {
    const QString notClub = QStringLiteral("The file \"%1\" is not a Creelbook club database: %2");
    const QFileInfo file(path);
    if (file.isDir())
        return notClub.arg(path, QStringLiteral("it is a folder."));
    // Reached only after the folder case is ruled out, so a path that does not exist gets the "not
    // found" message.
    if (!file.isFile())
        return QStringLiteral("The file \"%1\" was not found.").arg(path);
    try {
        const auto database = data::Database::OpenDatabase(path);
        const QStringList tables = database.tableNames();
        for (const TableSchema &schema : clubTables()) {
            if (!tables.contains(schema.name))
                return notClub.arg(path,
                                   QStringLiteral("the table \"%1\" is missing.").arg(schema.name));
            const auto fields = database.fields(schema.name);
            // Fields are compared by position: the file's i-th field must carry the schema's i-th
            // name. Extra trailing fields pass. A field that exists at another position counts as
            // lacking; for example, a Stats table with "Date" before "Name" reports "Name" as
            // missing.
            for (qsizetype i = 0; i < schema.fields.size(); ++i) {
                if (i >= fields.size() || fields[i].name != schema.fields[i].name)
                    return notClub.arg(path,
                                       QStringLiteral("the table \"%1\" lacks the field \"%2\".")
                                           .arg(schema.name, schema.fields[i].name));
            }
        }
    } catch (const data::EngineError &error) {
        // A file that cannot be opened or read returns the engine's own message, without the "not
        // a club database" prefix.
        return error.message();
    }
    // An empty string means the file has every table and field in the expected order.
    return {};
}

QString clubDatabaseDamage(const QString &path) {
    // Uses only the quick integrity check. A message is built only when damage is found.
    const data::Damage damage = data::findDamage(path, data::IntegrityCheck::Quick);
    if (!damage.found())
        return {};
    return QStringLiteral("The club database \"%1\" %2").arg(path, damage.described());
}

// The source is parented to the window, so Qt deletes it with the window. Each call opens its own
// source on the same file.
data::RecordSource *openClubSource(QObject *window, const char *name, const QString &table) {
    auto *source = new data::RecordSource(clubDatabasePath(), table, window);
    source->setObjectName(QString::fromLatin1(name));
    return source;
}

report::Letterhead letterhead() {
    const auto records =
        data::Database::OpenDatabase(clubDatabasePath()).OpenRecordset(QStringLiteral("Club Info"));
    // An empty "Club Info" table gives a default-constructed Letterhead instead of an error.
    if (!records->hasCurrent())
        return {};
    return {records->value(QStringLiteral("Club Name")).toString(),
            records->value(QStringLiteral("Club Address")).toString(),
            records->value(QStringLiteral("Club City")).toString()};
}

QString prepareClubDatabase() {
    const QString path = clubDatabasePath();
    // This tests existence only. A folder at the path counts as existing, and the check then
    // reports it as a folder.
    if (!QFileInfo::exists(path)) {
        try {
            createClubDatabase(path);
        } catch (const data::EngineError &error) {
            return error.message();
        }
    }
    // A freshly created file is checked the same way as an existing one.
    return clubDatabaseProblem(path);
}

} // namespace club
