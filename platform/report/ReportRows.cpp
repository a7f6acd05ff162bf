/*
 * Turns a recordset into report rows: it reads every value in one call, sorts row indices by the
 * template's ordering fields, formats each value as text, and gives each row a place number that
 * repeats for rows tied on every ordering field. A SortKey is built once per row and ordering
 * field, so the sort compares prepared keys and never parses text again. ReportRows::best later
 * scans the formatted texts for the rows that hold the highest number in a field. Both paths read
 * numbers through readNumber.
 */
#include "ReportRows.h"

#include "data/Dates.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <numeric>
#include <optional>

namespace report {

namespace {

// Weights are typed as text; they count as numbers when they read as one.
std::optional<double> readNumber(const QString &text) {
    // Blank text is not a number, so a weight left empty never counts as a value.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    bool ok = false;
    // The user's locale is tried first, and the C locale is the fallback, so a number written with
    // '.' as the decimal point still reads where the locale rejects that form.
    double number = QLocale().toDouble(trimmed, &ok);
    if (!ok)
        number = QLocale::c().toDouble(trimmed, &ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

// How one value sorts: numbers before dates before texts, empty values last.
struct SortKey {
    // The enum order is the sort order: Number, then Date, then Text, then Empty.
    enum Kind { Number, Date, Text, Empty };
    Kind kind = Empty;
    double number = 0;
    std::optional<QCollatorSortKey> text;

    // Returns -1, 0 or 1. Values of different kinds compare by kind alone; texts compare by
    // collator key; numbers and dates compare by `number`, which holds the Julian day for a date.
    int compare(const SortKey &other) const {
        if (kind != other.kind)
            return kind < other.kind ? -1 : 1;
        if (kind == Text)
            return text->compare(*other.text);
        if (kind == Empty || number == other.number)
            return 0;
        return number < other.number ? -1 : 1;
    }
};

} // namespace

// A field not in `fields` gives column == fields.size(), where value() yields an empty string, so
// no row counts and the result is empty.
std::vector<int> ReportRows::best(const QString &field) const {
    const int column = int(std::find_if(fields.begin(), fields.end(),
                                        [&](const data::Field &f) { return f.name == field; }) -
                           fields.begin());
    std::vector<int> rows;
    std::optional<double> highest;
    // Worked example: numbers 3, 5, 5, 2 give {0}, then {1} (5 beats 3 and clears), then {1, 2} (a
    // tie is appended), and 2 is skipped, so the result is {1, 2}. Rows with no number are
    // skipped.
    for (int row = 0; row < int(values.size()); ++row) {
        const auto number = readNumber(values[size_t(row)].value(column));
        if (!number || (highest && *number < *highest))
            continue;
        if (!highest || *number > *highest)
            rows.clear();
        highest = number;
        rows.push_back(row);
    }
    return rows;
}

ReportRows readRows(const data::Recordset &records, const QList<ReportTemplate::OrderKey> &order) {
    ReportRows result;
    result.fields = records.fields();
    // One read of the whole table: record r's field f at r * fields + f.
    const std::vector<QVariant> values = records.allValues();
    const size_t fields = size_t(result.fields.size());
    // With no fields the division is skipped, and the count is zero.
    const size_t count = fields == 0 ? 0 : values.size() / fields;
    const auto valueAt = [&](size_t row, size_t field) -> const QVariant & {
        return values[row * fields + field];
    };

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    collator.setNumericMode(true);
    // keys[row][k] is the key of ordering field k for that row, in the order the template lists
    // them.
    std::vector<std::vector<SortKey>> keys(count);
    for (const ReportTemplate::OrderKey &key : order) {
        const int column = records.fieldIndex(key.field);
        for (size_t row = 0; row < count; ++row) {
            const QVariant &value = valueAt(row, size_t(column));
            SortKey sortKey;
            // Dates keep their own kind and are keyed by Julian day, so they sort by time rather
            // than by their formatted text.
            if (value.typeId() == QMetaType::QDate) {
                sortKey.kind = SortKey::Date;
                sortKey.number = double(value.toDate().toJulianDay());
            } else if (const QString text = value.toString(); text.trimmed().isEmpty()) {
                sortKey.kind = SortKey::Empty;
            } else if (const auto number = readNumber(text)) {
                sortKey.kind = SortKey::Number;
                sortKey.number = *number;
            } else {
                sortKey.kind = SortKey::Text;
                // The collator ignores case and compares digit runs as numbers, so "Lake 2" sorts
                // before "Lake 10".
                sortKey.text = collator.sortKey(text);
            }
            keys[row].push_back(std::move(sortKey));
        }
    }
    // Compares two rows by the ordering fields; a descending field turns the
    // values of each kind round, but numbers still come first and empty values last.
    const auto compare = [&](size_t a, size_t b) {
        for (qsizetype k = 0; k < order.size(); ++k) {
            const SortKey &left = keys[a][size_t(k)];
            const SortKey &right = keys[b][size_t(k)];
            int result = left.compare(right);
            // Only a comparison within one kind is reversed, which keeps the kind order fixed
            // under a descending field.
            if (order[k].descending && left.kind == right.kind)
                result = -result;
            if (result != 0)
                return result;
        }
        return 0;
    };
    std::vector<size_t> sequence(count);
    std::iota(sequence.begin(), sequence.end(), size_t(0));
    // Only the index vector is sorted. The stable sort keeps rows that are equal on every key in
    // record order.
    std::stable_sort(sequence.begin(), sequence.end(),
                     [&](size_t a, size_t b) { return compare(a, b) < 0; });

    result.values.reserve(count);
    result.places.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const size_t row = sequence[i];
        QStringList texts;
        texts.reserve(qsizetype(fields));
        for (size_t field = 0; field < fields; ++field) {
            const QVariant &value = valueAt(row, field);
            // Dates are written with data::shortDate; every other value uses its QVariant text.
            texts << (value.typeId() == QMetaType::QDate ? data::shortDate(value.toDate())
                                                         : value.toString());
        }
        result.values.push_back(std::move(texts));
        // Places work like competition ranks: with weights 5, 5, 3 in descending order, the places
        // are 1, 1, 3. With no ordering fields nothing ties, so each row gets its position.
        const bool tied = i > 0 && !order.isEmpty() && compare(sequence[i - 1], row) == 0;
        result.places.push_back(tied ? result.places.back() : int(i) + 1);
    }
    return result;
}

} // namespace report
