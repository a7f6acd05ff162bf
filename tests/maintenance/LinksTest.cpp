/*
 * Tests that frmUpdate and frmAbout open the maker's web address and mail link through the shell
 * fake, and report failures through the prompter fake. The fixture's button helper shows a window
 * through Forms and looks up a named push button on it. The shell fake's succeeds flag decides
 * whether an open attempt works, and its opened list records every address tried, whether or not
 * it worked. Each test checks the exact icon, text and title of any message shown.
 */
#include "Maker.h"
#include "ProgramFolderFixture.h"
#include "frmAbout.h"
#include "frmUpdate.h"
#include "services/Forms.h"

#include <QPushButton>
#include <gtest/gtest.h>

using platform::Icon;

namespace {

class LinksTest : public testsupport::ProgramFolderTest {
protected:
    // findChild needs the template keyword because the window type depends on Window. A missing
    // button records a failure with its name and returns null.
    template <class Window> QPushButton *button(const char *name) {
        auto *found = platform::Forms::show<Window>()->template findChild<QPushButton *>(
            QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
};

TEST_F(LinksTest, CheckNowClosesTheUpdateWindowOnlyOnceTheBrowserStarted) {
    // QPointer turns null once the window is deleted, which lets the test see that a successful
    // check closed it.
    QPointer<maintenance::frmUpdate> window = platform::Forms::show<maintenance::frmUpdate>();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Check for Update"));

    // While the shell fails, the click must show one exclamation message and leave the window
    // open.
    fakes_.shell->succeeds = false;
    button<maintenance::frmUpdate>("cmdCheck")->click();
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].icon, Icon::Exclamation);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("There is a problem connecting to the Internet.\nThis feature may "
                             "not work if you are using a browser \nother than Microsoft "
                             "Internet Explorer."));
    EXPECT_EQ(fakes_.prompter->calls[0].title, QStringLiteral("Connection Problem"));
    EXPECT_TRUE(window->isVisible());

    fakes_.shell->succeeds = true;
    button<maintenance::frmUpdate>("cmdCheck")->click();
    // The window goes away through a deferred delete, so the posted DeferredDelete events are
    // delivered here before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
    // Both clicks tried the address, so it appears twice: first the failed attempt, then the
    // successful one.
    EXPECT_EQ(fakes_.shell->opened,
              (std::vector<QUrl>{maintenance::makerWebsite, maintenance::makerWebsite}));
    // Still only one call, because the successful click adds no message.
    EXPECT_EQ(fakes_.prompter->calls.size(), 1u);
}

TEST_F(LinksTest, AboutOpensTheWebSiteAndTheMailProgramOrSaysWhyNot) {
    // Each row gives the button, the address it must open, and the text and title of the message
    // shown when opening fails.
    const struct {
        const char *button;
        QUrl address;
        const char *failure;
        const char *title;
    } links[] = {
        {"cmdWebsite", maintenance::makerWebsite,
         "Can't find Browser.\nThis command may not work if you are not using Internet Explorer.",
         "Browser not found"},
        {"cmdEmail", QUrl(QStringLiteral("mailto:") + maintenance::makerEmail),
         "Can't find Email program.\nThis command may not work if you are not using MS Outlook.",
         "Email Program not found"},
    };
    EXPECT_EQ(platform::Forms::show<maintenance::frmAbout>()->windowTitle(),
              QStringLiteral("About"));
    // Each link is clicked once with the shell succeeding and once with it failing; both attempts
    // must go to the same address.
    for (const auto &link : links) {
        SCOPED_TRACE(link.button);
        fakes_.prompter->calls.clear();
        fakes_.shell->opened.clear();
        // The fakes are reset for each link, so the opened list and the message count belong to
        // this link alone.
        fakes_.shell->succeeds = true;
        button<maintenance::frmAbout>(link.button)->click();
        EXPECT_TRUE(fakes_.prompter->calls.empty());

        fakes_.shell->succeeds = false;
        button<maintenance::frmAbout>(link.button)->click();
        EXPECT_EQ(fakes_.shell->opened, (std::vector<QUrl>{link.address, link.address}));
        ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
        EXPECT_EQ(fakes_.prompter->calls[0].icon, Icon::Exclamation);
        EXPECT_EQ(fakes_.prompter->calls[0].text, QString::fromLatin1(link.failure));
        EXPECT_EQ(fakes_.prompter->calls[0].title, QString::fromLatin1(link.title));
    }
    // Pins the value the mailto link above is built from.
    EXPECT_EQ(maintenance::makerEmail, QStringLiteral("support@brackwater.example"));
}

} // namespace
