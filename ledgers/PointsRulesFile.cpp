/*
 * Reads and writes the club's points rules as key=value lines under a "[Points]" heading. Both
 * loading and saving walk the ruleEntries table, so a key listed there is read and written alike.
 * Loading keeps the PointsRules defaults for every key that is missing, not a whole number or out
 * of its range. It falls back to all defaults when pointsRulesProblem objects to the combined
 * result.
 */
#include "PointsRulesFile.h"

#include "data/EngineError.h"
#include "services/ProgramFolder.h"

#include <QFile>
#include <QSaveFile>

namespace ledgers {

namespace {

struct RuleEntry {
    const char *key;
    // A pointer to a member, so both loops can read and assign the matching field through
    // rules.*entry.value.
    int PointsRules::*value;
    RuleRange range;
};

// The file's keys, in the order it lists them.
const RuleEntry ruleEntries[] = {
    {"FirstPlacePoints", &PointsRules::firstPlacePoints, pointsRange},
    {"PointsLessPerPlace", &PointsRules::pointsLessPerPlace, pointsRange},
    {"LowestPlacePoints", &PointsRules::lowestPlacePoints, pointsRange},
    {"ParticipationPoints", &PointsRules::participationPoints, pointsRange},
    {"BigFishBonus", &PointsRules::bigFishBonus, pointsRange},
    {"BestEventsCounted", &PointsRules::bestEventsCounted, bestEventsRange},
};

constexpr auto section = "[Points]";

} // namespace

QString pointsRulesPath() {
    return platform::programPath(QStringLiteral("C:\\Program Files\\Creelbook\\standings.ini"));
}

PointsRules loadPointsRules() {
    PointsRules rules;
    QFile file(pointsRulesPath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return rules;
    // The section line is not checked. Any line containing '=' is read, lines without one are
    // skipped, and trimming removes spaces around keys and values.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        bool isNumber = false;
        const int value = line.mid(equals + 1).trimmed().toInt(&isNumber);
        for (const RuleEntry &entry : ruleEntries) {
            // A key listed twice ends with its last in-range value; an out-of-range value leaves
            // the earlier one or the default.
            if (key == QLatin1String(entry.key) && isNumber && value >= entry.range.lowest &&
                value <= entry.range.highest)
                rules.*entry.value = value;
        }
    }
    // With FirstPlacePoints=50 and LowestPlacePoints=60, each value passes its own range, but the
    // pair fails, so every rule returns to its default.
    return pointsRulesProblem(rules).isEmpty() ? rules : PointsRules{};
}

void savePointsRules(const PointsRules &rules) {
    QString text = QString::fromLatin1(section) + QLatin1Char('\n');
    for (const RuleEntry &entry : ruleEntries)
        text += QStringLiteral("%1=%2\n").arg(QLatin1String(entry.key)).arg(rules.*entry.value);
    QSaveFile file(pointsRulesPath());
    const QByteArray bytes = text.toUtf8();
    // QSaveFile writes to a separate file and replaces the old one only on commit. A failed open,
    // a short write or a failed commit throws, with the file's error text.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw data::EngineError(
            QStringLiteral("The points rules can not be saved in \"%1\": %2. The rules saved "
                           "before are kept.")
                .arg(pointsRulesPath(), file.errorString()));
}

QString pointsRulesProblem(const PointsRules &rules) {
    // The only cross-rule check: lowest-place points may equal first-place points, but may not
    // exceed them.
    if (rules.lowestPlacePoints > rules.firstPlacePoints)
        return QStringLiteral(
            "The points for the lowest place can not be more than the points for first place.");
    return {};
}

} // namespace ledgers
