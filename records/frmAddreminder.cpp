/*
 * Edits reminders one at a time through a RecordEditor bound to the Reminders table, which drives
 * the navigation, add, edit, save, cancel and delete buttons. Saves and deletes refresh the count
 * label and, when it is open, the reminders list. scheduleOn lets other code start an addition for
 * a given day. The count is also refreshed each time the window is activated.
 */
#include "frmAddreminder.h"

#include "club/ClubDatabase.h"
#include "forms/WindowPlacement.h"
#include "frmReminder.h"
#include "services/Forms.h"
#include "services/Services.h"

namespace records {

using forms::RecordEditor;

frmAddreminder::frmAddreminder(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint),
      Data1(club::openClubSource(this, "Data1", QStringLiteral("Reminders"))) {
    setupUi(this);
    DTPicker1->bindTo(Data1, QStringLiteral("Date"));
    Text1->bindTo(Data1, QStringLiteral("Reminder"));

    forms::EditorTexts texts;
    texts.recordName = QStringLiteral("Reminder");
    texts.refusalName = QStringLiteral("Reminder");
    texts.deleteQuestion = [] {
        return QStringLiteral("Are you sure you want to delete this Reminder?");
    };
    texts.missingInput = QStringLiteral("Please enter a Reminder or click Cancel.");
    texts.savedMessage = QStringLiteral("Information has been Saved !");
    texts.savedTitle = QStringLiteral("Information Saved");
    // This editor uses the default variant, not the Dialog variant given to the contact and
    // statistics editors.
    editor_ = new RecordEditor(Data1, texts, this);
    // The text comes first: it takes the focus when editing starts.
    editor_->setBoxes({Text1, DTPicker1});
    editor_->setRequiredBox(Text1);
    editor_->setNotice(Label2);
    editor_->setLockedWhileEditing({Frame1});
    editor_->setButtons({.add = cmdAdd,
                         .edit = cmdEdit,
                         .save = cmdSave,
                         .cancel = cmdUndo,
                         .remove = cmdDelete,
                         .first = cmdFirst,
                         .back = cmdBack,
                         .next = cmdNext,
                         .last = cmdLast,
                         .close = cmdClose});
    editor_->setFollowUpErrorsIgnored(true);
    editor_->setShowSavedRecord(true);
    // A new reminder is dated today unless scheduleOn replaces the date afterwards.
    editor_->afterAdd = [this] { DTPicker1->setDate(platform::services().clock->today()); };
    // The reminders window, when it is open, shows the change.
    const auto reloadList = [] {
        // find gives null when no reminders window is open, and then nothing is re-read.
        if (auto *list = platform::Forms::find<frmReminder>())
            list->reload();
    };
    editor_->afterSave = {[this] { showReminderCount(); }, reloadList};
    editor_->afterDelete = {[this] { showReminderCount(); }, reloadList};
    // Cancel leaves no selection behind in the text.
    connect(cmdUndo, &QPushButton::clicked, this, [this] {
        QTextCursor cursor = Text1->textCursor();
        cursor.clearSelection();
        Text1->setTextCursor(cursor);
    });
    connect(cmdClose, &QPushButton::clicked, this, &QWidget::close);
    editor_->showBrowsing();

    // The window keeps room for the notice, so that showing it moves nothing.
    QSizePolicy noticeSize = Label2->sizePolicy();
    noticeSize.setRetainSizeWhenHidden(true);
    Label2->setSizePolicy(noticeSize);
    forms::fixSizeAndCentre(this);
}

void frmAddreminder::scheduleOn(QDate day) {
    // Asked for again while a reminder is being typed: it stays as it is.
    if (editor_->hasPendingChange())
        return;
    // add() comes first, so the day set next replaces any date the addition put in, such as
    // today's from afterAdd.
    editor_->add();
    DTPicker1->setDate(day);
    Text1->setFocus();
}

void frmAddreminder::showReminderCount() {
    // RecordCount is read on each call, so the label follows every save and delete.
    Label1->setText(QString::number(Data1->RecordCount()) +
                    QStringLiteral(" Reminders are saved."));
}

bool frmAddreminder::event(QEvent *event) {
    // Activation re-reads the count, so changes made in other windows show when the user comes
    // back.
    if (event->type() == QEvent::WindowActivate)
        showReminderCount();
    return QWidget::event(event);
}

} // namespace records
