#pragma once

#include "data/Database.h"
#include "data/RecordSource.h"
#include "report/Letterhead.h"

#include <QList>
#include <QString>

namespace club {

struct TableSchema {
    QString name;
    QList<data::Field> fields;
};

// The tables of the club database with their fields in order.
const QList<TableSchema> &clubTables();

// "rosterbase.mdb" in the program folder.
QString clubDatabasePath();

enum class StartingRows { Installed, None };

// Creates a club database with every table, filled with the installed starting
// rows or empty. The file must not exist.
void createClubDatabase(const QString &path, StartingRows rows = StartingRows::Installed);

// Empty when the file is a readable club database with every table and field;
// otherwise a message naming the file and what is wrong with it.
QString clubDatabaseProblem(const QString &path);

// Empty when SQLite's quick check finds a readable club database sound;
// otherwise a message naming the file and the damaged tables.
QString clubDatabaseDamage(const QString &path);

// A window's record source over a table of the club database, named as the
// window names it ("Data1", "DatMembers").
data::RecordSource *openClubSource(QObject *window, const char *name, const QString &table);

// The club's name and address from "Club Info", for the head of every report.
report::Letterhead letterhead();

// Creates the club database when it is missing, then checks it.
// Returns the problem that keeps the program from using it, or an empty string.
QString prepareClubDatabase();

} // namespace club
