/*
 * Drives the main window's two explorer-bar panes against an installed club database and fake
 * prompter, reports and shell services. ExplorerBar1 holds the member actions and ExplorerBar2 the
 * tournament actions. Each test opens the main window and clicks pane items by their text. It then
 * checks the forms opened, the prompts asked, the report templates previewed and the rows left in
 * the Members and Tournament tables. Answers to confirmation prompts go into
 * fakes_.prompter->answers before the click that asks.
 */
#include "ProgramFolderFixture.h"
#include "club/ClubDatabase.h"
#include "frmAddmember.h"
#include "frmAddtournament.h"
#include "frmMain.h"
#include "services/Forms.h"
#include "widgets/ExplorerBar.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using platform::Answer;
using platform::Forms;
using testsupport::executeSql;
using testsupport::queryRows;

namespace {

class ActionPanesTest : public testsupport::ProgramFolderTest {
protected:
    // install() runs after the base SetUp, so each test starts from a freshly installed database.
    // The counts used below, 12 members and 6 tournaments, rely on that.
    void SetUp() override {
        ProgramFolderTest::SetUp();
        install();
    }
    frmMain *openMain() {
        main = Forms::show<frmMain>();
        Forms::setMainWindow(main);
        return main;
    }
    // A missing child is reported by its name as a non-fatal failure and comes back null.
    template <class T = QWidget> T *child(const char *name) {
        auto *found = main->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    // Clicks the pane item with this text, as the user does.
    void click(const char *pane, const QString &text) {
        auto *bar = child<widgets::ExplorerBar>(pane);
        // Only the first group of the pane is searched, and the first item whose text matches is
        // clicked. If nothing matches, the test records a failure instead of clicking.
        const auto &items = bar->groups().first().items;
        for (int i = 0; i < items.size(); ++i) {
            if (items[i].text == text) {
                bar->clickItem(0, i);
                return;
            }
        }
        ADD_FAILURE() << "no item " << text.toStdString();
    }
    QString text(const char *name) { return child<QLabel>(name)->text(); }
    QStringList memberNames() {
        QStringList names;
        auto *list = child<widgets::DBList>("DBListmem");
        for (int i = 0; i < list->count(); ++i)
            names << list->entryText(i);
        return names;
    }

    frmMain *main = nullptr;
};

// The expected lists fix the item order that clickItem indexes rely on. The fifth tournament
// item's text is an empty string.
TEST_F(ActionPanesTest, BothPanesHoldTheirItems) {
    openMain();
    const auto texts = [](const widgets::ExplorerBar *bar) {
        QStringList result;
        for (const auto &item : bar->groups().first().items)
            result << item.text;
        return result;
    };
    EXPECT_EQ(child<widgets::ExplorerBar>("ExplorerBar1")->groups().first().title,
              QStringLiteral("Menu"));
    EXPECT_EQ(texts(child<widgets::ExplorerBar>("ExplorerBar1")),
              (QStringList{"Add New Member", "Edit this Member", "Delete this Member",
                           "Email this Member", "Print Member List"}));
    EXPECT_EQ(texts(child<widgets::ExplorerBar>("ExplorerBar2")),
              (QStringList{"Add a Tournament", "Edit this Tournament", "Delete this Tournament",
                           "Print Schedule", ""}));

    // The empty fifth item does nothing.
    child<widgets::ExplorerBar>("ExplorerBar2")->clickItem(0, 4);
    EXPECT_TRUE(fakes_.prompter->calls.empty());
    EXPECT_TRUE(fakes_.reports->previews.empty());
    // A single loaded form means the empty item opened nothing besides the main window.
    EXPECT_EQ(Forms::loaded().size(), 1);
}

TEST_F(ActionPanesTest, AddingAndEditingOpenTheFormsBesideTheMainWindow) {
    openMain();
    click("ExplorerBar2", QStringLiteral("Add a Tournament"));
    auto *entry = Forms::find<frmAddtournament>();
    ASSERT_TRUE(entry);
    // A tournament added from the pane starts on the fake clock's date.
    EXPECT_EQ(entry->findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->date(),
              fakes_.clock->date);
    EXPECT_TRUE(main->isVisible());

    // Row 4 of the member list is expected to hold the member checked below. The edit form loads
    // whichever member the list has selected.
    child<widgets::DBList>("DBListmem")->selectRow(4);
    click("ExplorerBar1", QStringLiteral("Edit this Member"));
    auto *form = Forms::find<frmAddmember>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("Text1"))->text(),
              QStringLiteral("Mateo Núñez"));

    click("ExplorerBar1", QStringLiteral("Print Member List"));
    click("ExplorerBar2", QStringLiteral("Print Schedule"));
    ASSERT_EQ(fakes_.reports->previews.size(), 2u);
    // Previews keep click order, so index 0 is the member report and index 1 the schedule. Only
    // the file names at the end of the template paths are checked.
    EXPECT_TRUE(fakes_.reports->previews[0].templatePath.endsWith(QStringLiteral("/member.rpt")));
    EXPECT_TRUE(
        fakes_.reports->previews[1].templatePath.endsWith(QStringLiteral("/tschedule.rpt")));
}

TEST_F(ActionPanesTest, AddingAMemberAndCancellingLeavesTheTableAsItWas) {
    openMain();
    click("ExplorerBar1", QStringLiteral("Add New Member"));
    auto *form = Forms::find<frmAddmember>();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->findChild<QLineEdit *>(QStringLiteral("Text11"))->text(),
              QStringLiteral("None"));
    form->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(QStringLiteral("Not Kept"));
    // The test cancels through the editor object rather than the Cancel button. The row count must
    // stay at the installed 12 even though a name was typed.
    form->editor()->cancel();
    EXPECT_EQ(
        queryRows(club::clubDatabasePath(), QStringLiteral("SELECT count(*) FROM \"Members\""))
            .first()
            .first()
            .toInt(),
        12);
}

TEST_F(ActionPanesTest, DeletingAMemberShowsTheNextOrTheNewLast) {
    openMain();
    child<QAction>("mnuMembers")->trigger();
    // Rows and the names shown afterwards depend on the installed member order. The second row,
    // 10, is the last one because the first deletion leaves 11 members, in rows 0 to 10.
    const struct {
        const char *name;
        int row;
        const char *shownAfter;
    } deletes[] = {
        {"a member in the middle shows the next", 1, "Rusty Calloway"},
        {"the last member shows the new last", 10, "Gordon \"Gordy\" Pruitt"},
    };
    int count = 12;
    for (const auto &deletion : deletes) {
        SCOPED_TRACE(deletion.name);
        child<widgets::DBList>("DBListmem")->selectRow(deletion.row);
        // The name is read from the panel before the delete, because both the prompt text and the
        // list check use it.
        const QString name = child<QLineEdit>("Text2")->text();
        fakes_.prompter->answers.push_back(Answer::Yes);
        click("ExplorerBar1", QStringLiteral("Delete this Member"));
        EXPECT_EQ(fakes_.prompter->calls.back().text,
                  QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral("?"));
        EXPECT_EQ(fakes_.prompter->calls.back().title, QStringLiteral("Delete Information"));
        EXPECT_EQ(child<QLineEdit>("Text2")->text(), QString::fromUtf8(deletion.shownAfter));
        EXPECT_FALSE(memberNames().contains(name));
        // count is decremented before formatting, so the labels expected are 11 and then 10.
        EXPECT_EQ(text("Label19"), QStringLiteral("%1 Members are listed.").arg(--count));
    }
}

TEST_F(ActionPanesTest, TheOnlyMemberOrTournamentIsNotDeleted) {
    // Keeping only rowid 1 in each table leaves one member and one tournament. Both deletes
    // therefore hit the at-least-one rule, and the only prompts are the two refusals.
    executeSql(club::clubDatabasePath(),
               QStringLiteral("DELETE FROM \"Members\" WHERE rowid > 1; "
                              "DELETE FROM \"Tournament\" WHERE rowid > 1"));
    openMain();
    click("ExplorerBar1", QStringLiteral("Delete this Member"));
    click("ExplorerBar2", QStringLiteral("Delete this Tournament"));
    ASSERT_EQ(fakes_.prompter->calls.size(), 2u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("This Member can not be deleted.\nYou can edit this Member.\n"
                             "At least one record has to be present at all times."));
    EXPECT_EQ(fakes_.prompter->calls[1].text,
              QStringLiteral("This Tournament can not be deleted.\nYou can edit this Tournament.\n"
                             "At least one record has to be present at all times."));
    // The sum is 2 only when neither table lost its single row.
    EXPECT_EQ(queryRows(club::clubDatabasePath(),
                        QStringLiteral("SELECT (SELECT count(*) FROM \"Members\") + "
                                       "(SELECT count(*) FROM \"Tournament\")"))
                  .first()
                  .first()
                  .toInt(),
              2);
}

TEST_F(ActionPanesTest, DeletingATournamentMakesTheFirstCurrent) {
    openMain();
    child<QAction>("mnuSchedule")->trigger();
    // Row 3 of the schedule holds the tournament dated in the prompt. After the delete, Label1
    // shows the date of the first tournament.
    child<widgets::DBList>("DBList1")->selectRow(3);
    fakes_.prompter->answers.push_back(Answer::Yes);
    click("ExplorerBar2", QStringLiteral("Delete this Tournament"));
    EXPECT_EQ(fakes_.prompter->calls.back().text,
              QStringLiteral("Are you sure you want to delete this Tournament for 6/12/2027?"));
    EXPECT_EQ(text("Label1"), QStringLiteral("3/13/2027"));
    EXPECT_EQ(text("Label19"), QStringLiteral("5 Tournaments are scheduled."));
    EXPECT_EQ(child<widgets::DBList>("DBList1")->count(), 5);
}

TEST_F(ActionPanesTest, EmailGoesToTheMailProgramWithTheAddressEncoded) {
    // Row 1 gets an address containing a space and query characters, and row 2 an empty address.
    // This tests both the encoding and the no-address message.
    executeSql(
        club::clubDatabasePath(),
        QStringLiteral(
            "UPDATE \"Members\" SET \"Email Address\" = 'walt h@example.com?cc=x&subject=y' "
            "WHERE rowid = 1; UPDATE \"Members\" SET \"Email Address\" = '' WHERE rowid = 2"));
    openMain();
    click("ExplorerBar1", QStringLiteral("Email this Member"));
    ASSERT_EQ(fakes_.shell->opened.size(), 1u);
    // The space and the ?, = and & characters are percent-encoded, so the address cannot add
    // mailto fields such as cc or subject.
    EXPECT_EQ(fakes_.shell->opened[0].toEncoded(),
              QByteArray("mailto:walt%20h@example.com%3Fcc%3Dx%26subject%3Dy"));
    EXPECT_TRUE(fakes_.prompter->calls.empty());

    // A shell that fails to open the link brings up the mail-program message.
    fakes_.shell->succeeds = false;
    click("ExplorerBar1", QStringLiteral("Email this Member"));
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].title, QStringLiteral("Email Program not found"));
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("Can't find Email program.\nThis command may not work if you are not "
                             "using MS Outlook."));

    // Selecting row 1 moves to the member whose address was emptied. No link is opened, so the
    // opened count stays at 2: the first success and the failed attempt.
    child<widgets::DBList>("DBListmem")->selectRow(1);
    click("ExplorerBar1", QStringLiteral("Email this Member"));
    EXPECT_EQ(fakes_.prompter->calls.back().text,
              QStringLiteral("There is no email address for Dale O'Brien."));
    EXPECT_EQ(fakes_.shell->opened.size(), 2u);
}

} // namespace
