/*
 * Provides the shared set of dialog callbacks that property pages use to pick a colour, choose
 * files to open and ask a question. On first use the set is filled with the standard Qt dialogs.
 * Because a reference is returned, the callbacks can be replaced afterwards.
 */
#include <pathwell/pagedialogs.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>

namespace PathwellControls {

namespace {

PageDialogs systemDialogs() {
    PageDialogs dialogs;
    dialogs.chooseColour = [](QWidget *owner, QColor start) -> std::optional<QColor> {
        const QColor chosen = QColorDialog::getColor(start, owner);
        // A cancelled colour dialog gives an invalid colour, which is reported as nullopt.
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    };
    dialogs.openFiles = [](QWidget *owner, const QString &title, const QString &filter) {
        return QFileDialog::getOpenFileNames(owner, title, QString(), filter);
    };
    dialogs.ask = [](QWidget *owner, QMessageBox::Icon icon, const QString &text,
                     QMessageBox::StandardButtons buttons) {
        QMessageBox box(icon, QApplication::applicationDisplayName(), text, buttons, owner);
        return static_cast<QMessageBox::StandardButton>(box.exec());
    };
    return dialogs;
}

} // namespace

PageDialogs &pageDialogs() {
    // The function-local static is built once, on the first call, and C++ makes that
    // initialisation thread-safe.
    static PageDialogs dialogs = systemDialogs();
    return dialogs;
}

} // namespace PathwellControls
