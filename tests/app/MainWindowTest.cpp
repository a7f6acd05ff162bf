/*
 * Drives the club's main window through its menus, list clicks, buttons and keys against an
 * installed sample program folder, then checks what it shows and which other forms it opens or
 * hides. Most tests start with openMain, which installs the folder and shows the window through
 * platform::Forms. The fixture helpers then find widgets, actions and record sources by object
 * name under that window. The fixture's fakes record help calls and prompts, so a test queues
 * prompt answers before the action and reads the recorded calls after it. Closed forms are
 * destroyed only when deferred-delete events are flushed, so tests flush them before checking
 * visibility or QPointer nulls.
 */
#include "ProgramFolderFixture.h"
#include "club/ClubDatabase.h"
#include "frmAbout.h"
#include "frmAdddata.h"
#include "frmAddressbook.h"
#include "frmCalendar.h"
#include "frmDbutility.h"
#include "frmMain.h"
#include "frmPictures.h"
#include "frmReminder.h"
#include "frmStats.h"
#include "frmUpdate.h"
#include "ledgers/Ledgers.h"
#include "services/Forms.h"
#include "services/Handlers.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using testsupport::executeSql;
using testsupport::queryRows;

namespace {

// The helpers look up the main window with Forms::find<frmMain>, so they only work after a main
// window has been shown through Forms.
class MainWindowTest : public testsupport::ProgramFolderTest {
protected:
    // The folder is installed before the window is shown, so the window opens on the sample data.
    // AnEmptyTableCountsZero does these two steps separately so it can change the database in
    // between.
    frmMain *openMain() {
        install();
        return platform::Forms::show<frmMain>();
    }
    // Finds a descendant of the shown main window by object name and type. A missing or wrongly
    // typed child is recorded as a failure that names it, but EXPECT_TRUE lets the test go on, so
    // the caller still gets a null pointer.
    template <class T = QWidget> T *child(const char *name) {
        auto *found = platform::Forms::find<frmMain>()->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QString text(const char *name) { return child<QLabel>(name)->text(); }
    // Fires the action directly, in place of picking it from an open menu.
    void trigger(const char *action) { child<QAction>(action)->trigger(); }
    // Selecting the row alone does not count as a user pick. The helper therefore also clicks the
    // centre of the selected row's rectangle inside the viewport, and the tests rely on that click
    // to move the detail record source.
    void chooseInList(const char *list, int row) {
        auto *dbList = child<widgets::DBList>(list);
        dbList->selectRow(row);
        QTest::mouseClick(dbList->viewport(), Qt::LeftButton, {},
                          dbList->visualRect(dbList->currentIndex()).center());
    }
    data::RecordSource *source(const char *name) { return child<data::RecordSource>(name); }
};

// The window should open showing only the bass picture, with both the members and the events
// panels hidden until a menu picks one.
TEST_F(MainWindowTest, StartsWithThePictureTheClubAndTheHelpHint) {
    frmMain *window = openMain();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Creelbook"));
    EXPECT_EQ(text("Label3"), QStringLiteral("Cedar Hollow Bassmasters"));
    EXPECT_EQ(text("Label4"), QStringLiteral("P.O. Box 1187"));
    EXPECT_EQ(text("Label5"), QStringLiteral("Harlan Springs, TN 37122"));
    EXPECT_EQ(text("Label19"), QStringLiteral("Press F1 for Help"));
    EXPECT_TRUE(child("ImgBass")->isVisible());
    EXPECT_FALSE(child("picEvents")->isVisible());
    EXPECT_FALSE(child("picMembers")->isVisible());
    // Only the ending of the help file path is checked, because the folder part depends on where
    // the fixture installs the program.
    EXPECT_TRUE(fakes_.help->helpFile.endsWith(QStringLiteral("/Kelso.hlp")));

    // The date label is filled when the window is activated, not when it is built, so the test
    // sends WindowActivate itself before reading the label.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
    EXPECT_EQ(text("Label18"), QStringLiteral("Today's Date: 3/14/2027"));
}

// Each panel switch recounts its table instead of reusing an earlier count. A member is added
// through the window's own record source, and switching back moves the status from 12 to 13.
TEST_F(MainWindowTest, PanelSwitchesCountTheRecordsEachTime) {
    openMain();
    trigger("mnuMembers");
    EXPECT_TRUE(child("picMembers")->isVisible());
    EXPECT_FALSE(child("picEvents")->isVisible());
    EXPECT_FALSE(child("ImgBass")->isVisible());
    EXPECT_EQ(text("Label19"), QStringLiteral("12 Members are listed."));

    trigger("mnuSchedule");
    EXPECT_FALSE(child("picMembers")->isVisible());
    EXPECT_TRUE(child("picEvents")->isVisible());
    EXPECT_EQ(text("Label19"), QStringLiteral("6 Tournaments are Scheduled"));

    data::RecordSource *members = source("DatMembers");
    members->AddNew();
    members->recordset().setValue(QStringLiteral("Name"), QStringLiteral("Newcomer"));
    members->Update();
    trigger("mnuMembers");
    EXPECT_EQ(text("Label19"), QStringLiteral("13 Members are listed."));
}

// All member rows are deleted before the window opens, so the count reads zero and the name field
// stays empty instead of showing a record.
TEST_F(MainWindowTest, AnEmptyTableCountsZero) {
    install();
    executeSql(club::clubDatabasePath(), QStringLiteral("DELETE FROM \"Members\""));
    platform::Forms::show<frmMain>();
    trigger("mnuMembers");
    EXPECT_EQ(text("Label19"), QStringLiteral("0 Members are listed."));
    EXPECT_EQ(child<QLineEdit>("Text2")->text(), QString());
}

// The members list and the detail fields use two sources. Clicking row 3 must move DatMembers to
// that member, while DatListmem keeps the bookmark it had before the click.
TEST_F(MainWindowTest, ChoosingAMemberMovesOnlyTheDetailSource) {
    openMain();
    trigger("mnuMembers");
    const data::Bookmark listPosition = source("DatListmem")->bookmark();
    chooseInList("DBListmem", 3);
    EXPECT_EQ(child<QLineEdit>("Text2")->text(), QStringLiteral("José Núñez"));
    EXPECT_EQ(text("Label35"), QStringLiteral("Family"));
    EXPECT_EQ(text("Label39"), QStringLiteral("Yes"));
    EXPECT_EQ(source("DatListmem")->bookmark(), listPosition);
    EXPECT_NE(source("DatMembers")->bookmark(), listPosition);
}

// Picking row 2 of the schedule list fills the date, lake, ramp and time labels from that
// tournament. The notes box is read-only in this panel.
TEST_F(MainWindowTest, ChoosingATournamentShowsItsDetails) {
    openMain();
    trigger("mnuSchedule");
    chooseInList("DBList1", 2);
    EXPECT_EQ(text("Label1"), QStringLiteral("5/8/2027"));
    EXPECT_EQ(text("Label6"), QStringLiteral("Center Hill Lake"));
    EXPECT_EQ(text("Label7"), QStringLiteral("Hurricane Dock"));
    EXPECT_EQ(text("Label8"), QStringLiteral("5:45 AM"));
    EXPECT_EQ(text("Label9"), QStringLiteral("2:00 PM"));
    EXPECT_TRUE(child<QPlainTextEdit>("Text4")->isReadOnly());
    EXPECT_TRUE(child<QPlainTextEdit>("Text4")->toPlainText().startsWith(QStringLiteral("Open")));
}

// Remarks typed for the first member are written to the Members table when another member is
// chosen, and they come back when the first member is chosen again. The name field is read-only,
// while the remarks box can be edited.
TEST_F(MainWindowTest, RemarksAreKeptWhenAnotherMemberIsChosen) {
    openMain();
    trigger("mnuMembers");
    auto *remarks = child<QPlainTextEdit>("Text1");
    EXPECT_FALSE(remarks->isReadOnly());
    EXPECT_TRUE(child<QLineEdit>("Text2")->isReadOnly());
    remarks->selectAll();
    QTest::keyClicks(remarks, QStringLiteral("Paid dues in cash"));
    chooseInList("DBListmem", 1);
    EXPECT_EQ(remarks->toPlainText(), QStringLiteral("Prefers topwater in the spring."));
    // The stored remarks are checked by the first member's name, so this confirms the save
    // happened on the switch, not only in the widget.
    EXPECT_EQ(queryRows(club::clubDatabasePath(),
                        QStringLiteral(
                            "SELECT \"Remarks\" FROM \"Members\" WHERE \"Name\" = 'Walt Henning'")),
              (QList<QVariantList>{{QStringLiteral("Paid dues in cash")}}));
    chooseInList("DBListmem", 0);
    EXPECT_EQ(remarks->toPlainText(), QStringLiteral("Paid dues in cash"));
}

// The help command opens topic 100, while F1 shows the contents. The key is sent to a child
// editor, not to the window, so the application hooks are installed first to catch it there.
TEST_F(MainWindowTest, HelpShowsTopic100AndF1TheContents) {
    frmMain *window = openMain();
    trigger("mnuShowHelp");
    EXPECT_EQ(fakes_.help->topics, std::vector<int>{100});

    platform::installApplicationHooks(qApp);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(window->findChild<QWidget *>(QStringLiteral("Text1")), &f1);
    EXPECT_EQ(fakes_.help->contentsShown, 1);
}

// Options hides the main window while frmAdddata is open and shows it again after the form closes.
// setMainWindow tells Forms which window to restore, and the check comes after flushing the
// deferred deletes that the close posted.
TEST_F(MainWindowTest, OptionsHideTheMainWindowUntilTheyClose) {
    frmMain *window = openMain();
    platform::Forms::setMainWindow(window);
    trigger("mnuOptions");
    auto *options = platform::Forms::find<frmAdddata>();
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->isVisible());
    EXPECT_FALSE(window->isVisible());
    options->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->isVisible());
}

// Calendar and reminders open beside a visible main window, while the address book hides the main
// window like options does.
TEST_F(MainWindowTest, TheToolsMenuOpensTheCalendarRemindersAndAddressBook) {
    frmMain *window = openMain();
    platform::Forms::setMainWindow(window);
    for (const char *tool : {"mnuCalendar", "mnuReminders", "mnuContacts"})
        EXPECT_TRUE(child<QAction>(tool)->isEnabled()) << tool;
    trigger("mnuCalendar");
    trigger("mnuReminders");
    ASSERT_TRUE(platform::Forms::find<records::frmCalendar>());
    ASSERT_TRUE(platform::Forms::find<records::frmReminder>());
    EXPECT_TRUE(platform::Forms::find<records::frmReminder>()->isVisible());
    EXPECT_TRUE(window->isVisible());

    // The address book hides the main window until it closes.
    trigger("mnuContacts");
    auto *book = platform::Forms::find<records::frmAddressbook>();
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->isVisible());
    EXPECT_FALSE(window->isVisible());
    book->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window->isVisible());
}

// Each ledger is opened both from its menu action and from its panel button, six runs in all. Each
// run shows the window first, so a run does not depend on the previous one having restored it.
TEST_F(MainWindowTest, TheLedgerCommandsOpenTheirLedgerAndHideTheMainWindowUntilItCloses) {
    frmMain *window = openMain();
    // An empty string from installSampleLedgers counts as success; any other text stops the test.
    ASSERT_EQ(ledgers::installSampleLedgers(), QString());
    const std::tuple<const char *, const char *, const char *> commands[] = {
        {"mnuTeams", "cmdTteams", "frmTourn"},
        {"mnuSingles", "cmdTsingle", "frmTournsingle"},
        {"mnuOpen", "cmdTopen", "frmTournopen"},
    };
    for (const auto &[action, button, ledgerName] : commands) {
        for (const bool fromMenu : {true, false}) {
            SCOPED_TRACE(fromMenu ? action : button);
            window->show();
            if (fromMenu)
                trigger(action);
            else
                child<QPushButton>(button)->click();
            // Ledgers are matched by object name among the loaded forms, not by type. If several
            // match, the last one in the list is taken.
            QWidget *ledger = nullptr;
            for (QWidget *loaded : platform::Forms::loaded()) {
                if (loaded->objectName() == QLatin1String(ledgerName))
                    ledger = loaded;
            }
            ASSERT_TRUE(ledger);
            EXPECT_TRUE(ledger->isVisible());
            EXPECT_FALSE(window->isVisible());
            ledger->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(window->isVisible());
        }
    }
}

// The File menu is rebuilt each time it is about to show: two panel entries, a separator, Exit, a
// separator, then one entry per other open form, titled as that form. Emitting aboutToShow twice
// checks that the second opening does not add the window list again.
TEST_F(MainWindowTest, TheFileMenuListsTheOtherOpenWindows) {
    openMain();
    auto *other = platform::Forms::show<QWidget>();
    other->setWindowTitle(QStringLiteral("Reminders"));
    auto *file = child<QMenu>("mnuFile");
    for (int opened = 0; opened < 2; ++opened) {
        emit file->aboutToShow();
        QStringList entries;
        for (QAction *action : file->actions())
            entries << action->text();
        EXPECT_EQ(entries, (QStringList{"Club Members", "Tournament Schedule", "", "Exit", "",
                                        "Reminders"}));
    }
}

// Exit asks one Yes/No backup question. Answering No closes every loaded form, including an
// unrelated one, and remarks typed just before are saved to the database first.
TEST_F(MainWindowTest, ClosingAsksAboutBackupAndNoUnloadsEveryWindow) {
    frmMain *window = openMain();
    QPointer<QWidget> beside = platform::Forms::show<QWidget>();
    QPointer<frmMain> main = window;
    trigger("mnuMembers");
    child<QPlainTextEdit>("Text1")->moveCursor(QTextCursor::End);
    QTest::keyClicks(child<QPlainTextEdit>("Text1"), QStringLiteral(" Last words."));

    // This queued answer is what the fake prompter gives to the backup question.
    fakes_.prompter->answers.push_back(platform::Answer::No);
    trigger("mnuExit");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    const auto &question = fakes_.prompter->calls[0];
    EXPECT_EQ(question.text, QStringLiteral("Do you want to backup the Database ?"));
    EXPECT_EQ(question.title, QStringLiteral("Close Program"));
    EXPECT_EQ(question.icon, platform::Icon::Question);
    EXPECT_EQ(question.buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(main.isNull());
    EXPECT_TRUE(beside.isNull());
    // The first stored member is the one the panel showed on opening, so its saved remarks end
    // with the typed text.
    EXPECT_EQ(queryRows(club::clubDatabasePath(),
                        QStringLiteral("SELECT \"Remarks\" FROM \"Members\" LIMIT 1")),
              (QList<QVariantList>{
                  {QStringLiteral("Club president. Runs a 20 ft. bass boat with a 225 hp "
                                  "outboard. Last words.")}}));
}

// Answering Yes destroys only the main window, leaves other forms open and shows the database
// utility. The club database file is no longer open afterwards.
TEST_F(MainWindowTest, YesOpensTheDatabaseUtilityAndLeavesTheOtherWindowsOpen) {
    QPointer<frmMain> main = openMain();
    QPointer<QWidget> beside = platform::Forms::show<QWidget>();
    fakes_.prompter->answers.push_back(platform::Answer::Yes);
    trigger("mnuExit");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(main.isNull());
    ASSERT_FALSE(beside.isNull());
    EXPECT_TRUE(beside->isVisible());
    auto *utility = platform::Forms::find<maintenance::frmDbutility>();
    ASSERT_TRUE(utility);
    EXPECT_TRUE(utility->isVisible());
    // The main window let go of the club database, so a repair can replace it.
    EXPECT_FALSE(data::isFileOpen(club::clubDatabasePath()));
}

TEST_F(MainWindowTest, TheHelpMenuOpensTheUpdateAndAboutWindows) {
    openMain();
    trigger("mnuUpdate");
    trigger("mnuAbout");
    ASSERT_TRUE(platform::Forms::find<maintenance::frmUpdate>());
    EXPECT_TRUE(platform::Forms::find<maintenance::frmUpdate>()->isVisible());
    ASSERT_TRUE(platform::Forms::find<maintenance::frmAbout>());
    EXPECT_TRUE(platform::Forms::find<maintenance::frmAbout>()->isVisible());
}

// Standings, statistics and pictures all open while the main window stays visible. Statistics
// opens from both the menu and the members panel button. Pictures shows the lake of the tournament
// selected in the schedule list, row 2 here.
TEST_F(MainWindowTest, StatisticsStandingsAndPicturesOpenBesideTheMainWindow) {
    frmMain *window = openMain();
    EXPECT_EQ(window->findChild<QAction *>(QStringLiteral("mnuStandings"))->text(),
              QStringLiteral("Season Standings..."));
    trigger("mnuStandings");
    // The standings form is found by object name among the loaded forms rather than by type.
    QWidget *standings = nullptr;
    for (QWidget *loaded : platform::Forms::loaded()) {
        if (loaded->objectName() == QLatin1String("frmStandings"))
            standings = loaded;
    }
    ASSERT_TRUE(standings);
    EXPECT_TRUE(standings->isVisible());
    EXPECT_TRUE(window->isVisible());

    trigger("mnuMemberStats");
    auto *statistics = platform::Forms::find<records::frmStats>();
    ASSERT_TRUE(statistics);
    EXPECT_TRUE(statistics->isVisible());
    statistics->close();
    trigger("mnuMembers");
    child<QPushButton>("cmdStats")->click();
    ASSERT_TRUE(platform::Forms::find<records::frmStats>());

    trigger("mnuSchedule");
    chooseInList("DBList1", 2);
    child<QPushButton>("cmdPicture")->click();
    auto *pictures = platform::Forms::find<records::frmPictures>();
    ASSERT_TRUE(pictures);
    EXPECT_EQ(pictures->findChild<QLabel *>(QStringLiteral("Label4"))->text(),
              QStringLiteral("Center Hill Lake"));
    EXPECT_TRUE(window->isVisible());
}

} // namespace
