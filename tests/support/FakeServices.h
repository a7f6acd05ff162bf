/*
 * Declares a recording test double for each platform service and FakeServices, which installs them
 * all at once. Each fake stores what the code under test asked for in public members. Its result
 * comes either from a script the test fills beforehand or from a fixed or switchable value. Tests
 * reach the fakes through FakeServices' typed pointers, which stay valid only while that object
 * lives, since its destructor reinstalls the previous services.
 */
#pragma once

#include "services/Services.h"

#include <deque>
#include <vector>

namespace testsupport {

// Records every message and answers from a script; with no answer scripted,
// Yes/No boxes answer No and the others their first button.
class FakePrompter : public platform::Prompter {
public:
    // One entry per message shown, in call order.
    struct Call {
        platform::Icon icon;
        QString text;
        platform::Buttons buttons;
        QString title;
    };
    platform::Answer message(platform::Icon icon, const QString &text, platform::Buttons buttons,
                             const QString &title) override;

    std::vector<Call> calls;
    // Consumed from the front, one answer per message; when empty, the defaults described above
    // apply.
    std::deque<platform::Answer> answers;
};

class FakeDialogs : public platform::Dialogs {
public:
    QString openFile(const QString &title, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &title, const QString &folder, const QString &fileName,
                     const QString &filter) override;

    QStringList titles;
    QStringList filters;
    // Names handed out in order by both openFile and saveFile.
    std::deque<QString> fileNames;
};

class FakeShell : public platform::Shell {
public:
    // The address is recorded even when succeeds is false.
    bool open(const QUrl &address) override {
        opened.push_back(address);
        return succeeds;
    }
    std::vector<QUrl> opened;
    bool succeeds = true;
};

class FakeHelp : public platform::Help {
public:
    void setHelpFile(const QString &path) override { helpFile = path; }
    void showTopic(int context) override { topics.push_back(context); }
    void showContents() override { ++contentsShown; }

    QString helpFile;
    std::vector<int> topics;
    int contentsShown = 0;
};

class FakeReports : public platform::Reports {
public:
    void preview(const platform::ReportRequest &request) override { previews.push_back(request); }
    // The output path and the error out-parameter are ignored; the request is recorded and
    // reported as rendered.
    bool renderPdf(const platform::ReportRequest &request, const QString &, QString *) override {
        pdfs.push_back(request);
        return true;
    }
    std::vector<platform::ReportRequest> previews;
    std::vector<platform::ReportRequest> pdfs;
};

class FakePrinter : public platform::Printer {
public:
    struct Page {
        QImage picture;
        QRect twips;
    };
    // With succeeds false, nothing is recorded and failure is returned.
    bool printPicture(const QImage &picture, const QRect &twips) override {
        if (succeeds)
            printed.push_back({picture, twips});
        return succeeds;
    }
    std::vector<Page> printed;
    bool succeeds = true;
};

class FakeClipboard : public platform::Clipboard {
public:
    void setText(const QString &text) override { contents = text; }
    QString text() const override { return contents; }
    QString contents;
};

class FakeClock : public platform::Clock {
public:
    QDate today() const override { return date; }
    // The time is fixed at 9:30 on the same date that today() returns.
    QDateTime now() const override { return QDateTime(date, QTime(9, 30)); }
    // The tests expect this date, stored as 2027-03-14, for every new record.
    QDate date{2027, 3, 14};
};

// Installs a fake of every service for the lifetime of the object.
class FakeServices {
public:
    FakeServices();
    ~FakeServices();
    // Copying is disabled because each copy's destructor would reinstall previous_ again.
    FakeServices(const FakeServices &) = delete;
    FakeServices &operator=(const FakeServices &) = delete;

    // Non-owning pointers to the installed fakes.
    FakePrompter *prompter;
    FakeDialogs *dialogs;
    FakeShell *shell;
    FakeHelp *help;
    FakeReports *reports;
    FakePrinter *printer;
    FakeClipboard *clipboard;
    FakeClock *clock;

private:
    // The service set that was installed before these fakes.
    platform::Services previous_;
};

} // namespace testsupport
