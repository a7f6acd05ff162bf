#pragma once

#include "SeasonStandings.h"

namespace ledgers {

// "standings.ini" in the program folder, beside the club database.
QString pointsRulesPath();

// The club's rules from its file; the defaults where the file or a value is
// missing or out of range.
PointsRules loadPointsRules();

// Writes the rules in the place of the file in one step, so that a failing
// disk leaves the previous file as it was. Throws an EngineError on failure.
void savePointsRules(const PointsRules &rules);

// The range a rule's value may take.
struct RuleRange {
    int lowest;
    int highest;
};
inline constexpr RuleRange pointsRange{0, 10000};
inline constexpr RuleRange bestEventsRange{0, 100}; // 0 counts every event

// Empty when the rules can be used together, else the reason.
QString pointsRulesProblem(const PointsRules &rules);

} // namespace ledgers
