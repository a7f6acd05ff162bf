#pragma once

#include <pathwell/enums.h>
#include <pathwell/pathwell_export.h>

#include <QList>

#include <cstdint>
#include <optional>

namespace PathwellControls {

// Rounds to the nearest whole number, halves to the even neighbour, and keeps the result in
// 16 bits.
PATHWELL_EXPORT std::int16_t roundToPixel(double value);

// The control's size as a host keeps it, in hundredths of a millimetre, in pixels at 96 per
// inch.
PATHWELL_EXPORT std::int16_t pixelsFromHimetric(std::int32_t himetric);
PATHWELL_EXPORT std::int32_t himetricFromPixels(int pixels);

// A placed rectangle in 16-bit pixels relative to the control's top left corner.
struct PixelRect {
    std::int16_t left = 0;
    std::int16_t top = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;

    // Strictly inside: the first row and column, and the pixel just past the right and
    // bottom edges, are outside.
    bool contains(double x, double y) const {
        return x > left && x < left + width && y > top && y < top + height;
    }
    bool operator==(const PixelRect &) const = default;
};

// What the placement of one item depends on.
struct ItemMeasure {
    bool visible = true;
    // The height of the item's text in the control's font, one line per CR LF line.
    double textHeight = 0;
    bool textEmpty = true;
    // Where the item was last placed; an invisible item stays there.
    PixelRect placed;
};

// Everything the placement depends on, in pixels.
struct LayoutInput {
    int width = 0;
    int height = 0;
    ListbarBorderStyles borderStyle = bsSoft3D;
    std::int16_t groupHeight = 22;
    int groupCount = 0;
    // 0-based; a value outside the groups leaves no group open.
    int activeIndex = 0;
    // Of the open group.
    std::int16_t scrollPos = 0;
    bool useSmallImages = false;
    // The height of "Mg" in the control's font, the measure of an empty small-image text.
    double mgHeight = 0;
    // The open group's items in collection order.
    QList<ItemMeasure> items;
};

struct ScrollButtonPlace {
    PixelRect rect;
    bool visible = false;
};

// Where headers, scroll buttons and the open group's items go. Without an open group the
// scroll buttons and items are left out.
struct LayoutResult {
    QList<PixelRect> headers;
    std::optional<ScrollButtonPlace> upButton;
    std::optional<ScrollButtonPlace> downButton;
    // One entry per item of the open group. An invisible item takes no space and keeps the
    // place it had.
    QList<PixelRect> items;
};

PATHWELL_EXPORT int borderWidth(ListbarBorderStyles style);

PATHWELL_EXPORT LayoutResult layOut(const LayoutInput &input);

} // namespace PathwellControls
