/*
 * Shows the Stats table in a grid and sorts it by one column at a time. Member, date and lake sort
 * ascending. Weight and big fish sort descending and mark a cell in yellow. Sorting acts on the
 * grid's current column, so each sort first calls setCol. Add and Edit open the same catch record
 * window in its two modes.
 */
#include "frmStats.h"

#include "club/ClubDatabase.h"
#include "forms/WindowPlacement.h"
#include "frmAddstats.h"
#include "services/Forms.h"
#include "services/Handlers.h"
#include "services/ProgramFolder.h"
#include "services/Services.h"
#include "widgets/PictureBox.h"

namespace records {

using widgets::FlexGrid;

namespace {
// Grid column indexes. Column 5 has no button that sorts on it.
constexpr int nameColumn = 1;
constexpr int dateColumn = 2;
constexpr int lakeColumn = 3;
constexpr int weightColumn = 4;
constexpr int bigFishColumn = 6;
} // namespace

frmStats::frmStats(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      Data1(club::openClubSource(this, "Data1", QStringLiteral("Stats"))) {
    setupUi(this);
    Image1->setPixmap(widgets::pictureFromFile(QStringLiteral(":/records/stats.png")));
    MSFlexGrid1->setRecordSource(Data1);
    // Only columns 0 to 5 get a width here, so column 6, the big fish column, keeps its default
    // width.
    const std::pair<int, int> widths[] = {{0, 240},  {1, 2100}, {2, 1200},
                                          {3, 2100}, {4, 1200}, {5, 1200}};
    for (const auto &[column, twips] : widths)
        MSFlexGrid1->setColWidth(column, twips);

    using platform::handler;
    connect(cmdMembers, &QPushButton::clicked, this, handler([this] { sortByMembers(); }));
    connect(cmdDate, &QPushButton::clicked, this, handler([this] { sortByDate(); }));
    connect(cmdLake, &QPushButton::clicked, this, handler([this] { sortByLake(); }));
    connect(cmdPrint, &QPushButton::clicked, this, handler([this] { print(); }));
    connect(cmdWeight, &QPushButton::clicked, this, handler([this] { showBestWeight(); }));
    connect(cmdFish, &QPushButton::clicked, this, handler([this] { showBestFish(); }));
    // Add and Edit reach the same window. addEntry and browseEntries choose its mode, and either
    // one leaves a window that holds pending input as it is.
    connect(cmdAdd, &QPushButton::clicked, this,
            handler([] { platform::Forms::show<frmAddstats>()->addEntry(); }));
    connect(cmdEdit, &QPushButton::clicked, this,
            handler([] { platform::Forms::show<frmAddstats>()->browseEntries(); }));

    forms::layOutAndCentre(this);
}

void frmStats::sortByMembers() {
    MSFlexGrid1->setCol(nameColumn);
    MSFlexGrid1->sort(FlexGrid::Sort::GenericAscending);
}

bool frmStats::sortByDate() {
    return widgets::sortByDate(*MSFlexGrid1, dateColumn);
}

void frmStats::sortByLake() {
    MSFlexGrid1->setCol(lakeColumn);
    MSFlexGrid1->sort(FlexGrid::Sort::GenericAscending);
}

void frmStats::showBestWeight() {
    showBest(weightColumn);
}

void frmStats::showBestFish() {
    showBest(bigFishColumn);
}

void frmStats::showBest(int column) {
    MSFlexGrid1->setCol(column);
    // The yellow goes on the cell at the grid's current row in the sorted column.
    MSFlexGrid1->sort(FlexGrid::Sort::GenericDescending);
    MSFlexGrid1->setCellBackColor(MSFlexGrid1->row(), column, QColor(255, 255, 0));
    // The selection's own colour would hide the mark until another cell is clicked.
    MSFlexGrid1->clearSelection();
}

void frmStats::print() {
    platform::services().reports->preview({.templatePath = platform::programPath(QStringLiteral(
                                               "C:\\Program Files\\Creelbook\\stats.rpt"))});
}

void frmStats::reload() {
    Data1->Refresh();
}

} // namespace records
