#include "ImageBox.h"
#include "ProgramFolderFixture.h"
#include "StandInMainWindow.h"
#include "club/ClubDatabase.h"
#include "frmPictures.h"
#include "services/Forms.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

using platform::Forms;
using platform::Icon;
using records::frmPictures;
using records::ImageBox;
using testsupport::executeSql;
using testsupport::queryRows;

namespace {

TEST(ImageBoxTest, StretchesPicturesAtLeastTheBoxOrLargerEitherWay) {
    struct Case {
        QSize natural;
        bool stretched;
    };
    // The cases bear out the rule: a picture stretches when it reaches 7200 x 5400 in both
    // directions or exceeds either one. Matching one side while falling short on the other, as in
    // 7200 x 5000, leaves it unstretched.
    const Case cases[] = {
        {{7200, 5400}, true},  {{7200, 5000}, false}, {{9000, 3000}, true},
        {{5000, 5400}, false}, {{3000, 9000}, true},  {{7300, 5500}, true},
    };
    for (const Case &each : cases)
        EXPECT_EQ(records::stretchesToBox(each.natural), each.stretched)
            << each.natural.width() << " x " << each.natural.height();
    // 96 pixels to the inch, 2540 hundredths of a millimetre to the inch.
    EXPECT_EQ(records::naturalSize(QImage(96, 48, QImage::Format_RGB32)), QSize(2540, 1270));
}

class PicturesTest : public testsupport::ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        install();
        main = std::make_unique<testsupport::StandInMainWindow>();
    }
    // Opens the viewer on the tournament of the given rowid, as the main window does.
    frmPictures *openOn(int tournament) {
        data::RecordSource &schedule = main->schedule();
        // The schedule is walked from its first row with one MoveNext per step, so the tournament
        // number is its position counted from 1, which the tests treat as its rowid.
        schedule.MoveFirst();
        for (int row = 1; row < tournament; ++row)
            schedule.MoveNext();
        window = Forms::show<frmPictures>();
        window->showChosenTournament();
        activate();
        return window;
    }
    void activate() {
        // A deactivation precedes the activation so each call counts as a fresh activation, on
        // which the viewer loads its stored picture.
        QEvent deactivate(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(window, &deactivate);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(window, &activate);
    }
    template <class T = QWidget> T *in(const char *name) {
        auto *found = window->findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(found) << name;
        return found;
    }
    void press(const char *button) { in<QAbstractButton>(button)->click(); }
    ImageBox *box() { return in<ImageBox>("Image1"); }
    QString picture(const QString &name, QSize pixels) {
        const QString file = path(name);
        QImage image(pixels, QImage::Format_RGB32);
        // Only the pixel size of the file matters to the sizing checks, so a solid fill is enough.
        image.fill(Qt::darkGreen);
        EXPECT_TRUE(image.save(file, "PNG"));
        return file;
    }
    static void storePicture(int tournament, const QString &file) {
        executeSql(club::clubDatabasePath(),
                   QStringLiteral("UPDATE \"Tournament\" SET \"Picture\" = '%1' WHERE rowid = %2")
                       .arg(file)
                       .arg(tournament));
    }
    static QString storedPicture(int tournament) {
        return queryRows(club::clubDatabasePath(),
                         QStringLiteral("SELECT \"Picture\" FROM \"Tournament\" WHERE rowid = %1")
                             .arg(tournament))
            .first()
            .first()
            .toString();
    }

    std::unique_ptr<testsupport::StandInMainWindow> main;
    // A QPointer, so the reference becomes null if the viewer is deleted.
    QPointer<frmPictures> window;
};

TEST_F(PicturesTest, OpensOnTheChosenTournamentWithItsPicture) {
    storePicture(3, picture(QStringLiteral("weigh-in.png"), {300, 200}));
    openOn(3);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Picture Viewer"));
    EXPECT_EQ(in<QLabel>("Label3")->text(), QStringLiteral("5/8/2027"));
    EXPECT_EQ(in<QLabel>("Label4")->text(), QStringLiteral("Center Hill Lake"));
    // 300 x 200 pixels is about 7937 x 5292 in naturalSize units, wider than 7200, so it is
    // stretched.
    EXPECT_EQ(box()->picture().size(), QSize(300, 200));
    EXPECT_TRUE(box()->stretch());
    EXPECT_TRUE(fakes_.prompter->calls.empty());

    // Stepping shows the other tournament's texts; its picture waits for the next activation.
    press("cmdNextRecord");
    EXPECT_EQ(in<QLabel>("Label4")->text(), QStringLiteral("Kentucky Lake"));
    EXPECT_EQ(in<QPlainTextEdit>("Text1")->toPlainText(), QString());
    // The picture stays until the next activation. Tournament 4 has no stored path, so the picture
    // is then cleared without a prompt.
    EXPECT_FALSE(box()->picture().isNull());
    activate();
    EXPECT_TRUE(box()->picture().isNull());
    EXPECT_TRUE(fakes_.prompter->calls.empty());

    press("cmdHelp");
    EXPECT_EQ(fakes_.help->topics, std::vector<int>{1400});
}

TEST_F(PicturesTest, AMissingFileAsksForAPictureOnEveryActivation) {
    const QString moved = picture(QStringLiteral("moved.png"), {50, 50});
    storePicture(2, moved);
    QFile::remove(moved);
    openOn(2);
    // openOn already activated once, so this second activation makes two prompts, and the stored
    // path is left as it was.
    activate();
    ASSERT_EQ(fakes_.prompter->calls.size(), 2u);
    for (const auto &call : fakes_.prompter->calls) {
        EXPECT_EQ(call.text, QStringLiteral("Please select a Picture"));
        EXPECT_EQ(call.icon, Icon::None);
        EXPECT_EQ(call.title, QString());
    }
    EXPECT_TRUE(box()->picture().isNull());
    EXPECT_EQ(storedPicture(2), moved);
}

TEST_F(PicturesTest, ComingBackFromItsOwnMessageIsNoNewActivation) {
    const QString moved = path(QStringLiteral("moved.png"));
    storePicture(2, moved);
    openOn(2);
    // The file was never written, so opening prompts once.
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    // The message box takes the activation while it is open; closing it gives it back.
    QDialog box;
    box.setModal(true);
    box.show();
    QEvent deactivate(QEvent::WindowDeactivate);
    QCoreApplication::sendEvent(window, &deactivate);
    box.close();
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window, &activate);
    EXPECT_EQ(fakes_.prompter->calls.size(), 1u);
}

TEST_F(PicturesTest, AChosenPictureIsSizedByTheRulesAndItsPathStoredOnClose) {
    openOn(1);
    // Small in both directions: natural size at the top left.
    const QString small = picture(QStringLiteral("Zielfoto Größe 1.png"), {100, 80});
    fakes_.dialogs->fileNames = {small};
    press("cmdSelect");
    EXPECT_EQ(fakes_.dialogs->titles, QStringList{"Select Picture"});
    EXPECT_EQ(fakes_.dialogs->filters, QStringList{"All Files (*.*)"});
    // 100 x 80 pixels is about 2646 x 2117, under the box both ways, so it keeps its natural size
    // at the origin, and the text box shows the chosen path.
    EXPECT_FALSE(box()->stretch());
    EXPECT_EQ(box()->pictureArea(), QRect(0, 0, 100, 80));
    EXPECT_EQ(in<QPlainTextEdit>("Text1")->toPlainText(), small);

    // Larger than the box one way: stretched over the whole box.
    const QString wide = picture(QStringLiteral("wide.png"), {400, 60});
    fakes_.dialogs->fileNames = {wide};
    press("cmdSelect");
    // 400 pixels wide is about 10583, past 7200, so the picture fills the 480 x 360 pixel box.
    EXPECT_TRUE(box()->stretch());
    EXPECT_EQ(box()->pictureArea(), QRect(0, 0, 480, 360));

    // A file that is no picture, and a cancelled dialog, change nothing.
    const QString notes = path(QStringLiteral("notes.png"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture");
    file.close();
    fakes_.dialogs->fileNames = {notes};
    press("cmdSelect");
    press("cmdSelect");
    // Both selections leave the last valid picture and its path in place, and neither shows a
    // prompt.
    EXPECT_EQ(box()->picture().size(), QSize(400, 60));
    EXPECT_EQ(in<QPlainTextEdit>("Text1")->toPlainText(), wide);
    EXPECT_TRUE(fakes_.prompter->calls.empty());

    // A later activation keeps the stretch setting of the last choice.
    activate();
    EXPECT_TRUE(box()->stretch());
    EXPECT_EQ(box()->picture().size(), QSize(400, 60));

    fakes_.dialogs->fileNames = {small};
    press("cmdSelect");
    // Choosing a picture changes only the window. The Tournament row keeps its empty path until
    // Close writes it.
    EXPECT_EQ(storedPicture(1), QString());
    press("cmdClose");
    EXPECT_EQ(storedPicture(1), small);
}

TEST_F(PicturesTest, MovingTheNavigatorStoresTheChosenPath) {
    openOn(4);
    const QString chosen = picture(QStringLiteral("lake.png"), {600, 450});
    fakes_.dialogs->fileNames = {chosen};
    press("cmdSelect");
    press("cmdPrevious");
    // Moving to the previous record stores the chosen path on tournament 4 and leaves tournament 3
    // untouched.
    EXPECT_EQ(storedPicture(4), chosen);
    EXPECT_EQ(storedPicture(3), QString());
}

TEST_F(PicturesTest, PrintsTheBoxAt80TwipsAndReportsAFailure) {
    storePicture(1, picture(QStringLiteral("small.png"), {60, 40}));
    openOn(1);
    press("cmdPrint");
    ASSERT_EQ(fakes_.printer->printed.size(), 1u);
    // The box is sent at an 80-twip offset with its 7200 x 5400 twip size, whatever the picture's
    // own pixel size.
    EXPECT_EQ(fakes_.printer->printed[0].twips, QRect(80, 80, 7200, 5400));
    EXPECT_EQ(fakes_.printer->printed[0].picture.size(), QSize(60, 40));
    EXPECT_TRUE(fakes_.prompter->calls.empty());

    fakes_.printer->succeeds = false;
    // With the fake printer failing, the window shows its print error prompt.
    press("cmdPrint");
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("There was a problem printing to your printer."));
    EXPECT_EQ(fakes_.prompter->calls[0].icon, Icon::None);
}

TEST_F(PicturesTest, PrintingAnEmptyBoxIsAFailure) {
    openOn(2);
    // Tournament 2 has no picture, so nothing reaches the printer and the same error prompt
    // appears.
    press("cmdPrint");
    EXPECT_TRUE(fakes_.printer->printed.empty());
    ASSERT_EQ(fakes_.prompter->calls.size(), 1u);
    EXPECT_EQ(fakes_.prompter->calls[0].text,
              QStringLiteral("There was a problem printing to your printer."));
}

} // namespace
