#pragma once

#include <pathwell/pathwell_export.h>

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace PathwellControls {

// The modal dialogs that the design-time pages open. The process-wide set starts with the
// system's own dialogs; tests put scripted answers in their place.
struct PATHWELL_EXPORT PageDialogs {
    // The colour dialog, fully opened at the start colour; nullopt when the user cancels.
    std::function<std::optional<QColor>(QWidget *owner, QColor start)> chooseColour;
    // The file-open dialog for one or more existing files, with a filter in Qt's form
    // ("Icon Files (*.ico);;All Files (*)"); empty when the user cancels.
    std::function<QStringList(QWidget *owner, const QString &title, const QString &filter)>
        openFiles;
    // A message box with an icon and buttons; gives the button the user pressed.
    std::function<QMessageBox::StandardButton(QWidget *owner, QMessageBox::Icon,
                                              const QString &text, QMessageBox::StandardButtons)>
        ask;
};

PATHWELL_EXPORT PageDialogs &pageDialogs();

} // namespace PathwellControls
