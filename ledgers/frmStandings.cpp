/*
 * Shows a season's standings and lets the user sort, print and export them. recompute is the one
 * path that changes the data: it reads the tournament files of the chosen season and kinds, scores
 * them under rules_ into season_, then rebuilds the grid, the export menu and the problem list
 * from season_. The grid holds the visible standings table plus one hidden numeric column per
 * tournament, which sortByHeader sorts on in place of the tournament's text column. print and
 * exportTable read season_ as the last recompute left it.
 */
#include "frmStandings.h"

#include "PointsRulesFile.h"
#include "SeasonFiles.h"
#include "StandingsExport.h"
#include "club/ClubDatabase.h"
#include "forms/WindowPlacement.h"
#include "frmStandingsRules.h"
#include "services/Forms.h"
#include "services/Handlers.h"
#include "services/ProgramFolder.h"
#include "services/Services.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QStandardPaths>
#include <QTemporaryDir>

using platform::handler;
using platform::services;

namespace {

// Grid column numbers: column 0 is the fixed column, so table column i sits at grid column i + 1,
// and the tournaments' columns begin at 7.
constexpr int placeColumn = 1;
constexpr int anglerColumn = 2;
constexpr int firstTournamentColumn = 7;
const QColor leaderColour(255, 255, 0);

// For example, file "a.mdb", entry "Boat 3", field "Weight" and text "x" give: a.mdb, Boat 3: the
// Weight "x" is not a number and counts as 0. With no field, the problem's text follows the colon
// as it stands.
QString problemText(const ledgers::Problem &problem) {
    QString text = problem.file;
    if (!problem.entry.isEmpty())
        text += QStringLiteral(", ") + problem.entry;
    if (problem.field.isEmpty())
        return text + QStringLiteral(": ") + problem.text;
    return text + QStringLiteral(": the %1 \"%2\" is not a number and counts as 0.")
                      .arg(problem.field, problem.text);
}

} // namespace

frmStandings::frmStandings()
    : QWidget(nullptr, Qt::Window), rules_(ledgers::loadPointsRules()),
      exportMenu_(new QMenu(this)) {
    setupUi(this);
    chkTeams->setChecked(true);
    chkSingles->setChecked(true);
    for (const int year : ledgers::seasonYears())
        cboSeason->addItem(QString::number(year));
    cmdExport->setMenu(exportMenu_);
    MSFlexGrid1->horizontalHeader()->setSectionsClickable(true);

    connect(cboSeason, &QComboBox::currentIndexChanged, this, handler([this] { recompute(); }));
    for (QCheckBox *kind : {chkTeams, chkSingles, chkOpen})
        connect(kind, &QCheckBox::toggled, this, handler([this] { recompute(); }));
    connect(MSFlexGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) { sortByHeader(section + 1); });
    connect(cmdRules, &QPushButton::clicked, this, handler([this] { editRules(); }));
    connect(cmdPrint, &QPushButton::clicked, this, handler([this] { print(); }));
    connect(cmdHelp, &QPushButton::clicked, this,
            [] { services().help->showTopic(ledgers::standingsHelpContext); });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    // The first computation runs before layOutAndCentre, so the window is laid out with the grid
    // already filled.
    handler([this] { recompute(); })();
    forms::layOutAndCentre(this);
}

frmStandings::~frmStandings() = default;

QList<ledgers::Kind> frmStandings::chosenKinds() const {
    QList<ledgers::Kind> kinds;
    const std::pair<QCheckBox *, ledgers::Kind> choices[] = {{chkTeams, ledgers::Kind::Teams},
                                                             {chkSingles, ledgers::Kind::Singles},
                                                             {chkOpen, ledgers::Kind::Open}};
    for (const auto &[box, kind] : choices) {
        if (box->isChecked())
            kinds << kind;
    }
    return kinds;
}

void frmStandings::recompute() {
    ledgers::SeasonFiles files;
    // With no season in the combo, files stays empty, so the standings come out empty and Print
    // and Export are disabled below.
    if (cboSeason->currentIndex() >= 0)
        files = ledgers::readSeason(cboSeason->currentText().toInt(), chosenKinds());
    // The reading problems are copied before files.tournaments is moved into scoreSeason;
    // memberNames may add to the same list.
    std::vector<ledgers::Problem> problems = files.problems;
    const QStringList members = ledgers::memberNames(problems);
    season_ = ledgers::scoreSeason(std::move(files.tournaments), rules_, members);
    // Reading and member problems are listed ahead of those that scoreSeason reports.
    season_.problems.insert(season_.problems.begin(), problems.begin(), problems.end());

    fillGrid();
    fillExportMenu();
    lstProblems->clear();
    for (const ledgers::Problem &problem : season_.problems)
        lstProblems->addItem(problemText(problem));
    lblProblems->setVisible(!season_.problems.empty());
    lstProblems->setVisible(!season_.problems.empty());
    cmdPrint->setEnabled(!season_.standings.empty());
    cmdExport->setEnabled(!season_.standings.empty());
}

void frmStandings::fillGrid() {
    const ledgers::TextTable table = ledgers::standingsTable(season_);
    const int tournaments = int(season_.tournaments.size());
    // Example: a header of 9 columns fills grid columns 1 to 9, so the hidden keys start at 10;
    // with 3 tournaments they take columns 10, 11 and 12.
    firstKeyColumn_ = int(table.header.size()) + 1;
    // Emptied first, so that nothing of an earlier season stays behind.
    MSFlexGrid1->setRows(1);
    MSFlexGrid1->setCols(1);
    MSFlexGrid1->setCols(firstKeyColumn_ + tournaments);
    MSFlexGrid1->setRows(int(table.rows.size()) + 1);
    for (int col = 0; col < int(table.header.size()); ++col)
        MSFlexGrid1->setTextMatrix(0, col + 1, table.header[col]);
    for (int row = 0; row < int(table.rows.size()); ++row) {
        const QStringList &texts = table.rows[size_t(row)];
        for (int col = 0; col < int(texts.size()); ++col)
            MSFlexGrid1->setTextMatrix(row + 1, col + 1, texts[col]);
        // Each tournament's points as a number, so that its column sorts by
        // value; an event not fished sorts below every one fished.
        const ledgers::Standing &standing = season_.standings[size_t(row)];
        for (int event = 0; event < tournaments; ++event) {
            const ledgers::EventPoints &points = standing.events[size_t(event)];
            MSFlexGrid1->setTextMatrix(row + 1, firstKeyColumn_ + event,
                                       QString::number(points.fished ? points.points : -1));
        }
        // Every standing in first place is highlighted, ties included, but only across the visible
        // columns.
        if (standing.place == 1) {
            for (int col = 1; col < firstKeyColumn_; ++col)
                MSFlexGrid1->setCellBackColor(row + 1, col, leaderColour);
        }
    }
    // Widths are in twips; columns 0 to 6 are fixed, and each tournament column gets 1400.
    const std::pair<int, int> widths[] = {{0, 240}, {placeColumn, 700}, {anglerColumn, 2500},
                                          {3, 800}, {4, 800},           {5, 1300},
                                          {6, 1000}};
    for (const auto &[col, twips] : widths)
        MSFlexGrid1->setColWidth(col, twips);
    for (int event = 0; event < tournaments; ++event) {
        MSFlexGrid1->setColWidth(firstTournamentColumn + event, 1400);
        // A width of 0 keeps the numeric key columns out of sight while sort can still read them.
        MSFlexGrid1->setColWidth(firstKeyColumn_ + event, 0);
    }
    // The rows now stand in table order, recorded as ascending by place, so a first click on Place
    // reverses them.
    sortedColumn_ = placeColumn;
    sortedDescending_ = false;
    MSFlexGrid1->clearSelection();
}

void frmStandings::sortByHeader(int column) {
    // A single row is only the header, with nothing to sort.
    if (MSFlexGrid1->rows() < 2)
        return;
    // Place and name read best from the top down, the numbers from the highest.
    sortedDescending_ = column == sortedColumn_ ? !sortedDescending_
                                                : column != placeColumn && column != anglerColumn;
    sortedColumn_ = column;
    const bool tournament = column >= firstTournamentColumn && column < firstKeyColumn_;
    // Example: with firstKeyColumn_ 10, a click on tournament column 8 sorts key column 11, so its
    // points sort as numbers.
    MSFlexGrid1->setCol(tournament ? firstKeyColumn_ + column - firstTournamentColumn : column);
    MSFlexGrid1->sort(sortedDescending_ ? widgets::FlexGrid::Sort::GenericDescending
                                        : widgets::FlexGrid::Sort::GenericAscending);
    MSFlexGrid1->clearSelection();
}

void frmStandings::fillExportMenu() {
    // Rebuilt on each recompute, so the indices captured below always point into the current
    // season_.tournaments.
    exportMenu_->clear();
    QAction *standings = exportMenu_->addAction(QStringLiteral("&Standings..."));
    connect(standings, &QAction::triggered, this, handler([this] { exportTable(std::nullopt); }));
    if (!season_.tournaments.empty())
        exportMenu_->addSeparator();
    for (size_t index = 0; index < season_.tournaments.size(); ++index) {
        const ledgers::SeasonTournament &tournament = season_.tournaments[index];
        QAction *results = exportMenu_->addAction(
            QStringLiteral("Results of %1 (%2)...")
                .arg(QFileInfo(tournament.fileName).completeBaseName(), tournament.kindName));
        connect(results, &QAction::triggered, this, handler([this, index] { exportTable(index); }));
    }
}

void frmStandings::editRules() {
    frmStandingsRules dialog(rules_, this);
    // On Cancel, rules_ and the standings stay as they were; accepted rules have already been
    // saved by the dialog.
    if (dialog.exec() != QDialog::Accepted)
        return;
    rules_ = dialog.rules();
    recompute();
}

void frmStandings::print() {
    // Replacing the pointer deletes the previous print's directory and, by QTemporaryDir's
    // default, its files; the new data stays until the next print or the window's destruction.
    printData_ = std::make_unique<QTemporaryDir>();
    const QString databasePath = printData_->filePath(QStringLiteral("standings.mdb"));
    ledgers::writeStandingsDatabase(season_, databasePath);
    services().reports->preview(
        {.templatePath =
             platform::programPath(QStringLiteral("C:\\Program Files\\Creelbook\\standings.rpt")),
         .title = QStringLiteral("Season Standings %1").arg(cboSeason->currentText()),
         .databasePath = databasePath,
         .table = QStringLiteral("Standings")});
}

void frmStandings::exportTable(std::optional<size_t> tournament) {
    const QString season = cboSeason->currentText();
    QString heading = QStringLiteral("Season Standings %1").arg(season);
    QString fileName = QStringLiteral("standings-%1.csv").arg(season);
    ledgers::TextTable table;
    if (tournament) {
        const ledgers::SeasonTournament &chosen = season_.tournaments[*tournament];
        const QString date = QFileInfo(chosen.fileName).completeBaseName();
        heading = QStringLiteral("Results of %1 (%2)").arg(date, chosen.kindName);
        // The kind's name is lower-cased in the file name only; the heading keeps it as it is.
        fileName = QStringLiteral("results-%1-%2.csv").arg(date, chosen.kindName.toLower());
        table = ledgers::resultsTable(season_, *tournament);
    } else {
        table = ledgers::standingsTable(season_);
    }
    const QString path = services().dialogs->saveFile(
        QStringLiteral("Export"),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), fileName,
        QStringLiteral("CSV files (*.csv);;Web pages (*.html *.htm)"));
    // An empty path means the save dialog was cancelled.
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    // The suffix test ignores case, and any other suffix, or none, writes CSV.
    const bool webPage = suffix == QLatin1String("html") || suffix == QLatin1String("htm");
    ledgers::writeTextFile(path, webPage ? ledgers::htmlPage(table, club::letterhead().name,
                                                             heading, services().clock->today())
                                         : ledgers::csvText(table));
}

namespace ledgers {

QWidget *showSeasonStandings() {
    return platform::Forms::show<frmStandings>();
}

} // namespace ledgers
