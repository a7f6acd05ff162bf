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

// The modal dialogs that the design pages open. Each member starts as the real Qt dialog;
// tests replace them with scripted answers.
struct PATHWELL_EXPORT PageDialogs {
    // The colour chosen, starting at start; empty on Cancel.
    std::function<std::optional<QColor>(QWidget *owner, QColor start)> chooseColour;
    // The existing files chosen, in the order chosen; empty on Cancel. filter is a Qt name
    // filter list, entries separated by ";;".
    std::function<QStringList(QWidget *owner, const QString &title, const QString &filter)>
        openFiles;
    // A message box; the button the user pressed.
    std::function<QMessageBox::StandardButton(QWidget *owner, QMessageBox::Icon,
                                              const QString &text, QMessageBox::StandardButtons)>
        ask;
};

// The process-wide dialogs.
PATHWELL_EXPORT PageDialogs &pageDialogs();

} // namespace PathwellControls
