/*
 * Defines the out-of-line parts of the recording fakes and the object that installs all of them as
 * the program's services. FakePrompter answers from a queue and then falls back by button set, and
 * FakeDialogs feeds queued file names to both open and save. FakeServices builds every fake, keeps
 * typed pointers for tests, and swaps the whole set in, restoring the earlier set on destruction.
 */
#include "FakeServices.h"

namespace testsupport {

using platform::Answer;
using platform::Buttons;

Answer FakePrompter::message(platform::Icon icon, const QString &text, Buttons buttons,
                             const QString &title) {
    // Every call is recorded before answering, so scripted answers also appear in calls.
    calls.push_back({icon, text, buttons, title});
    // Scripted answers are used first-in, first-out, whatever buttons the message offers.
    if (!answers.empty()) {
        const Answer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel:
        return Answer::Ok;
    // Yes/No boxes fall through to No, so a confirmation without a scripted answer is always
    // declined.
    case Buttons::YesNo:
    case Buttons::YesNoCancel:
        break;
    }
    return Answer::No;
}

QString FakeDialogs::openFile(const QString &title, const QString &, const QString &filter) {
    titles << title;
    filters << filter;
    // Once the queue is empty, the result is an empty string.
    if (fileNames.empty())
        return {};
    const QString name = fileNames.front();
    fileNames.pop_front();
    return name;
}

QString FakeDialogs::saveFile(const QString &title, const QString &folder, const QString &,
                              const QString &filter) {
    // The suggested file name is ignored; saving shares the open queue and the recorded titles and
    // filters.
    return openFile(title, folder, filter);
}

FakeServices::FakeServices() {
    platform::Services fakes;
    fakes.prompter = std::make_unique<FakePrompter>();
    fakes.dialogs = std::make_unique<FakeDialogs>();
    fakes.shell = std::make_unique<FakeShell>();
    fakes.help = std::make_unique<FakeHelp>();
    fakes.reports = std::make_unique<FakeReports>();
    fakes.printer = std::make_unique<FakePrinter>();
    fakes.clipboard = std::make_unique<FakeClipboard>();
    fakes.clock = std::make_unique<FakeClock>();
    // Typed pointers are taken before the bundle is moved away, because moving leaves its
    // unique_ptrs empty. Each static_cast matches the type just created.
    prompter = static_cast<FakePrompter *>(fakes.prompter.get());
    dialogs = static_cast<FakeDialogs *>(fakes.dialogs.get());
    shell = static_cast<FakeShell *>(fakes.shell.get());
    help = static_cast<FakeHelp *>(fakes.help.get());
    reports = static_cast<FakeReports *>(fakes.reports.get());
    printer = static_cast<FakePrinter *>(fakes.printer.get());
    clipboard = static_cast<FakeClipboard *>(fakes.clipboard.get());
    clock = static_cast<FakeClock *>(fakes.clock.get());
    // The services installed before are kept so the destructor can put them back.
    previous_ = platform::installServices(std::move(fakes));
}

FakeServices::~FakeServices() {
    // After this, the fake pointers must not be used.
    platform::installServices(std::move(previous_));
}

} // namespace testsupport
