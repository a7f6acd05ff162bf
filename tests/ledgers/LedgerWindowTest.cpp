/*
 * Drives the tournament ledger window through its named controls, as a user would, and checks the
 * prompts it raises, which buttons are enabled while browsing or editing, and the rows it writes
 * to the tournament file. Each test builds a file through the LedgerTest fixture, shows it in a
 * ledger with ledgerWith, then clicks and types. fakes_.prompter records every message and hands
 * out any queued answers to Yes/No questions. Rows are read back with rows() straight from the
 * file, so an assertion sees only what Save actually stored. Tests that open windows of their own
 * close them and call deleteClosedWindows before they check the main window.
 */
#include "LedgerFixture.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTest>

using ledgers::Kind;
using platform::Answer;

namespace {

// Helpers that reach the ledger's controls by object name; type() and shown() let one test body
// fill line edits, combo boxes and the remarks box the same way.
class LedgerWindowTest : public ledgertest::LedgerTest {
protected:
    // The ledger of a kind showing a tournament file of the given rows.
    ledgers::LedgerWindow *ledgerWith(Kind kind, const QString &rows = {}) {
        // The file is created first, then the ledger is shown and pointed at it, so the window
        // reads the given rows when it opens.
        makeTournament(kind, "06-06-06.mdb", rows);
        auto *ledger = static_cast<ledgers::LedgerWindow *>(ledgers::showLedger(kind));
        ledger->showTournament(
            ledgers::openTournament(ledgers::tournamentKind(kind), "06-06-06.mdb"), "06-06-06.mdb");
        return ledger;
    }
    // Reads from the file, not the grid, so unsaved edits never appear here.
    QList<QVariantList> rows(Kind kind = Kind::Teams) { return rowsOf(kind, "06-06-06.mdb"); }

    // Puts text into the control that shows a field, as typing does.
    static void type(QWidget *ledger, const char *control, const QString &text) {
        QWidget *box = child<QWidget>(ledger, control);
        // Anything that is neither a line edit nor a combo box is cast to QPlainTextEdit.
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->setText(text);
        else if (auto *combo = qobject_cast<QComboBox *>(box))
            combo->setCurrentText(text);
        else
            qobject_cast<QPlainTextEdit *>(box)->setPlainText(text);
    }
    static QString shown(QWidget *ledger, const char *control) {
        return forms::boxText(child<QWidget>(ledger, control));
    }
    // Label12 holds the total that Add Penalty writes; a new entry starts it at 0.0.
    static QString total(QWidget *ledger) { return child<QLabel>(ledger, "Label12")->text(); }
    static bool enabled(QWidget *ledger, const char *name) {
        return child<QWidget>(ledger, name)->isEnabled();
    }
    // Needs at least one recorded prompt, because back() on an empty list is undefined.
    QString lastMessage() const { return fakes_.prompter->calls.back().text; }
};

// Three Teams rows in the file's column order: boat, boater, co-angler, total, big fish, fish
// weight, fish weighed, penalty, remarks.
const char *const threeBoats = "('1', 'A', 'None', '5', '2', '5', '3', '0', 'None'), "
                               "('2', 'B', 'None', '6', '2', '6', '3', '0', 'None'), "
                               "('3', 'C', 'None', '7', '2', '7', '3', '0', 'None')";

// Blanks every required control of a new entry and then saves once per control. Each Save must
// name the next empty field in order, keep the ledger editing and store nothing. Once every field
// holds a single space, Save is accepted and stores the text as typed.
TEST_F(LedgerWindowTest, SaveChecksTheEntriesInOrderAndABlankPasses) {
    struct Case {
        Kind kind;
        std::vector<std::pair<const char *, const char *>> checks; // control, message
    };
    // The weight checks come after the name checks of each kind: Teams first asks for boat number,
    // boater and co-angler, Singles only for the angler.
    const auto weightChecks = std::vector<std::pair<const char *, const char *>>{
        {"Text2", "Please enter Remarks or type in \"None\"."},
        {"Text4", "Please enter the number of Fish Weighed or type in \"0\"."},
        {"Text7", "Please enter the Fish Weight or type in \"0\"."},
        {"Text6", "Please enter the Big Fish weight or type in \"0\"."},
        {"Text3", "Please enter the Penalty weight or type in \"0\"."},
    };
    auto boatChecks = std::vector<std::pair<const char *, const char *>>{
        {"Text1", "Please enter a Boat number."},
        {"DBCombo1", "Please enter a Boater name."},
        {"DBCombo2", "Please enter a Co-Angler name or enter \"None\"."},
    };
    auto anglerChecks = std::vector<std::pair<const char *, const char *>>{
        {"DBCombo1", "Please enter an angler name."}};
    boatChecks.insert(boatChecks.end(), weightChecks.begin(), weightChecks.end());
    anglerChecks.insert(anglerChecks.end(), weightChecks.begin(), weightChecks.end());

    // The kind is cast to int so the trace names the failing case.
    for (const Case &test : {Case{Kind::Teams, boatChecks}, Case{Kind::Singles, anglerChecks}}) {
        SCOPED_TRACE(int(test.kind));
        auto *ledger = ledgerWith(test.kind);
        click(ledger, "cmdAdd");
        for (const auto &[control, message] : test.checks)
            type(ledger, control, "");
        // Each Save names the first empty entry; filling it with a blank lets it pass.
        for (const auto &[control, message] : test.checks) {
            click(ledger, "cmdSave");
            EXPECT_EQ(lastMessage(), QLatin1String(message));
            EXPECT_TRUE(ledger->isEditing());
            EXPECT_TRUE(rows(test.kind).isEmpty());
            type(ledger, control, " ");
        }
        // Counting prompts before the last Save shows that a complete entry raises none.
        const auto before = fakes_.prompter->calls.size();
        click(ledger, "cmdSave");
        EXPECT_EQ(fakes_.prompter->calls.size(), before);
        EXPECT_FALSE(ledger->isEditing());
        ASSERT_EQ(rows(test.kind).size(), 1);
        // The first column keeps the single space typed into Text1, or DBCombo1 for Singles,
        // without trimming it.
        EXPECT_EQ(rows(test.kind)[0][0], QStringLiteral(" "));
        // The window and its file are removed so the next kind starts from an empty ledger.
        ledger->close();
        deleteClosedWindows();
        QFile::remove(fileOf(test.kind, "06-06-06.mdb"));
    }
}

// Add Penalty subtracts the penalty from the fish weight and writes the result as plain decimal
// text. Surrounding spaces and group separators are accepted, so " 7.25 " less 0.25 gives 7 and
// "1,234.5" gives 1234.5. Trailing zeros are dropped, and very small or very large values are
// written out in full, never in exponent form.
TEST_F(LedgerWindowTest, AddPenaltyWritesTheTotalAsPlainDecimalText) {
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"12", "0", "12"},
        {"12.5", "1", "11.5"},
        {"3.3", "1.1", "2.2"},
        {"1", "2.5", "-1.5"},
        {"0", "0", "0"},
        {" 7.25 ", "0.25", "7"},
        {"1,234.5", "0", "1234.5"},
        {"1e-7", "0", "0.0000001"},
        {"1e20", "1", "100000000000000000000"},
    };
    auto *ledger = ledgerWith(Kind::Open);
    for (const auto &[weight, penalty, expected] : cases) {
        SCOPED_TRACE(weight);
        click(ledger, "cmdAdd");
        type(ledger, "Text7", weight);
        type(ledger, "Text3", penalty);
        // After a successful Add Penalty the button is disabled and Label10 hidden until the entry
        // is cancelled.
        click(ledger, "cmdPenalty");
        EXPECT_EQ(total(ledger), QLatin1String(expected));
        EXPECT_FALSE(enabled(ledger, "cmdPenalty"));
        EXPECT_TRUE(child<QLabel>(ledger, "Label10")->isHidden());
        click(ledger, "cmdCancel");
    }
    // Valid numbers raise no prompt at all.
    EXPECT_TRUE(fakes_.prompter->calls.empty());
}

// An empty weight or penalty is reported by name, and text with units or letters gets the
// numerals-only message. Each refusal leaves the total at 0.0, the button enabled and Label10
// visible.
TEST_F(LedgerWindowTest, AddPenaltyRefusesEmptyEntriesAndWordsAndKeepsItsHint) {
    const std::tuple<const char *, const char *, const char *> cases[] = {
        {"", "0", "Please enter the Fish Weight or type in \"0\"."},
        {"3", "", "Please enter the Penalty weight or type in \"0\"."},
        {"3 lb", "0", "The Fish Weight and Penalty weight must be numerals only."},
        {"3", "DQ", "The Fish Weight and Penalty weight must be numerals only."},
    };
    auto *ledger = ledgerWith(Kind::Teams);
    click(ledger, "cmdAdd");
    for (const auto &[weight, penalty, message] : cases) {
        type(ledger, "Text7", weight);
        type(ledger, "Text3", penalty);
        click(ledger, "cmdPenalty");
        EXPECT_EQ(lastMessage(), QLatin1String(message));
        EXPECT_EQ(total(ledger), QStringLiteral("0.0"));
        EXPECT_TRUE(enabled(ledger, "cmdPenalty"));
        EXPECT_FALSE(child<QLabel>(ledger, "Label10")->isHidden());
    }
}

// Takes one entry through Add, Save, Edit, Cancel and Delete on an empty Teams file and checks the
// control states after each switch.
TEST_F(LedgerWindowTest, NewAndEditSwitchTheStatesAndSaveStoresExactlyWhatWasTyped) {
    auto *ledger = ledgerWith(Kind::Teams);
    // With no rows, Edit and Delete only explain why, and the ledger stays browsing.
    click(ledger, "cmdEdit");
    EXPECT_EQ(lastMessage(), QStringLiteral("There are no records to be edited."));
    click(ledger, "cmdDelete");
    EXPECT_EQ(lastMessage(), QStringLiteral("There are no records to be deleted."));
    EXPECT_FALSE(ledger->isEditing());

    // browsing(true) expects the browse buttons enabled, the edit buttons disabled, the text boxes
    // read-only and Label10 hidden; browsing(false) expects the reverse.
    const auto browsing = [&](bool expected) {
        for (const char *name : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdBoat", "Frame3"})
            EXPECT_EQ(enabled(ledger, name), expected) << name;
        for (const char *name : {"cmdSave", "cmdCancel", "cmdPenalty"})
            EXPECT_EQ(enabled(ledger, name), !expected) << name;
        EXPECT_EQ(child<QLineEdit>(ledger, "Text1")->isReadOnly(), expected);
        EXPECT_EQ(child<QPlainTextEdit>(ledger, "Text2")->isReadOnly(), expected);
        EXPECT_EQ(child<QLabel>(ledger, "Label10")->isHidden(), expected);
    };
    browsing(true);
    click(ledger, "cmdAdd");
    browsing(false);
    // A new entry starts with an empty boat number, None remarks, zero weights and a 0.0 total.
    EXPECT_EQ(shown(ledger, "Text1"), QString());
    EXPECT_EQ(shown(ledger, "Text2"), QStringLiteral("None"));
    for (const char *weight : {"Text3", "Text4", "Text6", "Text7"})
        EXPECT_EQ(shown(ledger, weight), QStringLiteral("0"));
    EXPECT_EQ(total(ledger), QStringLiteral("0.0"));
    EXPECT_EQ(child<QComboBox>(ledger, "DBCombo1")->itemText(3), QStringLiteral("José Núñez"));

    // A name holding single and double quotes, accented letters and statement-like text must reach
    // the file and the grid exactly as typed; left(50) keeps it inside the 50-character field
    // limit.
    const QString odd = QStringLiteral("O'Brien \"Bubba\" Ñúñez'); DROP TABLE \"Tournament\";--");
    type(ledger, "Text1", "7");
    type(ledger, "DBCombo1", odd.left(50));
    type(ledger, "DBCombo2", "None");
    type(ledger, "Text4", "3");
    type(ledger, "Text7", "12.5");
    type(ledger, "Text6", "5.1");
    type(ledger, "Text3", "1");
    type(ledger, "Text2", "Line one\nline 'two'");
    // Add Penalty: 12.5 less 1 gives the total 11.5 that lands in column 3.
    click(ledger, "cmdPenalty");
    click(ledger, "cmdSave");
    browsing(true);
    ASSERT_EQ(rows().size(), 1);
    EXPECT_EQ(rows()[0], (QVariantList{"7", odd.left(50), "None", "11.5", "5.1", "12.5", "3", "1",
                                       "Line one\nline 'two'"}));
    EXPECT_EQ(child<widgets::FlexGrid>(ledger, "MSFlexGrid1")->textMatrix(1, 2), odd.left(50));

    click(ledger, "cmdEdit");
    browsing(false);
    type(ledger, "Text6", "6");
    click(ledger, "cmdSave");
    // Changing only the big fish to 6 leaves the total at 11.5, because weight and penalty are
    // unchanged.
    EXPECT_EQ(rows()[0][4], QStringLiteral("6"));
    EXPECT_EQ(rows()[0][3], QStringLiteral("11.5"));

    click(ledger, "cmdAdd");
    type(ledger, "Text1", "8");
    // Cancel drops the new boat 8 and shows the saved boat 7 again.
    click(ledger, "cmdCancel");
    browsing(true);
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(shown(ledger, "Text1"), QStringLiteral("7"));

    // The last remaining row can not be deleted.
    click(ledger, "cmdDelete");
    EXPECT_EQ(lastMessage(),
              QStringLiteral("This contestant can not be deleted.\nYou can edit this "
                             "contestant.\nAt least one record has to be present at "
                             "all times."));
    EXPECT_EQ(rows().size(), 1);
}

// Boat 2 is picked from the list and deleted. With no answer queued the question is answered No
// and nothing changes. Answered Yes, the ledger moves on to the next row, boat 3. Deleting that
// last row instead reloads and shows the first row, leaving a header plus one row in the grid.
TEST_F(LedgerWindowTest, DeletingMovesToTheNextRowOrReloadsAfterTheLast) {
    auto *ledger = ledgerWith(Kind::Teams, threeBoats);
    auto *boats = child<widgets::DBList>(ledger, "DBList1");
    click(ledger, "cmdBoat");
    EXPECT_TRUE(boats->isVisible());
    ASSERT_EQ(boats->count(), 3);
    boats->selectRow(1);
    // Clicking the centre of the selected row is what chooses it and hides the list.
    QTest::mouseClick(boats->viewport(), Qt::LeftButton, {},
                      boats->visualRect(boats->currentIndex()).center());
    EXPECT_FALSE(boats->isVisible());
    EXPECT_EQ(shown(ledger, "Text1"), QStringLiteral("2"));

    click(ledger, "cmdDelete"); // answered No
    EXPECT_EQ(lastMessage(), QStringLiteral("Are you sure you want to delete Boat # 2 ?"));
    EXPECT_EQ(rows().size(), 3);

    fakes_.prompter->answers = {Answer::Yes};
    click(ledger, "cmdDelete");
    EXPECT_EQ(rows().size(), 2);
    EXPECT_EQ(shown(ledger, "Text1"), QStringLiteral("3")); // moved on, no reload

    fakes_.prompter->answers = {Answer::Yes};
    click(ledger, "cmdDelete");
    EXPECT_EQ(rows().size(), 1);
    EXPECT_EQ(shown(ledger, "Text1"), QStringLiteral("1")); // reloaded: the first row
    EXPECT_EQ(child<widgets::FlexGrid>(ledger, "MSFlexGrid1")->rows(), 2);
}

// On a Singles ledger with no rows, a click inside the empty list reports that nothing can be
// chosen and hides the list.
TEST_F(LedgerWindowTest, AnEmptyBoatListSaysSoAndHides) {
    auto *ledger = ledgerWith(Kind::Singles);
    auto *anglers = child<widgets::DBList>(ledger, "DBList1");
    click(ledger, "cmdBoat");
    QTest::mouseClick(anglers->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(lastMessage(), QStringLiteral("No selections are available."));
    EXPECT_FALSE(anglers->isVisible());
}

// Close is refused with a prompt while an entry is open, and the typed text stays and the main
// window stays hidden. After Cancel the close succeeds, the main window comes back and the file
// still has its three rows.
TEST_F(LedgerWindowTest, ClosingWhileEditingIsRefusedAndKeepsTheMainWindowHidden) {
    auto *ledger = ledgerWith(Kind::Teams, threeBoats);
    main->hideWhileOpen(ledger);
    click(ledger, "cmdAdd");
    type(ledger, "Text1", "9");
    EXPECT_FALSE(ledger->close());
    EXPECT_EQ(lastMessage(), QStringLiteral("You must either save your changes or click\nthe "
                                            "Cancel Button before exiting."));
    EXPECT_TRUE(ledger->isVisible());
    EXPECT_TRUE(ledger->isEditing());
    EXPECT_EQ(shown(ledger, "Text1"), QStringLiteral("9"));
    EXPECT_FALSE(main->isVisible());

    click(ledger, "cmdCancel");
    EXPECT_TRUE(ledger->close());
    deleteClosedWindows();
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(rows().size(), 3);
}

// Each case fills the required names, overfills one field and saves. The message names the field
// and its limit (6 for Boat #, 50 for the others here), the entry stays open with the text kept,
// and nothing is stored.
TEST_F(LedgerWindowTest, AnEntryTooLongForItsFieldIsRefusedNamingItsLimit) {
    const std::tuple<const char *, QString, const char *> cases[] = {
        {"Text1", "1234567", "The Boat # can hold at most 6 characters."},
        {"DBCombo2", QString(51, QLatin1Char('x')),
         "The Co-Angler can hold at most 50 characters."},
        {"Text6", QString(51, QLatin1Char('9')), "The Big Fish can hold at most 50 characters."},
    };
    auto *ledger = ledgerWith(Kind::Open);
    for (const auto &[control, text, message] : cases) {
        click(ledger, "cmdAdd");
        type(ledger, "Text1", "1");
        type(ledger, "DBCombo1", "A");
        type(ledger, "DBCombo2", "B");
        type(ledger, control, text);
        click(ledger, "cmdSave");
        EXPECT_EQ(lastMessage(), QLatin1String(message));
        EXPECT_TRUE(ledger->isEditing());
        EXPECT_EQ(shown(ledger, control), text);
        EXPECT_TRUE(rows(Kind::Open).isEmpty());
        click(ledger, "cmdCancel");
    }
}

TEST_F(LedgerWindowTest, SaveNeverStoresAStaleTotal) {
    auto *ledger = ledgerWith(Kind::Teams);
    const auto saveBoat = [&](const char *boat, const char *weight, const char *penalty,
                              bool addPenaltyFirst, const char *weightAfter) {
        click(ledger, "cmdAdd");
        type(ledger, "Text1", boat);
        type(ledger, "DBCombo1", "A");
        type(ledger, "DBCombo2", "None");
        type(ledger, "Text7", weight);
        type(ledger, "Text3", penalty);
        if (addPenaltyFirst)
            click(ledger, "cmdPenalty");
        if (weightAfter)
            type(ledger, "Text7", weightAfter);
        click(ledger, "cmdSave");
    };
    saveBoat("1", "12.5", "0", false, nullptr);   // never added up
    saveBoat("2", "10", "1", true, "11");         // changed after Add Penalty
    saveBoat("3", "DQ", "0", false, nullptr);     // not a number: stored as shown
    saveBoat("4", "9.75", "0.25", true, nullptr); // added up
    QStringList totals;
    for (const auto &row : rows())
        totals << row[3].toString();
    EXPECT_EQ(totals, (QStringList{"12.5", "10", "0.0", "9.5"}));
}

// Runs a whole session: it creates the tournament of a picked calendar day, opens it by its file
// name, enters three boats, edits one penalty and deletes one boat, then closes and reopens the
// ledger.
TEST_F(LedgerWindowTest, AWeighInIsRecordedFromANewTournamentToTheReopenedLedger) {
    auto *ledger = static_cast<ledgers::LedgerWindow *>(ledgers::showLedger(Kind::Teams));
    main->hideWhileOpen(ledger);
    click(ledger, "cmdCreatedb");
    auto *creation = platform::Forms::find<frmMakedb>();
    ASSERT_TRUE(creation);
    // Picking 10 April 2027 names the new file 04-10-27.mdb, MM-dd-yy, which is selected below.
    emit child<QCalendarWidget>(creation, "MonthView1")->clicked(QDate(2027, 4, 10));
    click(creation, "cmdCreate");

    click(ledger, "cmdSelect");
    auto *selection = platform::Forms::find<frmSelecttourn>();
    ASSERT_TRUE(selection);
    auto *files = child<QListWidget>(selection, "File1");
    files->setCurrentItem(files->findItems("04-10-27.mdb", Qt::MatchExactly).first());
    emit files->itemClicked(files->currentItem());
    click(selection, "cmdOpen");
    EXPECT_EQ(ledger->header(), QStringLiteral("04-10-27.mdb"));

    const std::tuple<const char *, const char *, const char *, const char *> boats[] = {
        {"1", "Walt Henning", "14.25", "0"},
        {"2", "Dale O'Brien", "11.5", "0.5"},
        {"3", "José Núñez", "9", "1"},
    };
    for (const auto &[boat, boater, weight, penalty] : boats) {
        click(ledger, "cmdAdd");
        type(ledger, "Text1", boat);
        type(ledger, "DBCombo1", boater);
        type(ledger, "DBCombo2", "None");
        type(ledger, "Text7", weight);
        type(ledger, "Text3", penalty);
        click(ledger, "cmdPenalty");
        click(ledger, "cmdSave");
    }
    // Boat 2 had one more dead fish.
    auto *list = child<widgets::DBList>(ledger, "DBList1");
    click(ledger, "cmdBoat");
    list->selectRow(1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->currentIndex()).center());
    // Raising boat 2's penalty to 0.75 makes the total 11.5 less 0.75 = 10.75.
    click(ledger, "cmdEdit");
    type(ledger, "Text3", "0.75");
    click(ledger, "cmdPenalty");
    click(ledger, "cmdSave");
    // Boat 3 withdrew.
    click(ledger, "cmdBoat");
    list->selectRow(2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->currentIndex()).center());
    fakes_.prompter->answers = {Answer::Yes};
    click(ledger, "cmdDelete");

    // Big fish and fish weighed keep the new entry's 0 because they were never typed.
    EXPECT_EQ(rowsOf(Kind::Teams, "04-10-27.mdb"),
              (QList<QVariantList>{
                  {"1", "Walt Henning", "None", "14.25", "0", "14.25", "0", "0", "None"},
                  {"2", "Dale O'Brien", "None", "10.75", "0", "11.5", "0", "0.75", "None"}}));
    EXPECT_TRUE(ledger->close());
    deleteClosedWindows();
    EXPECT_TRUE(main->isVisible());

    // A ledger shown afresh is expected to open on its own header and grid, not on the tournament
    // just closed.
    ledger = static_cast<ledgers::LedgerWindow *>(ledgers::showLedger(Kind::Teams));
    EXPECT_EQ(ledger->header(), QStringLiteral("01-01-04"));
    EXPECT_EQ(child<widgets::FlexGrid>(ledger, "MSFlexGrid1")->rows(), 13);
}

} // namespace
