#include "ProgramFolderFixture.h"
#include "StandInMainWindow.h"
#include "club/ClubDatabase.h"
#include "frmAddreminder.h"
#include "frmCalendar.h"
#include "services/Forms.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using platform::Forms;
using records::frmAddreminder;
using records::frmCalendar;
using testsupport::queryRows;

namespace {

class CalendarTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        install();
        main = new testsupport::StandInMainWindow;
        calendar = Forms::show<frmCalendar>();
    }
    void TearDown() override {
        ProgramFolderTest::TearDown();
        delete main;
    }
    template <class T = QPushButton> T *in(QWidget *window, const char *name) {
        auto *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    QCalendarWidget *month() { return in<QCalendarWidget>(calendar, "MonthView1"); }
    // Counts rows straight from the Reminders table. The installed folder starts with four, as the
    // undo test expects.
    int reminderCount() {
        return queryRows(club::clubDatabasePath(),
                         QStringLiteral("SELECT count(*) FROM \"Reminders\""))
            .first()
            .first()
            .toInt();
    }

    testsupport::StandInMainWindow *main = nullptr;
    frmCalendar *calendar = nullptr;
};

TEST_F(CalendarTest, OpensOnTodayAndSchedulesAReminderForIt) {
    EXPECT_EQ(calendar->windowTitle(), QStringLiteral(" Calendar"));
    EXPECT_FALSE(calendar->windowFlags() & Qt::WindowMaximizeButtonHint);
    // The month view starts on the fake clock's date, so the test does not depend on the real day.
    EXPECT_EQ(month()->selectedDate(), fakes_.clock->date);
    in(calendar, "cmdReminder")->click();
    // The calendar closes itself on cmdReminder, and flushing deferred deletes lets Forms::find
    // report it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::find<frmCalendar>());

    auto *editor = Forms::find<frmAddreminder>();
    ASSERT_TRUE(editor);
    // The editor opens already adding a record dated from the calendar. Focus is in its text box,
    // Label2 is shown, and cmdClose is disabled while the addition is pending.
    EXPECT_TRUE(editor->editor()->isEditing());
    EXPECT_EQ(in<QDateEdit>(editor, "DTPicker1")->date(), fakes_.clock->date);
    EXPECT_EQ(editor->focusWidget(), in<QWidget>(editor, "Text1"));
    EXPECT_FALSE(in<QWidget>(editor, "Label2")->isHidden());
    EXPECT_FALSE(in(editor, "cmdClose")->isEnabled());
}

// A day of another month and year reaches the editor and is what Save stores.
TEST_F(CalendarTest, SaveStoresTheCalendarsDate) {
    month()->setSelectedDate(QDate(2028, 11, 5));
    in(calendar, "cmdReminder")->click();
    auto *editor = Forms::find<frmAddreminder>();
    in<QPlainTextEdit>(editor, "Text1")->setPlainText(QStringLiteral("Banquet hall deposit."));
    in(editor, "cmdSave")->click();
    // The date is stored as ISO text, here 2028-11-05 from the selected day.
    EXPECT_EQ(queryRows(club::clubDatabasePath(),
                        QStringLiteral("SELECT \"Date\", \"Reminder\" FROM \"Reminders\" ORDER BY "
                                       "rowid DESC LIMIT 1")),
              (QList<QVariantList>{
                  {QStringLiteral("2028-11-05"), QStringLiteral("Banquet hall deposit.")}}));
}

TEST_F(CalendarTest, CancelAfterSchedulingLeavesNoReminder) {
    in(calendar, "cmdReminder")->click();
    auto *editor = Forms::find<frmAddreminder>();
    in<QPlainTextEdit>(editor, "Text1")->setPlainText(QStringLiteral("Never kept."));
    in(editor, "cmdUndo")->click();
    // Undo drops the pending addition, leaving the four installed reminders and an editor that is
    // no longer editing.
    EXPECT_EQ(reminderCount(), 4);
    EXPECT_FALSE(editor->editor()->isEditing());
}

// A reminder already being typed is not thrown away by the calendar's day.
TEST_F(CalendarTest, APendingReminderKeepsItsOwnDate) {
    auto *editor = Forms::show<frmAddreminder>();
    // The editor is put into adding mode with its own date and text before the calendar offers a
    // different day.
    editor->editor()->add();
    in<QDateEdit>(editor, "DTPicker1")->setDate(QDate(2027, 6, 1));
    in<QPlainTextEdit>(editor, "Text1")->setPlainText(QStringLiteral("Half typed"));
    month()->setSelectedDate(QDate(2027, 9, 9));
    in(calendar, "cmdReminder")->click();
    EXPECT_EQ(in<QDateEdit>(editor, "DTPicker1")->date(), QDate(2027, 6, 1));
    EXPECT_EQ(in<QPlainTextEdit>(editor, "Text1")->toPlainText(), QStringLiteral("Half typed"));
}

TEST_F(CalendarTest, ATournamentIsHandedToTheMainWindow) {
    month()->setSelectedDate(QDate(2029, 1, 20));
    in(calendar, "cmdTournament")->click();
    // The selected date is passed to the main window, which records it, and the calendar then
    // closes.
    EXPECT_EQ(main->scheduledTournaments, QList<QDate>{QDate(2029, 1, 20)});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Forms::find<frmCalendar>());
}

} // namespace
