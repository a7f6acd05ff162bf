// The statistics window over 10,000 catch records: opening and filling it, its
// ranking and its date sort, against reading the same table with plain SQLite
// as the floor.
#include "LargeClub.h"
#include "club/ClubDatabase.h"
#include "data/Database.h"
#include "frmStats.h"

#include <QApplication>
#include <QDate>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The number of rows that addCatchRecords writes into "Stats".
constexpr int catchRecords = 10000;

// Weights, dates and lakes out of order, so that every sort has work to do.
void addCatchRecords() {
    const QStringList lakes{"Percy Priest Lake", "Old Hickory Lake", "Center Hill Lake",
                            "Kentucky Lake",     "Cumberland River", "Tims Ford Lake"};
    // All the INSERT statements are gathered into one script and run in a single call.
    QString rows;
    // Worked example for i = 1: the name is "Member 1", the date is 7919 days after 1 January
    // 2000, the weight is 6.13, fish caught is 5 and the big fish is 0.37. Names repeat every 300
    // rows, so each member has many catches.
    for (int i = 0; i < catchRecords; ++i)
        rows += QStringLiteral("INSERT INTO \"Stats\" VALUES ('Member %1', '%2', '%3', '%4', "
                               "'5', '%5');\n")
                    .arg(i % 300)
                    .arg(QDate(2000, 1, 1).addDays((i * 7919) % 9000).toString(Qt::ISODate),
                         lakes[(i * 31) % lakes.size()])
                    .arg((i * 613) % 2500 / 100.0)
                    .arg((i * 37) % 800 / 100.0);
    data::Database::OpenDatabase(club::clubDatabasePath()).runScript(rows);
}

void PlainSqliteRead(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(readTableWithPlainSqlite("Stats"));
}
BENCHMARK(PlainSqliteRead)->Unit(benchmark::kMillisecond)->Repetitions(7);

// Each iteration constructs, shows and destroys a window and processes pending events once.
void OpenStatistics(benchmark::State &state) {
    for (auto _ : state) {
        records::frmStats window;
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(OpenStatistics)->Unit(benchmark::kMillisecond)->Repetitions(7);

void ShowBestWeight(benchmark::State &state) {
    records::frmStats window;
    for (auto _ : state) {
        // The untimed member sort puts the grid in the same order before every timed
        // showBestWeight call.
        state.PauseTiming();
        window.sortByMembers();
        state.ResumeTiming();
        window.showBestWeight();
    }
}
BENCHMARK(ShowBestWeight)->Unit(benchmark::kMillisecond)->Repetitions(7);

void SortStatisticsByDate(benchmark::State &state) {
    records::frmStats window;
    for (auto _ : state) {
        state.PauseTiming();
        // The untimed lake sort means every timed date sort starts from the same order, not from a
        // grid already sorted by date.
        window.sortByLake();
        state.ResumeTiming();
        benchmark::DoNotOptimize(window.sortByDate());
    }
}
BENCHMARK(SortStatisticsByDate)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(7);

} // namespace

int main(int argc, char *argv[]) {
    return runWindowBenchmarks(argc, argv, 0, 0, "PlainSqliteRead", addCatchRecords);
}
