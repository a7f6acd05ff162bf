#pragma once

#include "widgets/ExplorerBar.h"

#include <initializer_list>
#include <utility>

namespace forms {

// An action pane's one group "Menu" with the look the panes share (white box,
// black outline, gradient title from white, dark red underlined hot items), its
// own gradient end and hot title colour, and its items as (text, picture index).
widgets::ExplorerBar::Group actionMenu(std::initializer_list<std::pair<const char *, int>> items,
                                       int gradientEnd, int hotTitleText);

// Gives the pane the window's font for items and its bold form for titles.
void useWindowFonts(widgets::ExplorerBar *pane, const QWidget *window);

} // namespace forms
