// The address book over 10,000 contacts and the reminders window over 10,000
// reminders: opening them and sorting the reminders by date, against reading
// the same table with plain SQLite as the floor.
#include "LargeClub.h"
#include "club/ClubDatabase.h"
#include "data/Database.h"
#include "frmAddressbook.h"
#include "frmReminder.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int recordCount = 10000;

// Adds the contacts and the reminders, the reminders' dates out of order.
void addContactsAndReminders() {
    // Each loop pass appends one contact and one reminder. For i = 2, the reminder is dated 6838
    // days after 2000-01-01.
    QString rows;
    for (int i = 0; i < recordCount; ++i)
        rows += QStringLiteral("INSERT INTO \"Contacts\" (\"Name\", \"City\", \"State\", "
                               "\"Email\", \"Remarks\") VALUES ('Contact %1', 'Hermitage', 'TN', "
                               "'someone@example.com', 'Sponsor of the season opener.');\n"
                               "INSERT INTO \"Reminders\" VALUES ('%2', 'Order trophies.');\n")
                    .arg(i)
                    .arg(QDate(2000, 1, 1).addDays((i * 7919) % 9000).toString(Qt::ISODate));
    // All 20,000 inserts run as one script against the club that runWindowBenchmarks has just
    // installed.
    data::Database::OpenDatabase(club::clubDatabasePath()).runScript(rows);
}

// The floor: plain SQLite reading of the same Contacts table.
void PlainSqliteReadContacts(benchmark::State &state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(readTableWithPlainSqlite("Contacts"));
}
BENCHMARK(PlainSqliteReadContacts)->Unit(benchmark::kMillisecond)->Repetitions(7);

void OpenAddressBook(benchmark::State &state) {
    for (auto _ : state) {
        records::frmAddressbook window;
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(OpenAddressBook)->Unit(benchmark::kMillisecond)->Repetitions(7);

void OpenReminders(benchmark::State &state) {
    for (auto _ : state) {
        records::frmReminder window;
        window.show();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(OpenReminders)->Unit(benchmark::kMillisecond)->Repetitions(7);

void SortRemindersByDate(benchmark::State &state) {
    for (auto _ : state) {
        // Building the window is paused, so the timing covers the sort and the window's
        // destruction at the end of the iteration.
        state.PauseTiming();
        records::frmReminder window;
        state.ResumeTiming();
        benchmark::DoNotOptimize(window.sortByDate());
    }
}
// A fixed 20 iterations per repetition, since every iteration builds a window without timing it.
BENCHMARK(SortRemindersByDate)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(7);

} // namespace

int main(int argc, char *argv[]) {
    // No extra members or tournaments. The contacts and reminders come from
    // addContactsAndReminders instead.
    return runWindowBenchmarks(argc, argv, 0, 0, "PlainSqliteReadContacts",
                               addContactsAndReminders);
}
