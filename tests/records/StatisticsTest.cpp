/*
 * Exercises the member statistics grid and the form that adds, edits and deletes its records.
 * SetUp installs the program folder, opens the statistics window and caches its grid, so every
 * test starts with six records shown and can read cells with column(). The entry form is reached
 * only through the list's Add and Edit buttons; after a save it is no longer visible and the list
 * grid has been reloaded. Tests that change the Stats table with raw SQL call reload() on the
 * list, and Refresh on the form's record source, so the windows read the table again. Prompts are
 * checked through the fake prompter's recorded calls.
 */
#include "ProgramFolderFixture.h"
#include "club/ClubDatabase.h"
#include "frmAddstats.h"
#include "frmStats.h"
#include "services/Forms.h"
#include "widgets/FlexGrid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

using platform::Forms;
using platform::Icon;
using records::frmAddstats;
using records::frmStats;
using testsupport::executeSql;
using testsupport::queryRows;

namespace {

class StatisticsTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        install();
        // The list is shown only after install(), so it reads the freshly installed Stats table.
        list = Forms::show<frmStats>();
        // The grid pointer is cached once per test and reused by column(), which assumes reload()
        // keeps the same grid widget.
        grid = list->findChild<widgets::FlexGrid *>(QStringLiteral("MSFlexGrid1"));
    }
    // The default type is QWidget, which is enough for visibility and enabled checks. A missing
    // widget records a failure and yields null.
    template <class T = QWidget> static T *in(QWidget *window, const char *name) {
        auto *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    static void press(QWidget *window, const char *button) {
        in<QPushButton>(window, button)->click();
    }
    QStringList column(int col) const {
        QStringList texts;
        // Row 0 holds the column titles, so only data rows are collected.
        for (int row = 1; row < grid->rows(); ++row)
            texts << grid->textMatrix(row, col);
        return texts;
    }
    static QList<QVariantList> sql(const QString &query) {
        return queryRows(club::clubDatabasePath(), query);
    }
    frmAddstats *openEntries(const char *button) {
        press(list, button);
        // This finds the entry form the button opened; it is null if none was opened.
        return Forms::find<frmAddstats>();
    }
    QStringList messages() const {
        // Only the message texts are kept, in call order, for comparing against a whole list at
        // once.
        QStringList texts;
        for (const auto &call : fakes_.prompter->calls)
            texts << call.text;
        return texts;
    }

    frmStats *list = nullptr;
    widgets::FlexGrid *grid = nullptr;
};

TEST_F(StatisticsTest, ShowsEveryRecordWithItsWidthsAndPrintsTheStats) {
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Member Statisics"));
    // Seven rows is one header plus six records; the seventh column is the Big Fish column titled
    // in row 0.
    ASSERT_EQ(grid->rows(), 7);
    ASSERT_EQ(grid->cols(), 7);
    EXPECT_EQ(grid->textMatrix(0, 1), QStringLiteral("Name"));
    EXPECT_EQ(grid->textMatrix(0, 6), QStringLiteral("Big Fish"));
    // Dates are shown as month/day/year without leading zeros.
    EXPECT_EQ(grid->textMatrix(1, 2), QStringLiteral("3/14/2026"));
    const int widths[] = {240, 2100, 1200, 2100, 1200, 1200};
    for (int col = 0; col < 6; ++col)
        EXPECT_EQ(grid->colWidth(col), widths[col]) << col;
    // The button caption contains two spaces and is compared exactly.
    EXPECT_EQ(in<QPushButton>(list, "cmdMembers")->text(), QStringLiteral("Sort by  Members"));

    press(list, "cmdPrint");
    ASSERT_EQ(fakes_.reports->previews.size(), 1u);
    // Only the template's file name is checked, not the folder it came from.
    EXPECT_TRUE(fakes_.reports->previews[0].templatePath.endsWith(QStringLiteral("/stats.rpt")));
}

TEST_F(StatisticsTest, SortsByMemberLakeAndDateWhateverTheOrderBefore) {
    executeSql(club::clubDatabasePath(),
               QStringLiteral("UPDATE \"Stats\" SET \"Date\" = '2025-11-02' WHERE rowid = 6"));
    Forms::find<frmStats>()->reload();
    press(list, "cmdMembers");
    EXPECT_EQ(column(1), (QStringList{"Buddy Farnsworth", "Dale O'Brien", "Earl Wimberly",
                                      "José Núñez", "Tammy Sue Brandt", "Walt Henning"}));
    press(list, "cmdLake");
    EXPECT_EQ(column(3).first(), QStringLiteral("Center Hill Lake"));
    EXPECT_EQ(column(3).last(), QStringLiteral("Percy Priest Lake"));

    const QStringList byDate{"11/2/2025", "3/14/2026", "3/14/2026",
                             "4/11/2026", "5/9/2026",  "6/13/2026"};
    press(list, "cmdDate");
    EXPECT_EQ(column(2), byDate);
    press(list, "cmdDate");
    // A second Date click keeps the same ascending order rather than reversing it.
    EXPECT_EQ(column(2), byDate);
    // The last grid column has zero width, so it takes no visible space.
    EXPECT_EQ(grid->colWidth(grid->cols() - 1), 0);
    EXPECT_TRUE(fakes_.prompter->calls.empty());
}

TEST_F(StatisticsTest, BestWeightAndBestFishRankNumbersByValueAndMarkTheBest) {
    executeSql(club::clubDatabasePath(),
               QStringLiteral("UPDATE \"Stats\" SET \"Total Weight\" = CASE rowid WHEN 1 THEN "
                              "'9.25' WHEN 2 THEN '10.5' WHEN 3 THEN '3 lb' ELSE '2' END"));
    list->reload();
    press(list, "cmdWeight");
    // "3 lb" is text, so it compares as text with each number it meets.
    EXPECT_EQ(column(4).mid(0, 2), (QStringList{"3 lb", "10.5"}));
    // As text, "9.25" would sort above "10.5". Here 10.5 comes directly before 9.25, so numbers
    // are ranked by value, largest first.
    EXPECT_EQ(column(4).indexOf(QStringLiteral("10.5")) + 1,
              column(4).indexOf(QStringLiteral("9.25")));
    // After sorting, the current column is the sorted weight column, and its top cell is painted
    // yellow.
    EXPECT_EQ(grid->col(), 4);
    EXPECT_EQ(grid->cellBackColor(1, 4), QColor(255, 255, 0));

    press(list, "cmdFish");
    // Big Fish values are ranked from largest to smallest.
    EXPECT_EQ(column(6), (QStringList{"6.05", "5.72", "4.10", "3.90", "3.48", "3.25"}));
    EXPECT_EQ(grid->cellBackColor(1, 6), QColor(255, 255, 0));
    // Only the top value is marked; the second-best cell keeps another colour.
    EXPECT_NE(grid->cellBackColor(2, 6), QColor(255, 255, 0));
}

TEST_F(StatisticsTest, AddingNeedsAMemberStoresWhatIsTypedAndReloadsTheGrid) {
    QPointer<frmAddstats> entry = openEntries("cmdAdd");
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->windowTitle(), QStringLiteral("Add Member Stats"));
    // In add mode, the browsing frame, Delete and the hint label are hidden.
    EXPECT_FALSE(in(entry, "Frame1")->isVisible());
    EXPECT_FALSE(in(entry, "cmdDelete")->isVisible());
    EXPECT_FALSE(in(entry, "Label9")->isVisible());
    EXPECT_EQ(in<QDateEdit>(entry, "DTPicker1")->date(), fakes_.clock->date);
    // The member combo box offers twelve names.
    EXPECT_EQ(in<QComboBox>(entry, "DBCombo1")->count(), 12);

    press(entry, "cmdSave");
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text, QStringLiteral("Please enter a Member name."));
    EXPECT_EQ(fakes_.prompter->calls[0].icon, Icon::Exclamation);
    // The missing-member warning uses the exclamation icon and leaves the form open with nothing
    // stored.
    EXPECT_TRUE(entry->isVisible());

    in<QComboBox>(entry, "DBCombo1")->setCurrentIndex(2);
    const QString member = in<QComboBox>(entry, "DBCombo1")->currentText();
    in<QComboBox>(entry, "DBCombo2")->setCurrentIndex(1);
    const QString lake = in<QComboBox>(entry, "DBCombo2")->currentText();
    in<QLineEdit>(entry, "Text1")->setText(QStringLiteral("3 lb"));
    in<QLineEdit>(entry, "Text2")->setText(QStringLiteral("4"));
    press(entry, "cmdSave");
    // The new record gets rowid 7 and today's ISO date from the fake clock. The weight is stored
    // as the typed text "3 lb", and Big Fish, left empty, is stored as NULL.
    EXPECT_EQ(sql(QStringLiteral("SELECT \"Name\", \"Date\", \"Lake\", \"Total Weight\", "
                                 "\"Fish Caught\", \"Big Fish\" FROM \"Stats\" WHERE rowid = 7")),
              (QList<QVariantList>{{member, QStringLiteral("2027-03-14"), lake,
                                    QStringLiteral("3 lb"), QStringLiteral("4"), QVariant()}}));
    // QPointer becomes null if the form is deleted, so this passes whether the form was hidden or
    // destroyed.
    EXPECT_FALSE(entry && entry->isVisible());
    // Eight rows is the header plus seven records.
    EXPECT_EQ(grid->rows(), 8);
    EXPECT_EQ(grid->textMatrix(7, 4), QStringLiteral("3 lb"));
}

TEST_F(StatisticsTest, CancellingAnAdditionLeavesNoRecord) {
    QPointer<frmAddstats> entry = openEntries("cmdAdd");
    in<QComboBox>(entry, "DBCombo1")->setCurrentIndex(1);
    press(entry, "cmdCancel");
    EXPECT_FALSE(entry && entry->isVisible());
    // The count is read straight from the table and stays at the original six.
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM \"Stats\"")).first().first().toInt(), 6);
}

TEST_F(StatisticsTest, BrowsingStopsAtEitherEndAndEditingLocksTheWayOut) {
    // Edit opens the form browsing the first record read-only, with Save and Cancel disabled until
    // editing starts.
    QPointer<frmAddstats> entry = openEntries("cmdEdit");
    EXPECT_TRUE(in(entry, "Frame1")->isVisible());
    EXPECT_TRUE(in(entry, "cmdDelete")->isVisible());
    EXPECT_FALSE(in(entry, "cmdSave")->isEnabled());
    EXPECT_FALSE(in(entry, "cmdCancel")->isEnabled());
    EXPECT_EQ(in<QComboBox>(entry, "DBCombo1")->currentText(), QStringLiteral("Walt Henning"));
    EXPECT_TRUE(in<QLineEdit>(entry, "Text1")->isReadOnly());

    press(entry, "cmdBack");
    press(entry, "cmdLast");
    press(entry, "cmdNext");
    // Back on the first record and Next on the last each prompt once; Last itself prompts nothing.
    EXPECT_EQ(messages(), (QStringList{"This is the first record.", "This is the last record."}));
    EXPECT_EQ(in<QComboBox>(entry, "DBCombo1")->currentText(), QStringLiteral("Buddy Farnsworth"));

    press(entry, "cmdEdit");
    EXPECT_TRUE(in(entry, "Label9")->isVisible());
    EXPECT_EQ(in<QLabel>(entry, "Label9")->text(),
              QStringLiteral(" Click Save or Cancel to exit. "));
    // While editing, every way to leave the record is disabled, and close() is refused.
    for (const char *locked :
         {"cmdClose", "cmdEdit", "cmdFirst", "cmdBack", "cmdNext", "cmdLast", "cmdDelete"})
        EXPECT_FALSE(in(entry, locked)->isEnabled()) << locked;
    EXPECT_FALSE(entry->close());
    in<QLineEdit>(entry, "Text1")->setText(QStringLiteral("13.50"));
    press(entry, "cmdSave");
    // The last record browsed is rowid 6, and the typed weight is stored as text with its trailing
    // zero.
    EXPECT_EQ(sql(QStringLiteral("SELECT \"Total Weight\" FROM \"Stats\" WHERE rowid = 6")),
              (QList<QVariantList>{{QStringLiteral("13.50")}}));
    EXPECT_FALSE(entry && entry->isVisible());
    EXPECT_EQ(grid->textMatrix(6, 4), QStringLiteral("13.50"));
}

TEST_F(StatisticsTest, DeleteAsksByNameShowsTheNeighbourAndKeepsTheLastRecord) {
    QPointer<frmAddstats> entry = openEntries("cmdEdit");
    auto *name = in<QComboBox>(entry, "DBCombo1");
    // No answer is scripted, so the fake answers No and the record stays.
    press(entry, "cmdDelete");
    EXPECT_EQ(name->currentText(), QStringLiteral("Walt Henning")); // answered No

    // Not the last record: the next one is shown.
    fakes_.prompter->answers = {platform::Answer::Yes};
    // Deleting the first record shows the record after it.
    press(entry, "cmdDelete");
    EXPECT_EQ(name->currentText(), QStringLiteral("Dale O'Brien"));
    // The last record: the one before it is shown.
    press(entry, "cmdLast");
    fakes_.prompter->answers = {platform::Answer::Yes};
    // Deleting the last record, Buddy Farnsworth, shows the record before it.
    press(entry, "cmdDelete");
    EXPECT_EQ(name->currentText(), QStringLiteral("José Núñez"));

    // Three confirmations were asked: Walt Henning twice (No, then Yes), then Buddy Farnsworth.
    ASSERT_EQ(fakes_.prompter->calls.size(), 3u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("Are you sure you want to delete Walt Henning?"));
    EXPECT_EQ(fakes_.prompter->calls[0].title, QStringLiteral("Delete Information"));
    EXPECT_EQ(fakes_.prompter->calls[0].icon, Icon::Question);
    EXPECT_EQ(fakes_.prompter->calls[2].text,
              QStringLiteral("Are you sure you want to delete Buddy Farnsworth?"));
    EXPECT_TRUE(entry->isVisible());
    // The grid follows each delete and shows the four remaining names in table order.
    EXPECT_EQ(column(1),
              (QStringList{"Dale O'Brien", "Tammy Sue Brandt", "Earl Wimberly", "José Núñez"}));

    executeSql(club::clubDatabasePath(),
               QStringLiteral("DELETE FROM \"Stats\" WHERE \"Name\" <> 'Earl Wimberly'"));
    list->reload();
    // The form's record source is refreshed by hand so that it sees the single remaining record.
    entry->findChild<data::RecordSource *>(QStringLiteral("Data1"))->Refresh();
    fakes_.prompter->calls.clear();
    press(entry, "cmdDelete");
    // With one record left, deleting is refused without asking for confirmation.
    EXPECT_EQ(messages(), (QStringList{"This Record can not be deleted.\nYou can edit this "
                                       "Record.\nAt least one record has to be present at all "
                                       "times."}));
    // Two rows is the header plus the one remaining record.
    EXPECT_EQ(grid->rows(), 2);
}

} // namespace
