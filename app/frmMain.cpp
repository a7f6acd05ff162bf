/*
 * The main window of the club program. It binds labels and text boxes to four record sources: the
 * club info, the tournament schedule, and two separate sources on the Members table, one for the
 * list and one for the chosen member. Menus, buttons, both action panes and the navigation bar all
 * feed a few dispatch methods that choose by item text and open other forms through
 * platform::Forms. Those forms reach the sources and the status label back through the
 * club::MainWindow interface. The window registers itself as the club's main window while it lives
 * and asks about a backup once when it is closed.
 */
#include "frmMain.h"

#include "HelpService.h"
#include "club/ClubDatabase.h"
#include "data/Dates.h"
#include "forms/ActionPane.h"
#include "forms/MailProgram.h"
#include "forms/WindowPlacement.h"
#include "frmAbout.h"
#include "frmAdddata.h"
#include "frmAddmember.h"
#include "frmAddressbook.h"
#include "frmAddtournament.h"
#include "frmCalendar.h"
#include "frmDbutility.h"
#include "frmPictures.h"
#include "frmReminder.h"
#include "frmSchedule.h"
#include "frmStats.h"
#include "frmUpdate.h"
#include "ledgers/Ledgers.h"
#include "services/Forms.h"
#include "services/Handlers.h"
#include "services/ProgramFolder.h"
#include "services/Services.h"

#include <pathwell/bagstream.h>
#include <pathwell/listbar.h>

#include <QCloseEvent>
#include <QFile>

using platform::handler;
using platform::services;

frmMain::frmMain(QWidget *parent)
    : QMainWindow(parent), Data1(club::openClubSource(this, "Data1", QStringLiteral("Club Info"))),
      datEvents(club::openClubSource(this, "datEvents", QStringLiteral("Tournament"))),
      DatListmem(club::openClubSource(this, "DatListmem", QStringLiteral("Members"))),
      DatMembers(club::openClubSource(this, "DatMembers", QStringLiteral("Members"))) {
    // setupUi has to come first, because every later step uses the widgets it creates, including
    // listbarSlot for the navigation bar.
    setupUi(this);
    ImgBass->setPicture(widgets::pictureFromFile(QStringLiteral(":/app/bass.ppm")));
    bindControls();
    connectCommands();
    fillActionPanes();
    placeNavigationBar();

    services().help->setHelpFile(maintenance::helpFilePath());
    hidePanels();
    Label19->setText(QStringLiteral("Press F1 for Help"));

    forms::centreOnScreen(this);
    // Registration is the last step, so other code never sees a half-built window.
    club::setMainWindow(this);
}

frmMain::~frmMain() {
    // It clears the registration only when it is still this window, so a newer main window stays
    // registered.
    if (club::mainWindow() == this)
        club::setMainWindow(nullptr);
}

void frmMain::showMembersListed() {
    Label19->setText(QString::number(DatMembers->RecordCount()) +
                     QStringLiteral(" Members are listed."));
}

void frmMain::showTournamentsScheduled() {
    Label19->setText(QString::number(datEvents->RecordCount()) +
                     QStringLiteral(" Tournaments are scheduled."));
}

void frmMain::scheduleTournament(QDate day) {
    platform::Forms::show<frmAddtournament>()->scheduleOn(day);
}

void frmMain::hideWhileOpen(QWidget *window) {
    hide();
    showWhenClosed(window);
}

void frmMain::showWhenClosed(QWidget *window) {
    // UniqueConnection keeps repeated calls for the same window to one connection, so the main
    // window is shown only once when that window is destroyed.
    connect(window, &QObject::destroyed, this, &frmMain::show, Qt::UniqueConnection);
}

void frmMain::bindControls() {
    Label3->bindTo(Data1, QStringLiteral("Club Name"));
    Label4->bindTo(Data1, QStringLiteral("Club Address"));
    Label5->bindTo(Data1, QStringLiteral("Club City"));

    DBList1->setRowSource(datEvents, QStringLiteral("Date"));
    Label1->bindTo(datEvents, QStringLiteral("Date"));
    Label6->bindTo(datEvents, QStringLiteral("Lake"));
    Label7->bindTo(datEvents, QStringLiteral("Ramp"));
    Label8->bindTo(datEvents, QStringLiteral("Start Time"));
    Label9->bindTo(datEvents, QStringLiteral("End Time"));
    Text4->bindTo(datEvents, QStringLiteral("Notes"));

    DBListmem->setRowSource(DatListmem, QStringLiteral("Name"));
    // Each entry pairs a control with a column of the Members table; adding a field means adding
    // one pair here.
    const std::pair<data::BoundControl *, const char *> memberFields[] = {
        {Text2, "Name"},          {Text3, "Address"},
        {Text5, "Address2"},      {Text6, "City"},
        {Text7, "State"},         {Text8, "Zip Code"},
        {Text9, "Home Phone"},    {Text10, "Work Phone"},
        {Text11, "Mobile Phone"}, {Label33, "Email Address"},
        {Label35, "Club Status"}, {Label37, "Member Number"},
        {Label39, "Boater"},      {Text1, "Remarks"},
    };
    for (const auto &[control, field] : memberFields)
        control->bindTo(DatMembers, QString::fromLatin1(field));
}

void frmMain::connectCommands() {
    connect(mnuMembers, &QAction::triggered, this, handler([this] { showMemberPanel(); }));
    connect(mnuSchedule, &QAction::triggered, this, handler([this] { showTournamentPanel(); }));
    // Exit goes through close(), so closeEvent still asks about the backup.
    connect(mnuExit, &QAction::triggered, this, [this] {
        hidePanels();
        close();
    });
    connect(mnuOptions, &QAction::triggered, this,
            handler([] { platform::Forms::show<frmAdddata>(); }));
    connect(mnuCalendar, &QAction::triggered, this, handler([this] { showCalendar(); }));
    connect(mnuReminders, &QAction::triggered, this, handler([this] { showReminders(); }));
    connect(mnuContacts, &QAction::triggered, this, handler([this] { showContacts(); }));
    // The open-window entries are rebuilt every time the File menu is about to open, so they
    // always match the windows that exist at that moment.
    connect(mnuFile, &QMenu::aboutToShow, this, &frmMain::listOpenWindows);
    connect(mnuShowHelp, &QAction::triggered, this, [] { services().help->showTopic(helpTopic); });
    connect(mnuUpdate, &QAction::triggered, this,
            [] { platform::Forms::show<maintenance::frmUpdate>(); });
    connect(mnuAbout, &QAction::triggered, this,
            [] { platform::Forms::show<maintenance::frmAbout>(); });

    connect(DBList1, &widgets::DBList::entryChosen, this, [this](const data::Bookmark &chosen) {
        // The wrapped callable is built and called at once; chosen is captured by reference, which
        // works because the call ends before the signal's argument goes away.
        handler([&] { datEvents->setBookmark(chosen); })();
    });
    connect(DBListmem, &widgets::DBList::entryChosen, this, [this](const data::Bookmark &chosen) {
        handler([&] { DatMembers->setBookmark(chosen); })();
    });

    connect(cmdSchedule, &QPushButton::clicked, this,
            handler([] { platform::Forms::show<frmSchedule>(); }));

    // Each ledger kind has a menu item and a button, and both share one callable.
    const std::tuple<QAction *, QPushButton *, ledgers::Kind> ledgerCommands[] = {
        {mnuTeams, cmdTteams, ledgers::Kind::Teams},
        {mnuSingles, cmdTsingle, ledgers::Kind::Singles},
        {mnuOpen, cmdTopen, ledgers::Kind::Open},
    };
    for (const auto &[action, button, kind] : ledgerCommands) {
        // The main window stays hidden until the ledger window that showLedger returns is
        // destroyed.
        const auto openLedger = handler([this, kind] { hideWhileOpen(ledgers::showLedger(kind)); });
        connect(action, &QAction::triggered, this, openLedger);
        connect(button, &QPushButton::clicked, this, openLedger);
    }

    connect(mnuStandings, &QAction::triggered, this,
            handler([] { ledgers::showSeasonStandings(); }));

    const auto showStatistics = handler([] { platform::Forms::show<records::frmStats>(); });
    connect(mnuMemberStats, &QAction::triggered, this, showStatistics);
    connect(cmdStats, &QPushButton::clicked, this, showStatistics);
    connect(cmdPicture, &QPushButton::clicked, this,
            handler([] { platform::Forms::show<records::frmPictures>()->showChosenTournament(); }));
}

void frmMain::fillActionPanes() {
    const auto picture = [](const char *name) {
        return widgets::pictureFromFile(
            QStringLiteral(":/app/%1.png").arg(QString::fromLatin1(name)));
    };
    for (widgets::ExplorerBar *pane : {ExplorerBar1, ExplorerBar2})
        forms::useWindowFonts(pane, this);
    // The numbers in each actionMenu entry below refer to these pictures by position, counting
    // from 1, so "Add New Member" with 1 gets "add".
    ExplorerBar1->setPictures(
        {picture("add"), picture("edit"), picture("remove"), picture("email"), picture("print")});
    ExplorerBar1->addGroup(forms::actionMenu({{"Add New Member", 1},
                                              {"Edit this Member", 2},
                                              {"Delete this Member", 3},
                                              {"Email this Member", 4},
                                              {"Print Member List", 5}},
                                             7960953, 6381921));
    ExplorerBar2->setPictures(
        {picture("calendar"), picture("edit"), picture("remove"), picture("print")});
    ExplorerBar2->addGroup(forms::actionMenu({{"Add a Tournament", 1},
                                              {"Edit this Tournament", 2},
                                              {"Delete this Tournament", 3},
                                              {"Print Schedule", 4},
                                              {"", -1}},
                                             8421504, 8289918));
    // Clicks are dispatched by the item's text, so the texts passed to actionMenu have to match
    // the strings tested in memberAction and tournamentAction.
    connect(ExplorerBar1, &widgets::ExplorerBar::itemClick, this,
            [this](const widgets::ExplorerBar::Item &item) {
                handler([&] { memberAction(item.text); })();
            });
    connect(ExplorerBar2, &widgets::ExplorerBar::itemClick, this,
            [this](const widgets::ExplorerBar::Item &item) {
                handler([&] { tournamentAction(item.text); })();
            });

    forms::EditorTexts memberTexts;
    memberTexts.refusalName = QStringLiteral("Member");
    // The question is built when the delete is asked for, so it names whichever member Text2 shows
    // at that moment.
    memberTexts.deleteQuestion = [this] {
        return QStringLiteral("Are you sure you want to delete ") + Text2->text() +
               QLatin1Char('?');
    };
    memberDelete_ = new forms::RecordEditor(DatMembers, memberTexts, this);
    // After a delete, the list source is refreshed and the count in the status label is
    // recalculated.
    memberDelete_->afterDelete = {[this] {
        DatListmem->Refresh();
        showMembersListed();
    }};

    forms::EditorTexts tournamentTexts;
    tournamentTexts.refusalName = QStringLiteral("Tournament");
    tournamentTexts.deleteQuestion = [this] {
        return QStringLiteral("Are you sure you want to delete this Tournament for ") +
               Label1->text() + QLatin1Char('?');
    };
    tournamentDelete_ = new forms::RecordEditor(datEvents, tournamentTexts, this);
    tournamentDelete_->setDeleteWithoutMoves(true);
    tournamentDelete_->afterDelete = {[this] {
        datEvents->Refresh();
        showTournamentsScheduled();
    }};
}

void frmMain::placeNavigationBar() {
    using PathwellControls::Listbar;
    // The bag comes from a resource built into the program, which make_listbar1 wrote once.
    QFile stream(QStringLiteral(":/app/navigation/Listbar1.bag"));
    stream.open(QIODevice::ReadOnly);
    const PathwellControls::PropertyBag saved =
        PathwellControls::BagStream::fromBytes(stream.readAll());
    Listbar1 = new Listbar(centralwidget);
    Listbar1->setObjectName(QStringLiteral("Listbar1"));
    Listbar1->setAccessibleName(QStringLiteral("Navigation"));
    Listbar1->ReadProperties(saved);
    // The fixed size is read from the bag, where make_listbar1 stored the 101 by 405 pixel size
    // with WriteSavedSize.
    Listbar1->setFixedSize(Listbar::SavedSize(saved));
    listbarSlot->addWidget(Listbar1, 0, Qt::AlignTop);
    connect(Listbar1, &Listbar::ItemClicked, this,
            [this](const std::shared_ptr<PathwellControls::Item> &item) {
                // The item texts come from the stream's content, so they must match navigate's
                // strings exactly, such as "Club Members" or "Help".
                handler([&] { navigate(item->Text()); })();
            });
}

void frmMain::navigate(const QString &item) {
    using platform::Forms;
    if (item == QLatin1String("Club Members")) {
        showMemberPanel();
    } else if (item == QLatin1String("Tournaments")) {
        showTournamentPanel();
    } else if (item == QLatin1String("Reminders")) {
        showReminders();
    } else if (item == QLatin1String("Contacts")) {
        showContacts();
    } else if (item == QLatin1String("Options")) {
        // The options window hides this one while it is open.
        Forms::show<frmAdddata>();
    } else if (item == QLatin1String("Calendar")) {
        showCalendar();
    } else if (item == QLatin1String("About")) {
        Forms::show<maintenance::frmAbout>();
    } else if (item == QLatin1String("Help")) {
        services().help->showTopic(helpTopic);
    }
}

void frmMain::memberAction(const QString &item) {
    using platform::Forms;
    // What is typed in the panel's Remarks is stored first, so that the member
    // form opens on what the user sees and its Save is never overwritten later.
    DatMembers->writePendingEdits();
    if (item == QLatin1String("Add New Member")) {
        Forms::show<frmAddmember>()->addMember();
    } else if (item == QLatin1String("Edit this Member")) {
        Forms::show<frmAddmember>()->editMember(DatMembers->bookmark());
    } else if (item == QLatin1String("Print Member List")) {
        services().reports->preview({.templatePath = platform::programPath(QStringLiteral(
                                         "C:\\Program Files\\Creelbook\\member.rpt"))});
    } else if (item == QLatin1String("Delete this Member")) {
        memberDelete_->remove();
    } else if (item == QLatin1String("Email this Member")) {
        emailMember();
    }
}

void frmMain::emailMember() {
    using platform::Icon;
    const QString address = Label33->text();
    // With no address, the user gets a message naming the member, and the mail program is not
    // opened.
    if (address.isEmpty()) {
        services().prompter->message(Icon::Exclamation,
                                     QStringLiteral("There is no email address for ") +
                                         Text2->text() + QLatin1Char('.'));
        return;
    }
    forms::openMailProgram(address);
}

void frmMain::tournamentAction(const QString &item) {
    using platform::Forms;
    if (item == QLatin1String("Add a Tournament")) {
        // A new tournament starts on today's date from the clock service.
        Forms::show<frmAddtournament>()->addTournament(services().clock->today());
    } else if (item == QLatin1String("Edit this Tournament")) {
        Forms::show<frmAddtournament>()->editTournament(datEvents->bookmark());
    } else if (item == QLatin1String("Print Schedule")) {
        services().reports->preview({.templatePath = platform::programPath(QStringLiteral(
                                         "C:\\Program Files\\Creelbook\\tschedule.rpt"))});
    } else if (item == QLatin1String("Delete this Tournament")) {
        tournamentDelete_->remove();
    }
}

void frmMain::listOpenWindows() {
    // The previous entries are deleted, including the separator, so the menu ends as it was
    // defined before the new entries are added.
    for (QAction *entry : std::as_const(openWindowEntries_))
        delete entry;
    openWindowEntries_.clear();
    for (QWidget *window : platform::Forms::loaded()) {
        if (window == this || !window->isVisible())
            continue;
        // The separator is added only before the first entry, so with no other visible windows the
        // menu gets neither.
        if (openWindowEntries_.isEmpty())
            openWindowEntries_ << mnuFile->addSeparator();
        QAction *entry = mnuFile->addAction(window->windowTitle());
        // Using window as the connection's context means the connection ends when that window is
        // destroyed.
        connect(entry, &QAction::triggered, window, [window] {
            window->raise();
            window->activateWindow();
        });
        openWindowEntries_ << entry;
    }
}

void frmMain::showMemberPanel() {
    picMembers->setVisible(true);
    picEvents->setVisible(false);
    clubArea->setVisible(false);
    // Unlike the tournament panel below, this reuses the shared counter text.
    showMembersListed();
}

void frmMain::showTournamentPanel() {
    picMembers->setVisible(false);
    picEvents->setVisible(true);
    clubArea->setVisible(false);
    Label19->setText(QString::number(datEvents->RecordCount()) +
                     QStringLiteral(" Tournaments are Scheduled"));
}

void frmMain::showCalendar() {
    platform::Forms::show<records::frmCalendar>();
}

void frmMain::showReminders() {
    platform::Forms::show<records::frmReminder>();
}

void frmMain::showContacts() {
    // The address book hides this window while it is open.
    platform::Forms::show<records::frmAddressbook>();
}

void frmMain::hidePanels() {
    picMembers->setVisible(false);
    picEvents->setVisible(false);
    clubArea->setVisible(true);
}

bool frmMain::event(QEvent *event) {
    // The date is refreshed each time the window is activated, so it stays current while the
    // program runs across midnight.
    if (event->type() == QEvent::WindowActivate)
        Label18->setText(QStringLiteral("Today's Date: ") +
                         data::shortDate(services().clock->today()));
    return QMainWindow::event(event);
}

void frmMain::closeEvent(QCloseEvent *event) {
    // Once the first close has been handled, any later close request is accepted without asking
    // again.
    if (closing_) {
        event->accept();
        return;
    }
    // The close is never cancelled; the answer only decides what follows.
    const platform::Answer backup = services().prompter->message(
        platform::Icon::Question, QStringLiteral("Do you want to backup the Database ?"),
        platform::Buttons::YesNo, QStringLiteral("Close Program"));
    // The flag is set before the utility opens or the other windows unload, so any close request
    // that causes is not asked about again.
    closing_ = true;
    if (backup == platform::Answer::Yes) {
        // The utility takes this window's place; the other windows stay open.
        platform::Forms::show<maintenance::frmDbutility>();
        event->accept();
        return;
    }
    try {
        // The other loaded forms are unloaded, with this window passed as the caller.
        platform::Forms::unloadAll(this);
    } catch (...) {
        // Closing goes on whatever an unloading window reports.
    }
    event->accept();
}
