#pragma once

#include "TournamentKinds.h"

#include <memory>

namespace ledgers {

// Creates the "Tournament" table of a format, field by field, in a new database.
void createTournamentTable(data::Database &database, const LedgerFormat &format);

// Creates an empty tournament database named by the date text in the kind
// folder and keeps it open until the program ends. The new file is built under
// a temporary name and put in the place of an older one only when complete, so
// a failure leaves the older file as it was. Throws an EngineError on failure.
void createTournamentDatabase(const TournamentKind &kind, const QString &dateText);

// The tournament database file names of a kind folder, sorted by name.
QStringList tournamentFiles(const TournamentKind &kind);

// Opens the "Tournament" table of a file of the kind folder. A file that is no
// tournament database of the kind's format is refused with an EngineError
// naming the file.
std::unique_ptr<data::Recordset> openTournament(const TournamentKind &kind,
                                                const QString &fileName);

} // namespace ledgers
