/*
 * Clicks the navigation list bar on the main window with mouse events sent directly to the bar,
 * and checks its size, saved groups and items, and what each item opens. SetUp installs the
 * program folder, shows the main window and registers it with Forms, so items that hide the main
 * window have a window to restore. Items are found by exact text across all groups. Each click
 * aims at the centre of the geometry the bar reports for a header or item, so the tests read that
 * geometry again after each group change.
 */
#include "ProgramFolderFixture.h"
#include "frmAbout.h"
#include "frmAdddata.h"
#include "frmAddressbook.h"
#include "frmCalendar.h"
#include "frmMain.h"
#include "frmReminder.h"
#include "services/Forms.h"

#include <pathwell/listbar.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <functional>

using PathwellControls::Listbar;

namespace {

class NavigationBarTest : public testsupport::ProgramFolderTest {
protected:
    // A failed lookup of Listbar1 stops SetUp, so every test body can use bar_ without checking
    // it.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        install();
        window_ = platform::Forms::show<frmMain>();
        platform::Forms::setMainWindow(window_);
        bar_ = window_->findChild<Listbar *>(QStringLiteral("Listbar1"));
        ASSERT_TRUE(bar_);
    }

    // Walks every group and returns the first item whose text matches exactly, or null if none
    // does; clickItem turns a null into a failed assertion.
    std::shared_ptr<PathwellControls::Item> item(const QString &text) {
        for (const auto &group : bar_->Groups()->NewEnum()) {
            for (const auto &candidate : group->Items()->NewEnum()) {
                if (candidate->Text() == text)
                    return candidate;
            }
        }
        return nullptr;
    }

    // Builds the event at the centre of the rect in bar coordinates, with the left button held
    // only for a press. For example, a rect at left 0, top 40, width 101 and height 20 is hit at
    // (50.5, 50).
    void mouse(QEvent::Type type, const PathwellControls::PixelRect &rect) {
        const QPointF point(rect.left + rect.width / 2.0, rect.top + rect.height / 2.0);
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent event(type, point, bar_->mapToGlobal(point), Qt::LeftButton, held, {});
        QApplication::sendEvent(bar_, &event);
    }

    // Moves onto the place twice (the first move may only put out a lit header), then
    // presses and releases the left button there.
    void clickOn(const PathwellControls::PixelRect &rect) {
        mouse(QEvent::MouseMove, rect);
        mouse(QEvent::MouseMove, rect);
        mouse(QEvent::MouseButtonPress, rect);
        mouse(QEvent::MouseButtonRelease, rect);
    }

    // Opens the item's group with a click on its header when it is not open, then clicks
    // the item.
    void clickItem(const QString &text) {
        const auto target = item(text);
        ASSERT_TRUE(target) << text.toStdString();
        // Options, About and Help are expected in group 2 (More), and every other text in group 1
        // (Menu). The group is chosen from the text passed in, so a renamed item still picks a
        // group.
        const auto group =
            bar_->Groups()->Item(text == "Options" || text == "About" || text == "Help" ? 2 : 1);
        // The header is clicked only when another group is active, so the item's group is open
        // before the item is clicked.
        if (bar_->ActiveGroup() != bar_->Groups()->IndexOf(group))
            clickOn(group->Geometry());
        clickOn(target->Geometry());
    }

    QString status() { return window_->findChild<QLabel *>(QStringLiteral("Label19"))->text(); }

    frmMain *window_ = nullptr;
    Listbar *bar_ = nullptr;
};

} // namespace

// The texts are collected with each group's caption before its items, so the list also checks
// which group holds each item.
TEST_F(NavigationBarTest, SitsOnTheLeftEdgeAtItsSavedSizeWithTheSavedContent) {
    EXPECT_EQ(bar_->size(), QSize(101, 405));
    EXPECT_FALSE(bar_->accessibleName().isEmpty());
    QStringList texts;
    for (const auto &group : bar_->Groups()->NewEnum()) {
        texts << group->Text();
        for (const auto &entry : group->Items()->NewEnum())
            texts << entry->Text();
    }
    EXPECT_EQ(texts, (QStringList{"Menu", "Club Members", "Tournaments", "Calendar", "Reminders",
                                  "Contacts", "More", "Options", "About", "Help"}));
}

// Each case clicks one item on a shown main window and checks whether the window is still visible
// afterwards. The last two cases hide it, which is why the loop shows the window again before
// every click. Forms opened in earlier cases stay loaded.
TEST_F(NavigationBarTest, EachItemOpensWhatItNames) {
    struct Case {
        const char *text;
        std::function<bool()> opened;
        bool mainWindowHidden;
    };
    const Case cases[] = {
        {"Club Members", [&] { return window_->findChild<QWidget *>("picMembers")->isVisible(); },
         false},
        {"Tournaments", [&] { return window_->findChild<QWidget *>("picEvents")->isVisible(); },
         false},
        {"Calendar", [] { return platform::Forms::find<records::frmCalendar>() != nullptr; },
         false},
        {"Reminders", [] { return platform::Forms::find<records::frmReminder>() != nullptr; },
         false},
        {"About", [] { return platform::Forms::find<maintenance::frmAbout>() != nullptr; }, false},
        {"Help", [&] { return fakes_.help->topics == std::vector<int>{100}; }, false},
        {"Contacts", [] { return platform::Forms::find<records::frmAddressbook>() != nullptr; },
         true},
        {"Options", [] { return platform::Forms::find<frmAdddata>() != nullptr; }, true},
    };
    for (const Case &test : cases) {
        window_->show();
        clickItem(QString::fromLatin1(test.text));
        EXPECT_TRUE(test.opened()) << test.text;
        EXPECT_EQ(window_->isVisible(), !test.mainWindowHidden) << test.text;
    }
}

// Item text is matched exactly. After an item is renamed to a lower-case form or given a trailing
// space, clicking it opens nothing and the status line keeps its start hint.
TEST_F(NavigationBarTest, ATextDifferingInCaseOrSpacingDoesNothing) {
    item("Calendar")->setText(QStringLiteral("calendar"));
    item("Reminders")->setText(QStringLiteral("Reminders "));
    clickItem(QStringLiteral("calendar"));
    clickItem(QStringLiteral("Reminders "));
    EXPECT_EQ(platform::Forms::find<records::frmCalendar>(), nullptr);
    EXPECT_EQ(platform::Forms::find<records::frmReminder>(), nullptr);
    EXPECT_EQ(status(), QStringLiteral("Press F1 for Help"));
}

// The bar item recounts on every click, the same as the members menu command.
TEST_F(NavigationBarTest, ClubMembersCountsTheMembersEachTime) {
    clickItem(QStringLiteral("Club Members"));
    EXPECT_EQ(status(), QStringLiteral("12 Members are listed."));

    data::RecordSource *members = window_->findChild<data::RecordSource *>("DatMembers");
    members->AddNew();
    members->recordset().setValue(QStringLiteral("Name"), QStringLiteral("Newcomer"));
    members->Update();
    clickItem(QStringLiteral("Club Members"));
    EXPECT_EQ(status(), QStringLiteral("13 Members are listed."));
}
