#pragma once

#include "forms/RecordEditor.h"
#include "ui_frmAddstats.h"

#include <QWidget>

namespace records {

// Adds one catch record, or browses the records to edit or delete one. Save
// and Cancel close it; every save or delete reloads the statistics grid.
class frmAddstats : public QWidget, private Ui::frmAddstats {
    Q_OBJECT
public:
    explicit frmAddstats(QWidget *parent = nullptr);

    // Starts a new record dated today. A window that holds a pending addition
    // or typed text keeps it and ignores the request.
    void addEntry();
    // Shows the records from the first one, with the "Editing" frame and Delete,
    // unless the window holds pending input.
    void browseEntries();

    forms::RecordEditor *editor() const { return editor_; }

private:
    void showBrowsingParts(bool shown);

    data::RecordSource *Data1;
    data::RecordSource *Data2;
    data::RecordSource *Data3;
    forms::RecordEditor *editor_;
};

} // namespace records
