/*
 * Drives the reminders list window and the reminder editor through their buttons and menu. Each
 * test checks grid cells, which buttons are enabled, rows read straight from the club database
 * file, and the messages recorded by the fake prompter. Each test starts from a freshly installed
 * program folder, and the tests expect it to hold four reminders dated 1/5, 2/15, 3/1 and
 * 3/10/2027. The editor has two states, browsing and editing, and expectBrowsing and expectEditing
 * check every control that tells them apart. Deleting and saving are also checked against an open
 * list grid and against a locked database.
 */
#include "ProgramFolderFixture.h"
#include "StandInMainWindow.h"
#include "club/ClubDatabase.h"
#include "frmAddreminder.h"
#include "frmReminder.h"
#include "services/Forms.h"
#include "widgets/FlexGrid.h"

#include <QDateEdit>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <sqlite3.h>

using platform::Answer;
using platform::Forms;
using records::frmAddreminder;
using records::frmReminder;
using testsupport::executeSql;
using testsupport::queryRows;

namespace {

class RemindersTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // install() runs after the base SetUp, so every test below sees the same four starting
        // reminders.
        install();
    }

    // The default template argument lets button lookups omit the type. A missing name records a
    // non-fatal failure naming the widget, and then the null result from findChild is returned.
    template <class T = QPushButton> T *in(QWidget *window, const char *name) {
        auto *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    static void activate(QWidget *window) {
        // sendEvent delivers the activation synchronously, so whatever the form does on
        // activation, such as filling its count label, is visible as soon as this returns.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &activate);
    }
    frmAddreminder *openEditor() {
        auto *editor = Forms::show<frmAddreminder>();
        activate(editor);
        return editor;
    }
    widgets::FlexGrid *grid(frmReminder *list) {
        // FlexGrid is looked up by object name on every call instead of being cached, so a rebuilt
        // grid is still found.
        return in<widgets::FlexGrid>(list, "MSFlexGrid1");
    }
    QStringList gridColumn(frmReminder *list, int col) {
        QStringList cells;
        // Row 0 is the header, so rows start at 1; with four reminders the result has four cells.
        for (int row = 1; row < grid(list)->rows(); ++row)
            cells << grid(list)->textMatrix(row, col);
        return cells;
    }
    QList<QVariantList> stored() {
        // There is no ORDER BY, so rows come back in the table's scan order. Tests index this with
        // [1] and last() and count it with size().
        return queryRows(club::clubDatabasePath(),
                         QStringLiteral("SELECT \"Date\", \"Reminder\" FROM \"Reminders\""));
    }
    QString reminderText(QWidget *editor) {
        return in<QPlainTextEdit>(editor, "Text1")->toPlainText();
    }
    // The browsing state: New, Edit, Delete, navigation and Close on; the rest off.
    void expectBrowsing(QWidget *editor) {
        // cmdBack and cmdLast are not checked here, only the first and next navigation buttons.
        for (const char *on : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdFirst", "cmdNext", "cmdClose"})
            EXPECT_TRUE(in(editor, on)->isEnabled()) << on;
        for (const char *off : {"cmdSave", "cmdUndo"})
            EXPECT_FALSE(in(editor, off)->isEnabled()) << off;
        EXPECT_TRUE(in<QPlainTextEdit>(editor, "Text1")->isReadOnly());
        EXPECT_FALSE(in<QDateEdit>(editor, "DTPicker1")->isEnabled());
        EXPECT_TRUE(in<QWidget>(editor, "Label2")->isHidden());
        EXPECT_TRUE(in<QWidget>(editor, "Frame1")->isEnabled());
    }
    void expectEditing(QWidget *editor) {
        // Navigation buttons are left unchecked in the editing state; only New, Edit, Delete and
        // Close must be off.
        for (const char *off : {"cmdAdd", "cmdEdit", "cmdDelete", "cmdClose"})
            EXPECT_FALSE(in(editor, off)->isEnabled()) << off;
        for (const char *on : {"cmdSave", "cmdUndo"})
            EXPECT_TRUE(in(editor, on)->isEnabled()) << on;
        EXPECT_FALSE(in<QPlainTextEdit>(editor, "Text1")->isReadOnly());
        EXPECT_TRUE(in<QDateEdit>(editor, "DTPicker1")->isEnabled());
        EXPECT_FALSE(in<QWidget>(editor, "Label2")->isHidden());
        // Frame1 is disabled while editing, the reverse of browsing, and Label2 is shown only
        // while editing.
        EXPECT_FALSE(in<QWidget>(editor, "Frame1")->isEnabled());
    }
};

TEST_F(RemindersTest, TheListShowsEveryReminderAndOpensTheEditorAsItIs) {
    auto *list = Forms::show<frmReminder>();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Reminders"));
    // The window offers no maximise button.
    EXPECT_FALSE(list->windowFlags() & Qt::WindowMaximizeButtonHint);
    activate(list);
    // The count label is read only after activation.
    EXPECT_EQ(in<QLabel>(list, "Label1")->text(), QStringLiteral("4 Reminders are listed."));
    EXPECT_EQ(grid(list)->colWidth(0), 300);
    EXPECT_EQ(grid(list)->colWidth(2), 5000);
    // Column 1 holds dates as month/day/year without leading zeros, sorted ascending.
    EXPECT_EQ(gridColumn(list, 1), (QStringList{"1/5/2027", "2/15/2027", "3/1/2027", "3/10/2027"}));

    // The grid's menu and New both show the editor browsing, without a new reminder.
    auto *menu = list->findChild<QMenu *>();
    ASSERT_TRUE(menu);
    // The grid's context menu has exactly one action, and triggering it must open the editor.
    ASSERT_EQ(menu->actions().size(), 1);
    EXPECT_EQ(menu->actions()[0]->text(), QStringLiteral("Add or edit a Reminder"));
    menu->actions()[0]->trigger();
    auto *editor = Forms::find<frmAddreminder>();
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Add or Edit a Reminder"));
    EXPECT_EQ(in<QLabel>(editor, "Label1")->text(), QStringLiteral("Reminders are saved."));
    expectBrowsing(editor);
    // Clicking New while the editor is already open must bring back the same instance rather than
    // a second editor.
    in(list, "cmdNew")->click();
    EXPECT_EQ(Forms::find<frmAddreminder>(), editor);
    // Neither the menu nor New inserts a row; the count stays at four.
    EXPECT_EQ(stored().size(), 4);

    in(list, "cmdPrint")->click();
    // Print produces one preview and no PDF, using the reminders.rpt template found in the
    // installed program folder.
    ASSERT_EQ(fakes_.reports->previews.size(), 1u);
    EXPECT_EQ(fakes_.reports->previews[0].templatePath, path(QStringLiteral("reminders.rpt")));
}

TEST_F(RemindersTest, SortingTwiceGivesTheSameOrder) {
    // Three rows are added: one before every existing date, one sharing 2027-02-15 with an
    // existing reminder, and one after every date. This gives seven rows in total.
    executeSql(club::clubDatabasePath(),
               QStringLiteral("INSERT INTO \"Reminders\" VALUES ('2026-12-31', 'Old year'), "
                              "('2027-02-15', 'Same day, later row'), ('2028-01-01', 'Next')"));
    auto *list = Forms::show<frmReminder>();
    const int columns = grid(list)->cols();
    // The order is by date, with the tie on 2/15 kept in insertion order: the original "Membership
    // dues" row comes before "Same day, later row".
    const QStringList sorted{"Old year",
                             "Club meeting at the Harlan Springs library, 7:00 PM.\nVote on the "
                             "2027 schedule.",
                             "Membership dues are due.",
                             "Same day, later row",
                             "Renew the club's tournament insurance.",
                             "Order trophies for the season opener.",
                             "Next"};
    for (int sort = 1; sort <= 2; ++sort) {
        in(list, "cmdSort")->click();
        EXPECT_EQ(gridColumn(list, 2), sorted) << "sort " << sort;
        // Each Sort click adds one grid column, so after the second click the grid has two more
        // columns than at start. The text column keeps the same order both times.
        EXPECT_EQ(grid(list)->cols(), columns + sort);
    }
    EXPECT_TRUE(fakes_.prompter->calls.empty());
}

TEST_F(RemindersTest, ANewReminderOfSpacesIsSavedAndShownInTheOpenList) {
    auto *list = Forms::show<frmReminder>();
    auto *editor = openEditor();
    // Opening the editor with the list already shown counts four saved reminders.
    EXPECT_EQ(in<QLabel>(editor, "Label1")->text(), QStringLiteral("4 Reminders are saved."));
    in(editor, "cmdAdd")->click();
    expectEditing(editor);
    // A new reminder takes today's date from the fake clock, 2027-03-14.
    EXPECT_EQ(in<QDateEdit>(editor, "DTPicker1")->date(), fakes_.clock->date);
    // The editor refuses to close while a reminder is being edited.
    EXPECT_TRUE(editor->close() == false);

    in(editor, "cmdSave")->click();
    // Saving an empty reminder only prompts, stores nothing, and leaves the editor editing.
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("Please enter a Reminder or click Cancel."));
    expectEditing(editor);

    // Three spaces are accepted as a reminder, so only a truly empty text is refused.
    in<QPlainTextEdit>(editor, "Text1")->setPlainText(QStringLiteral("   "));
    in(editor, "cmdSave")->click();
    ASSERT_EQ(fakes_.prompter->calls.size(), 2u);
    EXPECT_EQ(fakes_.prompter->calls[1].text, QStringLiteral("Information has been Saved !"));
    EXPECT_EQ(fakes_.prompter->calls[1].title, QStringLiteral("Information Saved"));
    EXPECT_EQ(fakes_.prompter->calls[1].icon, platform::Icon::Information);
    // The date is stored as an ISO yyyy-MM-dd string.
    EXPECT_EQ(stored().last(), (QVariantList{QStringLiteral("2027-03-14"), QStringLiteral("   ")}));
    // The saved reminder stays in view.
    EXPECT_EQ(reminderText(editor), QStringLiteral("   "));
    EXPECT_EQ(in<QLabel>(editor, "Label1")->text(), QStringLiteral("5 Reminders are saved."));
    expectBrowsing(editor);
    // Six rows means one header plus five reminders, so the open list was refreshed by the save.
    EXPECT_EQ(grid(list)->rows(), 6);
}

TEST_F(RemindersTest, EditingStoresHostileTextUnchanged) {
    auto *editor = openEditor();
    // cmdNext moves from the first reminder (1/5) to the second, "Membership dues are due.".
    in(editor, "cmdNext")->click();
    in(editor, "cmdEdit")->click();
    expectEditing(editor);
    auto *text = in<QPlainTextEdit>(editor, "Text1");
    // Edit selects the whole reminder text.
    EXPECT_EQ(text->textCursor().selectedText(), QStringLiteral("Membership dues are due."));
    // Quotes, an SQL fragment, markup, a non-ASCII letter, a newline and 10,000 characters must
    // all round-trip unchanged through the database and back into the editor.
    const QString hostile = QStringLiteral("'); DROP TABLE \"Reminders\";-- <b>ß</b>\n") +
                            QString(10000, QLatin1Char('x'));
    text->setPlainText(hostile);
    in(editor, "cmdSave")->click();
    // stored()[1] is the second row in table order, which here is also the second reminder by
    // date.
    EXPECT_EQ(stored()[1], (QVariantList{QStringLiteral("2027-02-15"), hostile}));
    EXPECT_EQ(reminderText(editor), hostile);

    // Cancel drops an edit and the selection.
    in(editor, "cmdEdit")->click();
    text->setPlainText(QStringLiteral("dropped"));
    // Undo after an edit restores the saved text, clears the selection and returns to browsing.
    in(editor, "cmdUndo")->click();
    EXPECT_EQ(reminderText(editor), hostile);
    EXPECT_FALSE(text->textCursor().hasSelection());
    expectBrowsing(editor);
}

TEST_F(RemindersTest, NavigationStopsAtEitherEndWithAMessage) {
    auto *editor = openEditor();
    // Back on the first reminder prompts once. Last prompts nothing, and Next on the last reminder
    // prompts again, so exactly two messages are recorded.
    in(editor, "cmdBack")->click();
    in(editor, "cmdLast")->click();
    in(editor, "cmdNext")->click();
    ASSERT_EQ(fakes_.prompter->calls.size(), 2u);
    EXPECT_EQ(fakes_.prompter->calls[0].text, QStringLiteral("This is the first Reminder."));
    EXPECT_EQ(fakes_.prompter->calls[1].text, QStringLiteral("This is the last Reminder."));
    // The editor ends on the reminder with the latest date, 3/10/2027.
    EXPECT_EQ(reminderText(editor), QStringLiteral("Order trophies for the season opener."));
}

// One delete scenario, named for the test's instance name.
struct DeleteCase {
    const char *name;
    const char *moveTo;     // navigation button pressed before deleting
    bool listOpen;          // whether the reminders window is open
    const char *shownAfter; // the reminder the editor shows afterwards
};

// The parameterised fixture reuses every helper and the SetUp of RemindersTest.
class DeleteReminderTest : public RemindersTest,
                           public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeleteReminderTest, ShowsTheNeighbourAndTellsTheNewCount) {
    const DeleteCase &c = GetParam();
    // When listOpen is false, no list is shown; the test then checks that deleting does not open
    // one.
    frmReminder *list = c.listOpen ? Forms::show<frmReminder>() : nullptr;
    auto *editor = openEditor();
    in(editor, c.moveTo)->click();
    const QString deleted = reminderText(editor);
    // Without this scripted Yes, the fake answers No to the Yes/No confirmation and nothing is
    // deleted.
    fakes_.prompter->answers.push_back(Answer::Yes);
    in(editor, "cmdDelete")->click();

    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("Are you sure you want to delete this Reminder?"));
    EXPECT_EQ(fakes_.prompter->calls[0].title, QStringLiteral("Delete Information"));
    // Four starting reminders minus one leaves three.
    EXPECT_EQ(stored().size(), 3);
    for (const QVariantList &row : stored())
        EXPECT_NE(row[1].toString(), deleted);
    // Deleting the second reminder shows the third. Deleting the last (3/10) shows the one before
    // it. Both land on the insurance reminder.
    EXPECT_EQ(reminderText(editor), QString::fromUtf8(c.shownAfter));
    EXPECT_EQ(in<QLabel>(editor, "Label1")->text(), QStringLiteral("3 Reminders are saved."));
    if (list)
        EXPECT_EQ(grid(list)->rows(), 4);
    else
        EXPECT_FALSE(Forms::find<frmReminder>());
}

INSTANTIATE_TEST_SUITE_P(Reminders, DeleteReminderTest,
                         ::testing::Values(DeleteCase{"Middle", "cmdNext", true,
                                                      "Renew the club's tournament insurance."},
                                           DeleteCase{"Last", "cmdLast", true,
                                                      "Renew the club's tournament insurance."},
                                           DeleteCase{"ListClosed", "cmdNext", false,
                                                      "Renew the club's tournament insurance."}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(RemindersTest, SavingWithTheListClosedDoesNotOpenIt) {
    auto *editor = openEditor();
    in(editor, "cmdAdd")->click();
    in<QPlainTextEdit>(editor, "Text1")->setPlainText(QStringLiteral("Buy new scales."));
    in(editor, "cmdSave")->click();
    // Four starting reminders plus the new one makes five.
    EXPECT_EQ(stored().size(), 5);
    // Saving must not create the list window when it was closed.
    EXPECT_FALSE(Forms::find<frmReminder>());
}

TEST_F(RemindersTest, TheOnlyReminderIsNotDeleted) {
    // Only the row with rowid 1 survives, leaving a single reminder.
    executeSql(club::clubDatabasePath(),
               QStringLiteral("DELETE FROM \"Reminders\" WHERE rowid > 1"));
    auto *editor = openEditor();
    // A Yes is scripted, but the refusal is the only prompt recorded, so no confirmation is asked
    // before refusing.
    fakes_.prompter->answers.push_back(Answer::Yes);
    in(editor, "cmdDelete")->click();
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("This Reminder can not be deleted.\nYou can edit this Reminder.\nAt "
                             "least one record has to be present at all times."));
    EXPECT_EQ(stored().size(), 1);
}

// Another program holds the database: the refused reminder is reported, not
// announced as saved, and stays in the editor until it can be stored.
TEST_F(RemindersTest, ARefusedSaveKeepsTheTypedReminder) {
    auto *editor = openEditor();
    in(editor, "cmdAdd")->click();
    in<QPlainTextEdit>(editor, "Text1")->setPlainText(QStringLiteral("Check the trailer lights."));

    // A second, independent SQLite connection to the same club database file.
    sqlite3 *other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(club::clubDatabasePath()).constData(), &other),
              SQLITE_OK);
    // An exclusive transaction blocks every other connection from writing, so the editor's save
    // must fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    in(editor, "cmdSave")->click();
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    // The stream operator prints the actual message text when it lacks "in use".
    EXPECT_TRUE(fakes_.prompter->calls[0].text.contains(QStringLiteral("in use")))
        << fakes_.prompter->calls[0].text.toStdString();
    expectEditing(editor);
    EXPECT_EQ(reminderText(editor), QStringLiteral("Check the trailer lights."));
    // Rolling back and closing releases the lock, so the second Save below succeeds and stores the
    // kept text.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    in(editor, "cmdSave")->click();
    EXPECT_EQ(fakes_.prompter->calls.back().text, QStringLiteral("Information has been Saved !"));
    EXPECT_EQ(stored().last()[1].toString(), QStringLiteral("Check the trailer lights."));
    expectBrowsing(editor);
}

} // namespace
