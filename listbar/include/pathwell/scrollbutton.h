#pragma once

#include <pathwell/listbarlayout.h>

namespace PathwellControls {

// One of the two buttons that scroll the open group's items.
struct ScrollButton {
    // True for the button that shows an up arrow and scrolls towards the first item.
    bool Direction = false;
    PixelRect Geometry;
    bool Visible = false;
    bool Hot = false;
    bool Pressed = false;
};

} // namespace PathwellControls
