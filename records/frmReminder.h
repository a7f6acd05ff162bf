#pragma once

#include "data/RecordSource.h"
#include "ui_frmReminder.h"

#include <QMenu>
#include <QWidget>

namespace records {

// Every reminder in a grid, sorted by date and printed; new ones are written
// in the reminder editor.
class frmReminder : public QWidget, private Ui::frmReminder {
    Q_OBJECT
public:
    explicit frmReminder(QWidget *parent = nullptr);

    // False when a date could not be read; the grid keeps its order then.
    bool sortByDate();
    void print();
    // Re-reads the reminders after the editor changed them.
    void reload();

protected:
    bool event(QEvent *event) override;

private:
    data::RecordSource *Data1;
    QMenu *gridMenu_;
};

} // namespace records
