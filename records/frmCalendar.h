#pragma once

#include "ui_frmCalendar.h"

#include <QWidget>

namespace records {

// Picks a day and starts a new reminder or a new tournament on it, then closes.
class frmCalendar : public QWidget, private Ui::frmCalendar {
    Q_OBJECT
public:
    explicit frmCalendar(QWidget *parent = nullptr);

    void scheduleReminder();
    void scheduleTournament();
};

} // namespace records
