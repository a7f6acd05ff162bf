/*
 * Wraps Qt editors so that each can show a bound value without counting as changed, while edits by
 * the user call markChanged. Each showValue sets showing_ around its programmatic set, and each
 * change-signal handler ignores signals raised while that flag is true. fieldText turns stored
 * values into the text that is shown.
 */
#include "widgets/BoundWidgets.h"

#include "data/Dates.h"

namespace widgets {

// Dates are shown in the short date format from data::shortDate, so they read the same in every
// widget; every other type uses QVariant's own text.
QString fieldText(const QVariant &value) {
    if (value.typeId() == QMetaType::QDate)
        return data::shortDate(value.toDate());
    return value.toString();
}

BoundLineEdit::BoundLineEdit(QWidget *parent) : QLineEdit(parent) {
    connect(this, &QLineEdit::textChanged, this, [this] {
        if (!showing_)
            markChanged();
    });
}

void BoundLineEdit::showValue(const QVariant &value) {
    showing_ = true;
    setText(fieldText(value));
    showing_ = false;
}

BoundTextEdit::BoundTextEdit(QWidget *parent) : QPlainTextEdit(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            markChanged();
    });
}

void BoundTextEdit::showValue(const QVariant &value) {
    showing_ = true;
    setPlainText(fieldText(value));
    showing_ = false;
}

BoundComboBox::BoundComboBox(QWidget *parent) : QComboBox(parent) {
    // The list only offers suggestions: the user may type any text, and NoInsert keeps typed text
    // out of the item list.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (!showing_)
            markChanged();
    });
}

void BoundComboBox::showValue(const QVariant &value) {
    showing_ = true;
    setCurrentText(fieldText(value));
    showing_ = false;
}

void DBCombo::setRowSource(data::RecordSource *source, const QString &listField) {
    // clear and addItems change the current text outside showValue and so mark the box changed.
    // The shown text and the change flag are therefore saved first, and both are put back
    // afterwards.
    const QString shown = currentText();
    const bool changed = hasChange();
    QStringList entries;
    for (const auto &[bookmark, value] : source->recordset().column(listField))
        entries << fieldText(value);
    clear();
    addItems(entries);
    showValue(shown);
    if (changed)
        markChanged();
    else
        forgetChange();
}

BoundDateEdit::BoundDateEdit(QWidget *parent) : QDateEdit(parent) {
    setCalendarPopup(true);
    setDisplayFormat(data::shortDateFormat());
    connect(this, &QDateEdit::dateChanged, this, [this] {
        if (!showing_)
            markChanged();
    });
}

void BoundDateEdit::showValue(const QVariant &value) {
    // A null or non-date value leaves the editor on the date it already shows.
    if (!value.toDate().isValid())
        return;
    showing_ = true;
    setDate(value.toDate());
    showing_ = false;
}

} // namespace widgets
