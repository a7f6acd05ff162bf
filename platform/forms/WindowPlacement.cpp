/*
 * Gives a window a fixed border with a title and a close box, and centres it in its screen's
 * available area.
 */
#include "forms/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace forms {

void useFixedBorder(QWidget *window) {
    // Only the window type bits are kept; every other hint is dropped, and then only the title and
    // close box are asked for.
    const Qt::WindowFlags type = window->windowFlags() & Qt::WindowType_Mask;
    window->setWindowFlags(type | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                           Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

void centreOnScreen(QWidget *window) {
    // Without a screen the window is not moved.
    if (const QScreen *screen = window->screen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

void layOutAndCentre(QWidget *window) {
    window->adjustSize();
    centreOnScreen(window);
}

void fixSizeAndCentre(QWidget *window) {
    // The fixed size is the size hint, grown to at least the minimum size.
    window->setFixedSize(window->sizeHint().expandedTo(window->minimumSize()));
    centreOnScreen(window);
}

} // namespace forms
