/*
 * Drives a data entry window over a RecordSource. Buttons call add, edit, save, cancel, remove and
 * the moves. setEditing locks or unlocks the boxes and switches which buttons are enabled. Editing
 * starts with add or edit, which open AddNew or Edit on the source, and ends with save or cancel
 * through leaveEditing, which closes a Dialog window and otherwise locks the boxes again.
 * Follow-up lists run after a save or a delete, and while editing eventFilter refuses to let the
 * window close.
 */
#include "forms/RecordEditor.h"

#include "services/Handlers.h"
#include "services/Services.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace forms {

using platform::Answer;
using platform::Buttons;
using platform::Icon;
using platform::services;

// A widget of any other type gives empty text.
QString boxText(const QWidget *box) {
    if (const auto *line = qobject_cast<const QLineEdit *>(box))
        return line->text();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(box))
        return text->toPlainText();
    if (const auto *combo = qobject_cast<const QComboBox *>(box))
        return combo->currentText();
    return {};
}

namespace {
// Line and text edits become read-only, which still lets their text be selected; any other widget
// is disabled.
void setLocked(QWidget *box, bool locked) {
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setReadOnly(locked);
    else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        text->setReadOnly(locked);
    else
        box->setEnabled(!locked);
}

// A combo box has text to select only when it is editable and so has a line edit.
void selectWholeText(QWidget *box) {
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setSelection(0, int(line->text().size()));
    else if (auto *text = qobject_cast<QPlainTextEdit *>(box))
        text->selectAll();
    else if (auto *combo = qobject_cast<QComboBox *>(box); combo && combo->lineEdit())
        combo->lineEdit()->selectAll();
}

void enable(QAbstractButton *button, bool enabled) {
    if (button)
        button->setEnabled(enabled);
}
} // namespace

// The filter lets eventFilter refuse the window's Close while editing.
RecordEditor::RecordEditor(data::RecordSource *source, EditorTexts texts, QWidget *window,
                           Variant variant)
    : QObject(window), source_(source), texts_(std::move(texts)), window_(window),
      variant_(variant) {
    // A window without a close box must not be closed while editing.
    if (window_)
        window_->installEventFilter(this);
}

void RecordEditor::setBoxes(const QList<QWidget *> &boxes) {
    boxes_ = boxes;
    for (QWidget *box : boxes_)
        setLocked(box, !editing_);
}

// Null buttons are skipped. save is connected on its own because it returns bool and does not fit
// the void member pointer type of the table.
void RecordEditor::setButtons(const EditorButtons &buttons) {
    buttons_ = buttons;
    const std::pair<QAbstractButton *, void (RecordEditor::*)()> commands[] = {
        {buttons.add, &RecordEditor::add},       {buttons.edit, &RecordEditor::edit},
        {buttons.cancel, &RecordEditor::cancel}, {buttons.remove, &RecordEditor::remove},
        {buttons.first, &RecordEditor::first},   {buttons.back, &RecordEditor::back},
        {buttons.next, &RecordEditor::next},     {buttons.last, &RecordEditor::last},
    };
    for (const auto &[button, command] : commands) {
        if (button)
            connect(button, &QAbstractButton::clicked, this,
                    platform::handler([this, command] { (this->*command)(); }));
    }
    if (buttons.save)
        connect(buttons.save, &QAbstractButton::clicked, this,
                platform::handler([this] { save(); }));
}

// Save and cancel are enabled only while editing; every other button, close included, only while
// not.
void RecordEditor::setEditing(bool editing) {
    editing_ = editing;
    for (QWidget *box : std::as_const(boxes_))
        setLocked(box, !editing);
    for (QWidget *part : std::as_const(lockedWhileEditing_))
        part->setEnabled(!editing);
    enable(buttons_.save, editing);
    enable(buttons_.cancel, editing);
    for (QAbstractButton *button : {buttons_.add, buttons_.edit, buttons_.remove, buttons_.first,
                                    buttons_.back, buttons_.next, buttons_.last, buttons_.close})
        enable(button, !editing);
    if (notice_)
        notice_->setVisible(editing);
    emit editingChanged(editing);
}

// edit selects the first box's whole text so that typing replaces it; add passes false.
void RecordEditor::enterEditing(bool selectAll) {
    setEditing(true);
    if (!boxes_.isEmpty()) {
        boxes_.first()->setFocus();
        if (selectAll)
            selectWholeText(boxes_.first());
    }
}

void RecordEditor::leaveEditing() {
    // editing_ is cleared before close, or eventFilter would refuse the close.
    if (variant_ == Variant::Dialog && window_) {
        editing_ = false;
        window_->close();
    } else {
        setEditing(false);
    }
}

// An editor asked to add or edit again while it edits, with nothing typed,
// lets go of the record it holds first.
void RecordEditor::dropUnchangedEdit() {
    // CancelUpdate also shows the current record again, so the boxes reload from the record.
    if (editing_ && source_->recordset().editMode() != data::EditMode::None)
        source_->CancelUpdate();
}

void RecordEditor::add() {
    dropUnchangedEdit();
    source_->AddNew();
    enterEditing(false);
    // Runs after the boxes are unlocked and focused.
    if (afterAdd)
        afterAdd();
}

void RecordEditor::edit() {
    dropUnchangedEdit();
    source_->Edit();
    enterEditing(true);
}

bool RecordEditor::save() {
    // With the required box empty, nothing is written and false is returned.
    if (required_ && boxText(required_).isEmpty()) {
        services().prompter->message(Icon::Exclamation, texts_.missingInput);
        required_->setFocus();
        return false;
    }
    // A refused record stays in the editor: the handler shows why.
    source_->Update();
    if (!texts_.savedMessage.isEmpty())
        services().prompter->message(Icon::Information, texts_.savedMessage, Buttons::Ok,
                                     texts_.savedTitle);
    // The move to the saved record goes through runFollowUps, so its errors are treated like those
    // of the other follow-ups.
    if (showSavedRecord_)
        runFollowUps({[this] { source_->setBookmark(source_->LastModified()); }});
    runFollowUps(afterSave);
    leaveEditing();
    return true;
}

void RecordEditor::cancel() {
    source_->CancelUpdate();
    leaveEditing();
}

void RecordEditor::first() {
    source_->MoveFirst();
}

void RecordEditor::last() {
    source_->MoveLast();
}

// Moving back from the first record lands before it; the move forward restores it before the
// message.
void RecordEditor::back() {
    source_->MovePrevious();
    if (source_->isBOF()) {
        source_->MoveNext();
        services().prompter->message(
            Icon::Information, QStringLiteral("This is the first %1.").arg(texts_.recordName));
    }
}

void RecordEditor::next() {
    source_->MoveNext();
    if (source_->isEOF()) {
        source_->MovePrevious();
        services().prompter->message(Icon::Information,
                                     QStringLiteral("This is the last %1.").arg(texts_.recordName));
    }
}

void RecordEditor::remove() {
    // A single remaining record is never deleted.
    if (source_->RecordCount() == 1) {
        services().prompter->message(
            Icon::Exclamation,
            platform::lines(
                {QStringLiteral("This %1 can not be deleted.").arg(texts_.refusalName),
                 QStringLiteral("You can edit this %1.").arg(texts_.refusalName),
                 QStringLiteral("At least one record has to be present at all times.")}));
        return;
    }
    // Without a deleteQuestion the prompt shows an empty question.
    const QString question = texts_.deleteQuestion ? texts_.deleteQuestion() : QString();
    if (services().prompter->message(Icon::Question, question, Buttons::YesNo,
                                     QStringLiteral("Delete Information")) != Answer::Yes)
        return;
    source_->Delete();
    if (!deleteWithoutMoves_) {
        // Moves to the record after the deleted one, or, when it was the last, to the one before
        // it.
        source_->MoveNext();
        if (source_->isEOF())
            source_->MovePrevious();
    }
    runFollowUps(afterDelete);
}

void RecordEditor::runFollowUps(const QList<FollowUp> &followUps) {
    // When errors are not ignored, one that throws stops the rest. When they are, only EngineError
    // is swallowed; other exceptions still leave.
    for (const FollowUp &followUp : followUps) {
        if (!followUpErrorsIgnored_) {
            followUp();
            continue;
        }
        try {
            followUp();
        } catch (const data::EngineError &) {
            // This window's save goes on with its next step whatever this one met.
        }
    }
}

bool RecordEditor::eventFilter(QObject *watched, QEvent *event) {
    if (watched == window_ && event->type() == QEvent::Close && editing_) {
        // Ignoring and returning true swallows the Close, so the window stays open.
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace forms
