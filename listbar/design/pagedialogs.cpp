#include <pathwell/pagedialogs.h>

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>

namespace PathwellControls {

namespace {

std::optional<QColor> chooseColourInDialog(QWidget *owner, QColor start) {
    const QColor chosen = QColorDialog::getColor(start, owner);
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

// Details hidden: an entry shows the text before its last parentheses, the patterns that Qt
// reads, so an entry may carry a caption of its own ahead of them.
QStringList openFilesInDialog(QWidget *owner, const QString &title, const QString &filter) {
    return QFileDialog::getOpenFileNames(owner, title, QString(), filter, nullptr,
                                         QFileDialog::HideNameFilterDetails);
}

QMessageBox::StandardButton askInMessageBox(QWidget *owner, QMessageBox::Icon icon,
                                            const QString &text,
                                            QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QApplication::applicationDisplayName(), text, buttons, owner);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

} // namespace

PageDialogs &pageDialogs() {
    static PageDialogs dialogs{chooseColourInDialog, openFilesInDialog, askInMessageBox};
    return dialogs;
}

} // namespace PathwellControls
