/*
 * Checks the sample club database and the code that prepares and checks it. install() from the
 * program-folder fixture lays down the sample database. Each test then reads it back in one of
 * three ways: plain SQL through the fixture helpers, data::Database recordsets, or the
 * prepareClubDatabase and clubDatabaseProblem calls. The helpers query the file directly, so they
 * see what reached the disk rather than what an open recordset holds. The tests expect several
 * things: fixed table layouts and sample row counts, text that comes back unchanged, a missing
 * file rebuilt, damaged files reported and left byte for byte, and a lock held by a separate
 * connection reported as a message.
 */
#include "club/ClubDatabase.h"
#include "ProgramFolderFixture.h"
#include "data/Database.h"

#include <QCryptographicHash>
#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace club;
using testsupport::executeSql;
using testsupport::queryRows;

namespace {

class ClubDatabaseTest : public testsupport::ProgramFolderTest {
protected:
    QStringList columnNames(const QString &table) const {
        QStringList names;
        for (const auto &row :
             queryRows(clubDatabasePath(),
                       QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)))
            names << row[0].toString();
        return names;
    }
    // Takes the first cell of the first result row. count(*) always yields one row, even for an
    // empty table. The double quotes let names with blanks, such as "Club Info", work.
    int count(const QString &table) const {
        return queryRows(clubDatabasePath(),
                         QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table))
            .first()
            .first()
            .toInt();
    }
};

TEST_F(ClubDatabaseTest, TheInstalledDatabaseHasTheClubTablesInFieldOrder) {
    install();
    // Comparing whole QStringLists means an extra, missing or reordered column fails, not just a
    // wrong name.
    const QMap<QString, QStringList> expected = {
        {"Club Info", {"Club Name", "Club Address", "Club City"}},
        {"Options", {"Membership"}},
        {"Lakes", {"Lakes"}},
        {"Ramps", {"Ramps"}},
        {"Members",
         {"Name", "Address", "Address2", "City", "State", "Zip Code", "Home Phone", "Work Phone",
          "Mobile Phone", "Email Address", "Club Status", "Boater", "Member Number", "Remarks"}},
        {"Tournament", {"Date", "Lake", "Ramp", "Start Time", "End Time", "Notes", "Picture"}},
        {"Stats", {"Name", "Date", "Lake", "Total Weight", "Fish Caught", "Big Fish"}},
        {"Reminders", {"Date", "Reminder"}},
        {"Contacts",
         {"Name", "Address", "City", "State", "ZipCode", "Home Phone", "Work Phone", "Cell Phone",
          "Email", "Remarks"}},
    };
    // QMap walks its keys in sorted order, so failures come out alphabetically. SCOPED_TRACE adds
    // the table name to each one.
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(columnNames(it.key()), it.value());
        EXPECT_GE(count(it.key()), 1);
    }
    // Beyond "at least one row" for every table, three tables have exact sample counts: 1, 12 and
    // 6.
    EXPECT_EQ(count(QStringLiteral("Club Info")), 1);
    EXPECT_EQ(count(QStringLiteral("Members")), 12);
    EXPECT_EQ(count(QStringLiteral("Tournament")), 6);
}

TEST_F(ClubDatabaseTest, EveryTextComesBackExactlyAsWritten) {
    install();
    const QString texts[] = {
        QStringLiteral("Dale \"Big Mouth\" O'Brien"),
        QStringLiteral("José Núñez – Ørsted Straße ✓"),
        QStringLiteral("'); DROP TABLE \"Members\"; --"),
        QStringLiteral("  leading and trailing blanks  "),
        QStringLiteral("line one\nline two\r\nline three"),
        QString(10000, QLatin1Char('x')),
    };
    auto records =
        data::Database::OpenDatabase(clubDatabasePath()).OpenRecordset(QStringLiteral("Members"));
    for (const QString &text : texts) {
        records->AddNew();
        records->setValue(QStringLiteral("Remarks"), text);
        // Only texts of 50 characters or fewer also go into Name, so the 10,000-character string
        // lands in Remarks alone. The 31-character SQL-like text is stored in Name and is counted
        // again at the end.
        if (text.size() <= 50)
            records->setValue(QStringLiteral("Name"), text);
        records->Update();
        // Moving to LastModified reads back the row just written instead of trusting the position
        // left after Update.
        records->setBookmark(records->LastModified());
        EXPECT_EQ(records->value(QStringLiteral("Remarks")).toString(), text);
    }
    auto reopened =
        data::Database::OpenDatabase(clubDatabasePath()).OpenRecordset(QStringLiteral("Members"));
    // A separate OpenDatabase reads the file again. The test expects the last row to be the long
    // text, since it was added last.
    reopened->MoveLast();
    EXPECT_EQ(reopened->value(QStringLiteral("Remarks")).toString().size(), 10000);
    // The 12 sample members plus the 6 added rows, which also shows the table outlived the text
    // naming DROP TABLE.
    EXPECT_EQ(count(QStringLiteral("Members")), 12 + 6);
    // Each single quote of the stored name is doubled inside the SQL literal, so the query matches
    // that exact text once.
    EXPECT_EQ(queryRows(clubDatabasePath(),
                        QStringLiteral("SELECT count(*) FROM \"Members\" WHERE \"Name\" = "
                                       "'''); DROP TABLE \"Members\"; --'"))
                  .first()
                  .first()
                  .toInt(),
              1);
}

TEST_F(ClubDatabaseTest, AMissingDatabaseIsMadeAfreshAndOthersAreLeftAsTheyAre) {
    install();
    ASSERT_TRUE(QFile::remove(clubDatabasePath()));
    // An empty string means no problem. The rebuilt file carries the 12 sample members again.
    EXPECT_EQ(prepareClubDatabase(), QString());
    EXPECT_EQ(count(QStringLiteral("Members")), 12);

    // Each case has a label, a maker that writes over an empty file, and a phrase the problem
    // message must contain.
    const struct {
        const char *name;
        std::function<void(const QString &)> make;
        const char *fault;
    } cases[] = {
        {"zero bytes", [](const QString &) {}, "the table \"Club Info\" is missing"},
        {"a text file",
         [](const QString &path) {
             QFile file(path);
             file.open(QIODevice::WriteOnly);
             file.write(QByteArray("Club roster, see the paper copy.\n").repeated(100));
         },
         "is not a readable database file"},
        {"a database without the tables",
         [](const QString &path) { executeSql(path, QStringLiteral("CREATE TABLE Other (x)")); },
         "the table \"Club Info\" is missing"},
        {"a table without a field",
         [](const QString &path) {
             executeSql(path, QStringLiteral("CREATE TABLE \"Club Info\" (\"Club Name\", "
                                             "\"Club City\")"));
         },
         "lacks the field \"Club Address\""},
    };
    for (const auto &badFile : cases) {
        SCOPED_TRACE(badFile.name);
        const QString path = clubDatabasePath();
        QFile::remove(path);
        // Every case starts from a freshly created zero-byte file, so the "zero bytes" maker needs
        // to do nothing.
        QFile(path).open(QIODevice::WriteOnly);
        badFile.make(path);
        QFile before(path);
        before.open(QIODevice::ReadOnly);
        // The bytes are read before the call so the comparison afterwards proves
        // prepareClubDatabase wrote nothing to a file it could not use.
        const QByteArray content = before.readAll();

        const QString problem = prepareClubDatabase();
        // The message must name the full path as well as the particular fault.
        EXPECT_TRUE(problem.contains(path)) << problem.toStdString();
        EXPECT_TRUE(problem.contains(QString::fromUtf8(badFile.fault))) << problem.toStdString();
        QFile after(path);
        after.open(QIODevice::ReadOnly);
        EXPECT_EQ(after.readAll(), content);
    }
}

TEST_F(ClubDatabaseTest, ADatabaseLockedByAnotherProgramGivesAMessageAndLosesNothing) {
    install();
    // SQLite's locks hold between connections, so a connection of our own that
    // the engine does not know stands in for another program.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(clubDatabasePath()).constData(), &other), SQLITE_OK);
    // BEGIN EXCLUSIVE takes SQLite's exclusive lock at once, so the program's own connection
    // cannot read the file until the rollback.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const QString problem = clubDatabaseProblem(clubDatabasePath());
    // This message names only the file, not its full path.
    EXPECT_EQ(problem, QStringLiteral("The database \"rosterbase.mdb\" is in use by another "
                                      "program. Close that program and try again."));

    // Rollback and then close release the lock. After that no problem may be reported, and the 12
    // members show nothing was lost.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(clubDatabaseProblem(clubDatabasePath()), QString());
    EXPECT_EQ(count(QStringLiteral("Members")), 12);
}

} // namespace
