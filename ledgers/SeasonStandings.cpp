/*
 * Scores a season. scoreTournament turns each tournament's rows into places and points. Each
 * angler's events are then gathered under a case-folded name key, only the rules' best events are
 * counted, and the standings are ranked with shared places for ties. Weights are integers of
 * ten-thousandths of a pound, read from text in the C or the user's number format, so sums and
 * comparisons are exact. Unreadable weights become Problems and count as zero. Names take the
 * member list's spelling when it has them, else the spelling seen last in date order.
 */
#include "SeasonStandings.h"

#include <QHash>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace ledgers {

namespace {

constexpr Weight weightUnits = 10000; // to a pound
// 1e9 pounds is 1e13 units, so the rounded value fits the integer weight.
constexpr double largestWeight = 1e9; // far beyond any catch, well within a Weight

// " joe smith " and "Joe Smith" give the same key, so both count as one angler.
QString nameKey(const QString &name) {
    return name.trimmed().toCaseFolded();
}

// "None" in a name box means nobody fished there.
bool namesNobody(const QString &name) {
    // "none" or " NONE " also count as nobody, as does a blank box.
    const QString trimmed = name.trimmed();
    return trimmed.isEmpty() || trimmed.compare(QLatin1String("None"), Qt::CaseInsensitive) == 0;
}

// Reads weights in the C form or the user's form; the locales are made once
// for a whole season.
class WeightReader {
public:
    WeightReader() {
        // A group separator would read "3,5" as 35.
        plain_.setNumberOptions(QLocale::RejectGroupSeparator);
        users_.setNumberOptions(QLocale::RejectGroupSeparator);
    }
    // The C locale is tried first, then the user's. In a locale with ',' decimals, "3,5" fails in
    // C because of the rejected group separator, then reads as 3.5, which is 35000 units. Rounding
    // goes to the nearest unit, so 1.23456 gives 12346. Empty text fails both.
    std::optional<Weight> read(const QString &text) const {
        const QString trimmed = text.trimmed();
        for (const QLocale *locale : {&plain_, &users_}) {
            bool isNumber = false;
            const double value = locale->toDouble(trimmed, &isNumber);
            if (isNumber && std::isfinite(value) && std::fabs(value) < largestWeight)
                return Weight(std::llround(value * weightUnits));
        }
        return std::nullopt;
    }

private:
    QLocale plain_ = QLocale::c();
    QLocale users_;
};

Weight readOrReport(const WeightReader &weights, const QString &text,
                    const SeasonTournament &tournament, const LedgerRow &row, const char *field,
                    std::vector<Problem> &problems) {
    if (const auto weight = weights.read(text))
        return *weight;
    // For boat kinds the problem names "Boat " plus the entry; otherwise it names the entry as it
    // is.
    const QString entry =
        tournament.boats ? QStringLiteral("Boat ") + row.entry.trimmed() : row.entry.trimmed();
    problems.push_back({tournament.fileName, entry, QString::fromLatin1(field), text});
    return 0;
}

std::vector<EntryResult> scoreTournament(const WeightReader &weights,
                                         const SeasonTournament &tournament,
                                         const PointsRules &rules, std::vector<Problem> &problems) {
    std::vector<EntryResult> results;
    results.reserve(tournament.rows.size());
    // Starting at zero means no bonus is given when every big fish is zero or less.
    Weight biggestFish = 0;
    for (const LedgerRow &row : tournament.rows) {
        EntryResult result;
        result.entry = row.entry;
        for (const QString &angler : row.anglers) {
            if (!namesNobody(angler))
                result.anglers << angler.trimmed();
        }
        result.totalWeight =
            readOrReport(weights, row.totalWeight, tournament, row, "Total Weight", problems);
        result.bigFish = readOrReport(weights, row.bigFish, tournament, row, "Big Fish", problems);
        biggestFish = std::max(biggestFish, result.bigFish);
        results.push_back(std::move(result));
    }

    // Heaviest first; entries without weight keep their ledger order at the end.
    std::stable_sort(results.begin(), results.end(), [](const auto &a, const auto &b) {
        // Negative totals count as zero here, so they sort among the unweighed entries at the end.
        return std::max(a.totalWeight, Weight(0)) > std::max(b.totalWeight, Weight(0));
    });
    for (size_t index = 0; index < results.size(); ++index) {
        EntryResult &result = results[index];
        if (result.totalWeight > 0) {
            // Equal weights share a place; the places they take are skipped.
            const bool tied = index > 0 && results[index - 1].totalWeight == result.totalWeight;
            result.place = tied ? results[index - 1].place : int(index) + 1;
            // Worked in 64 bits, so a large per-place deduction cannot overflow before the clamp.
            // With 100 first, 10 less per place and 20 lowest, place 4 scores 70 and place 10
            // scores 20, not 10.
            const qint64 points = qint64(rules.firstPlacePoints) -
                                  qint64(rules.pointsLessPerPlace) * (result.place - 1);
            result.points = int(std::max<qint64>(points, rules.lowestPlacePoints));
        } else {
            // An entry with no positive weight keeps its default place and gets participation
            // points.
            result.points = rules.participationPoints;
        }
        // Every entry whose big fish equals the heaviest gets the bonus on top of its other
        // points.
        result.bigFishBonus = biggestFish > 0 && result.bigFish == biggestFish;
        if (result.bigFishBonus)
            result.points += rules.bigFishBonus;
    }
    return results;
}

// What one angler did in one tournament.
struct AnglerEvent {
    EventPoints points;
    Weight totalWeight = 0;
    Weight bigFish = 0;
};

struct AnglerTally {
    QString latestSpelling;
    std::vector<AnglerEvent> events;
};

// Keeps the best events that the rules count; events not fished are dropped first.
void dropEvents(std::vector<AnglerEvent> &events, int bestEventsCounted) {
    // events has one slot per tournament of the season. A count of zero, or one that covers every
    // tournament, drops nothing.
    const int tournaments = int(events.size());
    if (bestEventsCounted <= 0 || bestEventsCounted >= tournaments)
        return;
    std::vector<int> fished;
    for (int index = 0; index < tournaments; ++index) {
        if (events[size_t(index)].points.fished)
            fished.push_back(index);
    }
    // Unfished slots never count, so only fished events beyond the count are dropped. With points
    // 10, 30, 20, 10, 40 and four counted, one is dropped: the earlier 10.
    const int toDrop = int(fished.size()) - bestEventsCounted;
    if (toDrop <= 0)
        return;
    // The lowest points go first; of equal ones, the earlier event.
    std::stable_sort(fished.begin(), fished.end(), [&events](int a, int b) {
        return events[size_t(a)].points.points < events[size_t(b)].points.points;
    });
    for (int index = 0; index < toDrop; ++index)
        events[size_t(fished[size_t(index)])].points.dropped = true;
}

// Compared left to right, with higher better at each step: points, then total weight, then biggest
// fish, then events fished.
auto rankKey(const Standing &standing) {
    return std::tuple(standing.points, standing.totalWeight, standing.bigFish,
                      standing.eventsFished);
}

} // namespace

QString weightText(Weight weight) {
    // Four decimals cover one unit; trailing zeros and a bare point are cut. 125000 gives "12.5",
    // and 0 gives "0.0000", which becomes "0".
    QString text = QString::number(double(weight) / weightUnits, 'f', 4);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    // A small negative weight rounds to "-0.0000", which trims to "-0" and is shown as "0".
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text.replace(QLatin1Char('.'), QLocale().decimalPoint());
}

std::optional<Weight> readWeight(const QString &text) {
    // Builds its locales on every call; scoreSeason shares one reader across the whole season
    // instead.
    return WeightReader().read(text);
}

SeasonStandings scoreSeason(std::vector<SeasonTournament> tournaments, const PointsRules &rules,
                            const QStringList &memberNames) {
    SeasonStandings season;
    // Sorted by date, then kind name; the sort is stable, so equal pairs keep their input order. A
    // tournament's index is then the same in results and in every angler's events.
    std::stable_sort(tournaments.begin(), tournaments.end(), [](const auto &a, const auto &b) {
        return std::tie(a.date, a.kindName) < std::tie(b.date, b.kindName);
    });
    season.tournaments = std::move(tournaments);
    const size_t tournamentCount = season.tournaments.size();

    const WeightReader weights;
    QHash<QString, AnglerTally> anglers;
    for (size_t index = 0; index < tournamentCount; ++index) {
        season.results.push_back(
            scoreTournament(weights, season.tournaments[index], rules, season.problems));
        for (const EntryResult &result : season.results.back()) {
            for (const QString &name : result.anglers) {
                AnglerTally &tally = anglers[nameKey(name)];
                // Gives each angler one event slot per tournament; for an angler already seen, the
                // size is already right.
                tally.events.resize(tournamentCount);
                tally.latestSpelling = name;
                AnglerEvent &event = tally.events[index];
                // Named on two entries of one tournament: the better one counts.
                if (event.points.fished && event.points.points >= result.points)
                    continue;
                // A negative total is stored as zero, so it cannot lower the angler's season
                // weight.
                event = {{.fished = true, .points = result.points},
                         std::max(result.totalWeight, Weight(0)),
                         result.bigFish};
            }
        }
    }

    // Uses the same key as the tallies. When two members fold to one key, the later one's spelling
    // is kept.
    QHash<QString, QString> memberSpelling;
    for (const QString &member : memberNames)
        memberSpelling.insert(nameKey(member), member.trimmed());

    // Each angler under one spelling, in the results as in the standings.
    const auto spelling = [&](const QString &name) {
        const QString key = nameKey(name);
        return memberSpelling.value(key, anglers.value(key).latestSpelling);
    };
    for (auto &results : season.results) {
        for (EntryResult &result : results) {
            for (QString &name : result.anglers)
                name = spelling(name);
        }
    }

    for (auto tally = anglers.begin(); tally != anglers.end(); ++tally) {
        // Marks the dropped events before summing, so only points skip them.
        dropEvents(tally->events, rules.bestEventsCounted);
        Standing standing;
        standing.angler = spelling(tally.key());
        for (const AnglerEvent &event : tally->events) {
            standing.events.push_back(event.points);
            if (!event.points.fished)
                continue;
            ++standing.eventsFished;
            // Total weight, biggest fish and events fished include dropped events; only their
            // points are left out.
            standing.totalWeight += event.totalWeight;
            standing.bigFish = std::max(standing.bigFish, event.bigFish);
            if (!event.points.dropped)
                standing.points += event.points.points;
        }
        season.standings.push_back(std::move(standing));
    }

    // Ties on the rank key are listed by name, case-insensitively. The name changes only the
    // order, not the shared place given below.
    std::sort(season.standings.begin(), season.standings.end(),
              [](const Standing &a, const Standing &b) {
                  if (rankKey(a) != rankKey(b))
                      return rankKey(a) > rankKey(b);
                  return a.angler.compare(b.angler, Qt::CaseInsensitive) < 0;
              });
    for (size_t index = 0; index < season.standings.size(); ++index) {
        Standing &standing = season.standings[index];
        // Anglers equal on all four keys share the place of the first of them, and the places
        // after are skipped.
        const bool tied = index > 0 && rankKey(season.standings[index - 1]) == rankKey(standing);
        standing.place = tied ? season.standings[index - 1].place : int(index) + 1;
    }
    return season;
}

QString tournamentHeading(const SeasonTournament &tournament) {
    // July 4 gives "07-04" followed by a space and the kind's short name.
    return tournament.date.toString(QStringLiteral("MM-dd")) + QLatin1Char(' ') +
           tournament.kindName;
}

QString eventPointsText(const EventPoints &event) {
    // An event not fished gives an empty cell; a dropped one shows its points in brackets, such as
    // "(10)".
    if (!event.fished)
        return {};
    const QString points = QString::number(event.points);
    return event.dropped ? QLatin1Char('(') + points + QLatin1Char(')') : points;
}

} // namespace ledgers
