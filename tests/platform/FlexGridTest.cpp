/*
 * Tests a FlexGrid bound to a RecordSource over a one-table database in a temporary folder, plus
 * one grid that is sized on its own. Grid row 0 is the header row and column 0 is the selector
 * column, so data starts at row 1 and column 1. The view's model leaves out that fixed row and
 * column, which shifts its indexes down by one. The tests cover loading and refresh, sorting, the
 * current cell and its colour, widths in twips, sorting by date, and resizing. FakeServices
 * records every prompt, so failures of sortByDate can be checked.
 */
#include "widgets/FlexGrid.h"
#include "FakeServices.h"
#include "ProgramFolderFixture.h"
#include "data/RecordSource.h"

#include <QHeaderView>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace data;
using testsupport::executeSql;
using widgets::FlexGrid;

namespace {

// A grid over a small schedule whose dates, lakes and weights are out of order.
class FlexGridTest : public ::testing::Test {
protected:
    // The three records are inserted out of order by date, lake and weight. Weights are stored as
    // text, so the sorts must decide for themselves whether a key is a number.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("club.mdb"));
        testsupport::createOneTableDatabase(path, QStringLiteral("Tournament"),
                                            {{QStringLiteral("Date"), FieldType::Date},
                                             {QStringLiteral("Lake"), FieldType::Text, 50},
                                             {QStringLiteral("Weight"), FieldType::Text, 10}},
                                            QStringLiteral("('2005-02-01', 'Old Hickory', '9.75'), "
                                                           "('2004-12-01', 'center hill', '10.5'), "
                                                           "('2005-01-15', 'Percy Priest', '10')"));
        source = new RecordSource(path, QStringLiteral("Tournament"), &grid);
        grid.setRecordSource(source);
        grid.resize(600, 300);
    }

    // Returns the texts of data rows 1 to rows() - 1 in one column, leaving out header row 0.
    QStringList column(int col) const {
        QStringList texts;
        for (int row = 1; row < grid.rows(); ++row)
            texts << grid.textMatrix(row, col);
        return texts;
    }

    // Declared first, so it is constructed before, and destroyed after, the grid and the source.
    testsupport::FakeServices fakes;
    QTemporaryDir folder;
    QString path;
    FlexGrid grid;
    RecordSource *source = nullptr;
};

TEST_F(FlexGridTest, ShowsTheWholeTableUnderAHeaderRowBesideASelectorColumn) {
    // Four rows are the header plus three records. Four columns are the selector plus three
    // fields.
    ASSERT_EQ(grid.rows(), 4);
    ASSERT_EQ(grid.cols(), 4);
    EXPECT_EQ(grid.textMatrix(0, 0), QString());
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("Date"));
    EXPECT_EQ(grid.textMatrix(0, 3), QStringLiteral("Weight"));
    EXPECT_EQ(column(0), (QStringList{"", "", ""}));
    // Dates show as month/day/year without leading zeros, so '2005-02-01' becomes "2/1/2005".
    EXPECT_EQ(column(1), (QStringList{"2/1/2005", "12/1/2004", "1/15/2005"}));
    EXPECT_EQ(column(2), (QStringList{"Old Hickory", "center hill", "Percy Priest"}));
    EXPECT_EQ(grid.row(), 1);
    EXPECT_EQ(grid.col(), 1);

    // The fixed row and column are the view's headers, so they never scroll away.
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Lake"));
    EXPECT_EQ(grid.model()->index(0, 1).data().toString(), QStringLiteral("Old Hickory"));

    // Changed records are read again; widths the program set stay, appended columns go.
    grid.setColWidth(2, 2600);
    grid.addColumn();
    executeSql(path,
               QStringLiteral("INSERT INTO \"Tournament\" VALUES ('2005-03-01', 'Kentucky', '')"));
    // After Refresh the new record makes five rows. The column added by the program is gone,
    // leaving four columns, while the width set on column 2 is kept.
    source->Refresh();
    EXPECT_EQ(grid.rows(), 5);
    EXPECT_EQ(grid.cols(), 4);
    EXPECT_EQ(grid.textMatrix(4, 2), QStringLiteral("Kentucky"));
    EXPECT_EQ(grid.colWidth(2), 2600);
}

// Each case writes its keys into column 3, sorts, and checks the order of the keys. Both keys must
// be numbers for a value comparison. Text compares without regard to case, so "bay" comes before
// "Cove".
TEST_F(FlexGridTest, SortsCompareNumbersByValueAndEverythingElseAsText) {
    using Sort = FlexGrid::Sort;
    const struct {
        Sort sort;
        QStringList keys;
        QStringList sorted;
    } cases[] = {
        {Sort::GenericAscending, {"10.5", "9.75", "10"}, {"9.75", "10", "10.5"}},
        {Sort::GenericDescending, {"9.75", "10.5", "10"}, {"10.5", "10", "9.75"}},
        // A number against text compares as text: "0x" < "10" < "z".
        {Sort::GenericAscending, {"z", "10", "0x"}, {"0x", "10", "z"}},
        {Sort::GenericAscending, {"bay", "Cove", "apple"}, {"apple", "bay", "Cove"}},
        {Sort::NumericAscending, {"1000", "200", "-5"}, {"-5", "200", "1000"}},
        // Leading zeros and the locale's grouping read by value, so these rows
        // are in order already; read as text they would move.
        {Sort::GenericAscending, {"35", "0200", "1,000"}, {"35", "0200", "1,000"}},
        {Sort::NumericAscending, {"x", "0200", "1,000"}, {"x", "0200", "1,000"}},
    };
    // sort works on the current column, so this picks the Weight column.
    grid.setCol(3);
    for (const auto &test : cases) {
        SCOPED_TRACE(test.keys.join(QLatin1Char(' ')).toStdString());
        // The keys in each case are distinct, so this map ties each key to the lake on its row
        // before the sort.
        QMap<QString, QString> lakeOf;
        for (int row = 1; row <= 3; ++row) {
            grid.setTextMatrix(row, 3, test.keys[row - 1]);
            lakeOf[test.keys[row - 1]] = grid.textMatrix(row, 2);
        }
        grid.sort(test.sort);
        EXPECT_EQ(column(3), test.sorted);
        // Whole rows move: every key keeps its lake.
        for (int row = 1; row <= 3; ++row)
            EXPECT_EQ(grid.textMatrix(row, 2), lakeOf[grid.textMatrix(row, 3)]);
        // The header row is never sorted.
        EXPECT_EQ(grid.textMatrix(0, 3), QStringLiteral("Weight"));
    }

    // Equal keys may come in either order, but they come together with their rows.
    grid.setTextMatrix(1, 3, QStringLiteral("7"));
    grid.setTextMatrix(2, 3, QStringLiteral("3"));
    grid.setTextMatrix(3, 3, QStringLiteral("7.0"));
    grid.setTextMatrix(3, 2, QStringLiteral("Tims Ford"));
    grid.sort(Sort::GenericDescending);
    EXPECT_EQ(grid.textMatrix(3, 3), QStringLiteral("3"));
    for (int row = 1; row <= 2; ++row)
        EXPECT_EQ(grid.textMatrix(row, 2), grid.textMatrix(row, 3) == QStringLiteral("7")
                                               ? QStringLiteral("Old Hickory")
                                               : QStringLiteral("Tims Ford"));

    // Only the grid's rows moved, never the records.
    source->MoveFirst();
    EXPECT_EQ(source->recordset().value(QStringLiteral("Lake")).toString(),
              QStringLiteral("Old Hickory"));
}

TEST_F(FlexGridTest, CurrentCellAndItsColourFollowTheUserAndTheRows) {
    grid.show();
    const QModelIndex cell = grid.model()->index(2, 1);
    // Model cell (2, 1) is grid row 3, column 2, which is Percy Priest's lake.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.col(), 2);

    const QColor yellow(255, 255, 0);
    grid.setCellBackColor(grid.row(), grid.col(), yellow);
    EXPECT_EQ(grid.cellBackColor(3, 2), yellow);
    // A cell colour set through the grid shows in the model's BackgroundRole.
    EXPECT_EQ(grid.model()->data(cell, Qt::BackgroundRole).value<QColor>(), yellow);

    // A sort keeps the current position; the mark goes with its row.
    grid.sort(FlexGrid::Sort::GenericAscending);
    EXPECT_EQ(column(2), (QStringList{"center hill", "Old Hickory", "Percy Priest"}));
    EXPECT_EQ(grid.row(), 3);
    EXPECT_EQ(grid.cellBackColor(3, 2), yellow);
    EXPECT_FALSE(grid.cellBackColor(1, 2).isValid());
}

TEST_F(FlexGridTest, WidthsAreInTwipsAndFollowDraggedSeparators) {
    // Widths are in twips at 15 per pixel. 300 twips make the 20-pixel selector header, and 2600
    // twips make 173 pixels (2600 / 15 = 173.3).
    grid.setColWidth(0, 300);
    grid.setColWidth(2, 2600);
    EXPECT_EQ(grid.colWidth(0), 300);
    EXPECT_EQ(grid.verticalHeader()->width(), 20);
    EXPECT_EQ(grid.colWidth(2), 2600);
    EXPECT_EQ(grid.columnWidth(1), 173);

    // addColumn returns the new grid column's index, here 4. A width of 0 hides it, and in the
    // view it is column added - 1.
    const int added = grid.addColumn();
    EXPECT_EQ(added, 4);
    EXPECT_EQ(grid.cols(), 5);
    grid.setColWidth(added, 0);
    EXPECT_EQ(grid.colWidth(added), 0);
    EXPECT_TRUE(grid.isColumnHidden(added - 1));

    // Dragging view column 1, which is grid column 2, to 100 pixels reads back as 100 × 15 = 1500
    // twips.
    grid.horizontalHeader()->resizeSection(1, 100);
    EXPECT_EQ(grid.colWidth(2), 1500);
}

TEST_F(FlexGridTest, DateSortOrdersByCalendarThroughAHiddenDayNumberColumn) {
    // sortByDate appends a hidden, zero-width column holding each row's day number, makes it
    // current and sorts on it. Row 1 then holds the number for 12/1/2004, and the lakes move with
    // their dates.
    ASSERT_TRUE(widgets::sortByDate(grid, 1));
    EXPECT_EQ(column(1), (QStringList{"12/1/2004", "1/15/2005", "2/1/2005"}));
    EXPECT_EQ(column(2), (QStringList{"center hill", "Percy Priest", "Old Hickory"}));
    ASSERT_EQ(grid.cols(), 5);
    EXPECT_EQ(grid.colWidth(4), 0);
    EXPECT_EQ(grid.textMatrix(1, 4), QStringLiteral("38322"));
    EXPECT_EQ(grid.col(), 4);

    // Each press appends another hidden column and gives the same order.
    ASSERT_TRUE(widgets::sortByDate(grid, 1));
    EXPECT_EQ(grid.cols(), 6);
    EXPECT_EQ(column(1), (QStringList{"12/1/2004", "1/15/2005", "2/1/2005"}));
    EXPECT_TRUE(fakes.prompter->calls.empty());
}

// A null date, read back after Refresh as empty text, and "31/12/2004", which has no month 31,
// both make sortByDate fail. The rows and the current column are left as they were, and one Stop
// prompt is shown with the text checked below.
TEST_F(FlexGridTest, DateSortStopsAtADateItCannotReadAndKeepsTheOrder) {
    const struct {
        const char *name;
        std::function<void()> spoil;
    } cases[] = {
        {"empty date",
         [&] {
             executeSql(
                 path, QStringLiteral("UPDATE \"Tournament\" SET \"Date\" = NULL WHERE rowid = 3"));
             source->Refresh();
         }},
        {"day and month swapped", [&] { grid.setTextMatrix(3, 1, QStringLiteral("31/12/2004")); }},
    };
    for (const auto &test : cases) {
        SCOPED_TRACE(test.name);
        test.spoil();
        // Prompts are cleared after spoiling the data, so only the one from sortByDate is counted.
        fakes.prompter->calls.clear();
        const QStringList before = column(1);

        EXPECT_FALSE(widgets::sortByDate(grid, 1));
        EXPECT_EQ(column(1), before);
        EXPECT_EQ(grid.col(), 1);
        ASSERT_EQ(fakes.prompter->calls.size(), 1u);
        EXPECT_EQ(fakes.prompter->calls[0].icon, platform::Icon::Stop);
        EXPECT_EQ(fakes.prompter->calls[0].text,
                  QStringLiteral("One of the Dates is not in the proper format.\n"
                                 "Please check your schedule for an incorrect date.\n"
                                 "Close this form and check your Bookings."));
    }
}

TEST_F(FlexGridTest, AFilledGridKeepsWhatItShowsThroughEditsSortsAndSizing) {
    // The 'junk' date, the NULL lake and the empty weight all show as empty text in the new row 4.
    executeSql(path, QStringLiteral("INSERT INTO \"Tournament\" VALUES ('junk', NULL, '')"));
    source->Refresh();
    // An empty field and an empty text look alike; a date the engine cannot read shows empty.
    EXPECT_EQ(grid.textMatrix(4, 1), QString());
    EXPECT_EQ(grid.textMatrix(4, 2), QString());
    EXPECT_EQ(grid.textMatrix(4, 3), QString());

    const QColor yellow(255, 255, 0);
    // Yellow is put on Old Hickory's date cell. Sorting on the lake column puts the empty lake
    // first and moves Old Hickory to row 3, taking the colour with it.
    grid.setCellBackColor(1, 1, yellow);
    grid.setCol(2);
    grid.sort(FlexGrid::Sort::GenericAscending);
    const QStringList dates{"", "12/1/2004", "2/1/2005", "1/15/2005"};
    // columnTexts returns data rows only, like column(). The first entry is the junk row.
    EXPECT_EQ(grid.columnTexts(1), dates);
    EXPECT_EQ(grid.columnTexts(2), (QStringList{"", "center hill", "Old Hickory", "Percy Priest"}));

    // Setting one cell of a column read from the table changes that cell only.
    grid.setTextMatrix(2, 1, QStringLiteral("12/2/2004"));
    EXPECT_EQ(column(1), (QStringList{"", "12/2/2004", "2/1/2005", "1/15/2005"}));
    // Only the first two data rows take the new texts; the rest are kept.
    grid.setColumnTexts(3, {"7", "8"});
    EXPECT_EQ(column(3), (QStringList{"7", "8", "9.75", "10"}));

    // Sizing keeps the texts in the order shown, with the header row and the colours.
    grid.setCols(5);
    EXPECT_EQ(grid.textMatrix(0, 2), QStringLiteral("Lake"));
    EXPECT_EQ(column(1), (QStringList{"", "12/2/2004", "2/1/2005", "1/15/2005"}));
    EXPECT_EQ(column(2), (QStringList{"", "center hill", "Old Hickory", "Percy Priest"}));
    EXPECT_EQ(column(4), (QStringList{"", "", "", ""}));
    EXPECT_EQ(grid.cellBackColor(3, 1), yellow);
    // Three rows leave the header and two data rows. A column past the last one reads as empty
    // text for each row.
    grid.setRows(3);
    EXPECT_EQ(column(2), (QStringList{"", "center hill"}));
    EXPECT_EQ(grid.columnTexts(9), (QStringList{"", ""}));
}

} // namespace

TEST(FlexGridSizeTest, SizingAGridOfItsOwnKeepsTheCellsThatStayAndAddsEmptyOnes) {
    testsupport::FakeServices fakes;
    FlexGrid grid;
    // A grid without a source starts with only the header row.
    ASSERT_EQ(grid.rows(), 1);
    grid.setCols(3);
    grid.setRows(3);
    grid.setTextMatrix(0, 1, QStringLiteral("Angler"));
    grid.setTextMatrix(2, 2, QStringLiteral("100"));
    grid.setCellBackColor(2, 2, Qt::yellow);
    grid.setColWidth(2, 1500);

    grid.setCols(4);
    grid.setRows(4);
    EXPECT_EQ(grid.textMatrix(0, 1), QStringLiteral("Angler"));
    EXPECT_EQ(grid.textMatrix(2, 2), QStringLiteral("100"));
    EXPECT_EQ(grid.cellBackColor(2, 2), QColor(Qt::yellow));
    EXPECT_EQ(grid.textMatrix(3, 3), QString());
    EXPECT_EQ(grid.colWidth(2), 1500);
    // The model has three rows and three columns, one fewer each than the grid's four, because the
    // fixed row and column are left out.
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->columnCount(), 3);

    // Shrinking drops the cells outside; the fixed row and column always stay.
    grid.setRow(3);
    // Cutting down to two rows pulls the current row from 3 back to 1, the only data row left.
    grid.setRows(2);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.row(), 1);
    // Counts below one are raised to one, so the header row and the selector column remain.
    grid.setRows(0);
    grid.setCols(0);
    EXPECT_EQ(grid.rows(), 1);
    EXPECT_EQ(grid.cols(), 1);
    EXPECT_EQ(grid.textMatrix(0, 0), QString());
}
