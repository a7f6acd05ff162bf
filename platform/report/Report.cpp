/*
 * Turns a report request into printable pages. The template is read first and then steers
 * everything that follows: which table to open, which fields must exist, how rows are ordered and
 * which "best" lists to fill. The rows and letterhead become mustache values, the template body is
 * rendered to markup with escaped values, and that markup is parsed once into blocks. The blocks
 * are laid out into Pages on demand, for a printer or for a PdfFile.
 */
#include "Report.h"

#include "Pages.h"
#include "PdfFile.h"
#include "ReportRows.h"
#include "data/Dates.h"
#include "data/RecordSource.h"

#include <QFileInfo>
#include <QLocale>
#include <kainjow/mustache.hpp>
#include <optional>

namespace report {

namespace mustache = kainjow::mustache;

namespace {

std::string utf8(const QString &text) {
    return text.toStdString();
}

// An empty value is false, so that a section over it is left out.
mustache::data value(const QString &text) {
    return text.isEmpty() ? mustache::data(false) : mustache::data(utf8(text));
}

// Values print as written: markup characters are escaped, line breaks kept.
std::string escape(const std::string &text) {
    std::string result;
    result.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size(); ++i) {
        switch (text[i]) {
        case '&':
            result += "&amp;";
            break;
        case '<':
            result += "&lt;";
            break;
        case '>':
            result += "&gt;";
            break;
        case '"':
            result += "&quot;";
            break;
        case '\'':
            result += "&#39;";
            break;
        case '\r':
            // A CRLF pair is consumed as one break, so it gives one <br> and not two.
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            result += "<br>";
            break;
        case '\n':
            result += "<br>";
            break;
        default:
            result += text[i];
        }
    }
    return result;
}

mustache::data rowData(const ReportRows &rows, int row) {
    mustache::data item;
    const QStringList &values = rows.values[size_t(row)];
    for (qsizetype field = 0; field < rows.fields.size(); ++field)
        item[utf8(rows.fields[field].name)] = value(values[field]);
    // Place is set after the fields, so it wins over a field that is also named "Place".
    item["Place"] = mustache::data(std::to_string(rows.places[size_t(row)]));
    return item;
}

} // namespace

Report Report::prepare(const platform::ReportRequest &request, const QString &defaultDatabasePath,
                       const Letterhead &club, QDate printDate) {
    const ReportTemplate reportTemplate = ReportTemplate::read(request.templatePath);

    // The data source: an open record source as it is now, or a table of a database file.
    std::unique_ptr<data::Recordset> opened;
    const data::Recordset *records = nullptr;
    // An open record source is used as it stands. Otherwise the recordset opened here is kept in
    // `opened`, because `records` points into it for the rest of this function.
    if (request.recordSource) {
        records = &request.recordSource->recordset();
    } else {
        const auto database = data::Database::OpenDatabase(
            request.databasePath.isEmpty() ? defaultDatabasePath : request.databasePath);
        // With no table requested, the template chooses one from the database's table names.
        const QString table = request.table.isEmpty()
                                  ? reportTemplate.findTable(database.tableNames(),
                                                             QFileInfo(database.name()).fileName())
                                  : request.table;
        opened = database.OpenRecordset(table);
        records = opened.get();
    }
    const QFileInfo databaseFile(records->databaseName());
    // The template's fields are checked before any rows are read.
    reportTemplate.checkFields(records->tableName(), records->fields(), databaseFile.fileName());
    const ReportRows rows = readRows(*records, reportTemplate.order());

    Report report;
    report.title_ = request.title.isEmpty() ? reportTemplate.title() : request.title;
    report.orientation_ = reportTemplate.orientation();
    const QString date = data::shortDate(printDate);
    QStringList footer{club.name, report.title_, QStringLiteral("printed ") + date};
    // Empty parts are dropped so no separator is doubled. With no club name the footer reads
    // "Members  ·  printed" followed by the date.
    footer.removeAll(QString());
    report.footer_ = footer.join(QStringLiteral("  \u00b7  "));

    mustache::data values;
    values["Club Name"] = value(club.name);
    values["Club Address"] = value(club.address);
    values["Club City"] = value(club.city);
    values["Report Title"] = value(report.title_);
    values["Print Date"] = value(date);
    // The count is never empty, so even "0" keeps a section over it in.
    values["Record Count"] = value(QString::number(rows.values.size()));
    values["Database Name"] = value(databaseFile.completeBaseName());
    // A list with no rows renders a section over it zero times.
    mustache::data &list = values["Rows"];
    list = mustache::data(mustache::data::type::list);
    for (int row = 0; row < int(rows.values.size()); ++row)
        list.push_back(rowData(rows, row));
    for (const ReportTemplate::Best &best : reportTemplate.best()) {
        // Each best field gets its own list under the template's section name for it, holding that
        // field's best rows.
        mustache::data &picks = values[utf8(ReportTemplate::bestSection(best.field))];
        picks = mustache::data(mustache::data::type::list);
        for (const int row : rows.best(best.field))
            picks.push_back(rowData(rows, row));
    }

    mustache::mustache engine(utf8(reportTemplate.body()));
    // The escape runs on every escaped tag, so the values cannot add markup of their own.
    engine.set_custom_escape(escape);
    const std::string markup = engine.render(values);
    // The template was checked when it was read; this catches what that check does not know.
    if (!engine.is_valid())
        throw data::EngineError(
            QStringLiteral("The report template \"%1\" can not be used: %2.")
                .arg(reportTemplate.path(), QString::fromStdString(engine.error_message())));
    report.markup_ = QString::fromStdString(markup);
    // The blocks are parsed once here, and each layOut reuses them.
    report.blocks_ = markup::parse(report.markup_);
    return report;
}

QPageLayout Report::pageLayout() const {
    // Letter is used where the locale measures in US imperial units, and A4 everywhere else. The
    // 36-point margins are half an inch on each side.
    const bool letter = QLocale().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageLayout(QPageSize(letter ? QPageSize::Letter : QPageSize::A4), orientation_,
                       QMarginsF(36, 36, 36, 36), QPageLayout::Point);
}

std::unique_ptr<Pages> Report::layOut(const QPageLayout &page) const {
    // Each call builds new pages for the given layout.
    return std::make_unique<Pages>(blocks_, page, footer_);
}

void Report::writePdf(const QString &path) const {
    // The PDF uses the report's own page layout and not the printer's. Pages are painted in order,
    // each on a new PDF page.
    const QPageLayout page = pageLayout();
    const auto pages = layOut(page);
    PdfFile pdf(page, Pages::dotsPerInch);
    for (int number = 0; number < pages->count(); ++number)
        pages->paint(pdf.newPage(), number);
    if (!pdf.save(path, title_))
        throw data::EngineError(
            QStringLiteral("The PDF file \"%1\" can not be written.").arg(path));
}

} // namespace report
