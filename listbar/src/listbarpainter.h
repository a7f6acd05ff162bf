#pragma once

#include <QImage>

#include <cstdint>

namespace PathwellControls {

class Listbar;

// Lays the control out and draws all of it into the surface: background, the open group's
// items, the scroll buttons, the headers and the border. backColour is the colour the
// surface is cleared with; classic drawing makes the open group's colour the new one.
void paintListbar(Listbar &control, QImage &surface, std::int32_t &backColour);

} // namespace PathwellControls
