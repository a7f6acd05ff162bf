/*
 * Exercises the tournament ledger windows of the three kinds (Teams, Open and Singles) on top of
 * the shared ledger fixture. It checks each kind's sample file, table layout, window names and
 * captions, the prompts each window raises, and how files are created, listed, opened and deleted.
 * The fixture helpers find child widgets by object name and find loaded forms through
 * Forms::loaded(). fieldList reads the Tournament table's layout as "name:type:size" triples
 * joined by '|'. Each test opens windows through the ledgers functions, then inspects the
 * prompter's recorded calls in fakes_, the files on disk and the grid.
 */
#include "LedgerFixture.h"

#include <QCalendarWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

using ledgers::Kind;
using platform::Answer;
using platform::Forms;
using platform::Icon;

namespace {

// Adds to the ledger fixture the helpers these tests share for driving the selection and creation
// windows.
class TournamentFilesTest : public ledgertest::LedgerTest {
protected:
    // Returns the text of every row in the selection's File1 list, in row order, so a test can
    // compare what the window offers with an exact list.
    static QStringList listed(QWidget *selection) {
        QStringList names;
        auto *list = child<QListWidget>(selection, "File1");
        for (int row = 0; row < list->count(); ++row)
            names << list->item(row)->text();
        return names;
    }
    // Selects the one row whose text matches exactly. setCurrentItem alone does not emit
    // itemClicked, so the signal is emitted by hand to run the window's click handling. The
    // ASSERT_EQ on a missing or repeated name ends only this helper, not the calling test.
    static void choose(QWidget *selection, const QString &name) {
        auto *list = child<QListWidget>(selection, "File1");
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
        emit list->itemClicked(found.first());
    }
    // True only when both cmdOpen and cmdDelete are enabled; either one disabled gives false.
    static bool buttonsEnabled(QWidget *selection) {
        return child(selection, "cmdOpen")->isEnabled() &&
               child(selection, "cmdDelete")->isEnabled();
    }
    // Returns the first loaded window with the given object name. If none has it, records a
    // non-fatal failure naming it and returns nullptr.
    static QWidget *loadedNamed(const QString &name) {
        for (QWidget *window : Forms::loaded()) {
            if (window->objectName() == name)
                return window;
        }
        ADD_FAILURE() << name.toStdString();
        return nullptr;
    }
    // Shows the selection window for the kind, then finds it by the selectionName that
    // tournamentKind declares for that kind.
    static QWidget *showSelection(Kind kind) {
        ledgers::showSelectionWindow(kind);
        return loadedNamed(ledgers::tournamentKind(kind).selectionName);
    }
    // Same as showSelection, but for the creation window and its creationName.
    static QWidget *showCreation(Kind kind) {
        ledgers::showCreationWindow(kind);
        return loadedNamed(ledgers::tournamentKind(kind).creationName);
    }
    // Opens the database at path and lists the fields of its "Tournament" table, with the type
    // cast to int. For example, the boat layout starts "Boat #:10:6".
    static QString fieldList(const QString &path) {
        QStringList fields;
        for (const data::Field &field :
             data::Database::OpenDatabase(path).fields(QStringLiteral("Tournament")))
            fields
                << QStringLiteral("%1:%2:%3").arg(field.name).arg(int(field.type)).arg(field.size);
        return fields.join(QLatin1Char('|'));
    }
    // Emits the calendar's clicked signal directly. The test at 136 shows that only clicked, not a
    // page or selection change, updates Text1.
    static void pickDay(QWidget *creation, QDate day) {
        emit child<QCalendarWidget>(creation, "MonthView1")->clicked(day);
    }
    // Text1 shows the chosen day as MM-DD-YY. For example, 2005-07-04 shows as "07-04-05", which
    // is also the created file's base name.
    static QString dateShown(QWidget *creation) {
        return child<QLineEdit>(creation, "Text1")->text();
    }
};

// Layout shared by the Teams and Open kinds: nine fields. All use type code 10 and size 50, except
// "Boat #" (size 6) and Remarks (type 12, size 0).
const QString boatFields =
    QStringLiteral("Boat #:10:6|Boater:10:50|Co-Angler:10:50|Total Weight:10:50|Big Fish:10:50|"
                   "Fish Weight:10:50|Fish Weighed:10:50|Penalty:10:50|Remarks:12:0");
// Singles layout: seven fields keyed by "Angler" rather than by boat and boater, with the same
// Remarks field as the boat layout.
const QString anglerFields = QStringLiteral("Angler:10:50|Total Weight:10:50|Big Fish:10:50|"
                                            "Fish Weighed:10:50|Fish Weight:10:50|Penalty:10:50|"
                                            "Remarks:12:0");

// One table-driven pass per kind. Each pass checks the sample file, the ledger window, the delete
// question on its first row, the empty-key check on save, and the names and captions of the
// creation and selection windows.
TEST_F(TournamentFilesTest, EachKindHasItsWindowsFolderFormatSampleChecksAndDeleteQuestion) {
    struct Expected {
        Kind kind;
        const char *folder;
        const char *ledger;
        const char *ledgerCaption;
        const char *creation;
        const char *creationCaption;
        const char *selection;
        const char *selectionCaption;
        // A reference to the file-scope layout strings, which outlive the array below.
        const QString &fields;
        int sampleRows;
        int firstWidth;
        const char *firstCheck;
        const char *deleteQuestion;
    };
    // The Singles selection caption starts with a space and is compared as it stands. The Teams
    // and Open rows differ only in names, captions and sample row count (12 and 20).
    const Expected kinds[] = {
        {Kind::Teams, "Tournaments", "frmTourn", "Club Tournament - Teams", "frmMakedb",
         "Create Team Tournament Database", "frmSelecttourn", "Club Team Tournaments", boatFields,
         12, 800, "Please enter a Boat number.", "Are you sure you want to delete Boat # 1 ?"},
        {Kind::Open, "Tournaments/Open", "frmTournopen", "Open Tournaments", "frmMakedbo",
         "Create Open Tournament Database", "frmSelecttourno", "Open Tournaments", boatFields, 20,
         800, "Please enter a Boat number.", "Are you sure you want to delete Boat # 1 ?"},
        {Kind::Singles, "Tournaments/Singles", "frmTournsingle", "Club Tournament - Singles",
         "frmMakedbs", "Create Singles Tournament Database", "frmSelecttourns",
         " Club Singles Tournaments", anglerFields, 15, 2500, "Please enter an angler name.",
         "Are you sure you want to delete Walt Henning ?"},
    };
    for (const Expected &expected : kinds) {
        // Puts the ledger's object name on every failure inside this pass.
        SCOPED_TRACE(expected.ledger);
        // Every kind has a sample named 01-01-04.mdb, in its own folder.
        const QString sample = path(QString::fromLatin1(expected.folder) + "/01-01-04.mdb");
        EXPECT_EQ(fieldList(sample), expected.fields);
        EXPECT_EQ(rowsOf(expected.kind, "01-01-04.mdb").size(), expected.sampleRows);

        QWidget *ledger = ledgers::showLedger(expected.kind);
        EXPECT_EQ(ledger->objectName(), QLatin1String(expected.ledger));
        EXPECT_EQ(ledger->windowTitle(), QLatin1String(expected.ledgerCaption));
        // With the sample loaded, the header shows the date without the ".mdb" extension.
        EXPECT_EQ(child<QLabel>(ledger, "lblHeader")->text(), QStringLiteral("01-01-04"));
        auto *grid = child<widgets::FlexGrid>(ledger, "MSFlexGrid1");
        // One grid row per record plus the header row. For example, Teams shows 12 + 1 = 13 rows.
        EXPECT_EQ(grid->rows(), expected.sampleRows + 1);
        EXPECT_EQ(grid->colWidth(1), expected.firstWidth);

        // Delete on the current first record asks about that record's key: boat number 1 for boat
        // kinds, the angler's name for Singles.
        click(ledger, "cmdDelete");
        EXPECT_EQ(fakes_.prompter->calls.back().text, QLatin1String(expected.deleteQuestion));
        EXPECT_EQ(fakes_.prompter->calls.back().title, QStringLiteral("Delete Information"));
        // Add starts a blank record, so Save fails the kind's first check, which is the boat
        // number or the angler name.
        click(ledger, "cmdAdd");
        click(ledger, "cmdSave");
        EXPECT_EQ(fakes_.prompter->calls.back().text, QLatin1String(expected.firstCheck));
        click(ledger, "cmdCancel");

        QWidget *creation = showCreation(expected.kind);
        EXPECT_EQ(creation->objectName(), QLatin1String(expected.creation));
        EXPECT_EQ(creation->windowTitle(), QLatin1String(expected.creationCaption));
        QWidget *selection = showSelection(expected.kind);
        EXPECT_EQ(selection->objectName(), QLatin1String(expected.selection));
        EXPECT_EQ(selection->windowTitle(), QLatin1String(expected.selectionCaption));
        // Closes this kind's ledger before the next kind opens its own.
        ledger->close();
    }
}

// The creation window starts at today's date. A day click renames the file, and Create writes an
// empty table with the kind's layout, reports it, and closes the window.
TEST_F(TournamentFilesTest, ADayClickNamesTheFileAndCreateMakesAnEmptyTableOfTheKind) {
    ledgers::showLedger(Kind::Teams);
    QWidget *creation = showCreation(Kind::Teams);
    EXPECT_EQ(dateShown(creation), QStringLiteral("03-14-27")); // the fake clock's today
    auto *calendar = child<QCalendarWidget>(creation, "MonthView1");
    // Moving the calendar page and setting its selected date in code leave Text1 unchanged. Only a
    // click changes it.
    calendar->setCurrentPage(2006, 1);
    calendar->setSelectedDate(QDate(2006, 1, 9));
    EXPECT_EQ(dateShown(creation), QStringLiteral("03-14-27"));
    pickDay(creation, QDate(2005, 7, 4));
    EXPECT_EQ(dateShown(creation), QStringLiteral("07-04-05"));

    // Creates 07-04-05.mdb in the Teams folder with the boat layout and no rows.
    click(creation, "cmdCreate");
    EXPECT_EQ(fieldList(fileOf(Kind::Teams, "07-04-05.mdb")), boatFields);
    EXPECT_TRUE(rowsOf(Kind::Teams, "07-04-05.mdb").isEmpty());
    EXPECT_EQ(messages(), QStringList{"A tournament database has been created for the date you "
                                      "specified.\nClick the \"Select Tournament\" button to "
                                      "choose this database."});
    EXPECT_EQ(fakes_.prompter->calls.back().icon, Icon::Information);
    // Create closes its window. Once closed windows are disposed of, no frmMakedb is left.
    deleteClosedWindows();
    EXPECT_FALSE(Forms::find<frmMakedb>());
}

// Creating a file that already exists asks first. The old file and the window stay unless the
// answer is Yes.
TEST_F(TournamentFilesTest, ReplacingAsksAndKeepsTheOldFileUnlessYes) {
    // Puts one Singles row into 07-04-05.mdb, so replacement can be seen as that row vanishing.
    makeTournament(Kind::Singles, "07-04-05.mdb", "('Walt Henning', '3', '2', '1', '3', '0', 'x')");
    QWidget *creation = showCreation(Kind::Singles);
    pickDay(creation, QDate(2005, 7, 4));

    click(creation, "cmdCreate"); // the fake answers No
    // Only the replace question is raised. Declining adds no further message.
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("A Database already exists for 07-04-05\nDo you want to replace the "
                             "original Database?"));
    EXPECT_EQ(fakes_.prompter->calls[0].title, QStringLiteral("Delete Database?"));
    EXPECT_EQ(fakes_.prompter->calls[0].buttons, platform::Buttons::YesNo);
    // The declined replacement leaves the one stored row.
    EXPECT_EQ(rowsOf(Kind::Singles, "07-04-05.mdb").size(), 1);
    EXPECT_TRUE(creation->isVisible());

    // Queues Yes for the next prompt, so the second Create replaces the file.
    fakes_.prompter->answers = {Answer::Yes};
    click(creation, "cmdCreate");
    EXPECT_TRUE(rowsOf(Kind::Singles, "07-04-05.mdb").isEmpty());
    EXPECT_EQ(fieldList(fileOf(Kind::Singles, "07-04-05.mdb")), anglerFields);
    // The Singles success message words the date as "the selected Date", unlike the Teams message
    // at 150.
    EXPECT_EQ(fakes_.prompter->calls.back().text,
              QStringLiteral("A tournament database has been created for the selected Date.\n"
                             "Click the \"Select Tournament\" button to choose this database."));
}

// A file created earlier in this run is counted as open. Recreating it is refused, it keeps its
// rows, and deleting it is put off until the next run.
TEST_F(TournamentFilesTest, TheSameDateTwiceInOneRunFailsAndKeepsWhatTheFirstHolds) {
    QWidget *creation = showCreation(Kind::Open);
    pickDay(creation, QDate(2005, 8, 20));
    click(creation, "cmdCreate");
    deleteClosedWindows();
    // Adds one row, so the refused replacement can be seen keeping the first file's contents.
    testsupport::executeSql(fileOf(Kind::Open, "08-20-05.mdb"),
                            "INSERT INTO \"Tournament\" (\"Boat #\") VALUES ('4')");

    creation = showCreation(Kind::Open);
    pickDay(creation, QDate(2005, 8, 20));
    // Even with Yes queued, the second Create stops at the "currently open" refusal without
    // replacing the file.
    fakes_.prompter->answers = {Answer::Yes};
    click(creation, "cmdCreate");
    EXPECT_EQ(fakes_.prompter->calls.back().text,
              QStringLiteral("The database is currently open."));
    EXPECT_EQ(fakes_.prompter->calls.back().icon, Icon::Exclamation);
    EXPECT_TRUE(creation->isVisible());
    EXPECT_EQ(rowsOf(Kind::Open, "08-20-05.mdb").size(), 1);
    // The refused create leaves only the sample and the first file in the Open folder.
    EXPECT_EQ(listed(showSelection(Kind::Open)),
              (QStringList{"01-01-04.mdb", "08-20-05.mdb"})); // no half-built file

    // The third rule of the Information frame: it stays until the next run.
    QWidget *selection = showSelection(Kind::Open);
    // The ledger is reopened while the selection window stays listed.
    ledgers::showLedger(Kind::Open);
    choose(selection, "08-20-05.mdb");
    click(selection, "cmdDelete");
    EXPECT_EQ(fakes_.prompter->calls.back().text,
              QStringLiteral("This database can be deleted the next time you open the program."));
    // The put-off delete leaves the file on disk, and the selection keeps both buttons enabled.
    EXPECT_TRUE(QFile::exists(fileOf(Kind::Open, "08-20-05.mdb")));
    EXPECT_TRUE(buttonsEnabled(selection));
}

// Each selection window lists only the .mdb files in its own kind's folder. Both buttons stay
// disabled until a file is chosen.
TEST_F(TournamentFilesTest, TheSelectionListsOnlyItsKindsDatabases) {
    makeTournament(Kind::Teams, "12-25-04.mdb");
    makeTournament(Kind::Open, "05-01-05.mdb");
    // Opening for writing creates empty files with non-matching names in the Teams folder. Neither
    // is listed at 221.
    for (const char *other : {"notes.txt", "12-26-04.mdb.new"}) {
        QFile file(fileOf(Kind::Teams, other));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QWidget *teams = showSelection(Kind::Teams);
    EXPECT_EQ(listed(teams), (QStringList{"01-01-04.mdb", "12-25-04.mdb"}));
    EXPECT_EQ(listed(showSelection(Kind::Open)), (QStringList{"01-01-04.mdb", "05-01-05.mdb"}));
    // Singles gets no file of its own, so it lists just the sample.
    EXPECT_EQ(listed(showSelection(Kind::Singles)), QStringList{"01-01-04.mdb"});

    EXPECT_FALSE(child(teams, "cmdOpen")->isEnabled());
    EXPECT_FALSE(child(teams, "cmdDelete")->isEnabled());
    choose(teams, "12-25-04.mdb");
    EXPECT_TRUE(buttonsEnabled(teams));
}

// Open loads the chosen file into the ledger and closes the selection. Delete then applies its
// rules: the file shown by name is refused as open, and the sample is refused while the header
// shows it.
TEST_F(TournamentFilesTest, OpenHandsTheFileToTheLedgerAndDeleteFollowsItsThreeRules) {
    makeTournament(Kind::Teams, "12-25-04.mdb",
                   "('7', 'Walt Henning', 'None', '11.5', '4', '12.5', '3', '1', 'late')");
    QWidget *ledger = ledgers::showLedger(Kind::Teams);
    auto *grid = child<widgets::FlexGrid>(ledger, "MSFlexGrid1");
    // Widens a column, so the check at 253 shows that opening a file resets the width to 800.
    grid->setColWidth(1, 5000);

    // The header reads "01-01-04", so the sample is refused by the second rule.
    QWidget *selection = showSelection(Kind::Teams);
    choose(selection, "01-01-04.mdb");
    click(selection, "cmdDelete");
    EXPECT_EQ(fakes_.prompter->calls.back().text,
              QStringLiteral("This sample database cannot be deleted."));
    EXPECT_EQ(fakes_.prompter->calls.back().icon, Icon::Information);

    choose(selection, "12-25-04.mdb");
    // Opening closes the selection. The header now shows the full file name with ".mdb", and Text1
    // shows the first record's boat number.
    click(selection, "cmdOpen");
    deleteClosedWindows();
    EXPECT_FALSE(Forms::find<frmSelecttourn>());
    EXPECT_EQ(child<QLabel>(ledger, "lblHeader")->text(), QStringLiteral("12-25-04.mdb"));
    EXPECT_EQ(grid->rows(), 2);
    // Column 2 of grid row 1 holds the Boater field of the one stored record.
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("Walt Henning"));
    EXPECT_EQ(grid->colWidth(1), 800);
    EXPECT_EQ(child<QLineEdit>(ledger, "Text1")->text(), QStringLiteral("7"));

    const QString openRefusal =
        QStringLiteral("Can not delete ... Database is open.\nPlease select "
                       "another.");
    // The earlier Open closed the selection window, so it is shown again before the next choice.
    selection = showSelection(Kind::Teams);
    choose(selection, "12-25-04.mdb");
    click(selection, "cmdDelete");
    EXPECT_EQ(fakes_.prompter->calls.back().text, openRefusal);
    EXPECT_EQ(fakes_.prompter->calls.back().icon, Icon::Exclamation);
    EXPECT_TRUE(QFile::exists(fileOf(Kind::Teams, "12-25-04.mdb")));

    // With the sample opened by name, the first rule answers first.
    choose(selection, "01-01-04.mdb");
    // Opening the sample by name makes it the open file, so 12-25-04.mdb is no longer open and can
    // be deleted at 275.
    click(selection, "cmdOpen");
    selection = showSelection(Kind::Teams);
    choose(selection, "01-01-04.mdb");
    click(selection, "cmdDelete");
    EXPECT_EQ(fakes_.prompter->calls.back().text, openRefusal);

    choose(selection, "12-25-04.mdb");
    click(selection, "cmdDelete");
    EXPECT_FALSE(QFile::exists(fileOf(Kind::Teams, "12-25-04.mdb")));
    // After the delete the list shrinks to the sample, and with no row chosen both buttons turn
    // off again.
    EXPECT_EQ(listed(selection), QStringList{"01-01-04.mdb"});
    EXPECT_FALSE(child(selection, "cmdOpen")->isEnabled());
    EXPECT_FALSE(child(selection, "cmdDelete")->isEnabled());
}

// The Teams ledger refuses three files that are not Teams ledgers: an empty file, a copy of the
// club database, and a one-table file with the angler layout. Each time the selection stays open
// and the sample stays loaded.
TEST_F(TournamentFilesTest, AFileThatIsNoLedgerOfTheKindIsRefusedAndTheLedgerKeepsItsTournament) {
    QFile(fileOf(Kind::Teams, "zero.mdb")).open(QIODevice::WriteOnly);
    QFile::copy(club::clubDatabasePath(), fileOf(Kind::Teams, "club.mdb"));
    testsupport::createOneTableDatabase(fileOf(Kind::Teams, "singles.mdb"),
                                        QStringLiteral("Tournament"),
                                        ledgers::anglerFormat().fields);
    QWidget *ledger = ledgers::showLedger(Kind::Teams);
    for (const char *file : {"zero.mdb", "club.mdb", "singles.mdb"}) {
        SCOPED_TRACE(file);
        QWidget *selection = showSelection(Kind::Teams);
        choose(selection, file);
        click(selection, "cmdOpen");
        EXPECT_EQ(fakes_.prompter->calls.back().text,
                  QStringLiteral("The file \"%1\" is not a tournament database of this kind and "
                                 "can not be opened.")
                      .arg(file));
        EXPECT_TRUE(selection->isVisible());
        EXPECT_EQ(child<QLabel>(ledger, "lblHeader")->text(), QStringLiteral("01-01-04"));
        // Still the sample's 12 rows plus the header.
        EXPECT_EQ(child<widgets::FlexGrid>(ledger, "MSFlexGrid1")->rows(), 13);
    }
    // The refused open leaves the empty file at zero bytes.
    EXPECT_EQ(QFileInfo(fileOf(Kind::Teams, "zero.mdb")).size(), 0);
}

// Installing samples leaves an existing sample untouched, even an emptied one. A missing sample is
// written again with its 20 rows, and success is reported as an empty QString.
TEST_F(TournamentFilesTest, InstalledSamplesAreNeverOverwritten) {
    testsupport::executeSql(fileOf(Kind::Open, "01-01-04.mdb"), "DELETE FROM \"Tournament\"");
    ASSERT_EQ(ledgers::installSampleLedgers(), QString());
    EXPECT_TRUE(rowsOf(Kind::Open, "01-01-04.mdb").isEmpty());
    QFile::remove(fileOf(Kind::Open, "01-01-04.mdb"));
    ASSERT_EQ(ledgers::installSampleLedgers(), QString());
    EXPECT_EQ(rowsOf(Kind::Open, "01-01-04.mdb").size(), 20);
}

} // namespace
