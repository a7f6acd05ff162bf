/*
 * Lists the Reminders table in a grid bound to its record source. The New button and a right-click
 * menu both open the reminder editor. There is also a date sort on column 1 and a report preview.
 * The record count label is rewritten on each window activation, and reload re-reads the source
 * after the editor has changed it.
 */
#include "frmReminder.h"

#include "club/ClubDatabase.h"
#include "frmAddreminder.h"
#include "services/Forms.h"
#include "services/Handlers.h"
#include "services/ProgramFolder.h"
#include "services/Services.h"

namespace records {

frmReminder::frmReminder(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      Data1(club::openClubSource(this, "Data1", QStringLiteral("Reminders"))),
      gridMenu_(new QMenu(this)) {
    setupUi(this);
    MSFlexGrid1->setRecordSource(Data1);
    MSFlexGrid1->setColWidth(0, 300);
    MSFlexGrid1->setColWidth(2, 5000);

    using platform::handler;
    const auto showEditor = handler([] { platform::Forms::show<frmAddreminder>(); });
    gridMenu_->addAction(QStringLiteral("Add or edit a Reminder"), this, showEditor);
    MSFlexGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pops up at the click point mapped from the grid's viewport. For a scroll area,
    // customContextMenuRequested reports positions in viewport coordinates.
    connect(MSFlexGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        gridMenu_->popup(MSFlexGrid1->viewport()->mapToGlobal(at));
    });
    connect(cmdSort, &QPushButton::clicked, this, handler([this] { sortByDate(); }));
    connect(cmdNew, &QPushButton::clicked, this, showEditor);
    connect(cmdPrint, &QPushButton::clicked, this, handler([this] { print(); }));
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
}

bool frmReminder::sortByDate() {
    return widgets::sortByDate(*MSFlexGrid1, 1);
}

void frmReminder::print() {
    platform::services().reports->preview({.templatePath = platform::programPath(QStringLiteral(
                                               "C:\\Program Files\\Creelbook\\reminders.rpt"))});
}

void frmReminder::reload() {
    Data1->Refresh();
}

bool frmReminder::event(QEvent *event) {
    // The count is read at activation, so changes made in the editor show once this window is
    // active again.
    if (event->type() == QEvent::WindowActivate)
        Label1->setText(QString::number(Data1->RecordCount()) +
                        QStringLiteral(" Reminders are listed."));
    return QWidget::event(event);
}

} // namespace records
