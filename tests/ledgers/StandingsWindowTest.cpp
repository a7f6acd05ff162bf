/*
 * Tests the season standings window against tournament files the fixture writes. It checks the
 * grid, the problems list, sorting by header, the rules dialog and the rules file, printing and
 * export. The window is reached through ledgers::showSeasonStandings and its controls by object
 * name. fakes_ record report previews, file dialogs, help topics and messages, so no real dialog
 * appears. gridLines reads only visible columns, so hidden columns never enter an expected line.
 */
#include "LedgerFixture.h"

#include "PointsRulesFile.h"
#include "club/ClubDatabase.h"
#include "frmStandings.h"
#include "frmStandingsRules.h"
#include "report/QtReports.h"
#include "widgets/FlexGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QSpinBox>
#include <QTimer>

using ledgers::Kind;

namespace {

// The colour the window gives the leader's row.
const QColor yellow(255, 255, 0);

// A season of 2026: a team event, a singles event and an open event, a file
// of 2025, and a file of 2026 that is no database at all.
class StandingsWindowTest : public ledgertest::LedgerTest {
protected:
    // Ray is written "RAY GAR " in May and "Ray Gar" in June, and Ann's June weight is the word
    // lots, so one name merge and one problem are expected. The 2025 file makes a second season,
    // and the August 2026 file holds plain text, so reading it has to fail.
    void SetUp() override {
        LedgerTest::SetUp();
        makeTournament(Kind::Teams, "05-02-26.mdb",
                       "('1', 'Ann Carp', 'Lu Perch', '15.5', '3', '15.5', '5', '0', 'None'), "
                       "('2', 'RAY GAR ', 'None', '12', '4.5', '12', '5', '0', 'None')");
        makeTournament(Kind::Singles, "06-06-26.mdb",
                       "('Ray Gar', '9', '2', '4', '9', '0', 'None'), "
                       "('Ann Carp', 'lots', '1', '4', '9', '0', 'None')");
        makeTournament(Kind::Open, "07-04-26.mdb",
                       "('1', 'Guest Angler', 'None', '20', '6', '20', '5', '0', 'None')");
        makeTournament(Kind::Singles, "06-06-25.mdb",
                       "('Old Timer', '3', '1', '1', '3', '0', 'None')");
        QFile broken(fileOf(Kind::Teams, "08-08-26.mdb"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("not a database");
    }

    static frmStandings *standings() {
        return static_cast<frmStandings *>(ledgers::showSeasonStandings());
    }
    static widgets::FlexGrid *grid(QWidget *window) {
        return child<widgets::FlexGrid>(window, "MSFlexGrid1");
    }
    // The visible texts of every grid row, header first, cells joined by "|".
    static QStringList gridLines(QWidget *window) {
        QStringList lines;
        for (int row = 0; row < grid(window)->rows(); ++row) {
            QStringList cells;
            // Column 0 is skipped, and zero-width columns are left out.
            for (int col = 1; col < grid(window)->cols(); ++col) {
                if (grid(window)->colWidth(col) > 0)
                    cells << grid(window)->textMatrix(row, col);
            }
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }
    static QStringList problems(QWidget *window) {
        QStringList lines;
        auto *list = child<QListWidget>(window, "lstProblems");
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    // Finds an Export menu entry by its text; a missing entry fails the test and returns null.
    static QAction *exportAction(QWidget *window, const QString &text) {
        for (QAction *action : child(window, "cmdExport")->menu()->actions()) {
            if (action->text() == text)
                return action;
        }
        ADD_FAILURE() << text.toStdString();
        return nullptr;
    }
};

// Seasons are listed newest first, and the newest is shown.
TEST_F(StandingsWindowTest, RanksTheLatestSeasonOfTheCheckedKindsAndListsWhatItCouldNotRead) {
    auto *window = standings();
    auto *season = child<QComboBox>(window, "cboSeason");
    ASSERT_EQ(season->count(), 2);
    EXPECT_EQ(season->itemText(0), QStringLiteral("2026"));
    EXPECT_EQ(season->itemText(1), QStringLiteral("2025"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Season Standings"));

    // Teams: Ann and Lu 100, Ray 99 + 5. Singles: Ray 100 + 5, Ann not placed 10.
    // Ray is spelt as in the latest tournament.
    EXPECT_EQ(gridLines(window),
              (QStringList{"Place|Angler|Points|Events|Total Weight|Big Fish|05-02 Teams|06-06 "
                           "Singles",
                           "1|Ray Gar|209|2|21|4.5|104|105", "2|Ann Carp|110|2|15.5|3|100|10",
                           "3|Lu Perch|100|1|15.5|3|100|"}));
    // The leader's row is yellow across all eight visible columns.
    for (int col = 1; col <= 8; ++col)
        EXPECT_EQ(grid(window)->cellBackColor(1, col), yellow) << col;
    EXPECT_NE(grid(window)->cellBackColor(2, 1), yellow);
    // The file that is no database comes first, with its own reason, and Ann's unreadable weight
    // follows.
    ASSERT_EQ(problems(window).size(), 2);
    EXPECT_TRUE(problems(window)[0].startsWith(QStringLiteral("08-08-26.mdb: ")));
    EXPECT_EQ(problems(window)[1],
              QStringLiteral("06-06-26.mdb, Ann Carp: the Total Weight \"lots\" is not a number "
                             "and counts as 0."));

    // Open events count once checked; another season reads its own files.
    child<QCheckBox>(window, "chkOpen")->setChecked(true);
    // With Open checked, a 07-04 column is added. Guest Angler's 20-pound win with the biggest
    // fish earns 105 and places him 3rd, behind Ann's 110.
    EXPECT_EQ(gridLines(window)[1], QStringLiteral("1|Ray Gar|209|2|21|4.5|104|105|"));
    EXPECT_EQ(gridLines(window)[3], QStringLiteral("3|Guest Angler|105|1|20|6|||105"));
    // 2025 has one singles event, which Old Timer wins with the biggest fish, 100+5; with no
    // problems, the list is hidden.
    season->setCurrentIndex(1);
    EXPECT_EQ(gridLines(window), (QStringList{"Place|Angler|Points|Events|Total Weight|Big "
                                              "Fish|06-06 Singles",
                                              "1|Old Timer|105|1|3|1|105"}));
    EXPECT_FALSE(child<QListWidget>(window, "lstProblems")->isVisible());
}

// An unsaved entry open in the ledger does not change the standings, and opening the standings
// does not end the edit.
TEST_F(StandingsWindowTest, ATournamentOpenInItsLedgerIsReadAsItsFileStands) {
    auto *ledger = static_cast<ledgers::LedgerWindow *>(ledgers::showLedger(Kind::Teams));
    ledger->showTournament(
        ledgers::openTournament(ledgers::tournamentKind(Kind::Teams), "05-02-26.mdb"),
        "05-02-26.mdb");
    click(ledger, "cmdAdd"); // a boat being entered, not saved yet
    auto *window = standings();
    EXPECT_EQ(gridLines(window).size(), 4);
    EXPECT_EQ(gridLines(window)[1], QStringLiteral("1|Ray Gar|209|2|21|4.5|104|105"));
    EXPECT_TRUE(ledger->isEditing());
}

TEST_F(StandingsWindowTest, AHeaderClickSortsByItsColumnAndASecondClickTurnsTheOrderRound) {
    auto *window = standings();
    auto *header = grid(window)->horizontalHeader();
    const auto namesInOrder = [&] {
        QStringList names;
        for (int row = 1; row < grid(window)->rows(); ++row)
            names << grid(window)->textMatrix(row, 2);
        return names;
    };
    emit header->sectionClicked(1); // Angler
    EXPECT_EQ(namesInOrder(), (QStringList{"Ann Carp", "Lu Perch", "Ray Gar"}));
    emit header->sectionClicked(1);
    EXPECT_EQ(namesInOrder(), (QStringList{"Ray Gar", "Lu Perch", "Ann Carp"}));
    // A tournament's points sort by value, highest first; not fished comes last.
    emit header->sectionClicked(7); // 06-06 Singles: 105, 10, none
    // The leader's row is still marked yellow after the sort.
    EXPECT_EQ(namesInOrder(), (QStringList{"Ray Gar", "Ann Carp", "Lu Perch"}));
    // The leader's mark moves with the leader.
    EXPECT_EQ(grid(window)->cellBackColor(1, 2), yellow);
}

// With participation at 50 and no big fish bonus, Ray falls to 99+100 = 199 and Ann rises to
// 100+50 = 150. Values left unchanged, such as first place at 100, are saved too.
TEST_F(StandingsWindowTest, ChangedRulesAreSavedAndTheStandingsRecomputeAtOnce) {
    auto *window = standings();
    // The dialog is modal: it is answered while it runs.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<frmStandingsRules *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->findChild<QSpinBox *>(QStringLiteral("txtParticipation"))->setValue(50);
        dialog->findChild<QSpinBox *>(QStringLiteral("txtBigFish"))->setValue(0);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdSave"))->click();
    });
    click(window, "cmdRules");
    EXPECT_EQ(gridLines(window)[1], QStringLiteral("1|Ray Gar|199|2|21|4.5|99|100"));
    EXPECT_EQ(gridLines(window)[2], QStringLiteral("2|Ann Carp|150|2|15.5|3|100|50"));
    const ledgers::PointsRules saved = ledgers::loadPointsRules();
    EXPECT_EQ(saved.participationPoints, 50);
    EXPECT_EQ(saved.bigFishBonus, 0);
    EXPECT_EQ(saved.firstPlacePoints, 100);

    // Cancel keeps the rules as they were.
    QTimer::singleShot(0, [] {
        auto *dialog = qobject_cast<frmStandingsRules *>(QApplication::activeModalWidget());
        ASSERT_TRUE(dialog);
        dialog->findChild<QPushButton *>(QStringLiteral("cmdDefaults"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    });
    click(window, "cmdRules");
    EXPECT_EQ(ledgers::loadPointsRules(), saved);
    EXPECT_EQ(gridLines(window)[1], QStringLiteral("1|Ray Gar|199|2|21|4.5|99|100"));
}

// Lowest-place points above first-place points are refused with a message, and no rules file is
// written; the defaults pass.
TEST_F(StandingsWindowTest, TheRulesDialogRefusesRulesThatDoNotGoTogether) {
    frmStandingsRules dialog(ledgers::PointsRules{});
    dialog.findChild<QSpinBox *>(QStringLiteral("txtLowestPlace"))->setValue(150);
    EXPECT_FALSE(dialog.save());
    EXPECT_EQ(messages(), QStringList{"The points for the lowest place can not be more than the "
                                      "points for first place."});
    EXPECT_FALSE(QFile::exists(ledgers::pointsRulesPath()));

    click(&dialog, "cmdDefaults");
    EXPECT_EQ(dialog.rules(), ledgers::PointsRules{});
    EXPECT_TRUE(dialog.save());
    EXPECT_EQ(ledgers::loadPointsRules(), ledgers::PointsRules{});
}

// Bad values fall back to their defaults one by one, so the second file keeps only
// ParticipationPoints=2. Rules that conflict as a whole, such as first place at 5, bring back
// every default. The [Points] section header is optional.
TEST_F(StandingsWindowTest, ARulesFileWithBadValuesFallsBackToTheDefaults) {
    const std::pair<const char *, ledgers::PointsRules> files[] = {
        {"[Points]\nFirstPlacePoints=50\nBestEventsCounted=6\n",
         {.firstPlacePoints = 50, .bestEventsCounted = 6}},
        {"FirstPlacePoints=fifty\nBigFishBonus=-3\nParticipationPoints=2\n",
         {.participationPoints = 2}},
        // Lowest above first: the rules do not go together.
        {"FirstPlacePoints=5\n", {}},
        {"\x01\x02garbage", {}},
    };
    for (const auto &[text, rules] : files) {
        QFile file(ledgers::pointsRulesPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        EXPECT_EQ(ledgers::loadPointsRules(), rules) << text;
    }
}

// Print hands the report fake a preview with the installed template and the season title.
// Rendering that preview to a PDF with the real engine checks the text the template produces, with
// the leader first.
TEST_F(StandingsWindowTest, PrintShowsTheStandingsThroughTheInstalledTemplate) {
    auto *window = standings();
    click(window, "cmdPrint");
    ASSERT_EQ(fakes_.reports->previews.size(), 1u);
    EXPECT_EQ(fakes_.reports->previews[0].templatePath, path(QStringLiteral("standings.rpt")));
    EXPECT_EQ(fakes_.reports->previews[0].title, QStringLiteral("Season Standings 2026"));

    report::QtReports engine(club::clubDatabasePath(), club::letterhead);
    const QString pdf = path(QStringLiteral("standings.pdf"));
    QString error;
    ASSERT_TRUE(engine.renderPdf(fakes_.reports->previews[0], pdf, &error)) << error.toStdString();
    const QString text = testsupport::pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains(QStringLiteral("Season Standings 2026"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("1 Ray Gar 209 2 21 4.5 05-02 Teams 104; 06-06 "
                                             "Singles 105")))
        << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("Ray Gar")), text.indexOf(QStringLiteral("Ann Carp")));
}

// Each export takes the next file name queued in the fake dialog. The third export finds the queue
// empty, which counts as cancelled, so it writes nothing and raises no message.
TEST_F(StandingsWindowTest, ExportWritesTheStandingsOrOneTournamentsResults) {
    auto *window = standings();
    const QString csv = path(QStringLiteral("standings.csv"));
    fakes_.dialogs->fileNames.push_back(csv);
    exportAction(window, QStringLiteral("&Standings..."))->trigger();
    EXPECT_EQ(QString::fromUtf8(testsupport::fileContent(csv)),
              QStringLiteral("Place,Angler,Points,Events,Total Weight,Big Fish,05-02 Teams,06-06 "
                             "Singles\r\n1,Ray Gar,209,2,21,4.5,104,105\r\n"
                             "2,Ann Carp,110,2,15.5,3,100,10\r\n3,Lu Perch,100,1,15.5,3,100,\r\n"));

    const QString html = path(QStringLiteral("results.html"));
    fakes_.dialogs->fileNames.push_back(html);
    exportAction(window, QStringLiteral("Results of 05-02-26 (Teams)..."))->trigger();
    const QString page = QString::fromUtf8(testsupport::fileContent(html));
    EXPECT_TRUE(page.contains(QStringLiteral("<h2>Results of 05-02-26 (Teams)</h2>")));
    // A team row lists place, boat, both anglers joined by &, weight, big fish and points.
    EXPECT_TRUE(page.contains(QStringLiteral("<tr><td>1</td><td>1</td><td>Ann Carp &amp; Lu "
                                             "Perch</td><td>15.5</td><td>3</td><td>100</td></tr>")))
        << page.toStdString();

    // A cancelled dialog writes nothing.
    exportAction(window, QStringLiteral("&Standings..."))->trigger();
    // Three file dialogs were opened, one for each export.
    EXPECT_EQ(fakes_.dialogs->titles.size(), 3);
    EXPECT_TRUE(messages().isEmpty());
}

// Help opens the standings topic, and asking for the window again returns the one already open.
TEST_F(StandingsWindowTest, TheMenuOpensTheWindowAndHelpItsTopic) {
    auto *window = standings();
    click(window, "cmdHelp");
    EXPECT_EQ(fakes_.help->topics, std::vector<int>{ledgers::standingsHelpContext});
    EXPECT_EQ(ledgers::showSeasonStandings(), window);
}

} // namespace
