/*
 * A dialog that edits the points rules in six spin boxes, each limited to the ranges ledgers
 * declares and labelled with a singular or plural unit. showRules copies a PointsRules into the
 * boxes, and rules reads them back. Defaults only shows default-constructed rules, leaving them
 * unsaved. Save accepts the dialog only after pointsRulesProblem finds nothing and savePointsRules
 * succeeds; otherwise a message shows and the dialog stays open.
 */
#include "frmStandingsRules.h"

#include "PointsRulesFile.h"
#include "data/EngineError.h"
#include "forms/WindowPlacement.h"
#include "services/Services.h"

namespace {

// "1 point", "2 points".
void showUnit(QSpinBox *box, const QString &one, const QString &more) {
    // One, more and box are captured by value because the lambda outlives this function; box is
    // also the connection's context, so the connection goes when the box does.
    const auto follow = [box, one, more](int value) { box->setSuffix(value == 1 ? one : more); };
    QObject::connect(box, &QSpinBox::valueChanged, box, follow);
    // valueChanged fires only on a change, so the suffix for the starting value is set here.
    follow(box->value());
}

} // namespace

frmStandingsRules::frmStandingsRules(const ledgers::PointsRules &rules, QWidget *parent)
    : QDialog(parent) {
    setupUi(this);
    for (QSpinBox *box :
         {txtFirstPlace, txtLessPerPlace, txtLowestPlace, txtParticipation, txtBigFish}) {
        box->setRange(ledgers::pointsRange.lowest, ledgers::pointsRange.highest);
        showUnit(box, QStringLiteral(" point"), QStringLiteral(" points"));
    }
    txtBestEvents->setRange(ledgers::bestEventsRange.lowest, ledgers::bestEventsRange.highest);
    showUnit(txtBestEvents, QStringLiteral(" event"), QStringLiteral(" events"));
    // 0 counts every event.
    txtBestEvents->setSpecialValueText(QStringLiteral("all events"));
    showRules(rules);

    // Default-constructed rules are shown but not saved; Save or Cancel still decides.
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
        // The focus goes to the lowest-place box whatever the problem was.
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
