#pragma once

#include "club/MainWindow.h"
#include "data/RecordSource.h"
#include "forms/RecordEditor.h"
#include "ui_frmMain.h"

#include <QMainWindow>

namespace PathwellControls {
class Listbar;
}

// The window the program opens with: the club's name under a large picture,
// the tournament panel and the member panel, the menus, and the record
// sources that other windows refresh.
class frmMain : public QMainWindow, public club::MainWindow, private Ui::frmMain {
    Q_OBJECT
public:
    // Registers itself as the program's main window until it is destroyed.
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    data::RecordSource &clubInfo() override { return *Data1; }
    data::RecordSource &schedule() override { return *datEvents; }
    data::RecordSource &memberList() override { return *DatListmem; }
    data::RecordSource &chosenMember() override { return *DatMembers; }
    void showMembersListed() override;
    void showTournamentsScheduled() override;
    void scheduleTournament(QDate day) override;
    void hideWhileOpen(QWidget *window) override;
    void showWhenClosed(QWidget *window) override;

    static constexpr int helpTopic = 100;

    void showMemberPanel();
    void showTournamentPanel();
    void hidePanels();

    // The Tools windows, reached from the menu and the navigation bar.
    void showCalendar();
    void showReminders();
    void showContacts();

    // The action panes: an item's text chooses the action; other texts do nothing.
    void memberAction(const QString &item);
    void tournamentAction(const QString &item);

protected:
    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void bindControls();
    void connectCommands();
    void fillActionPanes();
    void placeNavigationBar();
    // The navigation bar's item texts, compared exactly; other texts do nothing.
    void navigate(const QString &item);
    void emailMember();
    // The File menu ends with the program's other open windows.
    void listOpenWindows();

    PathwellControls::Listbar *Listbar1;
    data::RecordSource *Data1;
    data::RecordSource *datEvents;
    data::RecordSource *DatListmem;
    data::RecordSource *DatMembers;
    // Deleting from the panels follows the record editor's guarded delete.
    forms::RecordEditor *memberDelete_;
    forms::RecordEditor *tournamentDelete_;
    QList<QAction *> openWindowEntries_;
    bool closing_ = false;
};
