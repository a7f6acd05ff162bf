/*
 * Shows the tournament table in a grid that can be sorted by lake or by date and printed through
 * the report service. The status label recounts the records each time the window is activated.
 */
#include "frmSchedule.h"

#include "club/ClubDatabase.h"
#include "services/Handlers.h"
#include "services/ProgramFolder.h"
#include "services/Services.h"

frmSchedule::frmSchedule(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Data1(club::openClubSource(this, "Data1", QStringLiteral("Tournament"))) {
    setupUi(this);
    // Column 2 is the one sortByLake sorts, and column 1 the one sortByDate sorts.
    MSFlexGrid1->setRecordSource(Data1);
    MSFlexGrid1->setColWidth(0, 300);
    MSFlexGrid1->setColWidth(2, 2600);
    MSFlexGrid1->setColWidth(3, 2600);

    using platform::handler;
    connect(cmdLake, &QPushButton::clicked, this, handler([this] { sortByLake(); }));
    connect(cmdDate, &QPushButton::clicked, this, handler([this] { sortByDate(); }));
    connect(cmdPrint, &QPushButton::clicked, this, handler([this] { print(); }));
    connect(cmdExit, &QPushButton::clicked, this, &QWidget::close);
}

void frmSchedule::sortByLake() {
    // Column 2 is made current before the sort is called.
    MSFlexGrid1->setCol(2);
    MSFlexGrid1->sort(widgets::FlexGrid::Sort::GenericAscending);
}

bool frmSchedule::sortByDate() {
    // Sorts on column 1 and passes on widgets::sortByDate's result.
    return widgets::sortByDate(*MSFlexGrid1, 1);
}

void frmSchedule::print() {
    platform::services().reports->preview({.templatePath = platform::programPath(QStringLiteral(
                                               "C:\\Program Files\\Creelbook\\tschedule.rpt"))});
}

bool frmSchedule::event(QEvent *event) {
    // Recounted on each activation, so tournaments added in another window appear in the count.
    if (event->type() == QEvent::WindowActivate)
        Label1->setText(QString::number(Data1->RecordCount()) +
                        QStringLiteral(" Tournaments are scheduled."));
    return QWidget::event(event);
}
