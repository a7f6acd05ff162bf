/*
 * Exercises a ledger window's result commands, its print request, its action buttons and the ounce
 * converter card. Each ledger test writes a tournament file named 06-06-06.mdb directly with the
 * given rows. It then shows the ledger for a kind through showLedger and hands it that file
 * through openTournament and showTournament. The FlexGrid MSFlexGrid1 is read cell by cell, and a
 * mark is a yellow cell background. Sorting and marking change only the grid: the file and the
 * printed report keep their own order. Fake report, help and clipboard services record what the
 * windows requested.
 */
#include "LedgerFixture.h"

#include "club/ClubDatabase.h"
#include "frmConvert.h"
#include "report/QtReports.h"
#include "services/ProgramFolder.h"
#include "widgets/FlexGrid.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using ledgers::Kind;

namespace {

// Compared exactly with cellBackColor, so any other shade counts as unmarked.
const QColor yellow(255, 255, 0);

class LedgerResultsTest : public ledgertest::LedgerTest {
protected:
    // The ledger of a kind showing a tournament file of the given rows.
    ledgers::LedgerWindow *ledgerWith(Kind kind, const QString &rows = {}) {
        makeTournament(kind, "06-06-06.mdb", rows);
        // showLedger returns a plain widget pointer. The cast assumes it is a LedgerWindow, to
        // reach showTournament.
        auto *ledger = static_cast<ledgers::LedgerWindow *>(ledgers::showLedger(kind));
        ledger->showTournament(
            ledgers::openTournament(ledgers::tournamentKind(kind), "06-06-06.mdb"), "06-06-06.mdb");
        return ledger;
    }
    static widgets::FlexGrid *grid(QWidget *ledger) {
        return child<widgets::FlexGrid>(ledger, "MSFlexGrid1");
    }
    // The texts of a grid column, top to bottom.
    static QStringList column(QWidget *ledger, int col) {
        QStringList texts;
        // Grid row 0 is the header, so data starts at row 1. Each call to grid looks the child up
        // again.
        for (int row = 1; row < grid(ledger)->rows(); ++row)
            texts << grid(ledger)->textMatrix(row, col);
        return texts;
    }
    // The yellow cells as (row, column).
    static QList<std::pair<int, int>> marks(QWidget *ledger) {
        QList<std::pair<int, int>> found;
        // Unlike column, this also scans the header row, so a mark placed there would be caught.
        for (int row = 0; row < grid(ledger)->rows(); ++row) {
            for (int col = 0; col < grid(ledger)->cols(); ++col) {
                if (grid(ledger)->cellBackColor(row, col) == yellow)
                    found.append({row, col});
            }
        }
        return found;
    }
};

// Boats 10, 1 and 2 in that order; totals 9.75, 10.5 and 12 stored as text,
// big fish 2.5, 4.75 and 3.1.
const char *const threeBoats =
    "('10', 'Ned Pike', 'None', '9.75', '2.5', '9.75', '5', '0', 'None'), "
    "('1', 'Otis Bream', 'None', '10.5', '4.75', '11', '5', '0.5', 'None'), "
    "('2', 'Lou Walleye', 'None', '12', '3.1', '12', '5', '0', 'None')";

TEST_F(LedgerResultsTest, WinnerAndBigFishRankByValueAndMarkTheTopCellsReOrderByBoat) {
    auto *ledger = ledgerWith(Kind::Teams, threeBoats);

    click(ledger, "cmdWinner");
    // Totals rank by value although stored as text. Descending text order would give "9.75", "12",
    // "10.5"; by value it is 12, 10.5, 9.75.
    EXPECT_EQ(column(ledger, 4), (QStringList{"12", "10.5", "9.75"}));
    // Only the top total is marked, at grid row 1, column 4.
    EXPECT_EQ(marks(ledger), (QList<std::pair<int, int>>{{1, 4}}));
    // No selection highlight hides the mark.
    EXPECT_FALSE(grid(ledger)->selectionModel()->hasSelection());

    // The first mark moves with its row; the second falls on the biggest fish.
    click(ledger, "cmdBigfish");
    // Sorting by big fish, 4.75, 3.1, 2.5, carries whole rows. Boat 2's total of 12 moves to row
    // 2, so its mark becomes (2,4) beside the new (1,5).
    EXPECT_EQ(column(ledger, 5), (QStringList{"4.75", "3.1", "2.5"}));
    EXPECT_EQ(column(ledger, 1), (QStringList{"1", "2", "10"}));
    EXPECT_EQ(marks(ledger), (QList<std::pair<int, int>>{{1, 5}, {2, 4}}));

    // Boats order by number, 1, 2, 10, where text order would give 1, 10, 2. The rows are already
    // in that order, so the marks stay.
    click(ledger, "cmdReorder");
    EXPECT_EQ(column(ledger, 1), (QStringList{"1", "2", "10"}));
    EXPECT_EQ(column(ledger, 4), (QStringList{"10.5", "12", "9.75"}));
    EXPECT_EQ(marks(ledger).size(), 2);

    // Only the grid moved: the file keeps its order, and a reload clears the marks.
    EXPECT_EQ(rowsOf(Kind::Teams, "06-06-06.mdb").front().front(), QVariant("10"));
    // Edit then Save reloads from the file. This restores the file order 10, 1, 2 and drops the
    // marks.
    click(ledger, "cmdEdit");
    click(ledger, "cmdSave");
    EXPECT_EQ(column(ledger, 1), (QStringList{"10", "1", "2"}));
    EXPECT_TRUE(marks(ledger).isEmpty());
}

TEST_F(LedgerResultsTest, SinglesRanksOnItsOwnColumnsAndReOrdersByName) {
    auto *ledger =
        ledgerWith(Kind::Singles, "('Otis Bream', '10.5', '4', '5', '10.5', '0', 'None'),"
                                  "('lou Walleye', '12', '2', '5', '12', '0', 'None'),"
                                  "('Ned Pike', '9.75', '3', '5', '9.75', '0', 'None')");
    click(ledger, "cmdWinner");
    // Singles keep the name in column 1, the total in 2 and the big fish in 3, so the winner's
    // mark lands at (1,2).
    EXPECT_EQ(column(ledger, 1), (QStringList{"lou Walleye", "Otis Bream", "Ned Pike"}));
    EXPECT_EQ(marks(ledger), (QList<std::pair<int, int>>{{1, 2}}));
    click(ledger, "cmdBigfish");
    EXPECT_EQ(column(ledger, 3), (QStringList{"4", "3", "2"}));
    click(ledger, "cmdReorder");
    // Names order without regard to case. A case-sensitive order would put "lou Walleye" after the
    // capitalised names.
    EXPECT_EQ(column(ledger, 1), (QStringList{"lou Walleye", "Ned Pike", "Otis Bream"}));
}

TEST_F(LedgerResultsTest, AClickedRowTakesTheMarkAndWordsRankAsText) {
    auto *ledger = ledgerWith(
        Kind::Teams, QString::fromLatin1(threeBoats) +
                         ", ('3', 'Roy Sauger', 'None', 'DQ', '0', '0', '0', '0', 'None')");
    // With a current cell set beforehand, the mark after sorting is not on the top row.
    grid(ledger)->setCurrentIndex(grid(ledger)->model()->index(2, 0)); // the third data row

    click(ledger, "cmdWinner");
    // "DQ" is no number: it ranks as text above the digits; the numbers rank by value.
    EXPECT_EQ(column(ledger, 4), (QStringList{"DQ", "12", "10.5", "9.75"}));
    // The mark sits on the 10.5 total at grid row 3, below the "DQ" and 12 rows.
    EXPECT_EQ(marks(ledger), (QList<std::pair<int, int>>{{3, 4}}));
}

TEST_F(LedgerResultsTest, OnAnEmptyLedgerTheCommandsDoNothing) {
    auto *ledger = ledgerWith(Kind::Open);
    for (const char *command : {"cmdWinner", "cmdBigfish", "cmdReorder"})
        click(ledger, command);
    // An empty Open ledger keeps only its header row, and no command shows a message.
    EXPECT_EQ(grid(ledger)->rows(), 1);
    EXPECT_TRUE(marks(ledger).isEmpty());
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(LedgerResultsTest, PrintRanksTheOpenTournamentWhateverTheGridShows) {
    auto *ledger = ledgerWith(Kind::Open, threeBoats);
    // The real Qt report engine, with the club database and letterhead, renders each recorded
    // preview request to PDF so its text can be searched.
    report::QtReports engine(club::clubDatabasePath(), club::letterhead);
    // The printed page, through the request the ledger made.
    const auto printed = [&] {
        click(ledger, "cmdPrint");
        const QString pdf = path(QStringLiteral("ledger.pdf"));
        QString error;
        EXPECT_TRUE(engine.renderPdf(fakes_.reports->previews.back(), pdf, &error))
            << error.toStdString();
        return testsupport::pdfText(pdf);
    };

    const QString before = printed();
    const platform::ReportRequest &request = fakes_.reports->previews.back();
    EXPECT_EQ(
        request.templatePath,
        platform::programPath("C:\\Program Files\\Creelbook\\Tournaments\\Open\\tournopen.rpt"));
    EXPECT_EQ(request.title, QStringLiteral("Open Team Tournament"));
    // The opened tournament, not the sample, ranked by total with its big fish named.
    EXPECT_TRUE(before.contains(QStringLiteral("Open Team Tournament")));
    EXPECT_TRUE(before.contains(QStringLiteral("06-06-06")));
    // Places in the table, below the big fish line.
    const qsizetype table = before.indexOf(QStringLiteral("Place"));
    const auto at = [&](const char *text) {
        return before.indexOf(QString::fromUtf8(text), table);
    };
    EXPECT_GE(at("Lou Walleye"), 0);
    EXPECT_LT(at("Lou Walleye"), at("Otis Bream"));
    EXPECT_LT(at("Otis Bream"), at("Ned Pike"));
    EXPECT_TRUE(before.contains(QStringLiteral("Big fish: 4.75 lb — boat 1, Otis Bream")));

    click(ledger, "cmdBigfish");
    click(ledger, "cmdReorder");
    // After the grid is re-sorted, the print must match the first one apart from the line starting
    // "printed ", which both sides strip up to the line break.
    EXPECT_EQ(printed().remove(QRegularExpression(QStringLiteral("printed .*\\n"))),
              QString(before).remove(QRegularExpression(QStringLiteral("printed .*\\n"))));
}

TEST_F(LedgerResultsTest, TheActionFrameOpensTheKindsWindowsWithoutBlockingAndItsHelp) {
    // Each kind with the object names of its creation and selection windows and the help topic it
    // must request.
    const std::tuple<Kind, const char *, const char *, int> kinds[] = {
        {Kind::Teams, "frmMakedb", "frmSelecttourn", 1100},
        {Kind::Singles, "frmMakedbs", "frmSelecttourns", 1200},
        {Kind::Open, "frmMakedbo", "frmSelecttourno", 1300},
    };
    for (const auto &[kind, creation, selection, help] : kinds) {
        SCOPED_TRACE(help);
        QWidget *ledger = ledgers::showLedger(kind);
        // Each click returns at once, and a second one raises the same window.
        for (const auto &[command, name] :
             {std::pair{"cmdCreatedb", creation}, std::pair{"cmdSelect", selection}}) {
            click(ledger, command);
            // Two clicks must leave exactly one visible, non-modal top-level window of that name.
            // It is closed before the next command so the count stays exact.
            click(ledger, command);
            QWidgetList opened;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QLatin1String(name) && window->isVisible())
                    opened << window;
            }
            ASSERT_EQ(opened.size(), 1) << name;
            EXPECT_FALSE(opened.front()->isModal());
            opened.front()->close();
        }
        EXPECT_EQ(child(ledger, "cmdHelp")->toolTip(), QStringLiteral(" Show Help for this. "));
        click(ledger, "cmdHelp");
        // The help fake records each topic requested. The newest one must be this kind's topic.
        EXPECT_EQ(fakes_.help->topics.back(), help);
    }
}

TEST_F(LedgerResultsTest, TheConverterCopiesABoxMinimisesAndComesBackFromTheLedger) {
    auto *ledger = ledgerWith(Kind::Teams, threeBoats);
    // A known earlier value shows that the click replaced the clipboard.
    fakes_.clipboard->contents = QStringLiteral("earlier");
    click(ledger, "cmdConvert");
    auto *card = platform::Forms::find<frmConvert>();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->windowTitle(), QStringLiteral("Ounces converted to Decimals"));
    EXPECT_FALSE(card->windowFlags() & Qt::WindowMaximizeButtonHint);

    auto *box = child<QLineEdit>(card, "Text15");
    EXPECT_TRUE(box->isReadOnly());
    // Clicking the read-only box copies its text, .9375 for 15 ounces, and minimises the card.
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(fakes_.clipboard->contents, QStringLiteral(".9375"));
    EXPECT_TRUE(card->isMinimized());
    EXPECT_EQ(box->text(), QStringLiteral(".9375"));

    // Another ledger brings back the same card.
    auto *singles = ledgerWith(Kind::Singles);
    click(singles, "cmdConvert");
    EXPECT_EQ(platform::Forms::find<frmConvert>(), card);
    EXPECT_FALSE(card->isMinimized());
    // A space key in Text8 also copies, giving .5 for 8 ounces.
    QTest::keyClick(child<QLineEdit>(card, "Text8"), Qt::Key_Space);
    EXPECT_EQ(fakes_.clipboard->contents, QStringLiteral(".5"));
}

TEST_F(LedgerResultsTest, TheConverterShowsSixteenthsOfAPound) {
    auto *card = platform::Forms::show<frmConvert>();
    for (int ounces = 1; ounces <= 15; ++ounces) {
        SCOPED_TRACE(ounces);
        const QString name = QStringLiteral("Text%1").arg(ounces);
        auto *box = card->findChild<QLineEdit *>(name);
        ASSERT_TRUE(box);
        // The texts are written out; here they are checked against the value.
        EXPECT_EQ(QLatin1Char('0') + box->text(), QString::number(ounces / 16.0));
        // The text must fit inside the box's contents area without clipping.
        EXPECT_LT(box->fontMetrics().horizontalAdvance(box->text()), box->contentsRect().width());
        auto *caption = card->findChild<QLabel *>(QStringLiteral("lblOunces%1").arg(ounces));
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->text(), QStringLiteral("%1 oz. = ").arg(ounces));
        // Each caption, e.g. lblOunces3 reading "3 oz. = ", is the buddy label of its box.
        EXPECT_EQ(caption->buddy(), box);
    }
}

} // namespace
