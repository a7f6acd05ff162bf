/*
 * Places the group headers, the two scroll buttons and the open group's items using plain
 * measurements only, so the painter supplies the measurements and writes the result back. Headers
 * up to the active one stack from the top and the rest from the bottom, which leaves the gap
 * between them for the items, shifted by the scroll position. Helper conversions between himetric
 * and pixels round into 16-bit values.
 */
#include <pathwell/listbarlayout.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace PathwellControls {

namespace {

constexpr int kScrollButtonSize = 18;
// The buttons keep 5 pixels from the header edge and the right edge next to them.
constexpr int kScrollButtonInset = 23;
constexpr int kLargeImageHeight = 38;

// Sums are worked out in full and then wrapped to 16 bits, as the stored fields hold them.
std::int16_t pixel(int value) {
    return static_cast<std::int16_t>(value);
}

PixelRect rect(int left, int top, int width, int height) {
    return {pixel(left), pixel(top), pixel(width), pixel(height)};
}

} // namespace

// NaN gives 0, and other values are clamped to the int16 range; 2.5 gives 2 and 3.5 gives 4.
std::int16_t roundToPixel(double value) {
    if (std::isnan(value))
        return 0;
    constexpr double lowest = std::numeric_limits<std::int16_t>::min();
    constexpr double highest = std::numeric_limits<std::int16_t>::max();
    // The default floating-point rounding mode rounds halves to even.
    return static_cast<std::int16_t>(std::nearbyint(std::clamp(value, lowest, highest)));
}

std::int16_t pixelsFromHimetric(std::int32_t himetric) {
    // 2540 himetric is an inch of 96 pixels, so 2540 gives 96; the reverse rounds halves away from
    // zero.
    return roundToPixel(himetric * 96.0 / 2540.0);
}

std::int32_t himetricFromPixels(int pixels) {
    return static_cast<std::int32_t>(std::lround(pixels * 2540.0 / 96.0));
}

int borderWidth(ListbarBorderStyles style) {
    switch (style) {
    case bsSoft3D:
    case bsSingleLine:
        return 1;
    case bsNormal3D:
    case bsDoubleLine:
        return 2;
    default:
        return 0;
    }
}

LayoutResult layOut(const LayoutInput &input) {
    LayoutResult result;
    const int border = borderWidth(input.borderStyle);
    const int gh = input.groupHeight;
    // With height 300, border 2, header height 20, four groups and activeIndex 1, the tops are 2,
    // 22, 258 and 278. With activeIndex -1, every header stacks from the bottom.
    for (int i = 0; i < input.groupCount; ++i) {
        int top = border;
        if (i > input.activeIndex)
            top = input.height - border - gh * (input.groupCount - i);
        else if (i > 0)
            top = result.headers[i - 1].top + result.headers[i - 1].height;
        result.headers.append(rect(border, top, input.width - 2 * border, gh));
    }
    // Without an open group, both buttons stay unset and no items are placed.
    if (input.activeIndex < 0 || input.activeIndex >= input.groupCount)
        return result;

    const PixelRect &open = result.headers[input.activeIndex];
    const bool lastGroupOpen = input.activeIndex + 1 == input.groupCount;
    const int nextHeaderTop =
        lastGroupOpen ? input.height - border : result.headers[input.activeIndex + 1].top;
    const int buttonLeft = open.left + open.width - kScrollButtonInset;
    result.upButton = ScrollButtonPlace{
        rect(buttonLeft, open.top + open.height + 5, kScrollButtonSize, kScrollButtonSize),
        input.scrollPos < 0};
    result.downButton = ScrollButtonPlace{
        rect(buttonLeft, nextHeaderTop - kScrollButtonInset, kScrollButtonSize, kScrollButtonSize),
        false};

    // Items start 2 pixels below the open header, and a negative scroll position moves them up.
    int y = open.top + open.height + input.scrollPos + 2;
    for (const ItemMeasure &item : input.items) {
        if (!item.visible) {
            // A hidden item keeps its previous rectangle and takes no space.
            result.items.append(item.placed);
            continue;
        }
        int height = 0;
        int gap = 0;
        if (input.useSmallImages) {
            const int textHeight =
                roundToPixel(item.textEmpty ? input.mgHeight * 1.5 : item.textHeight);
            // Small images: a text of 13 gives 22 and a text of 20 gives 26; an empty text counts
            // as 1.5 line heights.
            height = textHeight < 23 ? 22 : textHeight + 6;
            gap = 2;
        } else {
            height = roundToPixel(kLargeImageHeight + item.textHeight + 6);
            gap = 10;
        }
        result.items.append(rect(open.left + 2, y, open.width - 4, height));
        y += height + gap;
    }

    // The last item in the collection decides, visible or not. Without items there is
    // nothing to scroll to, so the button stays hidden.
    const int limit = lastGroupOpen ? input.height - 4 : nextHeaderTop;
    if (!result.items.isEmpty()) {
        const PixelRect &last = result.items.last();
        // A last item ending at 272 against a limit of 258 shows the down button.
        result.downButton->visible = last.top + last.height > limit;
    }
    return result;
}

} // namespace PathwellControls
