#pragma once

#include "forms/RecordEditor.h"
#include "ui_frmAddreminder.h"

#include <QDate>
#include <QWidget>

namespace records {

// Adds, edits and deletes reminders one at a time. Each save and delete
// re-reads the reminders window when it is open.
class frmAddreminder : public QWidget, private Ui::frmAddreminder {
    Q_OBJECT
public:
    explicit frmAddreminder(QWidget *parent = nullptr);

    // Begins a new reminder dated on the day, ready for its text. A window that
    // holds a pending addition or typed text keeps it and ignores the request.
    void scheduleOn(QDate day);

    forms::RecordEditor *editor() const { return editor_; }

protected:
    bool event(QEvent *event) override;

private:
    void showReminderCount();

    data::RecordSource *Data1;
    forms::RecordEditor *editor_;
};

} // namespace records
