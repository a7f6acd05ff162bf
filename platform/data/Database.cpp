/*
 * Provides the program's database layer over SQLite, with one shared connection per file. On top
 * of it sit a Database handle for schema and scripts, file-level copy, overwrite and compaction,
 * damage checks with row salvage, and a Recordset that walks a table by rowid. The registry keys
 * connections by canonical path and holds them only weakly. Opening a file that is already open
 * returns the same connection, and file operations refuse any file this process still has open.
 * SQLite failures become EngineError messages chosen from the primary result code. Values are
 * stored as text, with dates as ISO text. A Recordset keeps a sorted vector of known rowids, a
 * current position, and an edit buffer that lasts from AddNew or Edit until Update.
 */
#include "data/Database.h"

#include "data/Dates.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <unistd.h>

namespace data {

namespace {

// Doubles each double quote inside the identifier and wraps it in double quotes, so a"b becomes
// "a""b".
QString quoted(const QString &identifier) {
    QString escaped = identifier;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Resolves links and dot segments for an existing file; a file that does not exist yet has no
// canonical path, so the cleaned absolute path is used instead.
QString canonicalPath(const QString &path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

QString fileName(const QString &path) {
    return QFileInfo(path).fileName();
}

// How long a connection waits for another program's lock before it reports the
// file as in use.
constexpr int busyTimeoutMs = 1000;

// Declared column types carry the field kind and size. All of them give the
// column text affinity, so that every text comes back exactly as written.
QString declaredType(const Field &field) {
    // A Text field's size goes into its declaration, so a Text field of size 40 is declared
    // TEXT(40) and read back as size 40 by fieldFromDeclaration.
    switch (field.type) {
    case FieldType::Memo:
        return QStringLiteral("LONGTEXT");
    case FieldType::Date:
        return QStringLiteral("DATETEXT");
    case FieldType::Text:
        break;
    }
    return QStringLiteral("TEXT(%1)").arg(field.size);
}

// Reverses declaredType, ignoring case and surrounding spaces. LONGTEXT and DATETEXT give Memo and
// Date of size 0, and TEXT(n) gives Text of size n. Any other declaration is read as Text of size
// 255.
Field fieldFromDeclaration(const QString &name, const QString &declared) {
    const QString type = declared.trimmed().toUpper();
    if (type == QLatin1String("LONGTEXT"))
        return {name, FieldType::Memo, 0};
    if (type == QLatin1String("DATETEXT"))
        return {name, FieldType::Date, 0};
    static const QRegularExpression sized(QStringLiteral("^TEXT\\((\\d+)\\)$"));
    const auto match = sized.match(type);
    return {name, FieldType::Text, match.hasMatch() ? match.captured(1).toInt() : 255};
}

} // namespace

// One SQLite connection to one file, registered while it lives.
class Connection {
public:
    // Returns the registered connection when create is false and the file is already open.
    // Otherwise it opens a new connection, failing when the file is missing, or when it already
    // exists and create is true.
    static std::shared_ptr<Connection> open(const QString &path, bool create);
    ~Connection();

    const QString &path() const { return path_; }
    sqlite3 *handle() const { return db_; }
    // Throws an EngineError built from the code and this connection's latest SQLite error text.
    [[noreturn]] void fail(int code) const;

private:
    Connection(QString path, sqlite3 *db) : path_(std::move(path)), db_(db) {}
    // The canonical path: the registry key, and the file a bookmark is compared with.
    QString path_;
    sqlite3 *db_;
};

namespace {

// Maps canonical paths to live connections. The entries are weak, so the registry never keeps a
// file open; an expired entry counts as closed.
QHash<QString, std::weak_ptr<Connection>> &registry() {
    static QHash<QString, std::weak_ptr<Connection>> openFiles;
    return openFiles;
}

// Only the low byte, the primary result code, picks the message, so an extended busy code still
// reads as in use. Lock and permission messages name only the file name, while disk, damage and
// open failures give the full path. Other codes use the detail text, or SQLite's text for the code
// when there is no detail.
QString messageFor(int code, const QString &path, const char *detail) {
    const QString name = fileName(path);
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("The database \"%1\" is in use by another program. "
                              "Close that program and try again.")
            .arg(name);
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return QStringLiteral("The database \"%1\" can not be changed: the file or its folder "
                              "is read-only.")
            .arg(name);
    case SQLITE_FULL:
        return QStringLiteral("The disk holding \"%1\" is full.").arg(path);
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return QStringLiteral("\"%1\" is not a readable database file.").arg(path);
    case SQLITE_CANTOPEN:
        return QStringLiteral("The database \"%1\" can not be opened.").arg(path);
    default:
        return QStringLiteral("Database error in \"%1\": %2")
            .arg(name, QString::fromUtf8(detail ? detail : sqlite3_errstr(code)));
    }
}

// A prepared statement with bound parameters.
class Statement {
public:
    // Only the first statement of sql is compiled, since the tail is not asked for. A prepare
    // failure throws through the connection, so the message carries its error text.
    Statement(const Connection &connection, const QString &sql) : connection_(connection) {
        const QByteArray text = sql.toUtf8();
        const int code = sqlite3_prepare_v2(connection.handle(), text.constData(), int(text.size()),
                                            &statement_, nullptr);
        if (code != SQLITE_OK)
            connection.fail(code);
    }
    ~Statement() { sqlite3_finalize(statement_); }
    Statement(const Statement &) = delete;
    Statement &operator=(const Statement &) = delete;

    // Binds NULL for a null value, a 64-bit integer for int and long long, and UTF-8 text for
    // anything else. SQLITE_TRANSIENT makes SQLite copy the text at once, so the temporary bytes
    // may go away. Indexes start at 1.
    void bind(int index, const QVariant &value) {
        int code;
        if (value.isNull()) {
            code = sqlite3_bind_null(statement_, index);
        } else if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) {
            code = sqlite3_bind_int64(statement_, index, value.toLongLong());
        } else {
            const QByteArray text = value.toString().toUtf8();
            code = sqlite3_bind_text(statement_, index, text.constData(), int(text.size()),
                                     SQLITE_TRANSIENT);
        }
        if (code != SQLITE_OK)
            connection_.fail(code);
    }

    // True while a row is available.
    bool step() {
        // Any code other than a row or done throws, so a busy file or a damaged page ends a read
        // loop with an EngineError.
        const int code = sqlite3_step(statement_);
        if (code == SQLITE_ROW)
            return true;
        if (code == SQLITE_DONE)
            return false;
        connection_.fail(code);
    }

    // Runs a statement that gives no rows, ready to be bound and run again.
    void run() {
        while (step()) {
        }
        // Reset keeps the bindings; callers bind the next values before running again.
        sqlite3_reset(statement_);
    }

    qint64 integer(int column) const { return sqlite3_column_int64(statement_, column); }
    // A column's text as SQLite keeps it, UTF-8; nothing for NULL.
    std::optional<QByteArrayView> utf8(int column) const {
        // sqlite3_column_text returns null both for a NULL value and when converting runs out of
        // memory, so the column type tells the two apart.
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(statement_, column));
        if (!bytes) {
            if (sqlite3_column_type(statement_, column) != SQLITE_NULL)
                connection_.fail(SQLITE_NOMEM);
            return std::nullopt;
        }
        // The view points into SQLite's buffer and stays valid only until the statement steps
        // again, resets or is finalized.
        return QByteArrayView(bytes, sqlite3_column_bytes(statement_, column));
    }
    QVariant text(int column) const {
        const auto bytes = utf8(column);
        return bytes ? QVariant(QString::fromUtf8(*bytes)) : QVariant();
    }

private:
    // A reference, so a Statement must not outlive the connection it was prepared on.
    const Connection &connection_;
    sqlite3_stmt *statement_ = nullptr;
};

// Binds the parameters from index 1 in list order, then steps through and discards any rows, for
// statements run for their effect.
void execute(const Connection &connection, const QString &sql,
             const QVariantList &parameters = {}) {
    Statement statement(connection, sql);
    for (int i = 0; i < parameters.size(); ++i)
        statement.bind(i + 1, parameters[i]);
    while (statement.step()) {
    }
}

// File operations call this so they never delete, rename or replace a file under a connection of
// this process.
void requireClosed(const QString &path) {
    if (isFileOpen(path))
        throw EngineError(QStringLiteral("The file \"%1\" is in use by this program and can "
                                         "not be changed now.")
                              .arg(path));
}

} // namespace

std::shared_ptr<Connection> Connection::open(const QString &path, bool create) {
    const QString key = canonicalPath(path);
    // An open connection is reused before any existence check, so one file is never opened twice
    // here.
    if (!create) {
        if (auto existing = registry().value(key).lock())
            return existing;
        if (!QFileInfo(path).isFile())
            throw EngineError(QStringLiteral("The database \"%1\" was not found.").arg(path));
    } else if (QFileInfo::exists(path)) {
        // Creating refuses an existing path instead of opening it.
        throw EngineError(QStringLiteral("The database \"%1\" already exists.").arg(path));
    }

    sqlite3 *db = nullptr;
    // The program reaches its databases from one thread only, so SQLite need
    // not lock each connection on every call.
    const int flags =
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    // The path is handed over in the file system's encoding.
    const int code = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    // sqlite3_open_v2 can return a handle even when it fails, so its error text is read before the
    // handle is closed; closing a null handle does nothing.
    if (code != SQLITE_OK) {
        const QString message = messageFor(code, path, db ? sqlite3_errmsg(db) : nullptr);
        sqlite3_close(db);
        throw EngineError(message);
    }
    // With extended codes off, failures carry the primary codes that messageFor and failedOnDamage
    // compare against.
    sqlite3_extended_result_codes(db, 0);
    // Another program's lock is retried for up to busyTimeoutMs, 1000 ms, before SQLITE_BUSY ends
    // the call.
    sqlite3_busy_timeout(db, busyTimeoutMs);

    // The path is made canonical again after the open, because a newly created file now exists and
    // may resolve differently from the key taken before.
    std::shared_ptr<Connection> connection(new Connection(canonicalPath(path), db));
    // Reading the schema proves the file is a database; FULL sync keeps every
    // committed change on disk.
    execute(*connection, QStringLiteral("SELECT count(*) FROM sqlite_master"));
    execute(*connection, QStringLiteral("PRAGMA synchronous=FULL"));
    // The connection is registered only after both statements succeed. If either throws, the last
    // shared pointer goes away and the destructor closes the handle.
    registry().insert(connection->path(), connection);
    return connection;
}

// By the time this runs the last shared pointer is gone, so this connection's own entry has
// expired. An entry that is still live belongs to another connection to the same path and is kept.
Connection::~Connection() {
    auto &files = registry();
    const auto it = files.find(path_);
    if (it != files.end() && it->expired())
        files.erase(it);
    sqlite3_close(db_);
}

void Connection::fail(int code) const {
    throw EngineError(messageFor(code, path_, sqlite3_errmsg(db_)));
}

// A path that was never opened gives an empty weak pointer, which counts as expired, so the file
// is not open.
bool isFileOpen(const QString &path) {
    return !registry().value(canonicalPath(path)).expired();
}

// A missing file is not an error: the call only has to leave no file behind.
void removeFile(const QString &path) {
    requireClosed(path);
    if (QFileInfo::exists(path) && !QFile::remove(path))
        throw EngineError(QStringLiteral("The file \"%1\" can not be deleted.").arg(path));
}

void renameFile(const QString &from, const QString &to) {
    requireClosed(from);
    requireClosed(to);
    if (!QFile::rename(from, to))
        throw EngineError(
            QStringLiteral("The file \"%1\" can not be renamed to \"%2\".").arg(from, to));
}

// Only Text fields keep a size; a Date field asked for with size 8 gets size 0.
Field TableDef::CreateField(const QString &name, FieldType type, int size) const {
    return {name, type, type == FieldType::Text ? size : 0};
}

Database Database::CreateDatabase(const QString &path) {
    return Database(Connection::open(path, true));
}

Database Database::OpenDatabase(const QString &path) {
    return Database(Connection::open(path, false));
}

// Gives an empty name for a Database with no connection, instead of throwing as connection() does.
QString Database::name() const {
    return connection_ ? connection_->path() : QString();
}

// sqlite3_db_readonly gives 1 for read-only, 0 for writable and -1 for an unknown schema, so only
// 1 counts.
bool Database::isReadOnly() const {
    return sqlite3_db_readonly(connection().handle(), "main") == 1;
}

const Connection &Database::connection() const {
    if (!connection_)
        throw EngineError(QStringLiteral("The database is closed."));
    return *connection_;
}

// Each field is quoted and typed by declaredType, so a Text field Name of size 30 becomes "Name"
// TEXT(30).
void Database::Append(const TableDef &table) {
    QStringList columns;
    for (const Field &field : table.fields())
        columns << quoted(field.name) + QLatin1Char(' ') + declaredType(field);
    execute(connection(), QStringLiteral("CREATE TABLE %1 (%2)")
                              .arg(quoted(table.name()), columns.join(QLatin1String(", "))));
}

std::unique_ptr<Recordset> Database::OpenRecordset(const QString &table) const {
    // Called only for its check, so a closed Database throws here instead of handing a null
    // connection to the Recordset.
    connection();
    return std::make_unique<Recordset>(connection_, table);
}

// Runs the whole script in one transaction and rolls it back on failure, so no part of a failed
// script stays. The newline before COMMIT keeps a script that ends in a -- comment from swallowing
// it.
void Database::runScript(const QString &statements) {
    const Connection &db = connection();
    const QByteArray script =
        QByteArrayLiteral("BEGIN;") + statements.toUtf8() + QByteArrayLiteral("\nCOMMIT;");
    char *error = nullptr;
    const int code = sqlite3_exec(db.handle(), script.constData(), nullptr, nullptr, &error);
    if (code != SQLITE_OK) {
        // SQLite's error text is copied before it is freed; when there is none, the generic text
        // for the code is used.
        const QString detail = QString::fromUtf8(error ? error : sqlite3_errstr(code));
        sqlite3_free(error);
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw EngineError(
            QStringLiteral("Database error in \"%1\": %2").arg(fileName(db.path()), detail));
    }
}

// Lists the tables in the schema table's row order, leaving out SQLite's own sqlite_ tables.
QStringList Database::tableNames() const {
    QStringList names;
    Statement statement(connection(),
                        QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                       "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"));
    while (statement.step())
        names << statement.text(0).toString();
    return names;
}

QList<Field> Database::fields(const QString &table) const {
    QList<Field> result;
    Statement statement(connection(),
                        QStringLiteral("SELECT name, type FROM pragma_table_info(?)"));
    statement.bind(1, table);
    while (statement.step())
        result << fieldFromDeclaration(statement.text(0).toString(), statement.text(1).toString());
    return result;
}

// The source must not be open in this process and the target must not exist. VACUUM INTO writes a
// compacted copy of the source to the target path.
void CompactDatabase(const QString &sourcePath, const QString &targetPath) {
    requireClosed(sourcePath);
    if (QFileInfo::exists(targetPath))
        throw EngineError(QStringLiteral("The database \"%1\" already exists.").arg(targetPath));
    const auto source = Connection::open(sourcePath, false);
    execute(*source, QStringLiteral("VACUUM INTO ?"), {targetPath});
}

namespace {

// Flushes a file or a folder to the disk. A rename is only as durable as the
// file it moves and the folder that records it.
bool syncToDisk(const QString &path) {
    // A folder is opened read-only just like a file, so the same call syncs both; O_CLOEXEC keeps
    // the descriptor out of child processes.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    const bool synced = ::fsync(descriptor) == 0;
    ::close(descriptor);
    return synced;
}

} // namespace

// Syncs the source before the rename, so its content is on disk before it takes the target's
// place. A failed sync or rename throws with the target as it was.
void replaceFile(const QString &from, const QString &to) {
    requireClosed(from);
    requireClosed(to);
    const QString failed =
        QStringLiteral("The file \"%1\" can not be put in the place of \"%2\".").arg(from, to);
    if (!syncToDisk(from))
        throw EngineError(failed);
    // rename() swaps the directory entry in one step, replacing an existing file.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        throw EngineError(failed);
    // Some file systems can not sync a folder; the rename is done all the same.
    syncToDisk(QFileInfo(to).absolutePath());
}

namespace {

// Copies every page of the source into the target through SQLite's online
// backup, in one step: one read transaction of the source, so a consistent
// snapshot, and one write transaction of the target. Returns SQLITE_DONE, or
// SQLITE_ERROR when the backup could not start (the target's error says why).
int copyAllPages(const Connection &source, sqlite3 *target) {
    sqlite3_backup *backup = sqlite3_backup_init(target, "main", source.handle(), "main");
    if (!backup)
        return SQLITE_ERROR;
    // Reading the source through a memory map spares a copy of every page. The map
    // is safe while the backup's read lock keeps other programs from shrinking the file.
    const qint64 size = QFileInfo(source.path()).size();
    // The map covers the whole source file as it is now.
    execute(source, QStringLiteral("PRAGMA mmap_size=%1").arg(size));
    const int code = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    // The map is switched off once the backup has finished, so it does not outlive the read lock
    // the backup held.
    execute(source, QStringLiteral("PRAGMA mmap_size=0"));
    return code;
}

} // namespace

// Copies through a sibling .partial file. An empty file is created first to test the folder, the
// source's pages are copied into it with no journal or syncs, and replaceFile syncs it and moves
// it over the target. Any failure removes the partial file and its journal, so an existing target
// stays as it was.
void copyDatabase(const QString &sourcePath, const QString &targetPath) {
    // Only the target must be closed; an open source is shared through the registry.
    requireClosed(targetPath);
    const QString folder = QFileInfo(targetPath).absolutePath();
    if (!QFileInfo(folder).isDir())
        throw EngineError(QStringLiteral("The folder \"%1\" was not found.").arg(folder));
    const QString partial = targetPath + QStringLiteral(".partial");
    // A copy left by an interrupted run, with its journal, must not meet the new one.
    const auto discardPartial = [&partial] {
        QFile::remove(partial);
        QFile::remove(partial + QStringLiteral("-journal"));
    };
    discardPartial();
    try {
        {
            const auto source = Connection::open(sourcePath, false);
            // Made here first, so that a refusal names the folder and the reason.
            QFile created(partial);
            if (!created.open(QIODevice::WriteOnly))
                throw EngineError(QStringLiteral("The folder \"%1\" can not be written: %2.")
                                      .arg(folder, created.errorString()));
            created.close();
            // Opened as an existing file, since the empty file just made exists; SQLite treats an
            // empty file as a new database.
            const auto target = Connection::open(partial, false);
            // The partial file counts only once it is whole and synced to the disk by
            // replaceFile(), so SQLite needs neither a journal nor syncs of its own.
            execute(*target, QStringLiteral("PRAGMA journal_mode=OFF"));
            execute(*target, QStringLiteral("PRAGMA synchronous=OFF"));
            const int code = copyAllPages(*source, target->handle());
            if (code == SQLITE_ERROR)
                throw EngineError(messageFor(sqlite3_errcode(target->handle()), targetPath,
                                             sqlite3_errmsg(target->handle())));
            if (code != SQLITE_DONE)
                throw EngineError(messageFor(code, targetPath, sqlite3_errstr(code)));
        }
        // A journal left beside the old file would be rolled back into the new one.
        QFile::remove(targetPath + QStringLiteral("-journal"));
        // Both connections are closed first: the source may be the target itself.
        replaceFile(partial, targetPath);
    } catch (const EngineError &) {
        discardPartial();
        throw;
    }
}

// Writes the source's pages into the existing target through SQLite's backup, under the target's
// own lock and journal. A missing target, or one that is not a database, is made by copyDatabase
// instead.
void overwriteDatabase(const QString &sourcePath, const QString &targetPath) {
    requireClosed(targetPath);
    if (!QFileInfo(targetPath).isFile()) {
        copyDatabase(sourcePath, targetPath);
        return;
    }
    // The result is kept past the block, so both connections are closed before a fallback copy or
    // the final error.
    int code = SQLITE_OK;
    {
        const auto source = Connection::open(sourcePath, false);
        // Opened apart from the registry and without reading its schema: the
        // target may be too damaged for that, and every page of it is replaced.
        sqlite3 *target = nullptr;
        code = sqlite3_open_v2(QFile::encodeName(targetPath).constData(), &target,
                               SQLITE_OPEN_READWRITE, nullptr);
        // The guard closes the target on every path out of the block, including a failed open,
        // which may still return a handle.
        const std::unique_ptr<sqlite3, int (*)(sqlite3 *)> closeTarget(target, &sqlite3_close);
        if (code != SQLITE_OK)
            throw EngineError(messageFor(code, targetPath, sqlite3_errmsg(target)));
        sqlite3_busy_timeout(target, busyTimeoutMs);
        // Every changed page stays in memory until the commit, so that the journal is
        // synced once, not each time the cache would spill pages part way.
        sqlite3_exec(target, "PRAGMA cache_spill=OFF", nullptr, nullptr, nullptr);
        code = copyAllPages(*source, target);
        if (code == SQLITE_ERROR)
            throw EngineError(
                messageFor(sqlite3_errcode(target), targetPath, sqlite3_errmsg(target)));
    }
    if (code == SQLITE_DONE)
        return;
    // No program can use a file that is not a database, so it is simply replaced.
    if ((code & 0xff) == SQLITE_NOTADB) {
        copyDatabase(sourcePath, targetPath);
        return;
    }
    throw EngineError(messageFor(code, targetPath, sqlite3_errstr(code)));
}

namespace {

// True when the connection's last failure was a damaged page, not a lock or a
// failing disk, which must not pass for damage.
bool failedOnDamage(const Connection &connection) {
    const int code = sqlite3_errcode(connection.handle()) & 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

// The findings of SQLite's check on the whole file or on one table; empty when sound.
QStringList checkFindings(const Connection &connection, IntegrityCheck check,
                          const QString &table = {}) {
    const QString pragma = check == IntegrityCheck::Quick
                               ? QStringLiteral("pragma_quick_check")
                               : QStringLiteral("pragma_integrity_check");
    QStringList findings;
    try {
        Statement statement(connection, table.isEmpty()
                                            ? QStringLiteral("SELECT * FROM %1").arg(pragma)
                                            : QStringLiteral("SELECT * FROM %1(?)").arg(pragma));
        if (!table.isEmpty())
            statement.bind(1, table);
        while (statement.step()) {
            // One result can hold several findings on separate lines. A sound file gives a lone
            // ok, which yields no findings.
            for (const QString &line : statement.text(0).toString().split(QLatin1Char('\n'))) {
                if (!line.startsWith(QLatin1String("***")) && line != QLatin1String("ok"))
                    findings << line;
            }
        }
    } catch (const EngineError &) {
        // A lock or disk failure still throws; only a read stopped by damage becomes a finding, so
        // the file reads as damaged.
        if (!failedOnDamage(connection))
            throw;
        findings << QStringLiteral("the check can not read past a damaged page");
    }
    return findings;
}

} // namespace

// Runs the chosen check over the whole file, then checks each table in turn to name the damaged
// ones. An empty result means the whole-file check found nothing.
Damage findDamage(const QString &path, IntegrityCheck check) {
    const auto connection = Connection::open(path, false);
    Damage damage;
    const QStringList findings = checkFindings(*connection, check);
    if (findings.isEmpty())
        return damage;
    // Of five findings, only the first three appear, joined by "; ".
    damage.detail = findings.mid(0, 3).join(QLatin1String("; "));
    try {
        Statement tables(*connection, QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                                     "type = 'table' ORDER BY rowid"));
        while (tables.step()) {
            const QString table = tables.text(0).toString();
            if (!checkFindings(*connection, check, table).isEmpty())
                damage.tables << table;
        }
    } catch (const EngineError &) {
        // The list of tables is itself damaged: the findings say what is known.
    }
    return damage;
}

// With tables A and B, the text is: is damaged in the tables "A", "B". With no table named, it
// shows the detail from the whole-file check.
QString Damage::described() const {
    if (tables.isEmpty())
        return QStringLiteral("is damaged: %1.").arg(detail);
    return QStringLiteral("is damaged in the %1 \"%2\".")
        .arg(tables.size() == 1 ? QStringLiteral("table") : QStringLiteral("tables"),
             tables.join(QLatin1String("\", \"")));
}

void checkIntegrity(const QString &path) {
    const Damage damage = findDamage(path, IntegrityCheck::Full);
    if (damage.found())
        throw EngineError(QStringLiteral("The database \"%1\" %2").arg(path, damage.described()));
}

namespace {

// The first row at or after a bookmark, read in full: its bookmark, or nothing
// past the table's end. Nothing as well when the read meets a damaged page.
struct Probe {
    // False when the read met a damaged page.
    bool readable = false;
    // The rowid found; empty past the table's end or when the read met damage.
    std::optional<qint64> row;
};

// select must take the starting rowid as its one parameter; LIMIT 1 keeps the read to a single
// row.
Probe probeRow(const Connection &connection, const QString &select, qint64 from) {
    try {
        Statement statement(connection, select + QStringLiteral(" LIMIT 1"));
        statement.bind(1, from);
        if (statement.step())
            return {true, statement.integer(0)};
        return {true, std::nullopt};
    } catch (const EngineError &) {
        if (!failedOnDamage(connection))
            throw;
        return {};
    }
}

// The first row that can be read after a damaged stretch that starts past
// `after`: a widening search for a readable bookmark, then a halving one back
// towards the damage, so that as few readable rows as possible are skipped.
// Nothing when no row can be read past the damage.
std::optional<qint64> firstReadableAfter(const Connection &connection, const QString &select,
                                         qint64 after) {
    // after is the last row read. Probes go to after+1, +2, +4 and on until one is readable, then
    // a halving search between the last damaged and the first readable probe narrows the gap.
    // Example: with after 10, 11 and 12 are damaged and 14 is readable. The halving probes 13, and
    // if that is readable the row found from 13 is returned.
    constexpr qint64 last = std::numeric_limits<qint64>::max();
    qint64 damaged = after;
    for (qint64 step = 1; damaged < last; step *= 2) {
        // Capped at the largest rowid instead of overflowing.
        const qint64 candidate = after > last - step ? last : after + step;
        const Probe probe = probeRow(connection, select, candidate);
        if (!probe.readable) {
            damaged = candidate;
            // When the step can no longer double without overflowing, the search ends and nothing
            // is returned.
            if (step > last / 2)
                break;
            continue;
        }
        qint64 readable = candidate;
        Probe found = probe;
        while (readable - damaged > 1) {
            // The gap is at most the last step, so the midpoint stays in range.
            const qint64 middle = damaged + (readable - damaged) / 2;
            const Probe between = probeRow(connection, select, middle);
            if (between.readable) {
                readable = middle;
                found = between;
            } else {
                damaged = middle;
            }
        }
        // The row can be empty when the readable probe lay past the table's end, which ends the
        // salvage.
        return found.row;
    }
    return std::nullopt;
}

} // namespace

// Copies each row of the table that can still be read into the target's table of the same name,
// keeping rowids, inside one transaction of the target. Only columns present in both tables are
// copied, and a table with no shared column saves nothing. When a read meets damage, the copy
// resumes at the first readable row past it. Returns the rows saved; any other failure rolls the
// target back and throws.
qint64 salvageTable(const Database &damaged, const Database &target, const QString &table) {
    const Connection &from = damaged.connection();
    const Connection &to = target.connection();
    QStringList sourceFields;
    for (const Field &field : damaged.fields(table))
        sourceFields << field.name;
    QStringList columns;
    for (const Field &field : target.fields(table)) {
        if (sourceFields.contains(field.name))
            columns << quoted(field.name);
    }
    if (columns.isEmpty())
        return 0;

    const QString select =
        QStringLiteral("SELECT rowid, %1 FROM %2 WHERE rowid >= ? ORDER BY rowid")
            .arg(columns.join(QLatin1String(", ")), quoted(table));
    // One placeholder for the rowid and one for each column, so three columns give VALUES (?, ?,
    // ?, ?).
    Statement insert(to, QStringLiteral("INSERT INTO %1 (rowid, %2) VALUES (?%3)")
                             .arg(quoted(table), columns.join(QLatin1String(", ")),
                                  QStringLiteral(", ?").repeated(columns.size())));
    // Starting at the smallest rowid takes every row, negative rowids included.
    constexpr qint64 first = std::numeric_limits<qint64>::min();
    execute(to, QStringLiteral("BEGIN"));
    qint64 saved = 0;
    try {
        std::optional<qint64> next = first;
        while (next) {
            std::optional<Statement> rows;
            bool damagedPage = false;
            try {
                // A new statement is prepared for each stretch; preparing reads the schema and can
                // meet damage too, which is treated like a damaged row.
                rows.emplace(from, select);
                rows->bind(1, *next);
            } catch (const EngineError &) {
                if (!failedOnDamage(from))
                    throw;
                damagedPage = true;
            }
            // lastRead starts one below the first rowid asked for, so a damaged first read
            // searches from there. Resuming at 50 gives 49, and the search probes 50 first. The
            // smallest rowid has nothing below it, so it is kept as it is.
            qint64 lastRead = *next == first ? first : *next - 1;
            // Cleared so the outer loop ends unless damage sets a new start.
            next.reset();
            while (!damagedPage) {
                try {
                    if (!rows->step())
                        break;
                } catch (const EngineError &) {
                    if (!failedOnDamage(from))
                        throw;
                    damagedPage = true;
                    break;
                }
                // Rows keep their source rowids in the target.
                lastRead = rows->integer(0);
                insert.bind(1, lastRead);
                // Each column is copied as text or NULL, matching the text affinity of the
                // declared types.
                for (int i = 1; i <= columns.size(); ++i)
                    insert.bind(i + 1, rows->text(i));
                insert.run();
                ++saved;
            }
            if (damagedPage)
                next = firstReadableAfter(from, select, lastRead);
        }
    } catch (const EngineError &) {
        // The target's transaction is rolled back so no part of the salvage stays.
        sqlite3_exec(to.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    execute(to, QStringLiteral("COMMIT"));
    return saved;
}

// ---------------------------------------------------------------- Recordset

Recordset::Recordset(std::shared_ptr<Connection> connection, const QString &table)
    : connection_(std::move(connection)) {
    // The table name is matched without regard to case, and the stored spelling is kept for later
    // statements.
    Statement exists(*connection_, QStringLiteral("SELECT name FROM sqlite_master WHERE "
                                                  "type = 'table' AND name = ? COLLATE NOCASE"));
    exists.bind(1, table);
    if (!exists.step())
        throw EngineError(QStringLiteral("The table \"%1\" was not found in \"%2\".")
                              .arg(table, fileName(connection_->path())));
    table_ = exists.text(0).toString();
    // The fields are read through a Database on this same connection.
    fields_ = Database(connection_).fields(table_);
    Refresh();
}

Recordset::~Recordset() = default;

QString Recordset::databaseName() const {
    return connection_->path();
}

// Compares without regard to case and gives -1 when no field matches.
int Recordset::fieldIndex(const QString &field) const {
    for (int i = 0; i < fields_.size(); ++i) {
        if (fields_[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int Recordset::requireField(const QString &field) const {
    const int index = fieldIndex(field);
    if (index < 0)
        throw EngineError(
            QStringLiteral("The field \"%1\" is not part of the table \"%2\".").arg(field, table_));
    return index;
}

void Recordset::requireCurrent() const {
    if (!hasCurrent())
        throw EngineError(QStringLiteral("No current record."));
}

// Reloads the rowids of every record in rowid order and moves to the first record, or to -1 for an
// empty table. Any edit is dropped, and loadedRow_ 0 makes the next read load afresh.
void Recordset::Refresh() {
    rows_.clear();
    Statement statement(*connection_,
                        QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid").arg(quoted(table_)));
    while (statement.step())
        rows_.push_back(statement.integer(0));
    position_ = rows_.empty() ? -1 : 0;
    currentDeleted_ = false;
    loadedRow_ = 0;
    leaveEdit();
}

void Recordset::leaveEdit() {
    editMode_ = EditMode::None;
    buffer_.clear();
    bufferChanged_.clear();
}

void Recordset::MoveFirst() {
    if (rows_.empty())
        throw EngineError(QStringLiteral("No current record."));
    leaveEdit();
    position_ = 0;
    currentDeleted_ = false;
}

void Recordset::MoveLast() {
    if (rows_.empty())
        throw EngineError(QStringLiteral("No current record."));
    leaveEdit();
    position_ = RecordCount() - 1;
    currentDeleted_ = false;
}

void Recordset::MoveNext() {
    if (isEOF() && !currentDeleted_)
        throw EngineError(QStringLiteral("No current record."));
    leaveEdit();
    // After a delete the next record already sits at the current position.
    if (!currentDeleted_)
        ++position_;
    currentDeleted_ = false;
    // Moving next from the last record lands on RecordCount, the end, and the min keeps it from
    // going further.
    position_ = std::min(position_, RecordCount());
}

void Recordset::MovePrevious() {
    if (isBOF() && !currentDeleted_)
        throw EngineError(QStringLiteral("No current record."));
    leaveEdit();
    // After a delete the position already names the following record, so one step back reaches the
    // record before the deleted one.
    --position_;
    currentDeleted_ = false;
}

Bookmark Recordset::bookmarkOf(qint64 row) const {
    return {connection_->path(), table_, row};
}

Bookmark Recordset::bookmark() const {
    requireCurrent();
    return bookmarkOf(rows_[size_t(position_)]);
}

// 0 means no record has been added or changed through this recordset.
Bookmark Recordset::LastModified() const {
    if (lastModified_ == 0)
        throw EngineError(QStringLiteral("No record has been added or changed."));
    return bookmarkOf(lastModified_);
}

// Accepts only a bookmark of this file and table whose row still exists in the file.
void Recordset::setBookmark(const Bookmark &bookmark) {
    const QString invalid = QStringLiteral("Not a valid bookmark.");
    if (bookmark.file != connection_->path() ||
        bookmark.table.compare(table_, Qt::CaseInsensitive) != 0)
        throw EngineError(invalid);
    Statement exists(*connection_,
                     QStringLiteral("SELECT 1 FROM %1 WHERE rowid = ?").arg(quoted(table_)));
    exists.bind(1, bookmark.row);
    if (!exists.step())
        throw EngineError(invalid);
    // lower_bound needs rows_ sorted, and the insert below keeps it sorted.
    auto it = std::lower_bound(rows_.begin(), rows_.end(), bookmark.row);
    // A record another recordset added since this one was read.
    if (it == rows_.end() || *it != bookmark.row)
        it = rows_.insert(it, bookmark.row);
    leaveEdit();
    position_ = int(it - rows_.begin());
    currentDeleted_ = false;
}

// Reads every field of the current record and caches it by rowid, so a second call for the same
// row reads nothing. A record deleted elsewhere loads as all nulls, with loadedExists_ false.
void Recordset::loadCurrent() const {
    const qint64 row = rows_[size_t(position_)];
    if (loadedRow_ == row)
        return;
    QStringList columns;
    for (const Field &field : fields_)
        columns << quoted(field.name);
    Statement statement(*connection_, QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                          .arg(columns.join(QLatin1String(", ")), quoted(table_)));
    statement.bind(1, row);
    loaded_.assign(size_t(fields_.size()), QVariant());
    loadedExists_ = statement.step();
    if (loadedExists_) {
        for (int i = 0; i < fields_.size(); ++i)
            loaded_[size_t(i)] = statement.text(i);
    }
    loadedRow_ = row;
}

QVariant Recordset::value(const QString &field) const {
    const int index = requireField(field);
    QVariant stored;
    // During an edit the buffer is read, which works even without a current record, as after
    // AddNew.
    if (editMode_ != EditMode::None) {
        stored = buffer_[size_t(index)];
    } else {
        requireCurrent();
        loadCurrent();
        stored = loaded_[size_t(index)];
    }
    if (stored.isNull())
        return {};
    if (fields_[index].type == FieldType::Date)
        return readIsoDate(stored.toString());
    return stored;
}

// Null stays null. A Date field takes a QDate, a QDateTime or date text and stores ISO text, and
// blank text is stored as null. A Text field refuses text longer than its size, so 31 characters
// into size 30 throw.
QVariant Recordset::toStored(const Field &field, const QVariant &value) const {
    if (value.isNull())
        return {};
    if (field.type == FieldType::Date) {
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
            const QDate date = value.toDate();
            return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
        }
        const QString text = value.toString();
        if (text.trimmed().isEmpty())
            return {};
        const auto date = readDate(text);
        if (!date)
            throw EngineError(QStringLiteral("\"%1\" is not a valid date for the field \"%2\".")
                                  .arg(text, field.name));
        return date->toString(Qt::ISODate);
    }
    const QString text = value.toString();
    // Memo fields have no limit, because only Text fields are checked.
    if (field.type == FieldType::Text && text.size() > field.size)
        throw EngineError(QStringLiteral("The field \"%1\" is too small to accept the amount of "
                                         "data you attempted to add (at most %2 characters).")
                              .arg(field.name)
                              .arg(field.size));
    return text;
}

// Only marks the field as changed; nothing reaches the file before Update.
void Recordset::setValue(const QString &field, const QVariant &value) {
    const int index = requireField(field);
    if (editMode_ == EditMode::None)
        throw EngineError(QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    buffer_[size_t(index)] = toStored(fields_[index], value);
    bufferChanged_[size_t(index)] = true;
}

void Recordset::AddNew() {
    leaveEdit();
    editMode_ = EditMode::Adding;
    // The buffer starts as all nulls with nothing marked changed, so an immediate Update inserts
    // DEFAULT VALUES.
    buffer_.assign(size_t(fields_.size()), QVariant());
    bufferChanged_.assign(size_t(fields_.size()), false);
}

void Recordset::Edit() {
    requireCurrent();
    // Edit what is stored now, not what was read earlier.
    loadedRow_ = 0;
    loadCurrent();
    if (!loadedExists_)
        throw EngineError(QStringLiteral("Record is deleted."));
    leaveEdit();
    editMode_ = EditMode::Editing;
    buffer_ = loaded_;
    bufferChanged_.assign(size_t(fields_.size()), false);
}

// Writes only the fields marked changed. An added record joins rows_ in order, and the position
// stays on the record that was current.
void Recordset::Update() {
    if (editMode_ == EditMode::None)
        throw EngineError(QStringLiteral("Update or CancelUpdate without AddNew or Edit."));

    QStringList columns;
    QVariantList values;
    for (int i = 0; i < fields_.size(); ++i) {
        if (bufferChanged_[size_t(i)]) {
            columns << quoted(fields_[i].name);
            values << buffer_[size_t(i)];
        }
    }

    if (editMode_ == EditMode::Adding) {
        const QString sql =
            columns.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted(table_))
                              : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                    .arg(quoted(table_), columns.join(QLatin1String(", ")),
                                         QStringList(columns.size(), QStringLiteral("?"))
                                             .join(QLatin1String(", ")));
        execute(*connection_, sql, values);
        lastModified_ = sqlite3_last_insert_rowid(connection_->handle());
        // Example: with rows 3 and 7, current 7, and a new row 12, rows_ becomes 3, 7, 12 and the
        // position stays on 7. With no current record, the position moves to the new row.
        const bool hadCurrent = hasCurrent();
        const qint64 current = hadCurrent ? rows_[size_t(position_)] : 0;
        // A record another recordset deleted may have left its row number behind.
        const auto at = std::lower_bound(rows_.begin(), rows_.end(), lastModified_);
        if (at == rows_.end() || *at != lastModified_)
            rows_.insert(at, lastModified_);
        const auto kept =
            std::lower_bound(rows_.begin(), rows_.end(), hadCurrent ? current : lastModified_);
        position_ = int(kept - rows_.begin());
        currentDeleted_ = false;
    } else {
        const qint64 row = rows_[size_t(position_)];
        if (!columns.isEmpty()) {
            for (QString &column : columns)
                column += QLatin1String(" = ?");
            values << row;
            execute(*connection_,
                    QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                        .arg(quoted(table_), columns.join(QLatin1String(", "))),
                    values);
            // No changed row means the record is gone from the file.
            if (sqlite3_changes(connection_->handle()) != 1)
                throw EngineError(QStringLiteral("Record is deleted."));
        }
        lastModified_ = row;
    }
    // The cache is cleared so the next read fetches what was just written.
    loadedRow_ = 0;
    leaveEdit();
}

void Recordset::CancelUpdate() {
    leaveEdit();
}

void Recordset::Delete() {
    requireCurrent();
    leaveEdit();
    // The record is removed from rows_ as well, so the position now names the next record, and
    // currentDeleted_ tells the next move so.
    const qint64 row = rows_[size_t(position_)];
    execute(*connection_, QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoted(table_)),
            {row});
    rows_.erase(rows_.begin() + position_);
    currentDeleted_ = true;
    loadedRow_ = 0;
}

namespace {

// Reads the given fields of the records a recordset knows, in its order, with
// one statement: `take(row, statement)` sees each record with the rowid in
// column 0 and the fields from column 1 on.
template <class Take>
void readKnownRecords(const Connection &connection, const QString &table,
                      const std::vector<qint64> &rows, const QStringList &fields, Take take) {
    // The table and rows_ are both in rowid order, so one pass moves through rows_ alongside the
    // statement. It skips table rows this recordset does not know and known rows no longer in the
    // table, and stops once rows_ runs out.
    QStringList columns{QStringLiteral("rowid")};
    for (const QString &field : fields)
        columns << quoted(field);
    Statement statement(connection, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                        .arg(columns.join(QLatin1String(", ")), quoted(table)));
    auto known = rows.begin();
    while (known != rows.end() && statement.step()) {
        const qint64 row = statement.integer(0);
        while (known != rows.end() && *known < row)
            ++known;
        if (known == rows.end() || *known != row)
            continue;
        take(row, statement);
    }
}

// A field's value from its stored text: a QDate for a Date field, nothing for NULL.
QVariant storedValue(const Field &field, std::optional<QByteArrayView> utf8) {
    if (!utf8)
        return {};
    if (field.type == FieldType::Date)
        return readIsoDate(QUtf8StringView(utf8->data(), utf8->size()));
    return QString::fromUtf8(*utf8);
}

} // namespace

QVariant TableValues::value(size_t record, int field) const {
    // Spans are stored record by record, fieldCount_ to a record, so in a table of 4 fields,
    // record 2, field 1 is span 9. A span of negative size, the default one added for NULL, gives
    // nothing.
    const Span &span = spans_[record * fieldCount_ + size_t(field)];
    if (span.size < 0)
        return {};
    return storedValue(fields_[field], QByteArrayView(utf8_.data() + span.start, span.size));
}

std::vector<std::pair<Bookmark, QVariant>> Recordset::column(const QString &field) const {
    const Field &read = fields_[requireField(field)];
    std::vector<std::pair<Bookmark, QVariant>> result;
    result.reserve(rows_.size());
    readKnownRecords(*connection_, table_, rows_, {read.name},
                     [&](qint64 row, const Statement &statement) {
                         result.emplace_back(bookmarkOf(row), storedValue(read, statement.utf8(1)));
                     });
    return result;
}

// All the text goes into one UTF-8 buffer, and each field keeps its start and length in it, so
// values are converted only when value asks for them.
TableValues Recordset::readAll() const {
    TableValues table;
    table.fields_ = fields_;
    table.fieldCount_ = size_t(fields_.size());
    table.spans_.reserve(rows_.size() * table.fieldCount_);
    QStringList names;
    for (const Field &field : fields_)
        names << field.name;
    readKnownRecords(*connection_, table_, rows_, names, [&](qint64, const Statement &statement) {
        for (int field = 1; field <= fields_.size(); ++field) {
            const auto utf8 = statement.utf8(field);
            if (!utf8) {
                table.spans_.emplace_back();
                continue;
            }
            // The start is taken before the append, so it is the offset of this field's bytes.
            table.spans_.push_back({qsizetype(table.utf8_.size()), utf8->size()});
            table.utf8_.append(utf8->data(), size_t(utf8->size()));
        }
    });
    return table;
}

std::vector<QVariant> Recordset::allValues() const {
    // The result is flat, record after record, with the fields in table order.
    const TableValues table = readAll();
    std::vector<QVariant> result;
    result.reserve(table.spans_.size());
    for (size_t record = 0; record < table.records(); ++record) {
        for (int field = 0; field < fields_.size(); ++field)
            result.push_back(table.value(record, field));
    }
    return result;
}

} // namespace data
