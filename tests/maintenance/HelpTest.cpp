/*
 * Tests reading of help files and showing their topics. The parse test writes topics as "=== N
 * title" marker lines, each starting a topic keyed by N; text before the first marker belongs to
 * no topic. The service tests install the program folder, point a HelpService at the installed
 * help file, and drive the HelpWindow that Forms finds, following topic: links and the back
 * button. The prompter fake records every message, so an empty call list means nothing was
 * reported. A missing or damaged file must produce exactly one message naming the file, and no
 * window.
 */
#include "HelpService.h"
#include "HelpWindow.h"
#include "ProgramFolderFixture.h"
#include "services/Forms.h"

#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <optional>

using namespace maintenance;

namespace {

TEST(HelpFile, TopicsAreKeyedByContextNumber) {
    // Three markers give contexts 0, 100 and 300; the last marker has no title and no body and
    // still yields a context.
    const HelpFile help = HelpFile::parse(
        QStringLiteral("About this file\n=== 0 Contents\n<a href=\"topic:100\">Main</a>\n"
                       "=== 100 The main window\n<p>Panels</p>\n=== 300\n"));
    // The list must equal {0, 100, 300} exactly, so both the order and the absence of extra
    // entries are checked.
    EXPECT_EQ(help.contexts(), (QList<int>{0, 100, 300}));
    ASSERT_TRUE(help.topic(100));
    EXPECT_EQ(help.topic(100)->title, QStringLiteral("The main window"));
    // The body keeps its trailing newline and ends where the next marker line begins.
    EXPECT_EQ(help.topic(100)->html, QStringLiteral("<p>Panels</p>\n"));
    // An unknown context gives a value that tests false, so callers must check it before
    // dereferencing.
    EXPECT_FALSE(help.topic(1400));
    // The preamble before the first marker must not leak into topic 0.
    EXPECT_FALSE(help.topic(0)->html.contains(QStringLiteral("About this file")));
}

class HelpServiceTest : public testsupport::ProgramFolderTest {};

TEST_F(HelpServiceTest, ShowsTheInstalledTopicsAndFollowsLinks) {
    install();
    HelpService service;
    service.setHelpFile(path(QStringLiteral("Kelso.hlp")));

    service.showTopic(100);
    // Forms::find returns the live HelpWindow, which showTopic created; later steps keep using
    // this same pointer.
    auto *window = platform::Forms::find<HelpWindow>();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->currentTopic(), 100);
    EXPECT_TRUE(window->isVisible());

    // An unknown topic falls back to the contents, which link to topic 100.
    service.showTopic(4242);
    EXPECT_EQ(window->currentTopic(), HelpFile::contentsTopic);
    auto *text = window->findChild<QTextBrowser *>(QStringLiteral("txtTopic"));
    EXPECT_TRUE(text->toHtml().contains(QStringLiteral("topic:100")));
    // Emitting anchorClicked directly stands in for a click on the rendered link.
    emit text->anchorClicked(QUrl(QStringLiteral("topic:100")));
    EXPECT_EQ(window->currentTopic(), 100);
    // Back returns to the topic shown before, so the history here runs contents, then 100.
    window->findChild<QPushButton *>(QStringLiteral("cmdBack"))->click();
    EXPECT_EQ(window->currentTopic(), HelpFile::contentsTopic);

    // Asking again uses the same window.
    service.showContents();
    EXPECT_EQ(platform::Forms::find<HelpWindow>(), window);
    // No prompter call means that neither the fallback nor the link reported an error.
    EXPECT_TRUE(fakes_.prompter->calls.empty());
}

TEST_F(HelpServiceTest, EveryTopicTheProgramOpensHasAPageAndEveryLinkLeadsToOne) {
    install();
    // read gives an empty result when the file can't be loaded, so the ASSERT stops the test
    // before any dereference.
    const auto help = HelpFile::read(path(QStringLiteral("Kelso.hlp")));
    ASSERT_TRUE(help);
    // Contexts the program itself asks for; each must be linked from the contents and must open
    // without falling back.
    const QList<int> opened = {100, 300, 1100, 1200, 1300, 1400};
    // Group 1 captures the number after "topic:" so each link target can be looked up.
    static const QRegularExpression link(QStringLiteral("href=\"topic:(\\d+)\""));
    for (const int context : help->contexts()) {
        SCOPED_TRACE(context);
        for (const auto &match : link.globalMatch(help->topic(context)->html))
            EXPECT_TRUE(help->topic(match.captured(1).toInt())) << match.captured(0).toStdString();
    }

    HelpService service;
    service.setHelpFile(path(QStringLiteral("Kelso.hlp")));
    for (const int context : opened) {
        SCOPED_TRACE(context);
        // The closing quote in the pattern keeps a shorter number from matching a longer one:
        // "topic:100\"" is not found inside "topic:1000\"".
        EXPECT_TRUE(help->topic(HelpFile::contentsTopic)
                        ->html.contains(QStringLiteral("topic:%1\"").arg(context)));
        service.showTopic(context);
        // A current topic equal to the requested context shows that the window did not fall back
        // to the contents.
        EXPECT_EQ(platform::Forms::find<HelpWindow>()->currentTopic(), context);
    }
    EXPECT_TRUE(fakes_.prompter->calls.empty());
}

TEST_F(HelpServiceTest, AMissingOrDamagedHelpFileIsReportedWithoutABlankWindow) {
    const QString helpFile = path(QStringLiteral("Kelso.hlp"));
    // Each case gives the file content, or none for a missing file, and the expected tail of the
    // message.
    const struct {
        const char *name;
        std::optional<QByteArray> content;
        const char *says;
    } cases[] = {
        {"missing", std::nullopt, "can not be read."},
        {"damaged", QByteArray("\x5a\x00\x13garbage", 10).repeated(50),
         "holds no help topics: it is damaged."},
    };
    for (const auto &helpCase : cases) {
        SCOPED_TRACE(helpCase.name);
        // The fake keeps its calls across iterations, so they are cleared to count only this
        // case's messages.
        fakes_.prompter->calls.clear();
        // Removing the file first makes the missing case really missing and gives the damaged case
        // a fresh file to write.
        QFile::remove(helpFile);
        if (helpCase.content) {
            QFile file(helpFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*helpCase.content);
        }
        // A new service for each case, so nothing from the previous case carries over.
        HelpService service;
        service.setHelpFile(helpFile);
        service.showTopic(300);
        ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
        EXPECT_TRUE(fakes_.prompter->calls[0].text.contains(
            QStringLiteral("The help file \"%1\" %2")
                .arg(helpFile, QString::fromUtf8(helpCase.says))))
            << fakes_.prompter->calls[0].text.toStdString();
        // A file that failed must not leave any window, not even an empty one.
        EXPECT_FALSE(platform::Forms::find<HelpWindow>());
    }
}

} // namespace
