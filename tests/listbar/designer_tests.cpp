/*
 * Drives the standalone Listbar designer in two ways: as a separate process, to check that files
 * it cannot read are refused with exit code 1 and left as they are, and in process through
 * DesignerWindow. In process, the static readDesign loads a PropertyBag, which the window edits
 * and save writes back. The tests cover building a design from a file that does not yet exist,
 * saving a fixture stream back unchanged, and the prompts shown when a save fails or a changed
 * design is closed. Questions go through the process-wide pageDialogs hooks, which ScriptedDialogs
 * puts back afterwards.
 */
#include <pathwell/bagstream.h>
#include <pathwell/listbar.h>
#include <pathwell/ppggroups.h>
#include <pathwell/propertypageframe.h>

#include <QCloseEvent>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "designerwindow.h"
#include "designhelpers.h"
#include "streamfixtures.h"

using namespace PathwellControls;

namespace {

// Reads a whole file for comparison; a file that cannot be opened yields an empty array, which
// would also match an empty file.
QByteArray contents(const QString &fileName) {
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(Designer, RefusesWhatItCannotReadAndLeavesItAsItIs) {
    QTemporaryDir folder;
    // Keeps at most the first 1000 bytes of the fixture stream, to stand for a design cut off
    // before its end.
    QByteArray truncated = navigationStream();
    truncated.truncate(1000);
    struct Case {
        const char *name;
        // An empty optional means a folder is made under this name instead of a file.
        std::optional<QByteArray> bytes;
        const char *reason;
    };
    const QList<Case> cases = {
        {"empty.bag", QByteArray(), "does not hold a saved Listbar design"},
        {"text.bag", QByteArray("Groups: Menu, More\n"), "does not hold a saved Listbar design"},
        {"truncated.bag", truncated, "does not hold a saved Listbar design"},
        {"folder.bag", std::nullopt, "it is a folder"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString fileName = folder.filePath(c.name);
        // Either writes the case's bytes or creates a folder in their place; if this fails the
        // case would test the wrong thing, so it stops.
        const bool made =
            c.bytes ? writeFile(fileName, *c.bytes) : QDir(folder.path()).mkdir(c.name);
        ASSERT_TRUE(made);

        QProcess designer;
        // The designer executable gets the file as its only argument.
        designer.start(QStringLiteral(PATHWELL_DESIGNER), {fileName});
        // waitForFinished uses its default timeout, so a designer that opened a window instead of
        // refusing would fail here.
        ASSERT_TRUE(designer.waitForFinished());
        EXPECT_EQ(designer.exitCode(), 1);
        const QString message = QString::fromUtf8(designer.readAllStandardError());
        EXPECT_TRUE(message.startsWith("pathwell-designer: " + fileName + ": "))
            << message.toStdString();
        EXPECT_TRUE(message.contains(c.reason)) << message.toStdString();
        EXPECT_TRUE(message.contains("The file was not opened and is left as it is."));
        // Only files have bytes to compare; matching them shows a refused file was not rewritten
        // or emptied.
        if (c.bytes) {
            EXPECT_EQ(contents(fileName), *c.bytes);
        }
    }
}

TEST(Designer, BuildsANewDesignFromScratchAndSavesItWithItsSize) {
    QTemporaryDir folder;
    const QString fileName = folder.filePath("Listbar1.bag");
    QString error;
    // The file does not exist yet, and readDesign still succeeds, giving an empty design to start
    // from.
    const auto empty = DesignerWindow::readDesign(fileName, &error);
    ASSERT_TRUE(empty);
    {
        // The window lives in its own scope so it is gone before the saved file is checked and
        // read back.
        DesignerWindow window(fileName, *empty);
        child<QSpinBox>(window, "spnWidth")->setValue(101);
        child<QSpinBox>(window, "spnHeight")->setValue(405);
        auto *fontName = child<QLineEdit>(window, "txtFontName");
        fontName->setText("MS Sans Serif");
        // setText does not emit editingFinished, so it is emitted by hand, as leaving the box
        // would.
        emit fontName->editingFinished();
        child<QDoubleSpinBox>(window, "spnFontSize")->setValue(8.25);
        window.showPropertyPages();
        auto *frame = window.findChild<PropertyPageFrame *>();
        ASSERT_NE(frame, nullptr);
        // The first page of the frame must be the Groups page; the cast fails the test otherwise.
        auto *page = qobject_cast<ppgGroups *>(frame->pages().first());
        ASSERT_NE(page, nullptr);
        child<QPushButton>(*page, "cmdAdd")->click();
        auto *text = child<QLineEdit>(*page, "txtText");
        text->setText("Menu");
        // setText does not emit textEdited, which is the signal that reaches the group, so it is
        // emitted by hand.
        emit text->textEdited("Menu");
        ASSERT_TRUE(window.save());
    }
    // No '.tmp' file is left beside the design after saving.
    EXPECT_FALSE(QFile::exists(fileName + ".tmp"));

    const auto saved = DesignerWindow::readDesign(fileName, &error);
    ASSERT_TRUE(saved) << error.toStdString();
    // SavedSize reads the size back from the bag, here the 101 by 405 set in the spin boxes.
    EXPECT_EQ(Listbar::SavedSize(*saved), QSize(101, 405));
    const PropertyValue savedFont = saved->read("Font");
    const auto *font = std::get_if<StandardFont>(&savedFont);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->faceName, "MS Sans Serif");
    // 8.25 points times 10000 gives the 82500 ten-thousandths stored.
    EXPECT_EQ(font->sizeTenThousandthsOfPoint, 82500u);
    // A new design is a newly placed control, whose soft 3-D border differs from the saved
    // default and so is stored.
    EXPECT_EQ(saved->read("BorderStyle"), PropertyValue(std::int32_t(bsSoft3D)));
    DesignerWindow reopened(fileName, *saved);
    EXPECT_EQ(reopened.control()->BorderStyle(), bsSoft3D);
    ASSERT_EQ(reopened.control()->Groups()->Count(), 1);
    EXPECT_EQ(reopened.control()->Groups()->Item(1)->Text(), "Menu");
    EXPECT_EQ(reopened.control()->size(), QSize(101, 405));
}

TEST(Designer, SavesTheNavigationBarBackByteForByte) {
    QTemporaryDir folder;
    const QString fileName = folder.filePath("Listbar1.bag");
    ASSERT_TRUE(writeFile(fileName, navigationStream()));
    QString error;
    const auto saved = DesignerWindow::readDesign(fileName, &error);
    ASSERT_TRUE(saved);
    DesignerWindow window(fileName, *saved);
    EXPECT_EQ(window.control()->Groups()->Count(), 2);
    ASSERT_TRUE(window.save());
    // The save must reproduce the fixture bytes exactly, so nothing that was read is lost or
    // reordered.
    EXPECT_EQ(contents(fileName), navigationStream());
}

TEST(Designer, AFailedSaveSaysSoAndClosingAsksAboutUnsavedChanges) {
    // The ask hook below replaces a process-wide one, which this object restores when the test
    // ends.
    ScriptedDialogs scripted;
    QStringList asked;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    // Each question is recorded and gets whatever 'answer' holds at that moment.
    pageDialogs().ask = [&](QWidget *, QMessageBox::Icon, const QString &text,
                            QMessageBox::StandardButtons) {
        asked.append(text);
        return answer;
    };
    QTemporaryDir folder;
    // The file's folder is a file, so nothing can be saved there.
    const QString blocker = folder.filePath("blocker");
    ASSERT_TRUE(writeFile(blocker, "x"));
    const QString fileName = blocker + "/Listbar1.bag";
    // The window starts from an empty PropertyBag, as for a new design.
    DesignerWindow window(fileName, PropertyBag());

    // Nothing changed: closing asks nothing.
    QCloseEvent unchanged;
    QApplication::sendEvent(&window, &unchanged);
    EXPECT_TRUE(unchanged.isAccepted());
    EXPECT_TRUE(asked.isEmpty());

    // Adding a group is a change, so the window now has something unsaved.
    window.control()->Groups()->Add("Menu");
    // The failed save reports itself through the ask hook exactly once, with the reason between
    // the two fixed parts of the message.
    EXPECT_FALSE(window.save());
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].startsWith("The design could not be saved to '" + fileName + "': "));
    EXPECT_TRUE(asked[0].endsWith("The file was left as it was."));

    QCloseEvent cancelled;
    QApplication::sendEvent(&window, &cancelled);
    // The hook answers Cancel, so the close is refused.
    EXPECT_FALSE(cancelled.isAccepted());
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[1], "Save the changes to '" + fileName + "'?");

    // Saving that fails keeps the window open too; not saving lets it close.
    answer = QMessageBox::Yes;
    QCloseEvent failedSave;
    QApplication::sendEvent(&window, &failedSave);
    EXPECT_FALSE(failedSave.isAccepted());
    answer = QMessageBox::No;
    QCloseEvent discarded;
    QApplication::sendEvent(&window, &discarded);
    EXPECT_TRUE(discarded.isAccepted());
}
