/*
 * Shows one field of a record source as a read-only, single-selection list and reports the
 * bookmark of the row the user picks through entryChosen. A change in the source only marks the
 * list stale. The list is rebuilt when it is visible or shown, or when count, entryText or
 * selectRow asks for it. bookmarks_ holds each row's bookmark in the same order as the rows of the
 * string model.
 */
#include "widgets/DBList.h"

#include "widgets/BoundWidgets.h"

namespace widgets {

DBList::DBList(QWidget *parent) : QListView(parent) {
    setModel(&entries_);
    setUniformItemSizes(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Choosing with the mouse or moving through the list with the keys both choose.
    const auto choose = [this] {
        if (const auto chosen = selectedBookmark())
            emit entryChosen(*chosen);
    };
    connect(this, &QListView::clicked, this, choose);
    // Key navigation moves the current index without a click, so this connection catches it. A
    // click on the row that is already current raises no currentChanged, so the clicked signal is
    // needed too.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, choose);
}

void DBList::setRowSource(data::RecordSource *source, const QString &listField) {
    // Drops every connection to the previous source, so its recordsChanged no longer refills this
    // list.
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    field_ = listField;
    connect(source_, &data::RecordSource::recordsChanged, this, &DBList::sourceChanged);
    sourceChanged();
}

void DBList::sourceChanged() {
    stale_ = true;
    // While hidden, the list is only marked stale; showEvent or the next query does the read.
    if (isVisible())
        fillIfStale();
}

void DBList::showEvent(QShowEvent *event) {
    fillIfStale();
    QListView::showEvent(event);
}

void DBList::fillIfStale() {
    if (!stale_)
        return;
    // The flag is cleared first, so a closed or missing source also leaves an empty list that is
    // not stale.
    stale_ = false;
    QStringList texts;
    bookmarks_.clear();
    if (source_ && source_->isOpen()) {
        const auto column = source_->recordset().column(field_);
        texts.reserve(qsizetype(column.size()));
        bookmarks_.reserve(column.size());
        for (const auto &[bookmark, value] : column) {
            texts << fieldText(value);
            bookmarks_.push_back(bookmark);
        }
    }
    entries_.setStringList(texts);
}

int DBList::count() {
    fillIfStale();
    return entries_.rowCount();
}

QString DBList::entryText(int row) {
    fillIfStale();
    return entries_.index(row).data().toString();
}

void DBList::selectRow(int row) {
    fillIfStale();
    setCurrentIndex(entries_.index(row));
}

std::optional<data::Bookmark> DBList::selectedBookmark() const {
    const QModelIndex current = currentIndex();
    // A current index that is not selected yields nothing, and so does a row past bookmarks_, so
    // no bookmark is ever read out of range.
    if (!current.isValid() || !selectionModel()->isSelected(current) ||
        size_t(current.row()) >= bookmarks_.size())
        return std::nullopt;
    return bookmarks_[size_t(current.row())];
}

} // namespace widgets
