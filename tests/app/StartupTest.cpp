/*
 * Checks what openFirstWindow does when the club database file is not a database or is damaged,
 * and how the database utility restores or repairs it. Tests break the file with fixture helpers:
 * they overwrite it, damage the root page of a named table, or damage one chosen leaf page. They
 * then run start-up and look at which form came up, the utility's problem line and the prompts
 * recorded by the fake prompter.
 */
#include "Startup.h"
#include "ProgramFolderFixture.h"
#include "club/ClubDatabase.h"
#include "frmDbutility.h"
#include "frmMain.h"
#include "services/Forms.h"

#include <QDirIterator>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <map>
#include <optional>

using platform::Answer;
using platform::Forms;
using testsupport::damagePage;
using testsupport::executeSql;
using testsupport::fileContent;
using testsupport::queryRows;
using testsupport::rootPage;

namespace {

class StartupTest : public testsupport::ProgramFolderTest {
protected:
    // Every file of the program folder with its content.
    std::map<QString, QByteArray> folderContent() const {
        std::map<QString, QByteArray> files;
        // Hidden files are included, so a leftover hidden file would also make the before and
        // after snapshots differ.
        QDirIterator found(folder_.path(), QDir::Files | QDir::Hidden,
                           QDirIterator::Subdirectories);
        while (found.hasNext()) {
            const QString file = found.next();
            files[file] = fileContent(file);
        }
        return files;
    }
    // Returns empty when no utility form is loaded or its problem label is hidden, so the
    // no-problem case compares equal to an empty string.
    static QString problemLine() {
        auto *utility = Forms::find<maintenance::frmDbutility>();
        if (!utility)
            return {};
        auto *line = utility->findChild<QLabel *>(QStringLiteral("Label11"));
        return line && line->isVisible() ? line->text() : QString();
    }
    // Takes the single row of count(*); the table name is quoted so it is read as an identifier.
    static qint64 count(const QString &database, const QString &table) {
        return queryRows(database, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table))[0][0]
            .toLongLong();
    }
    // Deletes every loaded form so that a start-up run in a loop begins with no forms left over
    // from the last one.
    void closeWindows() {
        for (QWidget *window : Forms::loaded())
            delete window;
    }
};

// A text file under the club database name must pass through start-up untouched. The folder stays
// byte-for-byte the same, the utility shows the problem line and no prompt appears. Restoring a
// valid backup, picked through the fake file dialog, then clears the problem and leaves no journal
// file.
TEST_F(StartupTest, AClubFileThatIsNoDatabaseBringsUpTheUtilityAndLeavesTheFolderAsItWas) {
    const QString club = club::clubDatabasePath();
    QFile file(club);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray("Club roster, see the paper copy.\n").repeated(200));
    file.close();
    const auto before = folderContent();

    EXPECT_TRUE(openFirstWindow());

    EXPECT_EQ(folderContent(), before);
    EXPECT_FALSE(Forms::find<frmMain>());
    EXPECT_EQ(problemLine(), QStringLiteral("\"%1\" is not a readable database file.").arg(club));
    EXPECT_TRUE(fakes_.prompter->calls.empty());

    // A backup then takes the place of the file.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("usb"))));
    club::createClubDatabase(path(QStringLiteral("usb/rosterbase.mdb")));
    fakes_.dialogs->fileNames.push_back(path(QStringLiteral("usb/rosterbase.mdb")));
    Forms::find<maintenance::frmDbutility>()->findChild<QPushButton *>("cmdRestore")->click();
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("Your backup copy of the database has been restored !"));
    EXPECT_EQ(club::clubDatabaseProblem(club), QString());
    EXPECT_FALSE(QFile::exists(club + QStringLiteral("-journal")));
}

// Damage in Members, a table that start-up reads, brings the utility up without asking. Damage in
// Contacts leads to a question: Yes opens the utility, and No leaves the main window open as the
// main window. Each case starts from the sound copy.
TEST_F(StartupTest, DamageInTheClubDatabaseBringsUpTheUtilityOrOffersIt) {
    install();
    const QString club = club::clubDatabasePath();
    const QString sound = path(QStringLiteral("sound.mdb"));
    ASSERT_TRUE(QFile::copy(club, sound));
    const QString offer =
        QStringLiteral("The database utility can restore a backup or repair the database. Open "
                       "the database utility now?");
    const struct {
        const char *table;
        std::optional<Answer>
            answer; // the question is asked only for a table the start-up does not read
        bool utility;
    } cases[] = {
        {"Members", std::nullopt, true},
        {"Contacts", Answer::Yes, true},
        {"Contacts", Answer::No, false},
    };
    for (const auto &damage : cases) {
        SCOPED_TRACE(damage.table);
        closeWindows();
        fakes_.prompter->calls.clear();
        // The file is removed first because QFile::copy does not overwrite an existing file.
        ASSERT_TRUE(QFile::remove(club) && QFile::copy(sound, club));
        damagePage(club, rootPage(club, QString::fromLatin1(damage.table)));
        if (damage.answer)
            fakes_.prompter->answers.push_back(*damage.answer);
        const QString found =
            QStringLiteral("The club database \"%1\" is damaged in the table \"%2\".")
                .arg(club, QString::fromLatin1(damage.table));

        EXPECT_TRUE(openFirstWindow());

        if (damage.answer) {
            ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
            EXPECT_EQ(fakes_.prompter->calls[0].icon, platform::Icon::Question);
            EXPECT_EQ(fakes_.prompter->calls[0].text, found + QLatin1Char('\n') + offer);
        } else {
            EXPECT_TRUE(fakes_.prompter->calls.empty());
        }
        EXPECT_EQ(problemLine(), damage.utility ? found : QString());
        EXPECT_EQ(Forms::find<frmMain>() != nullptr, !damage.utility);
        EXPECT_EQ(Forms::mainWindow() != nullptr, !damage.utility);
    }
}

// Adds 2000 members, each with 200 hex characters of random remarks, so the table spreads over
// many leaf pages. One leaf in the middle is then damaged. The repair is expected to keep every
// other row, so only Members loses rows, exactly as many as that page held.
TEST_F(StartupTest, TheUtilityThatComesUpSalvagesWhatCanBeReadOfADamagedClub) {
    install();
    const QString club = club::clubDatabasePath();
    executeSql(club, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
                                    "FROM n WHERE i < 2000) INSERT INTO \"Members\" (\"Name\", "
                                    "\"Remarks\") SELECT 'Angler ' || i, hex(randomblob(100)) "
                                    "FROM n"));
    // A leaf page in the middle of the member list; the rows on it are lost.
    const auto leaves = queryRows(club, QStringLiteral("SELECT pageno, ncell FROM dbstat WHERE "
                                                       "name = 'Members' AND pagetype = 'leaf' "
                                                       "ORDER BY pageno"));
    ASSERT_GT(leaves.size(), 10);
    // With, say, 40 leaves, leaves[20] is taken. Its page number goes to damagePage, and its cell
    // count, say 14, brings the expected Members count down from N to N - 14.
    const QVariantList damagedLeaf = leaves[leaves.size() / 2];
    std::map<QString, qint64> expected;
    for (const auto &table : club::clubTables())
        expected[table.name] = count(club, table.name);
    expected[QStringLiteral("Members")] -= damagedLeaf[1].toLongLong();
    damagePage(club, damagedLeaf[0].toInt());
    // The damaged bytes are saved so the test can check that the repair sets the damaged file
    // aside unchanged.
    const QByteArray damaged = fileContent(club);

    ASSERT_TRUE(openFirstWindow());
    ASSERT_FALSE(problemLine().isEmpty());
    Forms::find<maintenance::frmDbutility>()->findChild<QPushButton *>("cmdRepair")->click();

    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_TRUE(fakes_.prompter->calls[0].text.startsWith(
        QStringLiteral("DataBase has been repaired !\nThe damaged database is kept as")));
    EXPECT_TRUE(fakes_.prompter->calls[0].text.contains(
        QStringLiteral("\nMembers: %1\n").arg(expected[QStringLiteral("Members")])));
    EXPECT_EQ(fileContent(path(QStringLiteral("rosterbase.damaged.mdb"))), damaged);
    for (const auto &[table, rows] : expected)
        EXPECT_EQ(count(club, table), rows) << table.toStdString();
    // The members past the damaged page keep their place.
    EXPECT_EQ(queryRows(club, QStringLiteral("SELECT \"Name\" FROM \"Members\" ORDER BY rowid "
                                             "DESC LIMIT 1"))[0][0],
              QStringLiteral("Angler 2000"));

    // A second start-up after the repair must reach the main window with no prompt.
    closeWindows();
    fakes_.prompter->calls.clear();
    EXPECT_TRUE(openFirstWindow());
    EXPECT_TRUE(Forms::find<frmMain>());
    EXPECT_TRUE(fakes_.prompter->calls.empty());
}

} // namespace
