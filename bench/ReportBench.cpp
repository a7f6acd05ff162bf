// The member list report of a club of 1,000 and of 10,000 members, from the
// request to the finished PDF file: template, data, layout and writing.
#include "club/ClubDatabase.h"
#include "report/QtReports.h"
#include "services/ProgramFolder.h"
#include "services/QtServices.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A club database of `members` members with every field of the list filled in.
QString installClub(const QString &home, int members) {
    qputenv("CREELBOOK_HOME", home.toUtf8());
    platform::installMissingContent();
    const QString path = club::clubDatabasePath();
    // The members of the new database are deleted next, so the report lists only the generated
    // ones.
    club::createClubDatabase(path);
    QString rows = QStringLiteral("DELETE FROM \"Members\";\n");
    // For example, i = 41 gives 'Lot 1' and the phone numbers 555-1041, 555-2041 and 555-3041.
    for (int i = 0; i < members; ++i)
        rows += QStringLiteral(
                    "INSERT INTO \"Members\" VALUES ('Member %1', '%1 Lakeshore Blvd.', "
                    "'Lot %2', 'Old Hickory', 'TN', '37138', '(615) 555-%3', '(615) 555-%4', "
                    "'(615) 555-%5', 'member%1@example.com', 'Regular', 'Yes', '%1', "
                    "'Fishes on weekends.');\n")
                    .arg(i)
                    .arg(i % 40)
                    .arg(1000 + i % 9000)
                    .arg(2000 + i % 8000)
                    .arg(3000 + i % 7000);
    // All inserts run in one script, outside any timed loop.
    data::Database::OpenDatabase(path).runScript(rows);
    return path;
}

void MemberListToPdf(benchmark::State &state) {
    // Each argument gets its own temporary home and club, so the 1,000 and 10,000 member runs do
    // not share data.
    QTemporaryDir home;
    const QString club = installClub(home.path(), int(state.range(0)));
    report::QtReports reports(club, club::letterhead);
    // Only the report template path is given. The remaining four fields are left empty.
    const platform::ReportRequest request{
        platform::programPath(QStringLiteral("C:\\Program Files\\Creelbook\\member.rpt")),
        {},
        {},
        {},
        {}};
    // Every iteration renders to this same file path.
    const QString pdf = home.filePath(QStringLiteral("members.pdf"));
    for (auto _ : state) {
        QString error;
        // On failure the error text is reported and the loop stops, so no further timings are
        // taken.
        if (!reports.renderPdf(request, pdf, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
    // Records the club size beside each result.
    state.counters["members"] = double(state.range(0));
}
// Runs once with 1,000 members and once with 10,000.
BENCHMARK(MemberListToPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Repetitions(5);

} // namespace

int main(int argc, char *argv[]) {
    // Chosen before QApplication is built, so no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    platform::installServices(platform::desktopServices());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
