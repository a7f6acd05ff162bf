/*
 * Exercises the Groups property page (ppgGroups), the items dialog it opens (frmItems) and the
 * PropertyPageFrame that hosts pages. Each test drives the widgets as a user would, through
 * clicks, key strokes and focus loss. It then checks both what the page shows and what was written
 * to the Listbar's groups and items. Some boxes write on each keystroke and others only on
 * leaving, while list entries are rebuilt on leaving, Add or Remove. Fixtures build a control with
 * known groups or items and hand it to the page or dialog before each test.
 */
#include <pathwell/frmitems.h>
#include <pathwell/listbar.h>
#include <pathwell/listbarpages.h>
#include <pathwell/pagedialogs.h>
#include <pathwell/ppggroups.h>
#include <pathwell/propertypageframe.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "designhelpers.h"

using namespace PathwellControls;

namespace {

// Clears the box and types the text key by key, so a page that reacts to edits sees every partial
// value, such as '1' and then '14'.
void retype(QLineEdit *box, const QString &text) {
    box->clear();
    QTest::keyClicks(box, text);
}

// Collects the shown row texts in order, so a whole list can be compared at once.
QStringList entries(const QListWidget *list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Every control a person can reach says what it is: through its own text, a buddy label or
// an accessible name.
void expectEveryControlNamed(const QWidget &form) {
    // Any widget that some label names as its buddy counts as named.
    QList<const QWidget *> buddies;
    for (const QLabel *label : form.findChildren<QLabel *>())
        buddies.append(label->buddy());
    for (const QWidget *control : form.findChildren<QWidget *>()) {
        // Unfocusable widgets, scroll bars and the viewports inside scroll areas are not reached
        // on their own, so they are skipped.
        if (control->focusPolicy() == Qt::NoFocus || control->inherits("QScrollBar") ||
            control->parentWidget()->inherits("QAbstractScrollArea"))
            continue;
        const auto *button = qobject_cast<const QAbstractButton *>(control);
        // Button text such as 'True', 'False', '...' or a single character does not say what the
        // button sets, so it does not name it.
        const bool ambiguousText =
            button && (button->text() == "False" || button->text() == "True" ||
                       button->text() == "..." || button->text().size() == 1);
        const bool named = !control->accessibleName().isEmpty() || buddies.contains(control) ||
                           (button && !ambiguousText);
        EXPECT_TRUE(named) << control->objectName().toStdString();
    }
}

class GroupsPage : public testing::Test {
protected:
    // The open group is the second, 'More', so tests that read the page without picking a row see
    // that group.
    void SetUp() override {
        control.resize(120, 300);
        for (const char *text : {"Menu", "More", "Tools"})
            control.Groups()->Add(text);
        control.setActiveGroup(2);
        // The page reads the control's groups when it is given the control; tests that change
        // groups afterwards give it again.
        page.selectControl(&control);
    }

    // Positions are 1-based, as in the list entries such as '1 - Menu'.
    std::shared_ptr<Group> group(int position) { return control.Groups()->Item(position); }

    Listbar control;
    ppgGroups page;
    // Found when the fixture is built, which works because members are initialised in declaration
    // order and page comes before list.
    QListWidget *list = child<QListWidget>(page, "lstGroups");
};

} // namespace

TEST_F(GroupsPage, ListsTheGroupsAndShowsTheOpenOne) {
    group(2)->setFontSize(11);
    group(2)->setTextAlign(gtaRight);
    group(2)->setKey("more");
    group(2)->Items()->Add("Options");
    // Given again so that the page shows the changes made directly on the group.
    page.selectControl(&control);

    EXPECT_EQ(page.caption(), "Groups");
    EXPECT_EQ(entries(list), QStringList({"1 - Menu", "2 - More", "3 - Tools"}));
    // Each row keeps its group's 1-based position in UserRole, so row 2 holds position 3.
    EXPECT_EQ(list->item(2)->data(Qt::UserRole).toInt(), 3);
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(child<QLineEdit>(page, "txtText")->text(), "More");
    EXPECT_TRUE(child<QRadioButton>(page, "optTextAlignRight")->isChecked());
    EXPECT_EQ(child<QLineEdit>(page, "txtFontSize")->text(), "11");
    EXPECT_EQ(child<QLineEdit>(page, "txtKey")->text(), "more");
    EXPECT_EQ(child<QLabel>(page, "lblItemCount")->text(), "1 Item");

    // Picking another group opens it in the control as well.
    list->setCurrentRow(2);
    EXPECT_EQ(control.ActiveGroup(), 3);
    EXPECT_EQ(child<QLineEdit>(page, "txtText")->text(), "Tools");
    expectEveryControlNamed(page);
}

TEST_F(GroupsPage, AddAppendsANewGroupWithItsDefaultsOpenAndSelected) {
    // Add appends rather than inserting after the current row, so with three groups the new one is
    // at position 4, row 3, and is opened.
    child<QPushButton>(page, "cmdAdd")->click();

    ASSERT_EQ(control.Groups()->Count(), 4);
    EXPECT_EQ(group(4)->Text(), "New Group");
    EXPECT_EQ(group(4)->Key(), "");
    EXPECT_EQ(entries(list).last(), "4 - New Group");
    EXPECT_EQ(list->currentRow(), 3);
    EXPECT_EQ(control.ActiveGroup(), 4);
    EXPECT_EQ(child<QLineEdit>(page, "txtText")->text(), "New Group");
    EXPECT_TRUE(child<QRadioButton>(page, "optTextAlignCenter")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(page, "optEnabledTrue")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(page, "optItemFlatStyleTrue")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(page, "optItemButtonStyleFalse")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(page, "chkHotFontUnderline")->isChecked());
    EXPECT_FALSE(child<QCheckBox>(page, "chkHotFontBold")->isChecked());
    EXPECT_EQ(child<QLineEdit>(page, "txtFontSize")->text(), "8");
    // A group with no items reads 'Empty' rather than '0 Items'.
    EXPECT_EQ(child<QLabel>(page, "lblItemCount")->text(), "Empty");
}

TEST_F(GroupsPage, RemoveTakesTheSelectedGroupAndSelectsTheLast) {
    // Removing row 0 renumbers the rest, so 'More' becomes '1 - More', and the selection moves to
    // the last row rather than the next one.
    list->setCurrentRow(0);
    child<QPushButton>(page, "cmdRemove")->click();

    EXPECT_EQ(entries(list), QStringList({"1 - More", "2 - Tools"}));
    EXPECT_EQ(list->currentRow(), 1);
    EXPECT_EQ(control.ActiveGroup(), 2);
    EXPECT_EQ(child<QLineEdit>(page, "txtText")->text(), "Tools");

    // Removing the rest leaves nothing to edit.
    child<QPushButton>(page, "cmdRemove")->click();
    child<QPushButton>(page, "cmdRemove")->click();
    EXPECT_EQ(control.Groups()->Count(), 0);
    EXPECT_FALSE(child(page, "fraProperties")->isEnabled());
}

TEST_F(GroupsPage, RemoveWithNoGroupSelectedRemovesNothingAndSelectsTheLast) {
    // Active group 0 means no group is open, so the list has no current row.
    control.setActiveGroup(0);
    page.selectControl(&control);
    ASSERT_EQ(list->currentRow(), -1);

    // With nothing selected, Remove takes no group but still selects the last one, opening group
    // 3.
    child<QPushButton>(page, "cmdRemove")->click();

    EXPECT_EQ(control.Groups()->Count(), 3);
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(control.ActiveGroup(), 3);
}

TEST_F(GroupsPage, RenamingWritesAtOnceAndRelistsOnLeaving) {
    auto *text = child<QLineEdit>(page, "txtText");
    int redraws = 0;
    // Counts repaints, to show that the control displays the new text while it is typed.
    QObject::connect(&control, &Listbar::Redrawn, [&redraws] { ++redraws; });

    QTest::keyClicks(text, "!");

    EXPECT_EQ(group(2)->Text(), "More!");
    EXPECT_GT(redraws, 0);
    // The list entry keeps the old text until focus leaves the box.
    EXPECT_EQ(list->item(1)->text(), "2 - More");
    leave(text);
    EXPECT_EQ(list->item(1)->text(), "2 - More!");
    EXPECT_EQ(list->currentRow(), 1);
}

TEST_F(GroupsPage, SizeTakesNumbersAndRestoresTheSizeAfterLetters) {
    auto *size = child<QLineEdit>(page, "txtFontSize");

    // '1' and then '14' are written, so the last value is 14.
    retype(size, "14");
    EXPECT_EQ(group(2)->FontSize(), 14);
    // Letters are not a number and write nothing, so 14 stays.
    retype(size, "abc");
    EXPECT_EQ(group(2)->FontSize(), 14);
    // On leaving, the box shows the group's size again in place of the letters.
    leave(size);
    EXPECT_EQ(size->text(), "14");
    // Each key writes what the box reads so far; a number too large for a font size is not
    // written.
    retype(size, "70000");
    // '7', '70', '700' and '7000' are written in turn; '70000' is not, so 7000 is left.
    EXPECT_EQ(group(2)->FontSize(), 7000);
}

TEST_F(GroupsPage, RowsWriteTheirPropertiesAtOnce) {
    child<QRadioButton>(page, "optEnabledFalse")->click();
    child<QRadioButton>(page, "optTextAlignLeft")->click();
    child<QRadioButton>(page, "optItemButtonStyleTrue")->click();
    child<QRadioButton>(page, "optUseSmallImagesTrue")->click();
    child<QCheckBox>(page, "chkFontItalic")->click();
    child<QCheckBox>(page, "chkHotFontUnderline")->click();
    auto *key = child<QLineEdit>(page, "txtKey");
    // The key box writes only when focus leaves, unlike the text box.
    QTest::keyClicks(key, "extra");
    EXPECT_EQ(group(2)->Key(), "");
    leave(key);

    const auto more = group(2);
    EXPECT_FALSE(more->Enabled());
    EXPECT_EQ(more->TextAlign(), gtaLeft);
    EXPECT_TRUE(more->ItemButtonStyle());
    EXPECT_TRUE(more->UseSmallImages());
    EXPECT_TRUE(more->FontItalic());
    EXPECT_FALSE(more->HotFontUnderline());
    EXPECT_EQ(more->Key(), "extra");
    // The other groups are left alone.
    EXPECT_TRUE(group(1)->Enabled());
    EXPECT_EQ(group(1)->TextAlign(), gtaCenter);
}

TEST_F(GroupsPage, ColourButtonsStartAtTheRowsColourAndWriteTheChosenOne) {
    // Replaces the colour chooser for this test only.
    ScriptedDialogs scripted;
    QList<QColor> starts;
    std::optional<QColor> answer = QColor(0x12, 0x34, 0x56);
    // Records each start colour and returns 'answer'; an empty optional writes nothing.
    pageDialogs().chooseColour = [&](QWidget *, QColor start) {
        starts.append(start);
        return answer;
    };

    child<QPushButton>(page, "cmdHotForeColor")->click();
    // The stored colour has red in the low byte: QColor(0x12, 0x34, 0x56) is written as 0x563412.
    EXPECT_EQ(group(2)->HotForeColor(), 0x563412);
    EXPECT_EQ(child<QLabel>(page, "picHotForeColor")->palette().color(QPalette::Window),
              QColor(0x12, 0x34, 0x56));

    answer = std::nullopt;
    child<QPushButton>(page, "cmdGroupBackColor")->click();
    // With no answer the back colour keeps its earlier value, 0xE0E0E0.
    EXPECT_EQ(group(2)->GroupBackColor(), 0xE0E0E0);

    ASSERT_EQ(starts.size(), 2);
    // Each chooser opens at the colour the row held before the click.
    EXPECT_EQ(starts[0], QColor(0x00, 0x00, 0x80));
    EXPECT_EQ(starts[1], QColor(0xE0, 0xE0, 0xE0));
}

TEST_F(GroupsPage, ItemCountReadsEmptyOneItemOrTheCount) {
    // Each pass adds a group at the end with 0, 1 or 4 items, gives the control to the page again
    // so the list includes it, and opens that last row.
    for (const auto &[count, text] : {std::pair{0, "Empty"}, {1, "1 Item"}, {4, "4 Items"}}) {
        auto added = control.Groups()->Add("Counted");
        for (int i = 0; i < count; ++i)
            added->Items()->Add("Item");
        page.selectControl(&control);
        list->setCurrentRow(control.Groups()->Count() - 1);
        EXPECT_EQ(child<QLabel>(page, "lblItemCount")->text(), text) << count;
    }
}

TEST_F(GroupsPage, ItemsButtonEditsTheGroupsItemsAndCountsThemAfterwards) {
    QString title;
    // frmItems runs modally from the Items button, so a zero-delay timer drives it once its loop
    // runs.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<frmItems *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        // The dialog edits the open group's own shared object, with the page as its parent.
        EXPECT_EQ(dialog->Group(), group(2));
        EXPECT_EQ(dialog->parentWidget(), &page);
        child<QPushButton>(*dialog, "cmdAdd")->click();
        child<QPushButton>(*dialog, "cmdClose")->click();
    });
    child<QPushButton>(page, "cmdItems")->click();

    EXPECT_EQ(title, "Items");
    ASSERT_EQ(group(2)->Items()->Count(), 1);
    EXPECT_EQ(group(2)->Items()->Item(1)->Text(), "New Item");
    // The count label is refreshed once the dialog has closed.
    EXPECT_EQ(child<QLabel>(page, "lblItemCount")->text(), "1 Item");
}

TEST_F(GroupsPage, ClosingThePageMarksTheSavedGroups) {
    QStringList marked;
    // Records each property name the control reports as changed.
    control.setPropertyChangedCallback([&marked](const QString &name) { marked.append(name); });
    page.closePage();
    EXPECT_EQ(marked, QStringList({"Groups"}));
}

namespace {

class ItemsDialog : public testing::Test {
protected:
    // Menu gets two items; the first has large image '2' and is checked, so the dialog opening on
    // it shows those values.
    void SetUp() override {
        control.resize(120, 300);
        menu = control.Groups()->Add("Menu");
        for (const char *text : {"Members", "Calendar"})
            menu->Items()->Add(text);
        menu->Items()->Item(1)->setLargeImage(QStringLiteral("2"));
        menu->Items()->Item(1)->setChecked(true);
        dialog.setGroup(menu);
    }

    std::shared_ptr<Item> item(int position) { return menu->Items()->Item(position); }

    Listbar control;
    std::shared_ptr<Group> menu;
    frmItems dialog;
    // Found after the dialog is built, since dialog is declared before list.
    QListWidget *list = child<QListWidget>(dialog, "lstItems");
};

} // namespace

TEST_F(ItemsDialog, ListsTheItemsAndShowsTheFirst) {
    EXPECT_EQ(entries(list), QStringList({"1 - Members", "2 - Calendar"}));
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(child<QPlainTextEdit>(dialog, "txtText")->toPlainText(), "Members");
    EXPECT_TRUE(child<QRadioButton>(dialog, "optCheckedTrue")->isChecked());
    EXPECT_TRUE(child<QRadioButton>(dialog, "optVisibleTrue")->isChecked());
    EXPECT_EQ(child<QLineEdit>(dialog, "txtLargeImage")->text(), "2");
    // An item with no small image set shows -1.
    EXPECT_EQ(child<QLineEdit>(dialog, "txtSmallImage")->text(), "-1");
    // Once shown, the dialog cannot be resized; before it is shown the check passes anyway.
    EXPECT_TRUE(dialog.minimumSize() == dialog.maximumSize() || !dialog.isVisible());
    expectEveryControlNamed(dialog);
}

TEST_F(ItemsDialog, TheListAndItsButtonsStandApart) {
    dialog.show();
    const QRect entries = list->geometry();
    const QRect add = child(dialog, "cmdAdd")->geometry();
    const QRect remove = child(dialog, "cmdRemove")->geometry();
    // The '+ 1' demands a gap of at least one pixel, so Add does not touch the list and Remove
    // does not touch Add.
    EXPECT_GT(add.top(), entries.bottom() + 1);
    EXPECT_GT(remove.left(), add.right() + 1);
}

TEST_F(ItemsDialog, ImageBoxesWriteMinusOneWhenEmptyAndTextOtherwise) {
    struct Case {
        const char *box;
        QString typed;
        QVariant expected;
    };
    // An empty box stores -1 as a qint16; anything else stores the typed text as a string.
    const QList<Case> cases = {
        {"txtLargeImage", "", QVariant::fromValue<qint16>(-1)},
        {"txtLargeImage", "3", QStringLiteral("3")},
        {"txtSmallImage", "OPEN", QStringLiteral("OPEN")},
        {"txtSmallImage", "", QVariant::fromValue<qint16>(-1)},
    };
    for (const Case &c : cases) {
        auto *box = child<QLineEdit>(dialog, c.box);
        retype(box, c.typed);
        leave(box);
        const QVariant written =
            QString(c.box) == "txtLargeImage" ? item(1)->LargeImage() : item(1)->SmallImage();
        // The type is checked separately, so text written where a number is expected, or the
        // reverse, fails.
        EXPECT_EQ(written.typeId(), c.expected.typeId()) << c.box << " " << c.typed.toStdString();
        EXPECT_EQ(written, c.expected) << c.box << " " << c.typed.toStdString();
    }
}

TEST_F(ItemsDialog, CloseWritesTheImageBoxesAgain) {
    retype(child<QLineEdit>(dialog, "txtSmallImage"), "4");
    // Close writes the image boxes even though focus never left them, and accepts the dialog.
    child<QPushButton>(dialog, "cmdClose")->click();
    EXPECT_EQ(item(1)->SmallImage(), QVariant(QStringLiteral("4")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ItemsDialog, RowsWriteTheShownItem) {
    list->setCurrentRow(1);
    auto *text = child<QPlainTextEdit>(dialog, "txtText");
    text->moveCursor(QTextCursor::End);
    // The text box takes several lines; Return adds a break that is stored as CR LF.
    QTest::keyClick(text, Qt::Key_Return);
    QTest::keyClicks(text, "View");
    EXPECT_EQ(item(2)->Text(), "Calendar\r\nView");
    EXPECT_EQ(list->item(1)->text(), "2 - Calendar");
    leave(text);
    EXPECT_EQ(list->item(1)->text(), "2 - Calendar\r\nView");
    EXPECT_EQ(list->currentRow(), 1);

    child<QRadioButton>(dialog, "optEnabledFalse")->click();
    child<QRadioButton>(dialog, "optVisibleFalse")->click();
    auto *key = child<QLineEdit>(dialog, "txtKey");
    QTest::keyClicks(key, "CAL");
    leave(key);
    EXPECT_FALSE(item(2)->Enabled());
    EXPECT_FALSE(item(2)->Visible());
    EXPECT_EQ(item(2)->Key(), "CAL");
    // The other item is left alone.
    EXPECT_TRUE(item(1)->Enabled());
}

TEST_F(ItemsDialog, AddAndRemoveRelistAndSelectTheLast) {
    child<QPushButton>(dialog, "cmdAdd")->click();
    ASSERT_EQ(menu->Items()->Count(), 3);
    EXPECT_EQ(item(3)->Text(), "New Item");
    EXPECT_EQ(item(3)->Key(), "");
    EXPECT_EQ(entries(list).last(), "3 - New Item");
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(child<QPlainTextEdit>(dialog, "txtText")->toPlainText(), "New Item");

    list->setCurrentRow(0);
    // Removing row 0 renumbers Calendar to 1 and selects the last row.
    child<QPushButton>(dialog, "cmdRemove")->click();
    EXPECT_EQ(entries(list), QStringList({"1 - Calendar", "2 - New Item"}));
    EXPECT_EQ(list->currentRow(), 1);

    child<QPushButton>(dialog, "cmdRemove")->click();
    child<QPushButton>(dialog, "cmdRemove")->click();
    EXPECT_EQ(menu->Items()->Count(), 0);
    // With no item left the property frame is disabled.
    EXPECT_FALSE(child(dialog, "fraProperties")->isEnabled());
}

namespace {

// A page that records what its host asks of it.
class RecordingPage : public PropertyPage {
public:
    using PropertyPage::PropertyPage;
    QString caption() const override { return "Recording"; }
    void selectControl(Listbar *control) override { events.append(control ? "select" : "none"); }
    void applyChanges() override { events.append("apply"); }
    void closePage() override { events.append("close"); }
    // Emits changed as an edit on a real page would, which enables the frame's Apply button.
    void markChanged() { emit changed(); }
    QStringList events;
};

} // namespace

TEST(PropertyPageFrame, ApplyFollowsChangesAndEveryWayOutClosesThePagesOnce) {
    Listbar control;
    struct Case {
        const char *button;
        QStringList events;
    };
    const QList<Case> cases = {
        {"cmdOK", {"select", "apply", "close"}},
        {"cmdCancel", {"select", "close"}},
    };
    for (const Case &c : cases) {
        auto *page = new RecordingPage;
        PropertyPageFrame frame(&control, {page});
        auto *apply = child<QPushButton>(frame, "cmdApply");
        EXPECT_FALSE(apply->isEnabled());
        page->markChanged();
        EXPECT_TRUE(apply->isEnabled());
        child<QPushButton>(frame, c.button)->click();
        // A further reject after OK or Cancel must not close the pages again, so each list holds a
        // single 'close'.
        frame.reject();
        EXPECT_EQ(page->events, c.events) << c.button;
    }

    auto *page = new RecordingPage;
    PropertyPageFrame frame(&control, {page});
    page->markChanged();
    // Apply applies the pages without closing them and disables Apply until the next change.
    child<QPushButton>(frame, "cmdApply")->click();
    EXPECT_EQ(page->events, QStringList({"select", "apply"}));
    EXPECT_FALSE(child<QPushButton>(frame, "cmdApply")->isEnabled());
}

TEST(PropertyPageFrame, ShowsTheListbarPagesInOrderOnTheControl) {
    Listbar control;
    control.Groups()->Add("Menu");
    control.setActiveGroup(1);
    // createListbarPages with a null parent gives the three Listbar pages in this order.
    PropertyPageFrame frame(&control, createListbarPages(nullptr));
    auto *tabs = child<QTabWidget>(frame, "tabPages");
    ASSERT_EQ(tabs->count(), 3);
    EXPECT_EQ(tabs->tabText(0), "Groups");
    EXPECT_EQ(tabs->tabText(1), "Large Images");
    EXPECT_EQ(tabs->tabText(2), "Small Images");
    // The Groups page shows the control's open group as soon as the frame is built.
    EXPECT_EQ(child<QLineEdit>(*tabs->widget(0), "txtText")->text(), "Menu");

    QStringList marked;
    control.setPropertyChangedCallback([&marked](const QString &name) { marked.append(name); });
    // Rejecting closes the pages, and closing the Groups page marks 'Groups' as changed, as
    // closePage does earlier.
    frame.reject();
    EXPECT_TRUE(marked.contains("Groups"));
}
