#pragma once

#include "SeasonStandings.h"
#include "ui_frmStandingsRules.h"

#include <QDialog>

// Edits the club's points rules. Save checks them and writes the rules file;
// the dialog then closes with Accepted.
class frmStandingsRules : public QDialog, private Ui::frmStandingsRules {
    Q_OBJECT
public:
    explicit frmStandingsRules(const ledgers::PointsRules &rules, QWidget *parent = nullptr);

    ledgers::PointsRules rules() const;
    void showRules(const ledgers::PointsRules &rules);
    // False, with a message, when the rules do not go together or can not be saved.
    bool save();
};
