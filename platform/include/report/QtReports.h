#pragma once

#include "report/Letterhead.h"
#include "services/Services.h"

namespace report {

// The Reports service: our report engine, its preview window and PDF output.
class QtReports : public platform::Reports {
public:
    // A request that names no database reads `defaultDatabasePath`; the head of
    // every report comes from `letterhead`.
    QtReports(QString defaultDatabasePath, LetterheadSource letterhead)
        : defaultDatabasePath_(std::move(defaultDatabasePath)), letterhead_(std::move(letterhead)) {
    }

    void preview(const platform::ReportRequest &request) override;
    bool renderPdf(const platform::ReportRequest &request, const QString &pdfPath,
                   QString *error) override;

private:
    QString defaultDatabasePath_;
    LetterheadSource letterhead_;
};

} // namespace report
