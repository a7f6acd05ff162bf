/*
 * Draws a bevelled frame edge by edge as filled one-pixel rectangles, optionally filling the
 * interior first.
 */
#include "frame3d.h"

#include <QPainter>

namespace PathwellControls {

void drawFrame3D(QPainter &painter, const QRect &rect, const QColor &light, const QColor &dark,
                 const std::optional<QColor> &fill) {
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    // Empty or inverted rectangles draw nothing.
    if (w <= 0 || h <= 0)
        return;
    // The fill leaves the last column and row to the dark edges.
    if (fill)
        painter.fillRect(x, y, w - 1, h - 1, *fill);
    painter.fillRect(x + 1, y, w - 1, 1, light);
    painter.fillRect(x, y, 1, h - 1, light);
    painter.fillRect(x, y + h - 1, w - 1, 1, dark);
    painter.fillRect(x + w - 1, y, 1, h, dark);
}

} // namespace PathwellControls
