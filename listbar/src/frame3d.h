#pragma once

#include <QColor>
#include <QRect>

#include <optional>

class QPainter;

namespace PathwellControls {

// The classic 3-D frame: light top and left edges, dark bottom and right edges, the dark
// ones drawn last so that the top right and bottom left corners are dark.
void drawFrame3D(QPainter &painter, const QRect &rect, const QColor &light, const QColor &dark,
                 const std::optional<QColor> &fill);

} // namespace PathwellControls
