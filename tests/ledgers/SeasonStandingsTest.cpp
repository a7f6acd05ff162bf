/*
 * Checks season scoring without any window. scoreSeason takes tournaments of ledger rows, points
 * rules and a member list. It returns each tournament's results in ranked order, the season
 * standings, and the entries it could not read. Small builders make rows and tournaments whose
 * file names carry their dates. The defaults seen here give 100 for first place, one point less
 * per place, 10 for an unplaced entry and 5 for the biggest fish. The file also checks weight
 * reading, dates taken from file names, and the CSV and HTML exports.
 */
#include "SeasonStandings.h"
#include "SeasonFiles.h"
#include "StandingsExport.h"
#include "data/Dates.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace ledgers;

namespace ledgers {
// Lets GoogleTest print a Problem as its four fields joined by |, so a failed comparison shows
// readable values.
void PrintTo(const Problem &problem, std::ostream *out) {
    *out << QStringList{problem.file, problem.entry, problem.field, problem.text}
                .join(QLatin1Char('|'))
                .toStdString();
}
} // namespace ledgers

namespace {

// A Teams row: the boat number is the entry, and boater and co-angler are its anglers.
LedgerRow boat(const char *number, const char *boater, const char *coAngler, const char *total,
               const char *bigFish) {
    return {QString::fromUtf8(number),
            {QString::fromUtf8(boater), QString::fromUtf8(coAngler)},
            QString::fromUtf8(total),
            QString::fromUtf8(bigFish)};
}

// A Singles row names the angler both as the entry and as its only angler.
LedgerRow angler(const char *name, const char *total, const char *bigFish) {
    return {QString::fromUtf8(name),
            {QString::fromUtf8(name)},
            QString::fromUtf8(total),
            QString::fromUtf8(bigFish)};
}

// Teams events fall in May 2026 and singles in June, each named MM-dd-yy.mdb after its day.
SeasonTournament teams(int day, std::vector<LedgerRow> rows) {
    return {QDate(2026, 5, day).toString(QStringLiteral("MM-dd-yy")) + QStringLiteral(".mdb"),
            QDate(2026, 5, day), QStringLiteral("Teams"), true, std::move(rows)};
}

SeasonTournament singles(int day, std::vector<LedgerRow> rows) {
    return {QDate(2026, 6, day).toString(QStringLiteral("MM-dd-yy")) + QStringLiteral(".mdb"),
            QDate(2026, 6, day), QStringLiteral("Singles"), false, std::move(rows)};
}

// "place:points" of each entry of the first tournament, in ranked order.
QStringList placesAndPoints(const SeasonStandings &season) {
    QStringList results;
    for (const EntryResult &result : season.results.front())
        results << QStringLiteral("%1:%2").arg(result.place).arg(result.points);
    return results;
}

// "place angler points" of each standing.
QStringList ranking(const SeasonStandings &season) {
    QStringList lines;
    for (const Standing &standing : season.standings)
        lines << QStringLiteral("%1 %2 %3")
                     .arg(standing.place)
                     .arg(standing.angler)
                     .arg(standing.points);
    return lines;
}

struct TournamentCase {
    const char *name;
    PointsRules rules;
    std::vector<LedgerRow> rows;
    QStringList expected; // place:points, ranked
};

// Case one ranks 12, 10.5, 10.50, 8, 7. The equal weights share 2nd with 99 and D drops to 4th
// with 97, while E, 5th with 96, adds the 5-point bonus for the biggest fish to reach 101. Case
// three ranks B, C, A, and 4.25 and 4.250 both count as the biggest fish, so B gets 100+5 and A
// 98+5.
TEST(SeasonStandingsTest, PlacesAndPointsOfOneTournament) {
    const PointsRules defaults;
    const TournamentCase cases[] = {
        {"two tied for 2nd share 99, the next is 4th with 97",
         defaults,
         {angler("A", "12", "1"), angler("B", "10.5", "1"), angler("C", "10.50", "1"),
          angler("D", "8", "1"), angler("E", "7", "2")},
         {"1:100", "2:99", "2:99", "4:97", "5:101"}},
        {"no fish, or penalties that cancel them, is not placed and gets participation points",
         defaults,
         {angler("A", "0", "0"), angler("B", "-0.5", "0"), angler("C", "3", "0")},
         {"1:100", "0:10", "0:10"}},
        {"every entry holding the biggest fish gets the bonus",
         defaults,
         {angler("A", "9", "4.25"), angler("B", "11", "4.250"), angler("C", "10", "3")},
         {"1:105", "2:99", "3:103"}},
        {"points never go below the lowest place's",
         {.firstPlacePoints = 12,
          .pointsLessPerPlace = 1,
          .lowestPlacePoints = 10,
          .bigFishBonus = 0},
         {angler("A", "4", "1"), angler("B", "3", "1"), angler("C", "2", "1"),
          angler("D", "1", "1")},
         {"1:12", "2:11", "3:10", "4:10"}},
        {"no fish at all: nobody gets the big fish bonus",
         defaults,
         {angler("A", "0", "0"), angler("B", "0", "0")},
         {"0:10", "0:10"}},
    };
    for (const TournamentCase &test : cases) {
        const auto season = scoreSeason({singles(1, test.rows)}, test.rules, {});
        EXPECT_EQ(placesAndPoints(season), test.expected) << test.name;
        EXPECT_TRUE(season.problems.empty()) << test.name;
    }
}

// Boat 2 has the biggest fish, so its 2nd place is worth 99+5 = 104 to both its anglers, and they
// share 1st in the standings. " none " and "NONE" mean no angler in any case or spacing, and boat
// 3, with no names at all, still takes 3rd.
TEST(SeasonStandingsTest, BoaterAndCoAnglerEachGetTheBoatsPointsAndNoneIsNobody) {
    const auto season = scoreSeason(
        {teams(2, {boat("1", "Ann Carp", " none ", "15", "3"),
                   boat("2", "Ray Gar", "Lu Perch", "12", "4"), boat("3", "", "NONE", "9", "1")})},
        {}, {});
    EXPECT_EQ(ranking(season), (QStringList{"1 Lu Perch 104", "1 Ray Gar 104", "3 Ann Carp 100"}));
    // The nameless boat still takes its place.
    EXPECT_EQ(placesAndPoints(season), (QStringList{"1:100", "2:104", "3:98"}));
}

// The spellings differ only in case and outer spaces, so they count as one angler, and the inner
// double space is kept. Without a member list, the spelling of the latest event, June 20, wins; a
// trimmed member spelling wins over all of them. Each event is a lone win with the big fish,
// 100+5, so 3 × 105 = 315, the total weight is 5+4+6 = 15 and the big fish is the largest, 2.
TEST(SeasonStandingsTest, OneAnglerAcrossSpellingsTakesTheMembersSpellingElseTheLatest) {
    const std::vector<SeasonTournament> tournaments{
        singles(20, {angler("bob  smith", "5", "1")}),
        singles(3, {angler("Bob  Smith ", "4", "1")}),
        teams(9, {boat("1", " BOB  SMITH", "None", "6", "2")}),
    };
    EXPECT_EQ(ranking(scoreSeason(tournaments, {}, {})), QStringList{"1 bob  smith 315"});
    const auto withMember = scoreSeason(tournaments, {}, {QStringLiteral(" Bob  Smith")});
    EXPECT_EQ(ranking(withMember), QStringList{"1 Bob  Smith 315"});
    // Each tournament's results spell the angler the same way.
    for (const auto &results : withMember.results)
        EXPECT_EQ(results.front().anglers, QStringList{"Bob  Smith"});
    const auto season = scoreSeason(tournaments, {}, {});
    EXPECT_EQ(season.standings.front().eventsFished, 3);
    EXPECT_EQ(weightText(season.standings.front().totalWeight), QStringLiteral("15"));
    EXPECT_EQ(weightText(season.standings.front().bigFish), QStringLiteral("2"));
}

TEST(SeasonStandingsTest, DropsTakeMissedEventsFirstThenTheLowest) {
    const PointsRules bestTwo{.bigFishBonus = 0, .bestEventsCounted = 2};
    // Ann fishes all three (100, 98, 99); Bo misses the first (99, 100) and
    // so drops nothing; Ann's heavier season puts her ahead.
    const auto season = scoreSeason(
        {singles(1, {angler("Ann", "9", "1")}),
         singles(2, {angler("Ann", "5", "1"), angler("Bo", "6", "1"), angler("Cy", "7", "1")}),
         singles(3, {angler("Ann", "8", "1"), angler("Bo", "9", "1")})},
        bestTwo, {});
    // Cy fished only once, so both of his drops are missed events and his single 100 counts.
    EXPECT_EQ(ranking(season), (QStringList{"1 Ann 199", "2 Bo 199", "3 Cy 100"}));
    const auto texts = [](const Standing &standing) {
        QStringList cells;
        for (const EventPoints &event : standing.events)
            cells << eventPointsText(event);
        return cells;
    };
    // Dropped points show in parentheses, and a missed event as an empty cell.
    EXPECT_EQ(texts(season.standings[0]), (QStringList{"100", "(98)", "99"}));
    EXPECT_EQ(texts(season.standings[1]), (QStringList{"", "99", "100"}));
    // Every event counts by default.
    EXPECT_EQ(scoreSeason(season.tournaments, {.bigFishBonus = 0}, {}).standings[0].points, 297);
}

// Bea wins on weight, and among the 10-pound entries Cal has the bigger fish. Dot, Al and Eve also
// tie on big fish, but Dot fished one more event, so Al and Eve share 4th.
TEST(SeasonStandingsTest, EqualPointsGoByWeightThenBigFishThenEventsElseShareThePlace) {
    // Every placed entry earns 100 and nothing else counts, so all tie on points.
    const PointsRules flat{.pointsLessPerPlace = 0, .participationPoints = 0, .bigFishBonus = 0};
    const auto season = scoreSeason(
        {singles(1, {angler("Al", "10", "3"), angler("Bea", "12", "2"), angler("Cal", "10", "4"),
                     angler("Dot", "10", "3"), angler("Eve", "10", "3")}),
         singles(2, {angler("Dot", "0", "0")})},
        flat, {});
    EXPECT_EQ(ranking(season),
              (QStringList{"1 Bea 100", "2 Cal 100", "3 Dot 100", "4 Al 100", "4 Eve 100"}));
}

// Unreadable weights are listed by file, entry ("Boat n" for Teams, the name for Singles), field
// and text. Ann's 12,5 counts as 0, so she is unplaced with 10 points. Bo's big fish can not be
// read, so Ann's 2 is the largest and her points become 15.
TEST(SeasonStandingsTest, AWeightThatIsNoNumberCountsAsZeroAndIsListed) {
    const auto season = scoreSeason(
        {teams(2, {boat("3", "Ann", "None", "12,5", "2"), boat("4", "Bo", "None", "8", "big one")}),
         singles(4, {angler("Cy", "", "1")})},
        {}, {});
    EXPECT_EQ(season.problems,
              (std::vector<Problem>{{"05-02-26.mdb", "Boat 3", "Total Weight", "12,5"},
                                    {"05-02-26.mdb", "Boat 4", "Big Fish", "big one"},
                                    {"06-04-26.mdb", "Cy", "Total Weight", ""}}));
    // Ann's total could not be read: Bo wins, Ann keeps the big fish bonus.
    EXPECT_EQ(placesAndPoints(season), (QStringList{"1:100", "0:15"}));
}

// Weights are fixed-point with four decimals: 3.5 reads as 35000 and 0.0625 as 625. Empty text,
// words, nan and out-of-range values give no weight.
TEST(SeasonStandingsTest, WeightsReadInTheCFormOrTheUsersForm) {
    const std::pair<const char *, std::optional<Weight>> english[] = {
        {"3.5", 35000},        {" 12 ", 120000},      {"0.0625", 625},
        {"-1", -10000},        {"3,5", std::nullopt}, {"", std::nullopt},
        {"abc", std::nullopt}, {"nan", std::nullopt}, {"1e400", std::nullopt}};
    for (const auto &[text, weight] : english)
        EXPECT_EQ(readWeight(QString::fromUtf8(text)), weight) << text;

    // The current default locale is kept and restored so the German setting does not reach later
    // tests; under it, both the comma form and the point form read as 3.5.
    const QLocale pinned;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(readWeight(QStringLiteral("3,5")), Weight(35000));
    EXPECT_EQ(readWeight(QStringLiteral("3.5")), Weight(35000));
    QLocale::setDefault(pinned);
}

// Names are MM-dd-yy with the .mdb ending in any case. Years below 50 fall in the 2000s and 50 and
// above in the 1900s. An invalid month or day, a four-digit year or anything after .mdb gives no
// date.
TEST(SeasonStandingsTest, FileNamesGiveTheDateWithTwoDigitYearsPivotingAt50) {
    const std::pair<const char *, QDate> names[] = {
        {"07-04-05.mdb", QDate(2005, 7, 4)},
        {"12-31-49.mdb", QDate(2049, 12, 31)},
        {"01-01-50.mdb", QDate(1950, 1, 1)},
        {"06-15-99.MDB", QDate(1999, 6, 15)},
        {"00-01-05.mdb", QDate()},
        {"02-30-05.mdb", QDate()},
        {"07-04-2005.mdb", QDate()},
        {"07-04-05.mdb.bak", QDate()},
        {"notes.mdb", QDate()},
    };
    for (const auto &[name, date] : names)
        EXPECT_EQ(tournamentDate(QString::fromUtf8(name)).value_or(QDate()), date) << name;
}

// Rows end with CR LF. A field holding a comma, quote or line break is quoted, with its quotes
// doubled and its line break kept inside the quotes.
TEST(StandingsExportTest, CsvQuotesFieldsWithCommasQuotesAndLineBreaks) {
    const TextTable table{{"Place", "Angler"},
                          {{"1", "Smith, \"Bob\""}, {"2", "Ann\nMarie"}, {"3", "Lu"}}};
    EXPECT_EQ(csvText(table), QStringLiteral("Place,Angler\r\n1,\"Smith, \"\"Bob\"\"\"\r\n"
                                             "2,\"Ann\nMarie\"\r\n3,Lu\r\n"));
}

// Every value, the club name included, is HTML-escaped, and the page refers to no stylesheet,
// image or link, so it opens on its own.
TEST(StandingsExportTest, HtmlPageEscapesEveryValueAndNeedsNoOtherFile) {
    const TextTable table{{"Angler", "Points"}, {{"<b>Bob & Sue</b>", "100"}}};
    const QString page = htmlPage(table, QStringLiteral("Bass & Co"),
                                  QStringLiteral("Season Standings 2026"), QDate(2026, 10, 3));
    EXPECT_TRUE(page.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<td>&lt;b&gt;Bob &amp; Sue&lt;/b&gt;</td>")));
    EXPECT_FALSE(page.contains(QStringLiteral("<b>Bob")));
    EXPECT_TRUE(page.contains(QStringLiteral("<h1>Bass &amp; Co</h1>")));
    EXPECT_TRUE(page.contains(QStringLiteral("<h2>Season Standings 2026</h2>")));
    EXPECT_TRUE(page.contains(QStringLiteral("Made ") + data::shortDate(QDate(2026, 10, 3))));
    for (const char *external : {"src=", "href=", "@import", "url("})
        EXPECT_FALSE(page.contains(QLatin1String(external))) << external;
}

} // namespace
