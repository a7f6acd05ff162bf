// Filling the main window's member list from a club of 10,000 members.
#include "LargeClub.h"
#include "club/ClubDatabase.h"
#include "widgets/DBList.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void FillMemberList(benchmark::State &state) {
    QWidget window;
    auto *list = new widgets::DBList(&window);
    for (auto _ : state) {
        // A fresh source each iteration makes every fill read the database again. The source is
        // destroyed at the end of its iteration.
        data::RecordSource source(club::clubDatabasePath(), QStringLiteral("Members"), nullptr);
        list->setRowSource(&source, QStringLiteral("Name"));
        benchmark::DoNotOptimize(list->count());
    }
    // Records how many names the last fill held.
    state.counters["names"] = list->count();
}
BENCHMARK(FillMemberList)->Unit(benchmark::kMillisecond)->Repetitions(7);

} // namespace

int main(int argc, char *argv[]) {
    // 10,000 members and 2,000 tournaments are added, with no floor benchmark.
    return runWindowBenchmarks(argc, argv, 10000, 2000, nullptr);
}
