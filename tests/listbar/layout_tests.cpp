/*
 * Tests the layout function layOut, which turns a LayoutInput into header, item and scroll-button
 * rectangles. The input carries the control size, border style, group count, open group, scroll
 * offset and measured items. It also tests the rounding and hit-test helpers. The later tests
 * drive a whole Listbar and check that clicking a scroll button moves the open group's items by
 * the first item's height. The expected numbers follow from a 22-pixel header, 1-pixel borders,
 * items starting at top 25, and large items spaced 10 pixels apart.
 */
#include <pathwell/listbar.h>
#include <pathwell/listbarlayout.h>

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace PathwellControls;

namespace {

// Builds an input of one group at the given size, leaving every other field at its default. The
// tests below show that this default draws a 1-pixel border (header at 1, 1) and opens the group,
// since scroll buttons are placed even with no items.
LayoutInput oneGroup(int width, int height) {
    LayoutInput input;
    input.width = width;
    input.height = height;
    input.groupCount = 1;
    return input;
}

// A visible item whose text measures textHeight; the last field, the place a hidden item keeps,
// stays empty.
ItemMeasure textOfHeight(double textHeight) {
    return {true, textHeight, false, {}};
}

} // namespace

// At width 117 the header spans 115 inside the 1-pixel borders. Both buttons sit 24 pixels from
// the right edge (117 - 24 = 93), and the down button sits 24 from the bottom (196 - 24 = 172).
// With no items, neither button shows.
TEST(ListbarLayout, PlacesHeaderAndScrollButtonsOfOneGroup) {
    const LayoutResult placed = layOut(oneGroup(117, 196));
    ASSERT_EQ(placed.headers.size(), 1);
    EXPECT_EQ(placed.headers[0], (PixelRect{1, 1, 115, 22}));
    ASSERT_TRUE(placed.upButton && placed.downButton);
    EXPECT_EQ(placed.upButton->rect, (PixelRect{93, 28, 18, 18}));
    EXPECT_EQ(placed.downButton->rect, (PixelRect{93, 172, 18, 18}));
    EXPECT_FALSE(placed.upButton->visible);
    EXPECT_FALSE(placed.downButton->visible);
}

// Headers up to the open group stack from the top and the rest from the bottom, 22 high each with
// no border. With group 1 of 3 open, the last header is at 300 - 22 = 278; with none open, all
// three sit at 234, 256 and 278. Items and scroll buttons are laid out only when the index names
// an existing group.
TEST(ListbarLayout, StacksHeadersAboveAndBelowTheOpenGroup) {
    struct Case {
        int activeIndex;
        QList<int> tops;
        bool itemsLaidOut;
    };
    const QList<Case> cases = {
        {1, {0, 22, 278}, true},
        {-1, {234, 256, 278}, false}, // ActiveGroup 0: no group open, all at the bottom
        {3, {0, 22, 44}, false},      // past the last group: all at the top
    };
    for (const Case &c : cases) {
        LayoutInput input;
        input.width = 100;
        input.height = 300;
        input.borderStyle = bsNone;
        input.groupCount = 3;
        input.activeIndex = c.activeIndex;
        input.items = {textOfHeight(13)};
        const LayoutResult placed = layOut(input);
        QList<int> tops;
        for (const PixelRect &header : placed.headers)
            tops.append(header.top);
        EXPECT_EQ(tops, c.tops) << "open group " << c.activeIndex;
        EXPECT_EQ(!placed.items.isEmpty(), c.itemsLaidOut) << "open group " << c.activeIndex;
        EXPECT_EQ(placed.upButton.has_value(), c.itemsLaidOut);
    }
}

// Large items are 44 pixels taller than their text (13 gives 57, 26 gives 70) and 111 wide inside
// a 3-pixel inset. The next item starts 10 below the previous bottom: 25 + 57 + 10 = 92.
TEST(ListbarLayout, SizesItemsByTheirTextAndSkipsInvisibleOnes) {
    LayoutInput input = oneGroup(117, 400);
    input.items = {textOfHeight(13), {false, 13, false, {5, 6, 7, 8}}, textOfHeight(26)};
    const LayoutResult large = layOut(input);
    ASSERT_EQ(large.items.size(), 3);
    EXPECT_EQ(large.items[0], (PixelRect{3, 25, 111, 57}));
    // The invisible item keeps its old place and the next one takes the space it would have.
    EXPECT_EQ(large.items[1], (PixelRect{5, 6, 7, 8}));
    EXPECT_EQ(large.items[2], (PixelRect{3, 25 + 67, 111, 70}));

    // Small-image items use mgHeight for an empty text and never drop below 22. They stack 2
    // pixels apart, so the tops run 25, 25 + 22 + 2 = 49, 49 + 32 + 2 = 83 and 83 + 30 + 2 = 115.
    input.useSmallImages = true;
    input.mgHeight = 16;
    input.items = {textOfHeight(13), textOfHeight(26), {true, 0, true, {}}, textOfHeight(22.5)};
    const LayoutResult small = layOut(input);
    QList<int> heights;
    QList<int> tops;
    for (const PixelRect &item : small.items) {
        heights.append(item.height);
        tops.append(item.top);
    }
    // An empty text measures "Mg" times 1.5: 24, so 30 high. 22.5 rounds to 22, below 23.
    EXPECT_EQ(heights, (QList<int>{22, 32, 30, 22}));
    EXPECT_EQ(tops, (QList<int>{25, 49, 83, 115}));
}

// The down button shows while the lowest item's bottom passes 192, and the up button while the
// offset is negative. Two items end at 149 and three at 25 + 2 * 67 + 57 = 216; scrolled by -57,
// the third ends at 159, which hides the down button again.
TEST(ListbarLayout, ShowsScrollButtonsWhenItemsOverflowOrAreScrolled) {
    struct Case {
        int itemCount;
        std::int16_t scrollPos;
        bool lastItemVisible;
        bool up;
        bool down;
    };
    // Each item is 57 high, 67 apart from the next, from top 25; the limit is 196 - 4.
    const QList<Case> cases = {
        {2, 0, true, false, false}, // bottom 149
        {3, 0, true, false, true},  // bottom 216
        {3, -57, true, true, false},
        // The hidden last item keeps its old place, which still decides.
        {3, 0, false, false, true},
        {0, 0, true, false, false},
    };
    for (const Case &c : cases) {
        LayoutInput input = oneGroup(117, 196);
        input.scrollPos = c.scrollPos;
        for (int i = 0; i < c.itemCount; ++i)
            input.items.append(textOfHeight(13));
        // The hidden last item keeps a place at top 300, so its bottom of 357 lies past the limit.
        if (!c.lastItemVisible)
            input.items.last() = {false, 13, false, {3, 300, 111, 57}};
        const LayoutResult placed = layOut(input);
        EXPECT_EQ(placed.upButton->visible, c.up) << c.itemCount << " items at " << c.scrollPos;
        EXPECT_EQ(placed.downButton->visible, c.down) << c.itemCount << " items at " << c.scrollPos;
    }
}

// Opening the first of two groups puts the second header at the bottom, at 377, and the down
// button 23 above it. That header becomes the limit instead of the control's bottom, so six items
// ending at 25 + 5 * 67 + 57 = 417 show the down button.
TEST(ListbarLayout, LimitsTheOpenGroupByTheNextHeader) {
    LayoutInput input = oneGroup(117, 400);
    input.groupCount = 2;
    input.items = {textOfHeight(13), textOfHeight(13), textOfHeight(13), textOfHeight(13)};
    const LayoutResult placed = layOut(input);
    EXPECT_EQ(placed.headers[1].top, 400 - 1 - 22);
    EXPECT_EQ(placed.downButton->rect.top, 400 - 1 - 22 - 23);
    // The fourth item ends at 25 + 3 * 67 + 57 = 283, above 377.
    EXPECT_FALSE(placed.downButton->visible);
    input.items.append(textOfHeight(13));
    input.items.append(textOfHeight(13));
    EXPECT_TRUE(layOut(input).downButton->visible);
}

// roundToPixel rounds halves to the even neighbour and clamps to the 16-bit range.
// pixelsFromHimetric turns the navigation stream's saved extents, 2672 and 10716, into 101 and
// 405, the size the render tool test expects by default.
TEST(ListbarLayout, RoundsHalvesToEvenWithinSixteenBits) {
    const QList<std::pair<double, int>> cases = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {1e9, 32767}, {-1e9, -32768},
    };
    for (const auto &[value, rounded] : cases)
        EXPECT_EQ(roundToPixel(value), rounded) << value;
    EXPECT_EQ(pixelsFromHimetric(2672), 101);
    EXPECT_EQ(pixelsFromHimetric(10716), 405);
}

// contains excludes the left and top edges and the pixel one past the end. For header {1, 1, 115,
// 22}, x must lie strictly between 1 and 116 and y strictly between 1 and 23, fractions included.
TEST(ListbarLayout, HitTestLeavesOutTheFirstRowAndColumnAndThePixelPastTheEnd) {
    const PixelRect header{1, 1, 115, 22};
    const QList<std::tuple<double, double, bool>> cases = {
        {1, 10, false}, {2, 10, true},  {115, 10, true}, {116, 10, false}, {50, 1, false},
        {50, 2, true},  {50, 22, true}, {50, 23, false}, {1.5, 1.5, true}, {116.5, 10, false},
    };
    for (const auto &[x, y, inside] : cases)
        EXPECT_EQ(header.contains(x, y), inside) << x << ", " << y;
}

// The second item's text holds a line break, so its height minus the first item's gives one font
// line. The expected value rebuilds the two-line height as 38 plus two font lines plus 6, rounded.
TEST(ListbarScrolling, DownButtonScrollsByTheFirstItemsHeightAndUpButtonBack) {
    Listbar control;
    control.resize(117, 196);
    control.setBorderStyle(bsSoft3D);
    const auto group = control.Groups()->Add("Menu");
    for (const char *text : {"One", "Two\r\nlines", "Three", "Four"})
        group->Items()->Add(text);
    const auto items = group->Items()->NewEnum();
    const int firstHeight = items[0]->Geometry().height;
    const int firstTop = items[0]->Geometry().top;
    const int lineHeight = items[1]->Geometry().height - firstHeight;
    // A line break adds one line of the control's font.
    EXPECT_EQ(lineHeight,
              roundToPixel(38 + 2 * QFontMetricsF(control.font()).height() + 6) - firstHeight);
    EXPECT_GT(lineHeight, 0);
    ASSERT_TRUE(control.DownButton().Visible);
    EXPECT_FALSE(control.UpButton().Visible);

    // A down click sets the offset to minus the first item's height and moves the first item up by
    // that much; the up click that follows restores both.
    control.ScrollButtonClicked(control.DownButton());
    EXPECT_EQ(group->ScrollPos(), -firstHeight);
    EXPECT_EQ(items[0]->Geometry().top, firstTop - firstHeight);
    EXPECT_TRUE(control.UpButton().Visible);

    control.ScrollButtonClicked(control.UpButton());
    EXPECT_EQ(group->ScrollPos(), 0);
    EXPECT_EQ(items[0]->Geometry().top, firstTop);
}

// An empty group scrolled to -10 still shows the up button, but a down click leaves the offset
// alone; the Direction flags tell the two buttons apart.
TEST(ListbarScrolling, GroupWithoutItemsNeitherScrollsNorShowsTheDownButton) {
    Listbar control;
    control.resize(117, 196);
    const auto group = control.Groups()->Add("Empty");
    group->setScrollPos(-10);
    control.Redraw();
    EXPECT_FALSE(control.DownButton().Visible);
    EXPECT_TRUE(control.UpButton().Visible);
    control.ScrollButtonClicked(control.DownButton());
    EXPECT_EQ(group->ScrollPos(), -10);
    EXPECT_TRUE(control.UpButton().Direction);
    EXPECT_FALSE(control.DownButton().Direction);
}

// ActiveGroup is one-based, so setting it to 0 leaves no group open, and both scroll buttons hide.
TEST(ListbarScrolling, ScrollButtonsHideWhenNoGroupIsOpen) {
    Listbar control;
    control.resize(117, 196);
    const auto group = control.Groups()->Add("Menu");
    group->setScrollPos(-10);
    control.Redraw();
    ASSERT_TRUE(control.UpButton().Visible);
    control.setActiveGroup(0);
    EXPECT_FALSE(control.UpButton().Visible);
    EXPECT_FALSE(control.DownButton().Visible);
}
