/*
 * Runs report requests either into a preview window or straight to a PDF file. Both paths prepare
 * the report through one helper that turns an engine error into a message text and an empty
 * result.
 */
#include "report/QtReports.h"

#include "PrintPreview.h"
#include "Report.h"
#include "services/Forms.h"

#include <optional>

namespace report {

using platform::services;

namespace {
std::optional<Report> prepare(const platform::ReportRequest &request,
                              const QString &defaultDatabasePath,
                              const LetterheadSource &letterhead, QString *error) {
    try {
        // The letterhead is asked for on each request, and today's date comes from the clock
        // service.
        return Report::prepare(request, defaultDatabasePath, letterhead(),
                               services().clock->today());
    } catch (const data::EngineError &fault) {
        *error = fault.message();
    }
    return std::nullopt;
}
} // namespace

void QtReports::preview(const platform::ReportRequest &request) {
    QString error;
    auto report = prepare(request, defaultDatabasePath_, letterhead_, &error);
    if (!report) {
        services().prompter->message(platform::Icon::Exclamation, error);
        return;
    }
    // The prepared report moves to the heap and is handed over to the preview window.
    platform::Forms::show<PrintPreview>()->setReport(std::make_unique<Report>(std::move(*report)));
}

bool QtReports::renderPdf(const platform::ReportRequest &request, const QString &pdfPath,
                          QString *error) {
    // Holds the error from preparing or from writing. It is copied out only when the caller passed
    // an error pointer.
    QString fault;
    const auto report = prepare(request, defaultDatabasePath_, letterhead_, &fault);
    if (report) {
        try {
            report->writePdf(pdfPath);
            return true;
        } catch (const data::EngineError &writing) {
            fault = writing.message();
        }
    }
    if (error)
        *error = fault;
    return false;
}

} // namespace report
