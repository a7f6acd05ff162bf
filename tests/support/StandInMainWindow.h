#pragma once

#include "club/ClubDatabase.h"
#include "club/MainWindow.h"
#include "widgets/BoundWidgets.h"

#include <QWidget>

namespace testsupport {

// A stand-in for the main window, for testing a window without it: record
// sources over the club database, a status line, and hiding while another
// window is open. It registers itself while it lives.
class StandInMainWindow : public QWidget, public club::MainWindow {
public:
    StandInMainWindow() {
        status.setParent(this);
        club::setMainWindow(this);
    }
    ~StandInMainWindow() override { club::setMainWindow(nullptr); }

    data::RecordSource &clubInfo() override { return *clubInfo_; }
    data::RecordSource &schedule() override { return *schedule_; }
    data::RecordSource &memberList() override { return *memberList_; }
    data::RecordSource &chosenMember() override { return *chosenMember_; }
    void showMembersListed() override { status.setText(QStringLiteral("members listed")); }
    void showTournamentsScheduled() override {
        status.setText(QStringLiteral("tournaments scheduled"));
    }
    void scheduleTournament(QDate day) override { scheduledTournaments.append(day); }
    void hideWhileOpen(QWidget *window) override {
        hide();
        showWhenClosed(window);
    }
    void showWhenClosed(QWidget *window) override {
        connect(window, &QObject::destroyed, this, &QWidget::show);
    }

    widgets::BoundLabel status;
    // The days the tournament entry window was asked to start a tournament on.
    QList<QDate> scheduledTournaments;

private:
    data::RecordSource *clubInfo_ =
        club::openClubSource(this, "Data1", QStringLiteral("Club Info"));
    data::RecordSource *schedule_ =
        club::openClubSource(this, "datEvents", QStringLiteral("Tournament"));
    data::RecordSource *memberList_ =
        club::openClubSource(this, "DatListmem", QStringLiteral("Members"));
    data::RecordSource *chosenMember_ =
        club::openClubSource(this, "DatMembers", QStringLiteral("Members"));
};

} // namespace testsupport
