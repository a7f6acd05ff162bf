/*
 * Lets the user pick a day in the month view, which starts on the service clock's today. It then
 * hands that day to the reminder editor or to the main window's tournament entry. Both paths pass
 * the date on first and close the calendar afterwards.
 */
#include "frmCalendar.h"

#include "club/MainWindow.h"
#include "frmAddreminder.h"
#include "services/Forms.h"
#include "services/Handlers.h"
#include "services/Services.h"

namespace records {

frmCalendar::frmCalendar(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint) {
    setupUi(this);
    MonthView1->setSelectedDate(platform::services().clock->today());

    using platform::handler;
    connect(cmdReminder, &QPushButton::clicked, this, handler([this] { scheduleReminder(); }));
    connect(cmdTournament, &QPushButton::clicked, this, handler([this] { scheduleTournament(); }));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

// The reminder editor gets the selected day before the calendar closes.
void frmCalendar::scheduleReminder() {
    platform::Forms::show<frmAddreminder>()->scheduleOn(MonthView1->selectedDate());
    close();
}

void frmCalendar::scheduleTournament() {
    // The tournament entry window belongs to the main window's side of the program.
    club::MainWindow *main = club::mainWindow();
    // With no main window the calendar stays open and keeps the chosen day.
    if (!main)
        return;
    main->scheduleTournament(MonthView1->selectedDate());
    close();
}

} // namespace records
