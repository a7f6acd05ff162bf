#pragma once

#include <QString>
#include <functional>

// Points CREELBOOK_HOME at `home` and installs there a club database with
// that many more members and tournaments than the installed one.
void installLargeClub(const QString &home, int members = 10000, int tournaments = 2000);

// Reads every cell of a club database table with plain SQLite, in table order,
// as the floor that the windows' own reading is measured against. Returns the
// number of cells read.
qsizetype readTableWithPlainSqlite(const char *table);
// The same for a table of another database file.
qsizetype readTableWithPlainSqlite(const QString &databasePath, const char *table);

// Runs the registered benchmarks. `floor`, when given, names the benchmark
// that the others are measured against; registered first, it runs first, and
// every later median is shown with the floor's median ("floor_ms") and its
// ratio to it ("x_floor"), so that a reader sees the ratio of the same run.
void runBenchmarks(int argc, char *argv[], const char *floor = nullptr);

// The main() of a window benchmark: an offscreen Qt application with the
// desktop services in a pinned locale over a large club (then `addRows`),
// running the registered benchmarks against `floor`.
int runWindowBenchmarks(int argc, char *argv[], int members, int tournaments, const char *floor,
                        const std::function<void()> &addRows = {});
