#pragma once

#include <QDate>

class QWidget;

namespace data {
class RecordSource;
}

namespace club {

// What the other windows use of the main window: its shared record sources,
// the messages of its status line, and hiding it while they are open. Help and
// reports are services (platform/services), so that they serve every window
// even after the main window is gone. The main window registers itself; while
// it is gone, mainWindow() is null and the windows leave it alone.
class MainWindow {
public:
    // "Club Info": the club's name and address under the picture.
    virtual data::RecordSource &clubInfo() = 0;
    // "Tournament": the schedule; its current record is the chosen tournament.
    virtual data::RecordSource &schedule() = 0;
    // "Members" as the member list shows them.
    virtual data::RecordSource &memberList() = 0;
    // "Members": its current record is the chosen member.
    virtual data::RecordSource &chosenMember() = 0;

    // The status line: "<count> Members are listed."
    virtual void showMembersListed() = 0;
    // The status line after the schedule changed: "<count> Tournaments are scheduled."
    virtual void showTournamentsScheduled() = 0;

    // Opens the tournament entry window on a new tournament on the day, ready
    // for its lake. A window that holds a pending entry keeps it as it is.
    virtual void scheduleTournament(QDate day) = 0;

    // Hides the main window until `window` is gone.
    virtual void hideWhileOpen(QWidget *window) = 0;
    // Shows the main window again when `window` is gone.
    virtual void showWhenClosed(QWidget *window) = 0;

protected:
    ~MainWindow() = default;
};

// The registered main window, or null.
MainWindow *mainWindow();
void setMainWindow(MainWindow *window);

} // namespace club
