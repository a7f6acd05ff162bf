#include "widgets/FlexGrid.h"

#include "data/Dates.h"
#include "services/Services.h"
#include "widgets/BoundWidgets.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <optional>

namespace widgets {

namespace {

constexpr int twipsPerPixel = 15;

int toPixels(int twips) {
    return qRound(double(twips) / twipsPerPixel);
}

// A stable bottom-up merge sort that stays within bounds whatever the
// comparison answers: cells of numbers and text mixed need not compare
// transitively ("9" < "10" by value, "10" < "1x" and "1x" < "9" as text),
// and std::sort requires that they do.
template <class Less> void mergeSort(std::vector<int> &order, Less less) {
    const size_t count = order.size();
    std::vector<int> merged(count);
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t low = 0; low < count; low += 2 * width) {
            const size_t middle = std::min(low + width, count);
            const size_t high = std::min(low + 2 * width, count);
            size_t left = low, right = middle, out = low;
            while (left < middle && right < high)
                merged[out++] = less(order[right], order[left]) ? order[right++] : order[left++];
            while (left < middle)
                merged[out++] = order[left++];
            while (right < high)
                merged[out++] = order[right++];
        }
        order.swap(merged);
    }
}

// A cell's number as the locale reads it; nothing for a cell that is not one.
// Whole numbers and texts without a digit, most cells, are answered without
// the locale's full reading when it writes the digits 0 to 9.
std::optional<double> cellNumber(const QString &text, const QLocale &locale, bool westernDigits) {
    if (westernDigits) {
        bool anyDigit = false;
        bool onlyDigits = !text.isEmpty() && text.size() <= 15;
        for (const QChar c : text) {
            const bool digit = c >= QLatin1Char('0') && c <= QLatin1Char('9');
            anyDigit = anyDigit || digit;
            onlyDigits = onlyDigits && digit;
        }
        if (onlyDigits)
            return double(text.toLongLong());
        if (!anyDigit)
            return std::nullopt;
    }
    bool isNumber = false;
    const double number = locale.toDouble(text, &isNumber);
    return isNumber && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

} // namespace

// The grid's cells by column. Row 0 holds each column's header text. The data
// rows of a column filled from a table show that table's values as read, made
// into text only when a cell is shown or read; a column keeps texts of its own
// once one of its cells is set or the whole column is read. Sorting changes
// only the order in which the stored rows are shown. The view shows row 0 and
// column 0 as its headers and the rest as cells.
class FlexGridModel : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    int gridRows() const { return int(order_.size()); }
    int gridCols() const { return int(columns_.size()); }
    bool contains(int row, int col) const {
        return row >= 0 && row < gridRows() && col >= 0 && col < gridCols();
    }

    // An empty selector column, then one column per field of the table.
    void fill(data::TableValues table, const QList<data::Field> &fields) {
        std::vector<Column> columns(1);
        for (qsizetype field = 0; field < fields.size(); ++field)
            columns.push_back({fields[field].name, int(field), {}});
        const int rows = int(table.records()) + 1;
        reset(rows, std::move(columns), std::move(table));
    }

    // One empty cell.
    void clear() { reset(1, std::vector<Column>(1)); }

    // Cells that stay keep their texts and colours, in the order shown; new ones come empty.
    void resize(int rows, int cols) {
        std::vector<Column> columns(static_cast<size_t>(cols));
        std::vector<QColor> colours(colours_.empty() ? 0 : size_t(rows) * size_t(cols));
        for (int col = 0; col < std::min(cols, gridCols()); ++col) {
            columns[size_t(col)].header = text(0, col);
            columns[size_t(col)].cells.resize(size_t(rows - 1));
            for (int row = 1; row < std::min(rows, gridRows()); ++row)
                columns[size_t(col)].cells[size_t(row - 1)] = text(row, col);
        }
        for (int col = 0; col < std::min(cols, gridCols()) && !colours.empty(); ++col)
            for (int row = 0; row < std::min(rows, gridRows()); ++row)
                colours[size_t(col) * size_t(rows) + size_t(row)] = colours_[at(row, col)];
        reset(rows, std::move(columns));
        colours_ = std::move(colours);
    }

    QString text(int row, int col) const {
        const Column &column = columns_[size_t(col)];
        const int stored = order_[size_t(row)];
        if (stored == 0)
            return column.header;
        if (column.field >= 0)
            return fieldText(table_.value(size_t(stored - 1), column.field));
        return column.cells.empty() ? QString() : column.cells[size_t(stored - 1)];
    }
    void setText(int row, int col, const QString &text) {
        const int stored = order_[size_t(row)];
        if (stored == 0)
            columns_[size_t(col)].header = text;
        else
            ownCells(col)[size_t(stored - 1)] = text;
        cellChanged(row, col);
    }

    // The texts of one column's data rows in the order shown, row 1 first.
    QStringList columnTexts(int col) const {
        const std::vector<QString> &cells = ownCells(col);
        QStringList texts;
        texts.reserve(gridRows() - 1);
        for (int row = 1; row < gridRows(); ++row)
            texts.append(cells[size_t(order_[size_t(row)] - 1)]);
        return texts;
    }

    // The texts of one column's data rows, with one change for the views.
    void setColumnTexts(int col, const QStringList &texts) {
        const int count = std::min(int(texts.size()), gridRows() - 1);
        std::vector<QString> &cells = ownCells(col);
        for (int row = 1; row <= count; ++row)
            cells[size_t(order_[size_t(row)] - 1)] = texts[row - 1];
        if (count > 0 && col > 0)
            emit dataChanged(index(0, col - 1), index(count - 1, col - 1));
        else if (count > 0)
            emit headerDataChanged(Qt::Vertical, 0, count - 1);
    }

    QColor colour(int row, int col) const {
        return colours_.empty() ? QColor() : colours_[at(row, col)];
    }
    void setColour(int row, int col, const QColor &colour) {
        colours_.resize(order_.size() * columns_.size());
        colours_[at(row, col)] = colour;
        cellChanged(row, col);
    }

    void appendColumn() {
        beginInsertColumns({}, gridCols() - 1, gridCols() - 1);
        columns_.emplace_back();
        if (!colours_.empty())
            colours_.resize(order_.size() * columns_.size());
        endInsertColumns();
    }

    // Puts the data rows in the given order of their current positions (0 is grid row 1).
    void reorderDataRows(const std::vector<int> &order) {
        std::vector<int> sorted{order_.front()};
        sorted.reserve(order_.size());
        for (int from : order)
            sorted.push_back(order_[size_t(from) + 1]);
        order_ = std::move(sorted);
        // Only contents change, not the shape: views keep their current cell
        // and row heights where they are.
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
    }

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : std::max(gridRows() - 1, 0);
    }
    int columnCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : std::max(gridCols() - 1, 0);
    }

    QVariant data(const QModelIndex &index, int role) const override {
        return cellData(index.row() + 1, index.column() + 1, role);
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        return orientation == Qt::Horizontal ? cellData(0, section + 1, role)
                                             : cellData(section + 1, 0, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    struct Column {
        QString header;
        int field = -1;             // the field of table_ the data rows show, or -1
        std::vector<QString> cells; // else the data rows' own texts by stored row; empty: all empty
    };

    void reset(int rows, std::vector<Column> columns, data::TableValues table = {}) {
        beginResetModel();
        columns_ = std::move(columns);
        table_ = std::move(table);
        colours_.clear();
        order_.resize(size_t(rows));
        std::iota(order_.begin(), order_.end(), 0);
        endResetModel();
    }

    // A column's data cells as texts of its own, made from what it showed.
    std::vector<QString> &ownCells(int col) const {
        Column &column = columns_[size_t(col)];
        const size_t dataRows = order_.size() - 1;
        if (column.field >= 0) {
            column.cells.reserve(dataRows);
            for (size_t stored = 0; stored < dataRows; ++stored)
                column.cells.push_back(fieldText(table_.value(stored, column.field)));
            column.field = -1;
        }
        column.cells.resize(dataRows);
        return column.cells;
    }

    // Index into colours_: column c of stored row r at c * rows + r, row 0 first.
    size_t at(int row, int col) const {
        return size_t(col) * order_.size() + size_t(order_[size_t(row)]);
    }

    QVariant cellData(int row, int col, int role) const {
        if (!contains(row, col))
            return {};
        if (role == Qt::DisplayRole)
            return text(row, col);
        if (role == Qt::BackgroundRole) {
            const QColor back = colour(row, col);
            return back.isValid() ? QVariant(back) : QVariant();
        }
        return {};
    }

    void cellChanged(int row, int col) {
        if (row == 0)
            emit headerDataChanged(Qt::Horizontal, col - 1, col - 1);
        else if (col == 0)
            emit headerDataChanged(Qt::Vertical, row - 1, row - 1);
        else
            emit dataChanged(index(row - 1, col - 1), index(row - 1, col - 1));
    }

    mutable std::vector<Column> columns_; // a column keeps the texts it was read for
    data::TableValues table_;             // what the grid was filled with
    std::vector<int> order_;              // the stored row shown at each grid row, 0 first
    std::vector<QColor> colours_;         // by at(); empty until a cell is coloured
};

FlexGrid::FlexGrid(QWidget *parent) : QTableView(parent), model_(new FlexGridModel(this)) {
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    model_->clear();
    widths_.assign(1, defaultWidth());
    applyWidth(0);

    // A separator dragged by the user sets the width the grid reports.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int section, int, int pixels) {
                const size_t col = size_t(section) + 1;
                if (pixels > 0 && col < widths_.size() && toPixels(widths_[col]) != pixels)
                    widths_[col] = pixels * twipsPerPixel;
            });
}

void FlexGrid::setRecordSource(data::RecordSource *source) {
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = source;
    if (source_)
        connect(source_, &data::RecordSource::recordsChanged, this, &FlexGrid::refill);
    refill();
}

void FlexGrid::refill() {
    // Column widths belong to the grid, not to its content: they outlast a
    // refill, whatever the view does to its sections meanwhile.
    std::vector<int> widths = widths_;
    // One read of the whole table.
    if (source_ && source_->isOpen()) {
        const data::Recordset &recordset = source_->recordset();
        model_->fill(recordset.readAll(), recordset.fields());
    } else {
        model_->clear();
    }
    widths.resize(size_t(cols()), defaultWidth());
    widths_ = std::move(widths);
    for (int col = 0; col < cols(); ++col)
        applyWidth(col);

    row_ = rows() > 1 ? 1 : 0;
    col_ = cols() > 1 ? 1 : 0;
    showCurrentCell();
}

int FlexGrid::defaultWidth() const {
    return horizontalHeader()->defaultSectionSize() * twipsPerPixel;
}

int FlexGrid::rows() const {
    return model_->gridRows();
}

int FlexGrid::cols() const {
    return model_->gridCols();
}

void FlexGrid::setRows(int rows) {
    model_->resize(std::max(rows, 1), cols());
    setRow(std::min(row_, this->rows() - 1));
}

void FlexGrid::setCols(int cols) {
    model_->resize(rows(), std::max(cols, 1));
    widths_.resize(size_t(this->cols()), defaultWidth());
    for (int col = 0; col < this->cols(); ++col)
        applyWidth(col);
    setCol(std::min(col_, this->cols() - 1));
}

QString FlexGrid::textMatrix(int row, int col) const {
    return model_->contains(row, col) ? model_->text(row, col) : QString();
}

void FlexGrid::setTextMatrix(int row, int col, const QString &text) {
    if (model_->contains(row, col))
        model_->setText(row, col, text);
}

void FlexGrid::setRow(int row) {
    if (row < 0 || row >= rows())
        return;
    row_ = row;
    showCurrentCell();
}

void FlexGrid::setCol(int col) {
    if (col < 0 || col >= cols())
        return;
    col_ = col;
    showCurrentCell();
}

void FlexGrid::showCurrentCell() {
    // The fixed row and column cannot hold the view's current cell.
    if (row_ > 0 && col_ > 0)
        setCurrentIndex(model_->index(row_ - 1, col_ - 1));
}

void FlexGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) {
        row_ = current.row() + 1;
        col_ = current.column() + 1;
    }
}

void FlexGrid::sort(Sort sort) {
    const int dataRows = rows() - 1;
    if (dataRows < 2)
        return;

    // Each cell is read once; the comparisons then only look at these keys.
    struct Key {
        QString folded; // compared as text regardless of case
        std::optional<double> number;
    };
    const QLocale locale;
    const bool westernDigits = locale.zeroDigit() == QLatin1String("0");
    const bool byText = sort != Sort::NumericAscending;
    std::vector<Key> keys;
    keys.reserve(size_t(dataRows));
    for (const QString &text : model_->columnTexts(col_)) {
        keys.push_back(
            {byText ? text.toCaseFolded() : QString(), cellNumber(text, locale, westernDigits)});
    }

    const auto genericLess = [&keys](int a, int b) {
        const Key &left = keys[size_t(a)];
        const Key &right = keys[size_t(b)];
        if (left.number && right.number)
            return *left.number < *right.number;
        return left.folded < right.folded;
    };
    std::vector<int> order(static_cast<size_t>(dataRows));
    std::iota(order.begin(), order.end(), 0);
    switch (sort) {
    case Sort::GenericAscending:
        mergeSort(order, genericLess);
        break;
    case Sort::GenericDescending:
        mergeSort(order, [&genericLess](int a, int b) { return genericLess(b, a); });
        break;
    case Sort::NumericAscending:
        mergeSort(order, [&keys](int a, int b) {
            const auto &left = keys[size_t(a)].number;
            const auto &right = keys[size_t(b)].number;
            return right && (!left || *left < *right);
        });
        break;
    }
    model_->reorderDataRows(order);
}

QStringList FlexGrid::columnTexts(int col) const {
    return col >= 0 && col < cols() ? model_->columnTexts(col) : QStringList(rows() - 1);
}

void FlexGrid::setColumnTexts(int col, const QStringList &texts) {
    if (col >= 0 && col < cols())
        model_->setColumnTexts(col, texts);
}

int FlexGrid::addColumn() {
    model_->appendColumn();
    widths_.push_back(defaultWidth());
    applyWidth(cols() - 1);
    return cols() - 1;
}

int FlexGrid::colWidth(int col) const {
    return col >= 0 && col < cols() ? widths_[size_t(col)] : 0;
}

void FlexGrid::setColWidth(int col, int twips) {
    if (col < 0 || col >= cols())
        return;
    widths_[size_t(col)] = std::max(twips, 0);
    applyWidth(col);
}

void FlexGrid::applyWidth(int col) {
    const int pixels = toPixels(widths_[size_t(col)]);
    if (col == 0) {
        verticalHeader()->setVisible(pixels > 0);
        verticalHeader()->setFixedWidth(pixels);
        return;
    }
    setColumnHidden(col - 1, pixels == 0);
    if (pixels > 0)
        setColumnWidth(col - 1, pixels);
}

void FlexGrid::setCellBackColor(int row, int col, const QColor &colour) {
    if (model_->contains(row, col))
        model_->setColour(row, col, colour);
}

QColor FlexGrid::cellBackColor(int row, int col) const {
    return model_->contains(row, col) ? model_->colour(row, col) : QColor();
}

bool sortByDate(FlexGrid &grid, int dateColumn) {
    const int keyColumn = grid.addColumn();
    grid.setColWidth(keyColumn, 0);
    QStringList keys;
    keys.reserve(grid.rows() - 1);
    for (const QString &text : grid.columnTexts(dateColumn)) {
        const auto date = data::readDate(text);
        if (!date) {
            const QStringList message{
                QStringLiteral("One of the Dates is not in the proper format."),
                QStringLiteral("Please check your schedule for an incorrect date."),
                QStringLiteral("Close this form and check your Bookings.")};
            platform::services().prompter->message(platform::Icon::Stop, platform::lines(message));
            return false;
        }
        keys << QString::number(data::dayNumber(*date));
    }
    grid.setColumnTexts(keyColumn, keys);
    grid.setCol(keyColumn);
    grid.sort(FlexGrid::Sort::NumericAscending);
    return true;
}

} // namespace widgets
