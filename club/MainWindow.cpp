/*
 * Keeps one main window pointer in a function-local static, null until setMainWindow sets it.
 */
#include "club/MainWindow.h"

namespace club {

namespace {
MainWindow *&registered() {
    static MainWindow *window = nullptr;
    return window;
}
} // namespace

MainWindow *mainWindow() {
    return registered();
}

void setMainWindow(MainWindow *window) {
    registered() = window;
}

} // namespace club
