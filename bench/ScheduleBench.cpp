// The schedule window over 10,000 tournaments: opening and filling it, and its
// two sorts, against reading the same table with plain SQLite as the floor.
#include "LargeClub.h"
#include "club/ClubDatabase.h"
#include "frmSchedule.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The floor: plain SQLite reading of the Tournament table that the schedule window shows.
void PlainSqliteRead(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(readTableWithPlainSqlite("Tournament"));
}
BENCHMARK(PlainSqliteRead)->Unit(benchmark::kMillisecond)->Repetitions(7);

void OpenSchedule(benchmark::State &state) {
    for (auto _ : state) {
        frmSchedule window;
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(OpenSchedule)->Unit(benchmark::kMillisecond)->Repetitions(7);

void SortScheduleByLake(benchmark::State &state) {
    frmSchedule window;
    auto *grid = window.findChild<widgets::FlexGrid *>(QStringLiteral("MSFlexGrid1"));
    for (auto _ : state) {
        // Resorting column 4 in descending order is untimed, so each timed sortByLake starts from
        // an order it must change.
        state.PauseTiming();
        grid->setCol(4);
        grid->sort(widgets::FlexGrid::Sort::GenericDescending);
        state.ResumeTiming();
        window.sortByLake();
    }
}
BENCHMARK(SortScheduleByLake)->Unit(benchmark::kMillisecond)->Repetitions(7);

void SortScheduleByDate(benchmark::State &state) {
    frmSchedule window;
    for (auto _ : state) {
        state.PauseTiming();
        // Sorting by lake first, without timing it, means every timed date sort starts from lake
        // order.
        window.sortByLake();
        state.ResumeTiming();
        benchmark::DoNotOptimize(window.sortByDate());
    }
}
// A fixed 20 iterations per repetition.
BENCHMARK(SortScheduleByDate)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(7);

} // namespace

int main(int argc, char *argv[]) {
    // 10,000 tournaments and no extra members, with PlainSqliteRead as the floor.
    return runWindowBenchmarks(argc, argv, 0, 10000, "PlainSqliteRead");
}
