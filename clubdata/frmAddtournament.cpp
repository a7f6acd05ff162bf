/*
 * Adds or edits one tournament through a Dialog-variant editor over "Tournament". The Lake and
 * Ramp drop-downs take their choices from their own tables. addTournament, scheduleOn and
 * editTournament each refuse while the editor holds a pending change. A save makes the registered
 * main window refresh its schedule and show the new count. On each activation the window shows how
 * many tournaments are scheduled.
 */
#include "frmAddtournament.h"

#include "club/ClubDatabase.h"
#include "club/MainWindow.h"
#include "forms/WindowPlacement.h"

using forms::RecordEditor;

frmAddtournament::frmAddtournament(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint),
      Data1(club::openClubSource(this, "Data1", QStringLiteral("Tournament"))),
      DataLakes(club::openClubSource(this, "DataLakes", QStringLiteral("Lakes"))),
      DataRamps(club::openClubSource(this, "DataRamps", QStringLiteral("Ramps"))) {
    setupUi(this);
    // The lists are filled before binding, so that filling them is no change of the record.
    DBCombo1->setRowSource(DataLakes, QStringLiteral("Lakes"));
    DBCombo2->setRowSource(DataRamps, QStringLiteral("Ramps"));
    DTPicker1->bindTo(Data1, QStringLiteral("Date"));
    DBCombo1->bindTo(Data1, QStringLiteral("Lake"));
    DBCombo2->bindTo(Data1, QStringLiteral("Ramp"));
    Text3->bindTo(Data1, QStringLiteral("Start Time"));
    Text4->bindTo(Data1, QStringLiteral("End Time"));
    Text5->bindTo(Data1, QStringLiteral("Notes"));

    forms::EditorTexts texts;
    texts.missingInput = QStringLiteral("Please enter a Lake or River.");
    editor_ = new RecordEditor(Data1, texts, this, RecordEditor::Variant::Dialog);
    editor_->setBoxes({DTPicker1, DBCombo1, DBCombo2, Text3, Text4, Text5});
    editor_->setRequiredBox(DBCombo1);
    editor_->setButtons({.save = cmdSave, .cancel = cmdCancel});
    editor_->setFollowUpErrorsIgnored(true);
    // Two steps in order: the main window re-reads its schedule, then updates its status line with
    // the new count.
    editor_->afterSave = {[] {
                              if (club::MainWindow *main = club::mainWindow())
                                  main->schedule().Refresh();
                          },
                          [] {
                              if (club::MainWindow *main = club::mainWindow())
                                  main->showTournamentsScheduled();
                          }};
    // The main window comes back when this window closes.
    if (club::MainWindow *main = club::mainWindow())
        main->showWhenClosed(this);
    // The caption from the form's design is kept so that addTournament can restore it after
    // editTournament has changed it.
    addCaption_ = windowTitle();

    forms::fixSizeAndCentre(this);
}

void frmAddtournament::addTournament(QDate day) {
    // Asked for again while an entry is being typed: it stays as it is.
    if (editor_->hasPendingChange())
        return;
    setWindowTitle(addCaption_);
    editor_->add();
    // The date is set after add(), so it lands on the new record.
    DTPicker1->setDate(day);
}

// Checks the pending change itself, so that the focus does not jump to the lake list when
// addTournament would have ignored the request.
void frmAddtournament::scheduleOn(QDate day) {
    if (editor_->hasPendingChange())
        return;
    addTournament(day);
    DBCombo1->setFocus();
}

void frmAddtournament::editTournament(const data::Bookmark &tournament) {
    if (editor_->hasPendingChange())
        return;
    setWindowTitle(QStringLiteral("Editing this Tournament"));
    // The source moves to the bookmarked tournament before edit(), so the editor edits that
    // record.
    Data1->setBookmark(tournament);
    editor_->edit();
}

bool frmAddtournament::event(QEvent *event) {
    // Recounted on every activation, so the label follows tournaments added while another window
    // was active.
    if (event->type() == QEvent::WindowActivate)
        Label7->setText(QString::number(Data1->RecordCount()) +
                        QStringLiteral(" Tournaments Scheduled"));
    return QWidget::event(event);
}
