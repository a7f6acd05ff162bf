/*
 * Keeps a registry of one window per type, keyed by std::type_index, along with a separate
 * main-window pointer. The entries are QPointers, so a deleted window reads as null while its
 * entry stays in the map; lookup and loaded both rely on that. add makes each window delete itself
 * when closed, which unloadAll relies on when it closes every loaded window but one.
 */
#include "services/Forms.h"

#include <map>

namespace platform {

namespace {
std::map<std::type_index, QPointer<QWidget>> &windows() {
    static std::map<std::type_index, QPointer<QWidget>> loadedWindows;
    return loadedWindows;
}

QPointer<QWidget> &mainWindowPointer() {
    static QPointer<QWidget> window;
    return window;
}
} // namespace

void Forms::add(std::type_index type, QWidget *window) {
    window->setAttribute(Qt::WA_DeleteOnClose);
    // A second add for the same type replaces the earlier entry.
    windows()[type] = window;
}

QWidget *Forms::lookup(std::type_index type) {
    const auto it = windows().find(type);
    // Null when the type was never added or its window has been deleted.
    return it == windows().end() ? nullptr : it->second.data();
}

void Forms::setMainWindow(QWidget *window) {
    mainWindowPointer() = window;
}

QWidget *Forms::mainWindow() {
    return mainWindowPointer();
}

QList<QWidget *> Forms::loaded() {
    QList<QWidget *> result;
    for (const auto &[type, window] : windows()) {
        if (window)
            result << window;
    }
    return result;
}

void Forms::unloadAll(QWidget *except) {
    for (QWidget *window : loaded()) {
        if (window == except)
            continue;
        try {
            // A window that refuses to close, or whose close throws, is still scheduled for
            // deletion.
            if (!window->close())
                window->deleteLater();
        } catch (...) {
            window->deleteLater();
        }
    }
}

} // namespace platform
