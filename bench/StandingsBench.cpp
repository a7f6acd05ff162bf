// The season standings over 60 team tournament files of 200 boats each:
// reading the files through the data engine and ranking the season, and the
// window showing it, against reading the same files with plain SQLite as the
// floor. Each median is shown beside the floor's and their ratio.
#include "LargeClub.h"
#include "SeasonFiles.h"
#include "TournamentFiles.h"
#include "frmStandings.h"

#include <QDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int tournaments = 60;
constexpr int boats = 200;
constexpr int seasonYear = 2026;

QString tournamentPath(int tournament) {
    const QDate date = QDate(seasonYear, 1, 1).addDays(tournament * 5);
    return ledgers::kindFolderPath(ledgers::tournamentKind(ledgers::Kind::Teams)) +
           QLatin1Char('/') + ledgers::dateText(date) + QStringLiteral(".mdb");
}

// Boats of anglers from a pool of 500, so that most anglers fish most events.
void installSeason() {
    for (int tournament = 0; tournament < tournaments; ++tournament) {
        auto database = data::Database::CreateDatabase(tournamentPath(tournament));
        ledgers::createTournamentTable(database, ledgers::boatFormat());
        QStringList rows;
        for (int boat = 1; boat <= boats; ++boat) {
            const int boater = (boat * 7 + tournament * 13) % 500;
            rows << QStringLiteral("('%1', 'Angler %2', 'Angler %3', '%4', '%5', '%4', '5', '0', "
                                   "'None')")
                        .arg(boat)
                        .arg(boater)
                        .arg((boater + 250) % 500)
                        .arg(5 + (boat * 37 + tournament) % 200 / 10.0)
                        .arg(1 + (boat * 11 + tournament) % 60 / 10.0);
        }
        database.runScript(QStringLiteral("INSERT INTO \"Tournament\" VALUES ") +
                           rows.join(QLatin1Char(',')) + QLatin1Char(';'));
    }
}

void PlainSqliteRead(benchmark::State &state) {
    for (auto _ : state) {
        qsizetype cells = 0;
        for (int tournament = 0; tournament < tournaments; ++tournament)
            cells += readTableWithPlainSqlite(tournamentPath(tournament), "Tournament");
        benchmark::DoNotOptimize(cells);
    }
}
BENCHMARK(PlainSqliteRead)->Unit(benchmark::kMillisecond)->Repetitions(7);

void SeasonStandings(benchmark::State &state) {
    for (auto _ : state) {
        auto files = ledgers::readSeason(seasonYear, {ledgers::Kind::Teams});
        const QStringList members = ledgers::memberNames(files.problems);
        const auto season =
            ledgers::scoreSeason(std::move(files.tournaments), ledgers::PointsRules{}, members);
        benchmark::DoNotOptimize(season.standings.size());
    }
}
BENCHMARK(SeasonStandings)->Unit(benchmark::kMillisecond)->Repetitions(7);

void StandingsWindow(benchmark::State &state) {
    for (auto _ : state) {
        frmStandings window;
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.season().standings.size());
    }
}
BENCHMARK(StandingsWindow)->Unit(benchmark::kMillisecond)->Repetitions(7);

} // namespace

int main(int argc, char *argv[]) {
    return runWindowBenchmarks(argc, argv, 0, 0, "PlainSqliteRead", [] {
        QDir().mkpath(ledgers::kindFolderPath(ledgers::tournamentKind(ledgers::Kind::Teams)));
        installSeason();
    });
}
