/*
 * Finds the tournament files of each kind that are named by date, and reads their rows into
 * LedgerRows for scoring. It also reads the member names from the club database. tournamentDate
 * parses the file names, and seasonYears and readSeason use it to group files by year while
 * skipping the sample file. An EngineError from a file becomes a Problem that names only that file
 * and the error message, so the other files still count.
 */
#include "SeasonFiles.h"

#include "TournamentFiles.h"
#include "club/ClubDatabase.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace ledgers {

namespace {

// The rows of a tournament file as its ledger holds them.
std::vector<LedgerRow> readRows(const TournamentKind &kind, const QString &fileName) {
    const auto records = openTournament(kind, fileName);
    const bool boats = kind.format.hasBoatAndCoAngler;
    const auto entries = records->column(kind.format.listField);
    // Without boats, the boater and co-angler columns both fall back to the list field. Each row
    // then carries one angler name.
    const auto boaters = records->column(boats ? QStringLiteral("Boater") : kind.format.listField);
    const auto coAnglers = boats ? records->column(QStringLiteral("Co-Angler")) : boaters;
    const auto totals = records->column(QStringLiteral("Total Weight"));
    const auto bigFish = records->column(QStringLiteral("Big Fish"));
    std::vector<LedgerRow> rows;
    rows.reserve(entries.size());
    // Every column is read in record order, so row i takes the i-th value from each column.
    for (size_t row = 0; row < entries.size(); ++row) {
        LedgerRow ledgerRow{entries[row].second.toString(),
                            {boaters[row].second.toString()},
                            totals[row].second.toString(),
                            bigFish[row].second.toString()};
        if (boats)
            ledgerRow.anglers << coAnglers[row].second.toString();
        rows.push_back(std::move(ledgerRow));
    }
    return rows;
}

} // namespace

std::optional<QDate> tournamentDate(const QString &fileName) {
    // Compiled once for all calls. The match is case-insensitive, so "07-04-05.MDB" also counts.
    static const QRegularExpression dateName(QStringLiteral(R"(^(\d\d)-(\d\d)-(\d\d)\.mdb$)"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto match = dateName.match(fileName);
    if (!match.hasMatch())
        return std::nullopt;
    // "07-04-05.mdb" gives month 7, day 4 of 2005, while "12-01-99.mdb" gives 1999.
    const int shortYear = match.captured(3).toInt();
    const QDate date(shortYear < 50 ? 2000 + shortYear : 1900 + shortYear,
                     match.captured(1).toInt(), match.captured(2).toInt());
    // A name like "13-40-05.mdb" fits the pattern but is not a real date, so it gives nothing.
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QList<int> seasonYears() {
    QList<int> years;
    for (const TournamentKind &kind : tournamentKinds()) {
        for (const QString &fileName : tournamentFiles(kind)) {
            const auto date = tournamentDate(fileName);
            // Each year is listed once, however many files or kinds share it.
            if (date && fileName != sampleFileName && !years.contains(date->year()))
                years << date->year();
        }
    }
    std::sort(years.begin(), years.end(), std::greater<>());
    return years;
}

SeasonFiles readSeason(int year, const QList<Kind> &kinds) {
    SeasonFiles season;
    for (const Kind kind : kinds) {
        const TournamentKind &tournamentKind = ledgers::tournamentKind(kind);
        for (const QString &fileName : tournamentFiles(tournamentKind)) {
            const auto date = tournamentDate(fileName);
            if (!date || date->year() != year || fileName == sampleFileName)
                continue;
            // One unreadable file adds a problem with only its name and message; the loop goes on
            // with the next file.
            try {
                season.tournaments.push_back({.fileName = fileName,
                                              .date = *date,
                                              .kindName = tournamentKind.shortName,
                                              .boats = tournamentKind.format.hasBoatAndCoAngler,
                                              .rows = readRows(tournamentKind, fileName)});
            } catch (const data::EngineError &error) {
                season.problems.push_back({fileName, {}, {}, error.message()});
            }
        }
    }
    return season;
}

// Every member's Name is returned in record order. If opening or reading fails, the names gathered
// so far stay and a problem naming the club database file is added.
QStringList memberNames(std::vector<Problem> &problems) {
    QStringList names;
    try {
        const auto members = data::Database::OpenDatabase(club::clubDatabasePath())
                                 .OpenRecordset(QStringLiteral("Members"));
        for (const auto &[bookmark, name] : members->column(QStringLiteral("Name")))
            names << name.toString();
    } catch (const data::EngineError &error) {
        problems.push_back(
            {QFileInfo(club::clubDatabasePath()).fileName(), {}, {}, error.message()});
    }
    return names;
}

} // namespace ledgers
