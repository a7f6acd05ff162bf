#pragma once

#include "forms/RecordEditor.h"
#include "ui_frmAddtournament.h"

#include <QDate>
#include <QWidget>

// Adds one tournament to the schedule or edits one; Save and Cancel both close
// it. After a save the main window re-reads its schedule.
class frmAddtournament : public QWidget, private Ui::frmAddtournament {
    Q_OBJECT
public:
    explicit frmAddtournament(QWidget *parent = nullptr);

    // Opens the window for a new tournament on the given day. A window that holds
    // a pending addition or typed text keeps it and ignores the request.
    void addTournament(QDate day);
    // As addTournament, with the focus in the lake list, where the entry goes on.
    void scheduleOn(QDate day);
    // Opens the window on the tournament the bookmark names, unless it holds pending input.
    void editTournament(const data::Bookmark &tournament);

    forms::RecordEditor *editor() const { return editor_; }

protected:
    bool event(QEvent *event) override;

private:
    data::RecordSource *Data1;
    data::RecordSource *DataLakes;
    data::RecordSource *DataRamps;
    forms::RecordEditor *editor_;
    QString addCaption_;
};
