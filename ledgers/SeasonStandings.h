#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ledgers {

// How a club awards its Angler of the Year points.
struct PointsRules {
    int firstPlacePoints = 100;
    int pointsLessPerPlace = 1;
    int lowestPlacePoints = 10;
    int participationPoints = 10; // an entry with no weight above 0
    int bigFishBonus = 5;
    int bestEventsCounted = 0; // 0 counts every event
    bool operator==(const PointsRules &) const = default;
};

// One row of a tournament's ledger, as its file holds it.
struct LedgerRow {
    QString entry;       // the boat number, or the angler of a singles row
    QStringList anglers; // boater and co-angler, or the one angler
    QString totalWeight;
    QString bigFish;
};

// A tournament of the season: its file, its date, the kind's name and rows.
struct SeasonTournament {
    QString fileName;
    QDate date;
    QString kindName; // "Teams", "Open", "Singles"
    bool boats = true;
    std::vector<LedgerRow> rows;
};

// Something the standings could not use as it stands, listed for the user.
struct Problem {
    QString file;
    QString entry; // "Boat 3" or the angler; empty for the whole file
    QString field; // empty for the whole file
    QString text;
    bool operator==(const Problem &) const = default;
};

// Weights are kept in ten-thousandths of a pound, so equal weights compare equal.
using Weight = qint64;
QString weightText(Weight weight);
// A weight in the C form (3.5) or the user's form; nothing for other text.
std::optional<Weight> readWeight(const QString &text);

// One entry's result in one tournament.
struct EntryResult {
    int place = 0; // 0: not placed (no weight above 0)
    QString entry;
    QStringList anglers; // as the standings spell them; "None" and empty names left out
    Weight totalWeight = 0;
    Weight bigFish = 0;
    bool bigFishBonus = false;
    int points = 0;
};

// One angler's points in one tournament of the season.
struct EventPoints {
    bool fished = false;
    int points = 0;
    bool dropped = false;
};

struct Standing {
    int place = 0;
    QString angler;
    int points = 0;
    int eventsFished = 0;
    Weight totalWeight = 0;
    Weight bigFish = 0;
    std::vector<EventPoints> events; // one per tournament, in the season's order
};

struct SeasonStandings {
    std::vector<SeasonTournament> tournaments; // by date, then kind
    // Each tournament's entries, ranked: placed ones by place, then the others.
    std::vector<std::vector<EntryResult>> results;
    std::vector<Standing> standings; // by place, then name
    std::vector<Problem> problems;
};

// The season's standings under the rules. Names are matched regardless of
// case and surrounding blanks; the member list's spelling is shown when it
// holds the name, else the most recent one.
SeasonStandings scoreSeason(std::vector<SeasonTournament> tournaments, const PointsRules &rules,
                            const QStringList &memberNames);

// A column heading for a tournament: "07-04 Teams".
QString tournamentHeading(const SeasonTournament &tournament);
// The points as the standings show them: "(45)" for a dropped event, empty for
// one not fished.
QString eventPointsText(const EventPoints &event);

} // namespace ledgers
