#pragma once

#include "SeasonStandings.h"

#include <vector>

namespace ledgers {

// A table of texts, as the window, the printed page and the exported files show it.
struct TextTable {
    QStringList header;
    std::vector<QStringList> rows;
};

// Place, angler, points, events, total weight, big fish, then each tournament's points.
TextTable standingsTable(const SeasonStandings &season);
// One tournament's entries ranked: place (empty when not placed), boat for
// team events, anglers, total weight, big fish, points.
TextTable resultsTable(const SeasonStandings &season, size_t tournament);

// Comma-separated values with a header row, quoted where needed, lines ended
// by CR LF.
QString csvText(const TextTable &table);
// A page that needs no other file: the heading, the table and the date made.
QString htmlPage(const TextTable &table, const QString &clubName, const QString &heading,
                 const QDate &made);

// Writes UTF-8 text in the place of the file in one step; the file as it was
// stays when writing fails. Throws an EngineError on failure.
void writeTextFile(const QString &path, const QString &text);

// Writes the standings into a new database file of one table, "Standings",
// for the report engine to print.
void writeStandingsDatabase(const SeasonStandings &season, const QString &path);

} // namespace ledgers
