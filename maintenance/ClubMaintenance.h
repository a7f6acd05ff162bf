#pragma once

#include <QList>
#include <QString>
#include <utility>

// Backup, restore and repair of the club database. Each throws a
// data::EngineError naming the reason when it fails; the club database and an
// earlier backup are then as they were.
namespace maintenance {

// The name every backup copy carries, whatever name the user typed.
inline const QString backupFileName = QStringLiteral("rosterbase.mdb");

// "rosterbase2.mdb" in the program folder: the new database a repair builds.
QString repairedDatabasePath();

// Copies the club database to "rosterbase.mdb" in the folder, replacing it,
// after checking that the club database is sound: a damaged one is refused.
void backupClubDatabase(const QString &folder);

// Writes "rosterbase.mdb" of the folder into the club database, after checking
// that it is an undamaged Creelbook club database. The club database's own
// lock and journal make this one step for every program that has it open.
void restoreClubDatabase(const QString &folder);

struct RepairReport {
    // Where the damaged original was kept; empty when the database was sound
    // and has only been compacted.
    QString keptAs;
    // The rows read back from each table of a damaged database.
    QList<std::pair<QString, qint64>> savedRows;
};

// Compacts a sound club database. A damaged one is salvaged instead: every row
// that can still be read goes into a new club database, and the original is
// kept beside it as "rosterbase.damaged.mdb" (numbered when that exists).
RepairReport repairClubDatabase();

// A file length as the utility shows it: the kilobytes in the general number
// format, "2.5 KB".
QString sizeText(qint64 bytes);

} // namespace maintenance
