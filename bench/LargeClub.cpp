/*
 * Builds the large test clubs and the shared harness for the window benchmarks. installLargeClub
 * points CREELBOOK_HOME at a folder, installs and prepares the club database there, then appends
 * generated Members and Tournament rows in one script. readTableWithPlainSqlite reads a whole
 * table through the SQLite C API and counts its cells, and benchmarks use it as the floor.
 * runWindowBenchmarks sets up an offscreen QApplication with a pinned locale, installs the club in
 * a temporary home and runs any extra setup. It then calls runBenchmarks, whose FloorReporter adds
 * the floor's median and the ratio to it beside every later median.
 */
#include "LargeClub.h"

#include "club/ClubDatabase.h"
#include "data/Database.h"
#include "services/ProgramFolder.h"
#include "services/QtServices.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

void installLargeClub(const QString &home, int members, int tournaments) {
    // Set before the install and prepare calls so that both of them, and the later
    // clubDatabasePath, work under `home`.
    qputenv("CREELBOOK_HOME", home.toUtf8());
    platform::installMissingContent();
    club::prepareClubDatabase();
    auto database = data::Database::OpenDatabase(club::clubDatabasePath());
    // Every insert is collected into one string and run as a single script at the end.
    QString rows;
    for (int i = 0; i < members; ++i)
        rows += QStringLiteral("INSERT INTO \"Members\" (\"Name\", \"City\", \"Remarks\") VALUES "
                               "('Member %1', 'Lebanon', 'Fishes on weekends.');\n")
                    .arg(i);
    // Dates and lakes out of order, so that sorting has work to do.
    const QStringList lakes{"Percy Priest Lake", "Old Hickory Lake", "Center Hill Lake",
                            "Kentucky Lake",     "Cumberland River", "Tims Ford Lake"};
    // Dates step by (i * 7919) % 9000 days from 2000-01-01. For example, i = 2 gives 15838 % 9000
    // = 6838 days. The lake index is (i * 31) % 6, so i = 1 gives Old Hickory Lake and i = 2 gives
    // Center Hill Lake.
    for (int i = 0; i < tournaments; ++i)
        rows += QStringLiteral("INSERT INTO \"Tournament\" (\"Date\", \"Lake\", \"Ramp\", "
                               "\"Start Time\", \"End Time\", \"Notes\") VALUES "
                               "('%1', '%2', 'Seven Points Marina', '6:00 AM', '2:00 PM', "
                               "'Team format, five fish limit.');\n")
                    .arg(QDate(2000, 1, 1).addDays((i * 7919) % 9000).toString(Qt::ISODate),
                         lakes[(i * 31) % lakes.size()]);
    database.runScript(rows);
}

qsizetype readTableWithPlainSqlite(const char *table) {
    return readTableWithPlainSqlite(club::clubDatabasePath(), table);
}

// Opened with SQLITE_OPEN_READWRITE and without SQLITE_OPEN_CREATE, so the file must already
// exist.
qsizetype readTableWithPlainSqlite(const QString &databasePath, const char *table) {
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READWRITE,
                    nullptr);
    sqlite3_stmt *statement = nullptr;
    // Ordering by rowid returns the rows in the order they were inserted.
    const QByteArray sql = "SELECT * FROM \"" + QByteArray(table) + "\" ORDER BY rowid";
    sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr);
    QStringList cells;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        // Each cell is decoded into a QString, so the floor pays for conversion as well as for
        // stepping through the rows.
        for (int i = 0; i < sqlite3_column_count(statement); ++i)
            cells << QString::fromUtf8(
                reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    // Returns rows times columns, and zero when no row is returned.
    return cells.size();
}

namespace {

// The console report with each median set beside the floor's median.
class FloorReporter : public benchmark::ConsoleReporter {
public:
    explicit FloorReporter(std::string floor) : floor_(std::move(floor)) {}

    void ReportRuns(const std::vector<Run> &runs) override {
        // The runs arrive const, so a copy is made to receive the added counters.
        std::vector<Run> shown = runs;
        for (Run &run : shown) {
            // Only median aggregates are changed. Single iterations, means and deviations pass
            // through untouched.
            if (run.run_type != Run::RT_Aggregate || run.aggregate_name != "median")
                continue;
            // Converts the run's time to seconds. A median of 12 in milliseconds divided by the
            // multiplier 1000 gives 0.012 s.
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // Benchmarks reported before the floor get no counters, because floorSeconds_ is still
            // 0 at that point.
            if (run.run_name.function_name == floor_) {
                floorSeconds_ = seconds;
            } else if (floorSeconds_ > 0) {
                // With a floor of 0.004 s and a median of 0.012 s, floor_ms is 4 and x_floor is 3.
                run.counters["floor_ms"] = floorSeconds_ * 1000;
                run.counters["x_floor"] = seconds / floorSeconds_;
            }
        }
        ConsoleReporter::ReportRuns(shown);
    }

private:
    std::string floor_;
    // Kept across ReportRuns calls, since each benchmark's runs are reported separately.
    double floorSeconds_ = 0;
};

} // namespace

void runBenchmarks(int argc, char *argv[], const char *floor) {
    benchmark::Initialize(&argc, argv);
    // A null floor falls back to the library's default console reporter.
    if (floor) {
        FloorReporter reporter(floor);
        benchmark::RunSpecifiedBenchmarks(&reporter);
    } else {
        benchmark::RunSpecifiedBenchmarks();
    }
    benchmark::Shutdown();
}

int runWindowBenchmarks(int argc, char *argv[], int members, int tournaments, const char *floor,
                        const std::function<void()> &addRows) {
    // Must be set before QApplication is constructed, because the platform plugin is chosen at
    // construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // A fixed locale keeps date and number formatting the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication application(argc, argv);
    platform::installServices(platform::desktopServices());
    // Lives until this function returns, so the club stays on disk for the whole run.
    QTemporaryDir home;
    installLargeClub(home.path(), members, tournaments);
    // Runs after the install, so it can add rows to the installed club.
    if (addRows)
        addRows();
    runBenchmarks(argc, argv, floor);
    return 0;
}
