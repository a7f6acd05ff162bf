/*
 * Gives tests a throwaway program folder and raw SQLite helpers. SetUp points CREELBOOK_HOME at a
 * fresh temporary directory. TearDown deletes the windows the forms service still lists, flushes
 * their deferred deletions and then restores the variable. install() fills the folder through the
 * program's own setup calls. The free functions each open a short-lived SQLite connection, apart
 * from the engine, so tests can seed, read or corrupt database files and read PDF output.
 */
#include "ProgramFolderFixture.h"

#include "club/ClubDatabase.h"
#include "data/Database.h"
#include "services/Forms.h"
#include "services/ProgramFolder.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <sqlite3.h>

namespace testsupport {

void ProgramFolderTest::SetUp() {
    ASSERT_TRUE(folder_.isValid());
    // The old value is kept for TearDown, where a null array means the variable was unset and so
    // is removed rather than set to empty.
    previousHome_ = qgetenv("CREELBOOK_HOME");
    qputenv("CREELBOOK_HOME", folder_.path().toUtf8());
}

void ProgramFolderTest::TearDown() {
    for (QWidget *window : platform::Forms::loaded())
        delete window;
    QApplication::processEvents();
    // processEvents alone does not run deferred deletions, so they are sent explicitly and no
    // window outlives the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (previousHome_.isNull())
        qunsetenv("CREELBOOK_HOME");
    else
        qputenv("CREELBOOK_HOME", previousHome_);
}

void ProgramFolderTest::install() {
    // Each call returns an error message, and an empty string means success; content is installed
    // before the club database is prepared.
    ASSERT_EQ(platform::installMissingContent(), QString());
    ASSERT_EQ(club::prepareClubDatabase(), QString());
}

namespace {
struct RawConnection {
    explicit RawConnection(const QString &path) {
        // The file is opened read-write without the create flag, so a missing file fails the test
        // instead of producing an empty database.
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            ADD_FAILURE() << "can not open " << path.toStdString();
    }
    ~RawConnection() { sqlite3_close(db); }
    sqlite3 *db = nullptr;
};
} // namespace

QList<QVariantList> queryRows(const QString &databasePath, const QString &sql) {
    RawConnection connection(databasePath);
    sqlite3_stmt *statement = nullptr;
    QList<QVariantList> rows;
    if (sqlite3_prepare_v2(connection.db, sql.toUtf8().constData(), -1, &statement, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(connection.db);
        return rows;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QVariantList row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            // Non-null columns are read back as UTF-8 text, so an integer 5 arrives as "5"; NULL
            // becomes a null QVariant.
            if (sqlite3_column_type(statement, i) == SQLITE_NULL)
                row << QVariant();
            else
                row << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, i)),
                    sqlite3_column_bytes(statement, i));
        }
        rows << row;
    }
    sqlite3_finalize(statement);
    return rows;
}

void createOneTableDatabase(const QString &path, const QString &table,
                            const QList<data::Field> &fields, const QString &rows) {
    auto database = data::Database::CreateDatabase(path);
    auto definition = database.CreateTableDef(table);
    for (const data::Field &field : fields)
        definition.Append(definition.CreateField(field.name, field.type, field.size));
    database.Append(definition);
    if (!rows.isEmpty())
        executeSql(path, QStringLiteral("INSERT INTO \"%1\" VALUES %2").arg(table, rows));
}

void executeSql(const QString &databasePath, const QString &sql) {
    RawConnection connection(databasePath);
    char *error = nullptr;
    if (sqlite3_exec(connection.db, sql.toUtf8().constData(), nullptr, nullptr, &error) !=
        SQLITE_OK) {
        ADD_FAILURE() << error;
        sqlite3_free(error);
    }
}

void damagePage(const QString &databasePath, int page) {
    const int pageSize = queryRows(databasePath, QStringLiteral("PRAGMA page_size"))[0][0].toInt();
    QFile file(databasePath);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Pages number from 1, so with 4096-byte pages, page 3 starts at byte 8192.
    ASSERT_TRUE(file.seek(qint64(page - 1) * pageSize));
    file.write(QByteArray(pageSize, '\x5a'));
}

int rootPage(const QString &databasePath, const QString &table) {
    RawConnection connection(databasePath);
    sqlite3_stmt *statement = nullptr;
    sqlite3_prepare_v2(connection.db, "SELECT rootpage FROM sqlite_master WHERE name = ?", -1,
                       &statement, nullptr);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    // A missing table gives 0, which the expectation below reports as a failure while still
    // returning 0.
    const int page = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    EXPECT_GT(page, 0) << table.toStdString();
    return page;
}

QByteArray fileContent(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString pdfText(const QString &pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    // A failure to start, a run longer than 30 seconds or a nonzero exit records a failure, but
    // whatever output was read is still returned.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        ADD_FAILURE() << "pdftotext failed on " << pdf.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace testsupport
