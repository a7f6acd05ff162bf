/*
 * Checks the accessibility tree that Qt reports for a Listbar restored from the navigation stream
 * fixture. NavigationBar reads the stored properties, sizes and redraws the control, then asks
 * QAccessible for its interface. Each test looks children up by their accessible name and checks
 * their role, screen rectangle, hit testing, state and press action. The press action must behave
 * like a click on a header or item, and disabled elements must offer no action.
 */
#include <pathwell/bagstream.h>
#include <pathwell/listbar.h>

#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "streamfixtures.h"

using namespace PathwellControls;

namespace {

// Linear search in child index order that returns the first child whose name matches. It returns
// nullptr when none does, which the tests use to show that hidden items leave the tree.
QAccessibleInterface *childNamed(QAccessibleInterface *parent, const QString &name) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(QAccessible::Name) == name)
            return parent->child(i);
    }
    return nullptr;
}

// Names of all children in index order, headers included.
QStringList childNames(QAccessibleInterface *parent) {
    QStringList names;
    for (int i = 0; i < parent->childCount(); ++i)
        names.append(parent->child(i)->text(QAccessible::Name));
    return names;
}

struct NavigationBar {
    // Properties are read first, then the control is sized and redrawn, and only then is its
    // interface queried.
    NavigationBar() {
        control.ReadProperties(BagStream::fromBytes(navigationStream()));
        control.resize(101, 405);
        control.Redraw();
        accessible = QAccessible::queryAccessibleInterface(&control);
    }
    Listbar control;
    // Not deleted by this struct, because Qt keeps ownership of interfaces returned by
    // queryAccessibleInterface.
    QAccessibleInterface *accessible = nullptr;
};

} // namespace

TEST(ListbarAccessibility, HeadersAndOpenGroupItemsAreNamedChildren) {
    NavigationBar bar;
    ASSERT_NE(bar.accessible, nullptr);
    // The two group headers come first, then the items of the open group "Menu". "More"'s items
    // are absent while it is closed.
    EXPECT_EQ(childNames(bar.accessible),
              (QStringList{"Menu", "More", "Club Members", "Tournaments", "Calendar", "Reminders",
                           "Contacts"}));
    QAccessibleInterface *members = childNamed(bar.accessible, "Club Members");
    ASSERT_NE(members, nullptr);
    EXPECT_EQ(members->role(), QAccessible::Button);
    EXPECT_EQ(members->parent(), bar.accessible);
    // Index 2 follows the two headers at 0 and 1.
    EXPECT_EQ(bar.accessible->indexOfChild(members), 2);
    // Groups and items are indexed from 1 here: group 1, item 1 is "Club Members".
    const PixelRect place = bar.control.Groups()->Item(1)->Items()->Item(1)->Geometry();
    // The accessible rectangle is in screen coordinates, mapped through mapToGlobal from the
    // item's control-local top-left corner.
    EXPECT_EQ(members->rect(), QRect(bar.control.mapToGlobal(QPoint(place.left, place.top)),
                                     QSize(place.width, place.height)));
    EXPECT_EQ(bar.accessible->childAt(members->rect().center().x(), members->rect().center().y()),
              members);
    // Only the open group's header reports the selected state.
    EXPECT_TRUE(childNamed(bar.accessible, "Menu")->state().selected);
    EXPECT_FALSE(childNamed(bar.accessible, "More")->state().selected);

    // Hiding an item removes it from the accessible children, so the lookup finds nothing.
    bar.control.Groups()->Item(1)->Items()->Item(2)->setVisible(false);
    EXPECT_EQ(childNamed(bar.accessible, "Tournaments"), nullptr);
}

TEST(ListbarAccessibility, PressActsAsAClick) {
    NavigationBar bar;
    QSignalSpy itemClicks(&bar.control, &Listbar::ItemClicked);
    QSignalSpy groupClicks(&bar.control, &Listbar::ClickedGroup);
    QAccessibleInterface *members = childNamed(bar.accessible, "Club Members");
    ASSERT_NE(members, nullptr);
    members->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(itemClicks.size(), 1);
    // ItemClicked carries the item as a std::shared_ptr<Item>.
    EXPECT_EQ(itemClicks[0][0].value<std::shared_ptr<Item>>()->Text(), "Club Members");

    // Pressing the open group's header does nothing; another one opens, scrolled to the top.
    childNamed(bar.accessible, "Menu")
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(groupClicks.size(), 0);
    // A negative scroll position on the closed group shows that opening it resets the position to
    // 0.
    bar.control.Groups()->Item(2)->setScrollPos(-40);
    childNamed(bar.accessible, "More")
        ->actionInterface()
        ->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(groupClicks.size(), 1);
    // Opening "More" makes it the active group (2). Its items, such as "Options", replace those of
    // "Menu".
    EXPECT_EQ(bar.control.ActiveGroup(), 2);
    EXPECT_EQ(bar.control.Groups()->Item(2)->ScrollPos(), 0);
    EXPECT_TRUE(childNames(bar.accessible).contains("Options"));
    EXPECT_FALSE(childNames(bar.accessible).contains("Club Members"));
}

TEST(ListbarAccessibility, DisabledElementsOfferNoPress) {
    NavigationBar bar;
    QSignalSpy itemClicks(&bar.control, &Listbar::ItemClicked);
    // A disabled item is reported as disabled, lists no actions, and ignores a press without
    // emitting ItemClicked.
    bar.control.Groups()->Item(1)->Items()->Item(1)->setEnabled(false);
    QAccessibleInterface *members = childNamed(bar.accessible, "Club Members");
    EXPECT_TRUE(members->state().disabled);
    EXPECT_TRUE(members->actionInterface()->actionNames().isEmpty());
    members->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(itemClicks.size(), 0);

    // Disabling a group marks its header as disabled too.
    bar.control.Groups()->Item(2)->setEnabled(false);
    EXPECT_TRUE(childNamed(bar.accessible, "More")->state().disabled);
}
