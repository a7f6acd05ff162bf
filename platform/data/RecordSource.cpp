/*
 * Holds one Recordset over a table of a database file, plus the BoundControl objects that each
 * show one field of its current record. Before every move, add, edit or refresh, values typed into
 * the controls are written into the current record through an Edit and Update pair. After it,
 * showCurrent pushes the record's values back into every control and clears their changes. A
 * control joins the list through bindTo and leaves it when it is rebound or destroyed. An
 * EngineError met while the parent widget closes goes to the reporter set by setErrorReporter
 * instead of leaving the event filter.
 */
#include "data/RecordSource.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace data {

namespace {
// One reporter for every RecordSource; it stays empty until setErrorReporter is called, and
// eventFilter then drops the error.
std::function<void(const EngineError &)> &errorReporter() {
    static std::function<void(const EngineError &)> reporter;
    return reporter;
}
} // namespace

BoundControl::~BoundControl() {
    if (source_)
        source_->unbind(this);
}

// Leaves the old source before joining the new one; a null source only unbinds. Joining shows the
// current value at once through bind.
void BoundControl::bindTo(RecordSource *source, const QString &field) {
    if (source_)
        source_->unbind(this);
    source_ = source;
    field_ = field;
    if (source_)
        source_->bind(this);
}

// The filter is installed only for a QWidget parent, so that eventFilter sees the parent's Close.
RecordSource::RecordSource(QObject *parent) : QObject(parent) {
    if (auto *widget = qobject_cast<QWidget *>(parent))
        widget->installEventFilter(this);
}

// Delegates first so the close filter is in place before open, which can throw from the database.
RecordSource::RecordSource(const QString &databasePath, const QString &table, QObject *parent)
    : RecordSource(parent) {
    databasePath_ = databasePath;
    table_ = table;
    open();
}

RecordSource::~RecordSource() = default;

void RecordSource::setErrorReporter(std::function<void(const EngineError &)> reporter) {
    errorReporter() = std::move(reporter);
}

// Throws instead of returning null, so every command that goes through here fails with a message
// while the source is not open.
Recordset &RecordSource::recordset() const {
    if (!recordset_)
        throw EngineError(
            QStringLiteral("The record source \"%1\" is not open.").arg(objectName()));
    return *recordset_;
}

void RecordSource::open() {
    // The new recordset replaces the old one only after opening succeeds; if opening throws, the
    // old one stays.
    auto recordset = Database::OpenDatabase(databasePath_).OpenRecordset(table_);
    recordset_ = std::move(recordset);
    showCurrent();
    emit recordsChanged();
}

// Edits still held by the controls go to the old recordset first. The path and table are taken
// from the new recordset so a later open reopens it. The recordset must not be null.
void RecordSource::setRecordset(std::unique_ptr<Recordset> recordset) {
    if (recordset_)
        writePendingEdits();
    databasePath_ = recordset->databaseName();
    table_ = recordset->tableName();
    recordset_ = std::move(recordset);
    showCurrent();
    emit recordsChanged();
}

// With nothing open yet, this opens databasePath_ and table_ instead.
void RecordSource::Refresh() {
    if (recordset_) {
        writePendingEdits();
        recordset_->Refresh();
        showCurrent();
        emit recordsChanged();
    } else {
        open();
    }
}

// Pending edits are written before moving, so a changed value lands in the record it was typed
// for. If writing throws, the move does not happen.
template <class Move> void RecordSource::move(Move &&moveRecordset) {
    writePendingEdits();
    moveRecordset(recordset());
    showCurrent();
}

void RecordSource::MoveFirst() {
    move([](Recordset &r) { r.MoveFirst(); });
}
void RecordSource::MoveLast() {
    move([](Recordset &r) { r.MoveLast(); });
}
void RecordSource::MoveNext() {
    move([](Recordset &r) { r.MoveNext(); });
}
void RecordSource::MovePrevious() {
    move([](Recordset &r) { r.MovePrevious(); });
}

void RecordSource::setBookmark(const Bookmark &bookmark) {
    move([&bookmark](Recordset &r) { r.setBookmark(bookmark); });
}

void RecordSource::AddNew() {
    writePendingEdits();
    recordset().AddNew();
    showCurrent();
}

void RecordSource::Edit() {
    writePendingEdits();
    recordset().Edit();
}

// Copies each control's change into the record opened by AddNew or Edit. The mode is read before
// Update so the check sees the add that Update completes, and only an add changes the record
// count.
void RecordSource::Update() {
    Recordset &records = recordset();
    const bool adding = records.editMode() == EditMode::Adding;
    for (BoundControl *control : std::as_const(controls_)) {
        if (control->hasChange())
            records.setValue(control->dataField(), control->editedValue());
    }
    records.Update();
    showCurrent();
    if (adding)
        emit recordsChanged();
}

void RecordSource::CancelUpdate() {
    recordset().CancelUpdate();
    showCurrent();
}

void RecordSource::Delete() {
    recordset().Delete();
    showCurrent();
    emit recordsChanged();
}

// Returns early without a recordset, while an add or edit is already open (Update then takes the
// values), or with no current record. Changed controls are gathered first so that no Edit opens
// when nothing changed.
void RecordSource::writePendingEdits() {
    if (!recordset_ || recordset_->editMode() != EditMode::None || !recordset_->hasCurrent())
        return;
    QList<BoundControl *> changed;
    for (BoundControl *control : std::as_const(controls_)) {
        if (control->hasChange())
            changed << control;
    }
    if (changed.isEmpty())
        return;
    recordset_->Edit();
    try {
        for (BoundControl *control : std::as_const(changed))
            recordset_->setValue(control->dataField(), control->editedValue());
        recordset_->Update();
    } catch (const EngineError &) {
        // Cancelling puts the recordset back out of edit mode; the controls keep their changes, so
        // a later write can try again.
        recordset_->CancelUpdate();
        throw;
    }
    for (BoundControl *control : std::as_const(changed))
        control->forgetChange();
}

bool RecordSource::hasPendingChange() const {
    // An open add counts as a change even when nothing has been typed yet.
    if (recordset_ && recordset_->editMode() == EditMode::Adding)
        return true;
    return std::any_of(controls_.cbegin(), controls_.cend(),
                       [](const BoundControl *control) { return control->hasChange(); });
}

// A control gets a null value when there is no current record and no add is open, or when its
// field is not in the table. forgetChange stops the shown value from counting as an edit. Throws
// when not open.
void RecordSource::showCurrent() {
    const Recordset &records = recordset();
    const bool showing = records.editMode() == EditMode::Adding || records.hasCurrent();
    for (BoundControl *control : std::as_const(controls_)) {
        QVariant value;
        if (showing && records.fieldIndex(control->dataField()) >= 0)
            value = records.value(control->dataField());
        control->showValue(value);
        control->forgetChange();
    }
    emit currentChanged();
}

// The contains check keeps a control bound twice from being written twice. Unlike showCurrent, an
// open add with no current record shows null here.
void RecordSource::bind(BoundControl *control) {
    if (!controls_.contains(control))
        controls_ << control;
    if (recordset_) {
        const Recordset &records = *recordset_;
        const bool showing = records.hasCurrent() && records.fieldIndex(control->dataField()) >= 0;
        control->showValue(showing ? records.value(control->dataField()) : QVariant());
        control->forgetChange();
    }
}

void RecordSource::unbind(BoundControl *control) {
    controls_.removeAll(control);
}

// Only the parent's Close is handled; the event is still passed on, so the window closes even when
// writing failed.
bool RecordSource::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Close && watched == parent()) {
        try {
            writePendingEdits();
        } catch (const EngineError &error) {
            if (errorReporter())
                errorReporter()(error);
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace data
