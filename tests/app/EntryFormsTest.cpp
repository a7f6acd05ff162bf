/*
 * Exercises the member form and the tournament entry window against the real main window. SetUp
 * opens and registers that window over a freshly installed database of 12 members and 6
 * tournaments. Tests fill widgets found by object name and press Save or Cancel. They then check
 * three things: prompts from the fake prompter, rows queried straight from the database file, and
 * what the main window's panel, list and status label show. Several tests check that a form asked
 * for again keeps text already typed.
 */
#include "ProgramFolderFixture.h"
#include "club/ClubDatabase.h"
#include "frmAddmember.h"
#include "frmAddtournament.h"
#include "frmCalendar.h"
#include "frmMain.h"
#include "services/Forms.h"

#include <QAccessible>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using platform::Forms;
using testsupport::queryRows;

namespace {

// The member form and the tournament entry window beside the real main window.
class EntryFormsTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        install();
        main = Forms::show<frmMain>();
        Forms::setMainWindow(main);
    }
    // Looks up a child by object name in any window. A missing child is reported by name and comes
    // back null.
    template <class T = QWidget> T *in(QWidget *window, const char *name) {
        auto *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QString status() { return in<QLabel>(main, "Label19")->text(); }
    QList<QVariantList> sql(const QString &query) {
        return queryRows(club::clubDatabasePath(), query);
    }

    frmMain *main = nullptr;
};

TEST_F(EntryFormsTest, ANewMemberNeedsANameAndStartsAsNumberNone) {
    auto *form = Forms::show<frmAddmember>();
    form->addMember();
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Add a New Member"));
    EXPECT_EQ(in<QLineEdit>(form, "Text11")->text(), QStringLiteral("None"));
    auto *membership = in<QComboBox>(form, "DBCombo1");
    QStringList offered;
    for (int i = 0; i < membership->count(); ++i)
        offered << membership->itemText(i);
    EXPECT_EQ(offered,
              (QStringList{"Regular", "Family", "Junior", "Senior", "Honorary", "Officer"}));

    // Saving with no name asks for one, keeps the form open and writes no row, so the count stays
    // at 12.
    in<QPushButton>(form, "cmdSave")->click();
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text, QStringLiteral("Please enter the Member's name."));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM \"Members\"")).first().first().toInt(), 12);

    in<QLineEdit>(form, "Text1")->setText(QStringLiteral("Royce Tindall"));
    in<QComboBox>(form, "Combo2")->setCurrentText(QStringLiteral("Sometimes"));
    in<QPushButton>(form, "cmdSave")->click();
    // The saved form's deletion is deferred. Posted DeferredDelete events are flushed before
    // checking that no frmAddmember remains.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::find<frmAddmember>());
    // Member Number keeps the None default and Boater gets the chosen value. Club Status comes
    // back as a null QVariant because no membership was picked.
    EXPECT_EQ(
        sql(QStringLiteral("SELECT \"Member Number\", \"Boater\", \"Club Status\" FROM "
                           "\"Members\" WHERE \"Name\" = 'Royce Tindall'")),
        (QList<QVariantList>{{QStringLiteral("None"), QStringLiteral("Sometimes"), QVariant()}}));

    // The member panel shows the new member, the list holds the name, the count is one higher.
    EXPECT_EQ(in<QLineEdit>(main, "Text2")->text(), QStringLiteral("Royce Tindall"));
    auto *list = in<widgets::DBList>(main, "DBListmem");
    // The added member appears as the list's last entry.
    EXPECT_EQ(list->entryText(list->count() - 1), QStringLiteral("Royce Tindall"));
    EXPECT_EQ(status(), QStringLiteral("13 Members are listed."));
}

TEST_F(EntryFormsTest, EditingAMemberShowsTheLastMemberAfterwards) {
    auto *members = main->findChild<data::RecordSource *>(QStringLiteral("DatMembers"));
    // Two MoveNext calls from the first member reach the third, which is the member the form is
    // expected to load.
    members->MoveNext();
    members->MoveNext();
    auto *form = Forms::show<frmAddmember>();
    form->editMember(members->bookmark());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Editing this member information"));
    EXPECT_EQ(in<QLineEdit>(form, "Text1")->text(), QStringLiteral("Rusty Calloway"));
    in<QComboBox>(form, "DBCombo1")->setCurrentText(QStringLiteral("Senior"));
    in<QPushButton>(form, "cmdSave")->click();

    EXPECT_EQ(sql(QStringLiteral("SELECT \"Club Status\" FROM \"Members\" WHERE \"Name\" = "
                                 "'Rusty Calloway'")),
              (QList<QVariantList>{{QStringLiteral("Senior")}}));
    // After an edit the panel shows the last member, not the edited one, and the status count
    // stays at 12.
    EXPECT_EQ(in<QLineEdit>(main, "Text2")->text(), QStringLiteral("Lonnie Mabry"));
    EXPECT_EQ(status(), QStringLiteral("12 Members are listed."));
}

TEST_F(EntryFormsTest, CancellingLeavesTheMembersAsTheyWere) {
    auto *form = Forms::show<frmAddmember>();
    form->addMember();
    in<QLineEdit>(form, "Text1")->setText(QStringLiteral("Never Saved"));
    in<QPushButton>(form, "cmdCancel")->click();
    // Cancel hides the form, and no row is written even though a name was typed.
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM \"Members\"")).first().first().toInt(), 12);
}

TEST_F(EntryFormsTest, ATournamentNeedsALakeAndTheScheduleIsReread) {
    auto *events = main->findChild<data::RecordSource *>(QStringLiteral("datEvents"));
    events->MoveLast();
    auto *window = Forms::show<frmAddtournament>();
    window->addTournament(QDate(2027, 7, 4));
    EXPECT_EQ(window->windowTitle(), QStringLiteral(" Add a Tournament"));
    EXPECT_EQ(in<QDateEdit>(window, "DTPicker1")->date(), QDate(2027, 7, 4));
    // A synthetic activation makes the window write its count label without a real window manager.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    EXPECT_EQ(in<QLabel>(window, "Label7")->text(), QStringLiteral("6 Tournaments Scheduled"));

    in<QPushButton>(window, "cmdSave")->click();
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text, QStringLiteral("Please enter a Lake or River."));
    EXPECT_TRUE(window->isVisible());

    in<QComboBox>(window, "DBCombo1")->setCurrentText(QStringLiteral("Cumberland River"));
    // Index 1 of the ramp combo is expected to be the ramp checked in the query below.
    in<QComboBox>(window, "DBCombo2")->setCurrentIndex(1);
    in<QLineEdit>(window, "Text3")->setText(QStringLiteral("6:00 AM"));
    in<QPushButton>(window, "cmdSave")->click();
    // Dates are stored in ISO form, and the highest rowid is the added tournament. The status
    // count rises from 6 to 7.
    EXPECT_EQ(
        sql(QStringLiteral("SELECT \"Date\", \"Lake\", \"Ramp\", \"Start Time\" FROM "
                           "\"Tournament\" ORDER BY rowid DESC LIMIT 1")),
        (QList<QVariantList>{{QStringLiteral("2027-07-04"), QStringLiteral("Cumberland River"),
                              QStringLiteral("Anderson Road Ramp"), QStringLiteral("6:00 AM")}}));
    EXPECT_EQ(status(), QStringLiteral("7 Tournaments are scheduled."));
    // The main window shows the first tournament's date again after the schedule is re-read, not
    // the last record it was moved to.
    EXPECT_EQ(in<QLabel>(main, "Label1")->text(), QStringLiteral("3/13/2027"));
}

// The calendar's day reaches a new tournament, ready for its lake; Cancel leaves
// no tournament behind, and a pending entry is not overwritten by another day.
TEST_F(EntryFormsTest, TheCalendarSchedulesATournamentOnItsDay) {
    // The count is read first, so Cancel can be checked against the number the test started with.
    const int tournaments =
        sql(QStringLiteral("SELECT count(*) FROM \"Tournament\"")).first().first().toInt();
    auto *calendar = Forms::show<records::frmCalendar>();
    // The day 29 February 2028 must reach the entry's date picker unchanged.
    in<QCalendarWidget>(calendar, "MonthView1")->setSelectedDate(QDate(2028, 2, 29));
    in<QPushButton>(calendar, "cmdTournament")->click();
    auto *window = Forms::find<frmAddtournament>();
    ASSERT_TRUE(window);
    // The entry is already editing, with focus on the lake combo, ready for typing.
    EXPECT_TRUE(window->editor()->isEditing());
    EXPECT_EQ(in<QDateEdit>(window, "DTPicker1")->date(), QDate(2028, 2, 29));
    EXPECT_EQ(window->focusWidget(), in<QWidget>(window, "DBCombo1"));

    in<QComboBox>(window, "DBCombo1")->setCurrentText(QStringLiteral("Old Hickory Lake"));
    // A second request for 1 March, made while a lake is typed, changes neither the date nor the
    // lake.
    main->scheduleTournament(QDate(2028, 3, 1));
    EXPECT_EQ(in<QDateEdit>(window, "DTPicker1")->date(), QDate(2028, 2, 29));
    EXPECT_EQ(in<QComboBox>(window, "DBCombo1")->currentText(), QStringLiteral("Old Hickory Lake"));

    in<QPushButton>(window, "cmdCancel")->click();
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM \"Tournament\"")).first().first().toInt(),
              tournaments);
}

TEST_F(EntryFormsTest, EditingATournamentChangesOnlyThatTournament) {
    auto *events = main->findChild<data::RecordSource *>(QStringLiteral("datEvents"));
    // One MoveNext reaches the second tournament. The query below expects it to be the only one on
    // Old Hickory Lake.
    events->MoveNext();
    auto *window = Forms::show<frmAddtournament>();
    window->editTournament(events->bookmark());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Editing this Tournament"));
    EXPECT_EQ(in<QComboBox>(window, "DBCombo1")->currentText(), QStringLiteral("Old Hickory Lake"));
    in<QDateEdit>(window, "DTPicker1")->setDate(QDate(2027, 4, 17));
    in<QPushButton>(window, "cmdSave")->click();
    EXPECT_EQ(sql(QStringLiteral(
                  "SELECT \"Date\" FROM \"Tournament\" WHERE \"Lake\" = 'Old Hickory Lake'")),
              (QList<QVariantList>{{QStringLiteral("2027-04-17")}}));
    // The count stays at 6, so the edit added no tournament.
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM \"Tournament\"")).first().first().toInt(),
              6);
}

TEST_F(EntryFormsTest, AFormAskedForAgainKeepsWhatIsTypedAndTakesTheRequestOtherwise) {
    auto *members = main->findChild<data::RecordSource *>(QStringLiteral("DatMembers"));
    auto *form = Forms::show<frmAddmember>();
    // The first round opens the first member for editing but types nothing, so a new request may
    // replace it.
    form->editMember(members->bookmark());
    // Asked again with nothing typed: the form takes the new request and its caption.
    main->memberAction(QStringLiteral("Add New Member"));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Add a New Member"));
    EXPECT_EQ(in<QLineEdit>(form, "Text11")->text(), QStringLiteral("None"));
    in<QPushButton>(form, "cmdCancel")->click();
    // Flushes the deferred deletion of the cancelled form before the form is asked for again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    form = Forms::show<frmAddmember>();
    form->editMember(members->bookmark());
    in<QLineEdit>(form, "Text1")->setText(QStringLiteral("Half Typed"));
    // The source moves on, so a new request would point at another member. The form must keep the
    // one it holds.
    members->MoveNext();
    for (const char *request : {"Add New Member", "Edit this Member"}) {
        main->memberAction(QString::fromLatin1(request));
        EXPECT_EQ(Forms::find<frmAddmember>(), form);
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Editing this member information"));
        EXPECT_EQ(in<QLineEdit>(form, "Text1")->text(), QStringLiteral("Half Typed"));
    }
    // Saving writes the typed name into the first member, the record the form was opened on, not
    // the one the source moved to.
    in<QPushButton>(form, "cmdSave")->click();
    EXPECT_EQ(sql(QStringLiteral("SELECT \"Name\" FROM \"Members\" ORDER BY rowid LIMIT 1")),
              (QList<QVariantList>{{QStringLiteral("Half Typed")}}));

    auto *events = main->findChild<data::RecordSource *>(QStringLiteral("datEvents"));
    auto *entry = Forms::show<frmAddtournament>();
    entry->addTournament(QDate(2027, 7, 4));
    in<QLineEdit>(entry, "Text3")->setText(QStringLiteral("5:30 AM"));
    // An edit request against an add entry that holds a typed start time keeps the add caption,
    // the time and the date. No tournament is added yet, so the count stays 6.
    main->tournamentAction(QStringLiteral("Edit this Tournament"));
    EXPECT_EQ(entry->windowTitle(), QStringLiteral(" Add a Tournament"));
    EXPECT_EQ(in<QLineEdit>(entry, "Text3")->text(), QStringLiteral("5:30 AM"));
    EXPECT_EQ(in<QDateEdit>(entry, "DTPicker1")->date(), QDate(2027, 7, 4));
    EXPECT_EQ(events->RecordCount(), 6);
}

TEST_F(EntryFormsTest, RemarksTypedInThePanelNeverOverwriteTheFormsSave) {
    main->showMemberPanel();
    // Remarks typed in the panel are carried into the form's Text12 when the form opens for
    // editing.
    in<QPlainTextEdit>(main, "Text1")->setPlainText(QStringLiteral("A"));
    main->memberAction(QStringLiteral("Edit this Member"));
    auto *form = Forms::find<frmAddmember>();
    ASSERT_TRUE(form);
    EXPECT_EQ(in<QPlainTextEdit>(form, "Text12")->toPlainText(), QStringLiteral("A"));
    in<QPlainTextEdit>(form, "Text12")->setPlainText(QStringLiteral("B"));
    // The form's later text B must be what gets stored. The panel's A must not be written over it
    // on save.
    in<QPushButton>(form, "cmdSave")->click();
    EXPECT_EQ(sql(QStringLiteral("SELECT \"Remarks\" FROM \"Members\" ORDER BY rowid LIMIT 1")),
              (QList<QVariantList>{{QStringLiteral("B")}}));
}

TEST_F(EntryFormsTest, AFailingStepAfterAMemberSaveSkipsOnlyThatStep) {
    auto *form = Forms::show<frmAddmember>();
    form->addMember();
    in<QLineEdit>(form, "Text1")->setText(QStringLiteral("Royce Tindall"));
    // A change on the panel that the engine refuses makes refreshing the panel's source fail.
    in<QLineEdit>(main, "Text3")->setText(QString(51, QLatin1Char('x')));
    in<QPushButton>(form, "cmdSave")->click();

    auto *list = in<widgets::DBList>(main, "DBListmem");
    // The save and the list update still happen. Only the status suffix is checked, so its count
    // is not fixed by this test.
    EXPECT_EQ(list->entryText(list->count() - 1), QStringLiteral("Royce Tindall"));
    EXPECT_TRUE(status().endsWith(QStringLiteral(" Members are listed.")))
        << status().toStdString();
}

TEST_F(EntryFormsTest, MarkupInUserTextShowsAsTyped) {
    // Markup is stored in Club Status and Email Address for every member, then the panel's source
    // is refreshed to show it.
    testsupport::executeSql(club::clubDatabasePath(),
                            QStringLiteral("UPDATE \"Members\" SET \"Club Status\" = "
                                           "'<u>Regular</u>', \"Email Address\" = '<img src=x>'"));
    main->findChild<data::RecordSource *>(QStringLiteral("DatMembers"))->Refresh();
    // A label shown as rich text reports stripped text as its accessible name. Equal strings show
    // that the markup is displayed as typed.
    for (const char *label : {"Label35", "Label33"}) {
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(in<QLabel>(main, label));
        EXPECT_EQ(read->text(QAccessible::Name), in<QLabel>(main, label)->text()) << label;
    }
    EXPECT_EQ(in<QLabel>(main, "Label35")->text(), QStringLiteral("<u>Regular</u>"));
}

} // namespace
