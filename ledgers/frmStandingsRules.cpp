#include "frmStandingsRules.h"

#include "PointsRulesFile.h"
#include "data/EngineError.h"
#include "forms/WindowPlacement.h"
#include "services/Services.h"

frmStandingsRules::frmStandingsRules(const ledgers::PointsRules &rules, QWidget *parent)
    : QDialog(parent) {
    setupUi(this);
    for (QSpinBox *box :
         {txtFirstPlace, txtLessPerPlace, txtLowestPlace, txtParticipation, txtBigFish})
        box->setRange(ledgers::pointsRange.lowest, ledgers::pointsRange.highest);
    txtBestEvents->setRange(ledgers::bestEventsRange.lowest, ledgers::bestEventsRange.highest);
    // 0 counts every event.
    txtBestEvents->setSpecialValueText(QStringLiteral("all events"));
    showRules(rules);

    connect(cmdDefaults, &QPushButton::clicked, this, [this] { showRules({}); });
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    forms::fixSizeAndCentre(this);
}

ledgers::PointsRules frmStandingsRules::rules() const {
    return {.firstPlacePoints = txtFirstPlace->value(),
            .pointsLessPerPlace = txtLessPerPlace->value(),
            .lowestPlacePoints = txtLowestPlace->value(),
            .participationPoints = txtParticipation->value(),
            .bigFishBonus = txtBigFish->value(),
            .bestEventsCounted = txtBestEvents->value()};
}

void frmStandingsRules::showRules(const ledgers::PointsRules &rules) {
    txtFirstPlace->setValue(rules.firstPlacePoints);
    txtLessPerPlace->setValue(rules.pointsLessPerPlace);
    txtLowestPlace->setValue(rules.lowestPlacePoints);
    txtParticipation->setValue(rules.participationPoints);
    txtBigFish->setValue(rules.bigFishBonus);
    txtBestEvents->setValue(rules.bestEventsCounted);
}

bool frmStandingsRules::save() {
    using platform::services;
    const ledgers::PointsRules edited = rules();
    if (const QString problem = ledgers::pointsRulesProblem(edited); !problem.isEmpty()) {
        services().prompter->message(platform::Icon::Exclamation, problem);
        txtLowestPlace->setFocus();
        return false;
    }
    try {
        ledgers::savePointsRules(edited);
    } catch (const data::EngineError &error) {
        services().prompter->message(platform::Icon::Exclamation, error.message());
        return false;
    }
    return true;
}
