#pragma once

#include "SeasonStandings.h"
#include "ledgers/Ledgers.h"

#include <QList>
#include <optional>

namespace ledgers {

// The date a tournament file is named by ("07-04-05.mdb"); two-digit years 00
// to 49 are 2000 to 2049, 50 to 99 are 1950 to 1999. Nothing for other names.
std::optional<QDate> tournamentDate(const QString &fileName);

// The years that have tournament files of any kind, the sample left out, latest first.
QList<int> seasonYears();

struct SeasonFiles {
    std::vector<SeasonTournament> tournaments;
    std::vector<Problem> problems; // files that could not be read
};

// Reads every tournament file of the kinds dated in the year, the sample left
// out. A file that can not be read is listed as a problem; the others still count.
SeasonFiles readSeason(int year, const QList<Kind> &kinds);

// The names of the club's member list; a club database that can not be read
// adds a problem and gives no names.
QStringList memberNames(std::vector<Problem> &problems);

} // namespace ledgers
