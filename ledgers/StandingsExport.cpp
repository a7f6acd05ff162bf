/*
 * Turns scored season standings into tables of text and writes them out as CSV text, a single HTML
 * page, a UTF-8 file or a one-table database. standingsTable and resultsTable each build a
 * TextTable, a header plus rows of strings. csvText and htmlPage render any such table.
 * writeStandingsDatabase reuses standingsTable, so the database holds the same texts the other
 * outputs show. No points are computed here; every number comes from the SeasonStandings passed
 * in.
 */
#include "StandingsExport.h"

#include "data/Database.h"
#include "data/Dates.h"

#include <QSaveFile>

namespace ledgers {

namespace {

// Only fields holding a comma, a double quote, CR or LF are quoted, with each inner quote doubled:
// Smith, J becomes "Smith, J", and say "hi" becomes "say ""hi""". Other text, including an empty
// string, is returned unchanged.
QString csvField(const QString &text) {
    static const QString special = QStringLiteral(",\"\r\n");
    const bool quoted = std::any_of(text.begin(), text.end(),
                                    [](QChar character) { return special.contains(character); });
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

QString csvLine(const QStringList &fields) {
    QStringList line;
    for (const QString &field : fields)
        line << csvField(field);
    // Every line ends with CR LF, the header line included.
    return line.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString htmlRow(const QStringList &cells, const char *tag) {
    QString row = QStringLiteral("<tr>");
    for (const QString &cell : cells)
        row += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), cell.toHtmlEscaped());
    return row + QStringLiteral("</tr>\n");
}

const char *const pageStyle = "body{font-family:sans-serif;margin:2em;color:#222}"
                              "table{border-collapse:collapse}"
                              "th,td{border:1px solid #999;padding:.3em .6em;text-align:left}"
                              "th{background:#dde6ee}"
                              "p.made{color:#555;font-size:small}";

} // namespace

TextTable standingsTable(const SeasonStandings &season) {
    TextTable table{{QStringLiteral("Place"), QStringLiteral("Angler"), QStringLiteral("Points"),
                     QStringLiteral("Events"), QStringLiteral("Total Weight"),
                     QStringLiteral("Big Fish")},
                    {}};
    // One column per tournament follows the six fixed ones, in the season's order. Each standing's
    // events vector must line up with it, one entry per tournament.
    for (const SeasonTournament &tournament : season.tournaments)
        table.header << tournamentHeading(tournament);
    for (const Standing &standing : season.standings) {
        QStringList row{QString::number(standing.place),  standing.angler,
                        QString::number(standing.points), QString::number(standing.eventsFished),
                        weightText(standing.totalWeight), weightText(standing.bigFish)};
        for (const EventPoints &event : standing.events)
            row << eventPointsText(event);
        table.rows.push_back(std::move(row));
    }
    return table;
}

TextTable resultsTable(const SeasonStandings &season, size_t tournament) {
    // tournament must be a valid index into both season.tournaments and season.results; it is not
    // checked here.
    const bool boats = season.tournaments[tournament].boats;
    TextTable table;
    table.header << QStringLiteral("Place");
    if (boats)
        table.header << QStringLiteral("Boat #");
    table.header << QStringLiteral("Anglers") << QStringLiteral("Total Weight")
                 << QStringLiteral("Big Fish") << QStringLiteral("Points");
    for (const EntryResult &result : season.results[tournament]) {
        // An entry that was not placed (place 0) gets an empty Place cell but still shows its
        // weights and points.
        QStringList row{result.place > 0 ? QString::number(result.place) : QString()};
        if (boats)
            row << result.entry;
        row << result.anglers.join(QStringLiteral(" & ")) << weightText(result.totalWeight)
            << weightText(result.bigFish) << QString::number(result.points);
        table.rows.push_back(std::move(row));
    }
    return table;
}

QString csvText(const TextTable &table) {
    QString text = csvLine(table.header);
    for (const QStringList &row : table.rows)
        text += csvLine(row);
    return text;
}

QString htmlPage(const TextTable &table, const QString &clubName, const QString &heading,
                 const QDate &made) {
    // %1 and %2 each appear twice, so the escaped club name and heading fill both the title and
    // the page headings. The style sheet is inlined, so the page needs no other file.
    QString page =
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
                       "<meta charset=\"utf-8\">\n<title>%1 - %2</title>\n"
                       "<style>%3</style>\n</head>\n<body>\n"
                       "<h1>%1</h1>\n<h2>%2</h2>\n<table>\n<thead>\n")
            .arg(clubName.toHtmlEscaped(), heading.toHtmlEscaped(), QLatin1String(pageStyle));
    page += htmlRow(table.header, "th") + QStringLiteral("</thead>\n<tbody>\n");
    for (const QStringList &row : table.rows)
        page += htmlRow(row, "td");
    page += QStringLiteral("</tbody>\n</table>\n<p class=\"made\">Made %1</p>\n</body>\n</html>\n")
                .arg(data::shortDate(made).toHtmlEscaped());
    return page;
}

void writeTextFile(const QString &path, const QString &text) {
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // QSaveFile writes to a temporary file, and commit puts it in place. If open fails, a write
    // comes up short or commit fails, the function throws with the file's error text. Without a
    // successful commit, the file already at path is left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw data::EngineError(QStringLiteral("The file \"%1\" can not be written: %2.")
                                    .arg(path, file.errorString()));
}

void writeStandingsDatabase(const SeasonStandings &season, const QString &path) {
    auto database = data::Database::CreateDatabase(path);
    auto table = database.CreateTableDef(QStringLiteral("Standings"));
    constexpr qsizetype textFieldCount = 6;
    // These names match the first six columns of standingsTable in the same order, because each
    // row's values are copied into them by position below.
    const char *const textFields[textFieldCount] = {"Standing", "Angler",       "Points",
                                                    "Events",   "Total Weight", "Big Fish"};
    for (const char *field : textFields)
        table.Append(table.CreateField(QString::fromLatin1(field), data::FieldType::Text, 50));
    table.Append(table.CreateField(QStringLiteral("Results"), data::FieldType::Memo));
    database.Append(table);

    const TextTable standings = standingsTable(season);
    const auto records = database.OpenRecordset(QStringLiteral("Standings"));
    for (const QStringList &row : standings.rows) {
        records->AddNew();
        for (qsizetype field = 0; field < textFieldCount; ++field)
            records->setValue(QString::fromLatin1(textFields[field]), row[field]);
        // Each tournament fished, with its points: "07-04 Teams 100; 07-18 Singles (45)".
        QStringList results;
        // Only tournament columns with text, that is events fished, are joined. An angler with
        // none gets an empty Results value.
        for (qsizetype column = textFieldCount; column < row.size(); ++column) {
            if (!row[column].isEmpty())
                results << standings.header[column] + QLatin1Char(' ') + row[column];
        }
        records->setValue(QStringLiteral("Results"), results.join(QStringLiteral("; ")));
        records->Update();
    }
}

} // namespace ledgers
