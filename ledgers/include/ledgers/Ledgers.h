#pragma once

#include <QString>

class QWidget;

namespace ledgers {

// The three kinds of tournament: club teams, open team events and club singles.
enum class Kind { Teams, Open, Singles };

// Shows the weigh-in ledger window of a kind and returns it.
QWidget *showLedger(Kind kind);

// Shows the season standings: Angler of the Year points over a season's tournaments.
QWidget *showSeasonStandings();

// Creates the sample tournament "01-01-04.mdb" in every kind folder where it is
// missing; existing files are never touched. Returns an empty string, or a
// message naming the file that could not be made.
QString installSampleLedgers();

} // namespace ledgers
