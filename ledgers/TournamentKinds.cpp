/*
 * Defines the two ledger formats and the three tournament kinds as static tables, built on first
 * use and returned by reference for the rest of the run. A format gives the Tournament table's
 * fields in order, the field the ledger lists and the one it focuses after an edit, the
 * required-entry messages and the delete question. A kind ties a format to its folder, window
 * names and captions, sample rows, report template and title. Teams and Open both use the boat
 * format; Singles uses the angler format.
 */
#include "TournamentKinds.h"

#include "services/ProgramFolder.h"

namespace ledgers {

using data::Field;
using data::FieldType;

namespace {

// Text fields default to 50 characters; only Boat # is given a smaller size.
Field text(const char *name, int size = 50) {
    return {QString::fromUtf8(name), FieldType::Text, size};
}

// The checks after the names, the same for every format.
QList<RequiredEntry> withWeightChecks(QList<RequiredEntry> nameChecks) {
    // The five checks are appended after the caller's name checks. Each format's list therefore
    // holds its name fields first, then Remarks, Fish Weighed, Fish Weight, Big Fish and Penalty.
    // The boat format passes three name checks and the angler format passes one, giving eight and
    // six entries.
    nameChecks
        << RequiredEntry{QStringLiteral("Remarks"),
                         QStringLiteral("Please enter Remarks or type in \"None\".")}
        << RequiredEntry{QStringLiteral("Fish Weighed"),
                         QStringLiteral(
                             "Please enter the number of Fish Weighed or type in \"0\".")}
        << RequiredEntry{QStringLiteral("Fish Weight"),
                         QStringLiteral("Please enter the Fish Weight or type in \"0\".")}
        << RequiredEntry{QStringLiteral("Big Fish"),
                         QStringLiteral("Please enter the Big Fish weight or type in \"0\".")}
        << RequiredEntry{QStringLiteral("Penalty"),
                         QStringLiteral("Please enter the Penalty weight or type in \"0\".")};
    return nameChecks;
}

} // namespace

const LedgerFormat &boatFormat() {
    // Field order is part of the format. createTournamentTable builds the table in this order, and
    // hasFormat refuses a file whose names differ position by position. Swapping Fish Weight and
    // Fish Weighed here would make every existing boat file refused. Remarks is the one Memo field
    // and is given size 0.
    static const LedgerFormat format{
        .fields = {text("Boat #", 6),
                   text("Boater"),
                   text("Co-Angler"),
                   text("Total Weight"),
                   text("Big Fish"),
                   text("Fish Weight"),
                   text("Fish Weighed"),
                   text("Penalty"),
                   {QStringLiteral("Remarks"), FieldType::Memo, 0}},
        .listField = QStringLiteral("Boat #"),
        .hasBoatAndCoAngler = true,
        .focusAfterEdit = QStringLiteral("Boat #"),
        .requiredEntries = withWeightChecks(
            {{QStringLiteral("Boat #"), QStringLiteral("Please enter a Boat number.")},
             {QStringLiteral("Boater"), QStringLiteral("Please enter a Boater name.")},
             {QStringLiteral("Co-Angler"),
              QStringLiteral("Please enter a Co-Angler name or enter \"None\".")}}),
        .deleteQuestionStart = QStringLiteral("Are you sure you want to delete Boat # "),
        .deleteQuestionField = QStringLiteral("Boat #"),
        .columnWidths = {240, 800, 2000, 2000, 1500, 1500, 1200},
    };
    return format;
}

const LedgerFormat &anglerFormat() {
    // The angler fields put Fish Weighed before Fish Weight, the reverse of the boat format, and
    // have no boat or co-angler column, in line with hasBoatAndCoAngler being false.
    static const LedgerFormat format{
        .fields = {text("Angler"),
                   text("Total Weight"),
                   text("Big Fish"),
                   text("Fish Weighed"),
                   text("Fish Weight"),
                   text("Penalty"),
                   {QStringLiteral("Remarks"), FieldType::Memo, 0}},
        .listField = QStringLiteral("Angler"),
        .hasBoatAndCoAngler = false,
        .focusAfterEdit = QStringLiteral("Remarks"),
        .requiredEntries = withWeightChecks(
            {{QStringLiteral("Angler"), QStringLiteral("Please enter an angler name.")}}),
        .deleteQuestionStart = QStringLiteral("Are you sure you want to delete "),
        .deleteQuestionField = QStringLiteral("Angler"),
        .columnWidths = {240, 2500, 1500, 1500, 1500, 1500, 1200},
    };
    return format;
}

const QList<TournamentKind> &tournamentKinds() {
    // Teams and Open share this creation message; Singles has its own wording.
    static const QString teamsCreated =
        QStringLiteral("A tournament database has been created for the date you specified.");
    // The Open and Singles folders lie inside the Teams folder, but tournamentFiles lists only
    // plain .mdb files, so the nested folders never appear among the Teams files. Each sampleRows
    // names a resource that installSampleLedgers reads as UTF-8 script text and runs in a new
    // sample database.
    static const QList<TournamentKind> kinds{
        {.kind = Kind::Teams,
         .shortName = QStringLiteral("Teams"),
         .folder = QStringLiteral("C:\\Program Files\\Creelbook\\Tournaments"),
         .format = boatFormat(),
         .ledgerName = QStringLiteral("frmTourn"),
         .ledgerCaption = QStringLiteral("Club Tournament - Teams"),
         .creationName = QStringLiteral("frmMakedb"),
         .creationCaption = QStringLiteral("Create Team Tournament Database"),
         .createdMessage = teamsCreated,
         .selectionName = QStringLiteral("frmSelecttourn"),
         .selectionCaption = QStringLiteral("Club Team Tournaments"),
         .sampleRows = QStringLiteral(":/seed/teams-01-01-04.sql"),
         .reportTemplate = QStringLiteral("C:\\Program Files\\Creelbook\\tournteam.rpt"),
         .reportTitle = QStringLiteral("Club Team Tournament"),
         .helpContext = 1100},
        {.kind = Kind::Open,
         .shortName = QStringLiteral("Open"),
         .folder = QStringLiteral("C:\\Program Files\\Creelbook\\Tournaments\\Open"),
         .format = boatFormat(),
         .ledgerName = QStringLiteral("frmTournopen"),
         .ledgerCaption = QStringLiteral("Open Tournaments"),
         .creationName = QStringLiteral("frmMakedbo"),
         .creationCaption = QStringLiteral("Create Open Tournament Database"),
         .createdMessage = teamsCreated,
         .selectionName = QStringLiteral("frmSelecttourno"),
         .selectionCaption = QStringLiteral("Open Tournaments"),
         .sampleRows = QStringLiteral(":/seed/open-01-01-04.sql"),
         .reportTemplate =
             QStringLiteral("C:\\Program Files\\Creelbook\\Tournaments\\Open\\tournopen.rpt"),
         .reportTitle = QStringLiteral("Open Team Tournament"),
         .helpContext = 1300},
        {.kind = Kind::Singles,
         .shortName = QStringLiteral("Singles"),
         .folder = QStringLiteral("C:\\Program Files\\Creelbook\\Tournaments\\Singles"),
         .format = anglerFormat(),
         .ledgerName = QStringLiteral("frmTournsingle"),
         .ledgerCaption = QStringLiteral("Club Tournament - Singles"),
         .creationName = QStringLiteral("frmMakedbs"),
         .creationCaption = QStringLiteral("Create Singles Tournament Database"),
         .createdMessage =
             QStringLiteral("A tournament database has been created for the selected Date."),
         .selectionName = QStringLiteral("frmSelecttourns"),
         .selectionCaption = QStringLiteral(" Club Singles Tournaments"),
         .sampleRows = QStringLiteral(":/seed/singles-01-01-04.sql"),
         .reportTemplate =
             QStringLiteral("C:\\Program Files\\Creelbook\\Tournaments\\Singles\\tournsingles.rpt"),
         .reportTitle = QStringLiteral("Club Singles Tournament"),
         .helpContext = 1200},
    };
    return kinds;
}

const TournamentKind &tournamentKind(Kind kind) {
    // The Kind value is used directly as a position in the list, so the list must keep Teams, Open
    // and Singles at the positions their Kind values convert to.
    return tournamentKinds()[int(kind)];
}

QString kindFolderPath(const TournamentKind &kind) {
    // Each kind's folder text is passed through programPath, and the other files join file names
    // onto the result with '/'.
    return platform::programPath(kind.folder);
}

QString dateText(const QDate &date) {
    // Month, day and two-digit year are joined by dashes: 4 July 2004 gives 07-04-04, which
    // createTournamentDatabase turns into the file name 07-04-04.mdb.
    return date.toString(QStringLiteral("MM-dd-yy"));
}

} // namespace ledgers
