/*
 * Exercises an ExplorerBar through the mouse, the keyboard, the accessibility interface and its
 * painted image. The bar sits in a shown window between two line edits, so focus can enter and
 * leave it. SetUp gives the bar one group, "Menu", with five items and five solid pictures. Every
 * itemClick signal appends the item's text to `clicked`, so each test checks which items were
 * pressed, and in what order, by comparing that list. The tests rely on the group starting open.
 */
#include "widgets/ExplorerBar.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using widgets::ExplorerBar;
using widgets::windowsColor;

namespace {

// The member pane between two boxes, so that focus can enter and leave it.
class ExplorerBarTest : public ::testing::Test {
protected:
    // The widgets are created in the order before, bar, after, which is the tab chain the keyboard
    // test walks.
    void SetUp() override {
        auto *layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        bar = new ExplorerBar(&window);
        after = new QLineEdit(&window);
        layout->addWidget(before);
        layout->addWidget(bar);
        layout->addWidget(after);

        // Five 16 by 16 pictures, each filled with a single colour, are handed to the bar before
        // the group is added.
        QList<QPixmap> pictures;
        for (const QColor colour : {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta}) {
            QPixmap picture(16, 16);
            picture.fill(colour);
            pictures << picture;
        }
        bar->setPictures(pictures);
        ExplorerBar::Group group;
        group.title = QStringLiteral("Menu");
        // WindowsColorTest shows that 16777215 is white and 128 is (128, 0, 0). The paint test
        // looks for these colours in the title band and the hot item.
        group.boxOutline = windowsColor(0);
        group.gradientStart = windowsColor(16777215);
        group.gradientEnd = windowsColor(7960953);
        group.hotTitleText = windowsColor(6381921);
        group.hotItemText = windowsColor(128);
        const char *texts[] = {"Add New Member", "Edit this Member", "Delete this Member",
                               "Email this Member", "Print Member List"};
        for (int item = 0; item < 5; ++item)
            group.items.append({QString::fromLatin1(texts[item]), item + 1, QString()});
        bar->addGroup(group);

        // Only the text of each pressed item is kept, so tests compare plain string lists.
        QObject::connect(bar, &ExplorerBar::itemClick,
                         [this](const ExplorerBar::Item &item) { clicked << item.text; });
        window.resize(240, 300);
        window.show();
        // The window is made active so that setFocus and Tab really move keyboard focus in the
        // keyboard test.
        QApplication::setActiveWindow(&window);
    }

    // Presses the left button at the centre of a rectangle given in the bar's own coordinates.
    void click(const QRect &where) { QTest::mouseClick(bar, Qt::LeftButton, {}, where.center()); }

    QWidget window;
    QLineEdit *before = nullptr;
    ExplorerBar *bar = nullptr;
    QLineEdit *after = nullptr;
    QStringList clicked;
};

TEST_F(ExplorerBarTest, ClickingAnItemRaisesItsClickAndTheTitleFoldsTheGroup) {
    click(bar->itemRect(0, 1));
    EXPECT_EQ(clicked, QStringList{"Edit this Member"});

    // The rectangle is saved before folding, because itemRect returns an empty rectangle once the
    // group is folded. A click there then checks that hidden items do not fire.
    const QRect item = bar->itemRect(0, 1);
    click(bar->titleRect(0));
    EXPECT_FALSE(bar->groups()[0].expanded);
    EXPECT_TRUE(bar->itemRect(0, 1).isEmpty());
    click(item);
    EXPECT_EQ(clicked.size(), 1);

    click(bar->titleRect(0));
    EXPECT_TRUE(bar->groups()[0].expanded);
    // clickItem raises the signal without the mouse, here for the last of the five items.
    bar->clickItem(0, 4);
    EXPECT_EQ(clicked.last(), QStringLiteral("Print Member List"));
}

TEST_F(ExplorerBarTest, KeyboardWalksTitleAndItemsAndPresses) {
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    // Tab from the first line edit lands on the bar, on its title.
    ASSERT_TRUE(bar->hasFocus());
    // Two Downs move from the title to item 0 and then to item 1, so Return presses "Edit this
    // Member". Tab then steps to item 2, which Space presses.
    QTest::keyClick(bar, Qt::Key_Down);
    QTest::keyClick(bar, Qt::Key_Down);
    QTest::keyClick(bar, Qt::Key_Return);
    QTest::keyClick(bar, Qt::Key_Tab);
    QTest::keyClick(bar, Qt::Key_Space);
    EXPECT_EQ(clicked, (QStringList{"Edit this Member", "Delete this Member"}));

    // Past the last item Tab leaves the pane; Backtab comes back to the last item.
    QTest::keyClick(bar, Qt::Key_Tab);
    // From item 2, two Tabs reach item 4, the last one, and focus is still in the bar. The third
    // Tab moves focus on to the second line edit.
    QTest::keyClick(bar, Qt::Key_Tab);
    EXPECT_TRUE(bar->hasFocus());
    QTest::keyClick(bar, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab);
    // Backtab from the line edit returns to item 4, so Enter presses "Print Member List".
    QTest::keyClick(bar, Qt::Key_Enter);
    EXPECT_EQ(clicked.last(), QStringLiteral("Print Member List"));

    // Space on the title folds the group; its items are then out of reach.
    for (int step = 0; step < 5; ++step)
        QTest::keyClick(bar, Qt::Key_Up);
    // Five Ups from item 4 pass items 3, 2, 1 and 0 and reach the title, which Space folds.
    QTest::keyClick(bar, Qt::Key_Space);
    EXPECT_FALSE(bar->groups()[0].expanded);
    // With the group folded, a single Tab skips the hidden items and leaves the bar.
    QTest::keyClick(bar, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
}

TEST_F(ExplorerBarTest, AssistiveTechnologySeesTitleAndItemsAndCanPressThem) {
    // The bar's accessible children are the title at index 0 and then the items, so item i of the
    // group is child i + 1. That gives six children for five items.
    QAccessibleInterface *pane = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(pane, nullptr);
    ASSERT_EQ(pane->childCount(), 6);
    EXPECT_EQ(pane->child(0)->text(QAccessible::Name), QStringLiteral("Menu"));
    EXPECT_EQ(pane->child(5)->text(QAccessible::Name), QStringLiteral("Print Member List"));
    EXPECT_EQ(pane->indexOfChild(pane->child(3)), 3);
    // childAt takes screen coordinates, so the centre of item 2 is mapped to global coordinates
    // and must hit child 3.
    EXPECT_EQ(pane->childAt(bar->mapToGlobal(bar->itemRect(0, 2).center()).x(),
                            bar->mapToGlobal(bar->itemRect(0, 2).center()).y()),
              pane->child(3));

    // Child 2 is item 1, so its press action must emit "Edit this Member".
    QAccessibleActionInterface *item = pane->child(2)->actionInterface();
    ASSERT_NE(item, nullptr);
    item->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicked, QStringList{"Edit this Member"});

    // Pressing the title folds the group. The title then reports collapsed and the items report
    // invisible.
    pane->child(0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(bar->groups()[0].expanded);
    EXPECT_TRUE(pane->child(0)->state().collapsed);
    EXPECT_TRUE(pane->child(2)->state().invisible);
}

TEST_F(ExplorerBarTest, TitleBandFadesAndTheHotItemTurnsItsColourUnderAHand) {
    const QRect target = bar->itemRect(0, 2);
    // A move with no buttons held, over item 2, makes it the hot item. The cursor becomes a
    // pointing hand, and only that item is drawn in the hot text colour (128, 0, 0).
    QMouseEvent move(QEvent::MouseMove, target.center(), bar->mapToGlobal(target.center()),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    EXPECT_EQ(bar->cursor().shape(), Qt::PointingHandCursor);

    const QImage image = bar->grab().toImage();
    // Scans every pixel of the area, edges included, and stops at the first exact colour match.
    const auto holds = [&image](const QRect &area, const QColor &colour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    EXPECT_TRUE(holds(target, windowsColor(128)));
    EXPECT_FALSE(holds(bar->itemRect(0, 1), windowsColor(128)));

    // The band runs from the gradient's start colour at its left to its end colour at its right.
    const QRect band = bar->titleRect(0);
    // Allows each channel to differ by up to 3 from the wanted colour.
    const auto near = [](const QColor &seen, const QColor &wanted) {
        return std::abs(seen.red() - wanted.red()) <= 3 &&
               std::abs(seen.green() - wanted.green()) <= 3 &&
               std::abs(seen.blue() - wanted.blue()) <= 3;
    };
    // Samples one pixel inside the left and right edges of the title band, at its vertical centre.
    EXPECT_TRUE(near(image.pixelColor(band.left() + 1, band.center().y()), windowsColor(16777215)));
    EXPECT_TRUE(near(image.pixelColor(band.right() - 1, band.center().y()), windowsColor(7960953)));
}

// Red is read from the lowest byte, green from the next and blue from the third, so 0x00FFFF gives
// (255, 255, 0).
TEST(WindowsColorTest, RedIsTheLowByte) {
    EXPECT_EQ(windowsColor(128), QColor(128, 0, 0));
    EXPECT_EQ(windowsColor(0x00FFFF), QColor(255, 255, 0));
    EXPECT_EQ(windowsColor(16777215), QColor(255, 255, 255));
}

} // namespace
