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
        if (!chosen.isValid())
            return std::nullopt;
        return chosen;
    };
    // With the details hidden, an entry shows the text in front of its last parentheses, which
    // hold the patterns Qt reads; so an entry may carry a caption of its own ahead of them.
    dialogs.openFiles = [](QWidget *owner, const QString &title, const QString &filter) {
        return QFileDialog::getOpenFileNames(owner, title, QString(), filter, nullptr,
                                             QFileDialog::HideNameFilterDetails);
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
    static PageDialogs dialogs = systemDialogs();
    return dialogs;
}

} // namespace PathwellControls
