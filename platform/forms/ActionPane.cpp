/*
 * Builds an ExplorerBar group titled "Menu" with fixed colours, and gives a pane fonts taken from
 * its window.
 */
#include "forms/ActionPane.h"

namespace forms {

// Each pair gives an item's text, read as Latin-1, and its picture index; the two numbers go
// through windowsColor.
widgets::ExplorerBar::Group actionMenu(std::initializer_list<std::pair<const char *, int>> items,
                                       int gradientEnd, int hotTitleText) {
    widgets::ExplorerBar::Group group;
    group.title = QStringLiteral("Menu");
    group.boxOutline = widgets::windowsColor(0);
    group.gradientStart = widgets::windowsColor(16777215);
    group.gradientEnd = widgets::windowsColor(gradientEnd);
    group.hotTitleText = widgets::windowsColor(hotTitleText);
    group.hotItemText = widgets::windowsColor(128);
    for (const auto &[text, pictureIndex] : items)
        group.items.append({QString::fromLatin1(text), pictureIndex, {}});
    return group;
}

// Titles use a bold copy of the window font; items use it unchanged.
void useWindowFonts(widgets::ExplorerBar *pane, const QWidget *window) {
    QFont titleFont = window->font();
    titleFont.setBold(true);
    pane->setTitleFont(titleFont);
    pane->setItemFont(window->font());
}

} // namespace forms
