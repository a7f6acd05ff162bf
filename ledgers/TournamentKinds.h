#pragma once

#include "data/Database.h"
#include "ledgers/Ledgers.h"

#include <QDate>
#include <QList>
#include <QString>

class QWidget;

namespace ledgers {

// An entry that Save requires, with the message shown when it is empty.
struct RequiredEntry {
    QString field;
    QString message;
};

// The layout of a "Tournament" table and what the ledger window does with it:
// one boat (boater and co-angler) or one angler per row.
struct LedgerFormat {
    QList<data::Field> fields;            // in table order: the grid addresses columns by position
    QString listField;                    // what the boat list shows
    bool hasBoatAndCoAngler;              // Boat # box and Co-Angler combo
    QString focusAfterEdit;               // New puts the focus in the first entry
    QList<RequiredEntry> requiredEntries; // in the order Save checks them
    QString deleteQuestionStart;          // followed by the text of deleteQuestionField and " ?"
    QString deleteQuestionField;
    QList<int> columnWidths; // twips, from the fixed column 0 on
};

const LedgerFormat &boatFormat();
const LedgerFormat &anglerFormat();

// Everything that differs between the kinds, read by the one set of windows.
struct TournamentKind {
    Kind kind;
    QString shortName; // in the season standings: "Teams", "Open", "Singles"
    QString folder;    // the kind folder as the windows name it
    const LedgerFormat &format;
    QString ledgerName;
    QString ledgerCaption;
    QString creationName;
    QString creationCaption;
    QString createdMessage; // first line of the confirmation
    QString selectionName;
    QString selectionCaption;
    QString sampleRows; // the SQL resource that fills the installed sample
    QString reportTemplate;
    QString reportTitle;
    int helpContext;
};

const QList<TournamentKind> &tournamentKinds();
const TournamentKind &tournamentKind(Kind kind);

// The kind folder in the program folder.
QString kindFolderPath(const TournamentKind &kind);
// A tournament's file name: its date as "mm-dd-yy" plus ".mdb".
QString dateText(const QDate &date);
inline const QString sampleFileName = QStringLiteral("01-01-04.mdb");

} // namespace ledgers
