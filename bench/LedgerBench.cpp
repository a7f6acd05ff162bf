// The teams ledger over 2,000 boats: opening the window with its grid and boat
// list filled, saving one row with the reload that follows, ranking the grid by
// total weight and printing the results to PDF, against reading the same table
// with plain SQLite as the floor.
#include "LargeClub.h"
#include "LedgerWindows.h"
#include "TournamentFiles.h"
#include "club/ClubDatabase.h"
#include "report/QtReports.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QString ledgerPath() {
    return ledgers::kindFolderPath(ledgers::tournamentKind(ledgers::Kind::Teams)) +
           QLatin1Char('/') + ledgers::sampleFileName;
}

// Puts a ledger of that many boats where the teams ledger opens.
void installLargeLedger(int boats) {
    QDir().mkpath(QFileInfo(ledgerPath()).absolutePath());
    auto database = data::Database::CreateDatabase(ledgerPath());
    ledgers::createTournamentTable(database, ledgers::boatFormat());
    QStringList rows;
    for (int boat = 1; boat <= boats; ++boat)
        rows << QStringLiteral("('%1', 'Boater %1', 'Co-Angler %1', '%2', '3.5', '%2', '5', "
                               "'0', 'None')")
                    .arg(boat)
                    .arg(10 + boat % 90 / 10.0);
    database.runScript(QStringLiteral("INSERT INTO \"Tournament\" VALUES ") +
                       rows.join(QLatin1Char(',')) + QLatin1Char(';'));
}

void PlainSqliteRead(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(readTableWithPlainSqlite(ledgerPath(), "Tournament"));
}
BENCHMARK(PlainSqliteRead)->Unit(benchmark::kMillisecond)->Repetitions(7);

void OpenLedger(benchmark::State &state) {
    for (auto _ : state) {
        frmTourn window;
        window.show();
        window.findChild<QPushButton *>(QStringLiteral("cmdBoat"))->click();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(
            window.findChild<widgets::DBList *>(QStringLiteral("DBList1"))->count());
    }
}
BENCHMARK(OpenLedger)->Unit(benchmark::kMillisecond)->Repetitions(7);

void SaveOneRow(benchmark::State &state) {
    frmTourn window;
    window.show();
    QCoreApplication::processEvents();
    auto *bigFish = window.findChild<QLineEdit *>(QStringLiteral("Text6"));
    int weight = 0;
    for (auto _ : state) {
        window.editRecord();
        bigFish->setText(QString::number(++weight % 9));
        benchmark::DoNotOptimize(window.saveRecord());
        QCoreApplication::processEvents();
    }
}
BENCHMARK(SaveOneRow)->Unit(benchmark::kMillisecond)->Repetitions(7);

// Each ranking starts from boat order, as after a reload.
void ShowWinner(benchmark::State &state) {
    frmTourn window;
    window.show();
    QCoreApplication::processEvents();
    auto *reorder = window.findChild<QPushButton *>(QStringLiteral("cmdReorder"));
    auto *winner = window.findChild<QPushButton *>(QStringLiteral("cmdWinner"));
    for (auto _ : state) {
        state.PauseTiming();
        reorder->click();
        state.ResumeTiming();
        winner->click();
    }
}
BENCHMARK(ShowWinner)->Unit(benchmark::kMillisecond)->Repetitions(7);

void PrintToPdf(benchmark::State &state) {
    frmTourn window;
    report::QtReports reports(club::clubDatabasePath(), club::letterhead);
    QTemporaryDir output;
    const QString pdf = output.filePath(QStringLiteral("ledger.pdf"));
    for (auto _ : state) {
        QString error;
        if (!reports.renderPdf(window.printRequest(), pdf, &error)) {
            state.SkipWithError(error.toStdString().c_str());
            break;
        }
    }
}
BENCHMARK(PrintToPdf)->Unit(benchmark::kMillisecond)->Repetitions(7);

} // namespace

int main(int argc, char *argv[]) {
    return runWindowBenchmarks(argc, argv, 0, 0, "PlainSqliteRead",
                               [] { installLargeLedger(2000); });
}
