#include "frmAddstats.h"

#include "club/ClubDatabase.h"
#include "forms/WindowPlacement.h"
#include "frmStats.h"
#include "services/Forms.h"
#include "services/Services.h"

#include <QStyle>

namespace records {

using forms::RecordEditor;

namespace {
// The statistics grid shows the table as it is after a change.
void reloadStatistics() {
    if (auto *statistics = platform::Forms::find<frmStats>())
        statistics->reload();
}
} // namespace

frmAddstats::frmAddstats(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Data1(club::openClubSource(this, "Data1", QStringLiteral("Stats"))),
      Data2(club::openClubSource(this, "Data2", QStringLiteral("Members"))),
      Data3(club::openClubSource(this, "Data3", QStringLiteral("Lakes"))) {
    setupUi(this);
    cmdFirst->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    cmdBack->setIcon(style()->standardIcon(QStyle::SP_MediaSeekBackward));
    cmdNext->setIcon(style()->standardIcon(QStyle::SP_MediaSeekForward));
    cmdLast->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    // The notice keeps its place while hidden, so the buttons do not jump.
    QSizePolicy noticePolicy = Label9->sizePolicy();
    noticePolicy.setRetainSizeWhenHidden(true);
    Label9->setSizePolicy(noticePolicy);

    // The lists are filled before binding, so that filling them is no change of the record.
    DBCombo1->setRowSource(Data2, QStringLiteral("Name"));
    DBCombo2->setRowSource(Data3, QStringLiteral("Lakes"));
    const std::pair<data::BoundControl *, const char *> fields[] = {
        {DBCombo1, "Name"},      {DBCombo2, "Lake"},     {DTPicker1, "Date"},
        {Text1, "Total Weight"}, {Text2, "Fish Caught"}, {Text3, "Big Fish"},
    };
    for (const auto &[control, field] : fields)
        control->bindTo(Data1, QString::fromLatin1(field));

    forms::EditorTexts texts;
    texts.recordName = QStringLiteral("record");
    texts.refusalName = QStringLiteral("Record");
    texts.missingInput = QStringLiteral("Please enter a Member name.");
    texts.deleteQuestion = [this] {
        return QStringLiteral("Are you sure you want to delete ") + DBCombo1->currentText() +
               QStringLiteral("?");
    };
    editor_ = new RecordEditor(Data1, texts, this, RecordEditor::Variant::Dialog);
    // Editing starts in the weight: the member and the day are rarely what changes.
    editor_->setBoxes({Text1, Text2, Text3, DBCombo1, DBCombo2, DTPicker1});
    editor_->setRequiredBox(DBCombo1);
    editor_->setButtons({.edit = cmdEdit,
                         .save = cmdSave,
                         .cancel = cmdCancel,
                         .remove = cmdDelete,
                         .first = cmdFirst,
                         .back = cmdBack,
                         .next = cmdNext,
                         .last = cmdLast,
                         .close = cmdClose});
    editor_->setNotice(Label9);
    editor_->afterAdd = [this] {
        DTPicker1->setDate(platform::services().clock->today());
        DBCombo1->setFocus();
    };
    editor_->afterSave = {reloadStatistics};
    editor_->afterDelete = {reloadStatistics};
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);

    editor_->showBrowsing();
    showBrowsingParts(false);
}

void frmAddstats::showBrowsingParts(bool shown) {
    Frame1->setVisible(shown);
    cmdDelete->setVisible(shown);
    layout()->activate();
    forms::fixSizeAndCentre(this);
}

void frmAddstats::addEntry() {
    if (editor_->hasPendingChange())
        return;
    showBrowsingParts(false);
    editor_->add();
    // A new entry is left by its own Save or Cancel: the notice is for edits.
    Label9->hide();
}

void frmAddstats::browseEntries() {
    if (editor_->hasPendingChange())
        return;
    if (editor_->isEditing())
        Data1->CancelUpdate();
    editor_->showBrowsing();
    showBrowsingParts(true);
}

} // namespace records
