// The address book over 10,000 contacts and the reminders window over 10,000
// reminders: opening them and sorting the reminders by date, against reading
// the same table with plain SQLite as the floor.
#include "LargeClub.h"
#include "club/ClubDatabase.h"
#include "frmAddressbook.h"
#include "frmReminder.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int recordCount = 10000;

void execute(sqlite3 *db, const char *sql) {
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// Adds the contacts and reminders, the reminders' dates out of order.
void addContactsAndReminders() {
    sqlite3 *db = nullptr;
    sqlite3_open_v2(QFile::encodeName(club::clubDatabasePath()).constData(), &db,
                    SQLITE_OPEN_READWRITE, nullptr);
    execute(db, "BEGIN");
    sqlite3_stmt *contact = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO \"Contacts\" (\"Name\", \"City\", \"State\", \"Email\", "
                       "\"Remarks\") VALUES (?, 'Hermitage', 'TN', 'someone@example.com', "
                       "'Sponsor of the season opener.')",
                       -1, &contact, nullptr);
    sqlite3_stmt *reminder = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO \"Reminders\" VALUES (?, 'Order trophies.')", -1, &reminder,
                       nullptr);
    for (int i = 0; i < recordCount; ++i) {
        const QByteArray name = "Contact " + QByteArray::number(i);
        sqlite3_bind_text(contact, 1, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(contact);
        sqlite3_reset(contact);
        const QByteArray date =
            QDate(2000, 1, 1).addDays((i * 7919) % 9000).toString(Qt::ISODate).toLatin1();
        sqlite3_bind_text(reminder, 1, date.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(reminder);
        sqlite3_reset(reminder);
    }
    sqlite3_finalize(contact);
    sqlite3_finalize(reminder);
    execute(db, "COMMIT");
    sqlite3_close(db);
}

void PlainSqliteReadContacts(benchmark::State &state) {
    for (auto _ : state) {
        sqlite3 *db = nullptr;
        sqlite3_open_v2(QFile::encodeName(club::clubDatabasePath()).constData(), &db,
                        SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_stmt *statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM \"Contacts\" ORDER BY rowid", -1, &statement,
                           nullptr);
        QStringList cells;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(statement); ++i)
                cells << QString::fromUtf8(
                    reinterpret_cast<const char *>(sqlite3_column_text(statement, i)));
        }
        benchmark::DoNotOptimize(cells.size());
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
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
        state.PauseTiming();
        records::frmReminder window;
        state.ResumeTiming();
        benchmark::DoNotOptimize(window.sortByDate());
    }
}
BENCHMARK(SortRemindersByDate)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(7);

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication application(argc, argv);
    QTemporaryDir home;
    installLargeClub(home.path(), 0, 0);
    addContactsAndReminders();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
