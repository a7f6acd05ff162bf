/*
 * Tests the large and small image property pages of the Listbar control by showing a real page
 * window, pointing it at a Listbar and driving its named child widgets. A fixture template
 * replaces the page's file, question and colour dialog hooks with lambdas that record each call
 * and return answers the test has queued, and it restores the previous hooks afterwards. Helpers
 * write icon and bitmap files into a temporary folder, queue them as the chosen files and click
 * the add button. The tests then read back each image's key and centre pixel from the control's
 * large image list to check order, keys, transparency and selection.
 */
#include <pathwell/cimagelist.h>
#include <pathwell/listbar.h>
#include <pathwell/pagedialogs.h>
#include <pathwell/ppgimages.h>

#include "imagefiles.h"

#include <QAccessible>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace PathwellControls;
using namespace imagefiles;

namespace {

// One call to the ask hook: the icon, text and buttons it was given, kept in call order so tests
// can compare messages by position.
struct Question {
    QMessageBox::Icon icon;
    QString text;
    QMessageBox::StandardButtons buttons;
};

// The exact filter string the add button is expected to hand to the file dialog; entries are
// separated by ';;' as Qt file dialogs expect.
const QString kFilter =
    "ImageList Pictures (*.ICO;*.CUR;*.ANI;*.BMP;*.DIB;*.GIF) (*.ICO *.CUR *.ANI *.BMP *.GIF);;"
    "Icon Files (*.ICO) (*.ICO);;"
    "Cursor Files (*.CUR;*.ANI) (*.CUR *.ANI);;"
    "Bitmap Files (*.BMP;*.DIB) (*.BMP *.DIB);;"
    "GIF Files (*.GIF) (*.GIF);;"
    "All Files (*.*) (*.*)";

// Message expected for a file that yields no image; the path appears verbatim between the quotes.
QString notLoaded(const QString &path) {
    return "The file '" + path +
           "' could not be loaded.  Please check whether this is a valid image.";
}

// A page shown for a control, its dialogs answered by the test.
template <typename Page> class PageTest : public testing::Test {
protected:
    // The current hooks are saved before being replaced so TearDown can put them back; waiting for
    // the window to become active lets the focus-dependent tests rely on setFocus taking effect.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        saved = pageDialogs();
        pageDialogs().openFiles = [this](QWidget *, const QString &title, const QString &filter) {
            fileDialogs.append({title, filter});
            // std::exchange hands back the queued files and empties the queue, so a later click
            // with nothing queued gets an empty list, which the page treats as a cancel.
            return std::exchange(chosenFiles, {});
        };
        pageDialogs().ask = [this](QWidget *, QMessageBox::Icon icon, const QString &text,
                                   QMessageBox::StandardButtons buttons) {
            questions.append({icon, text, buttons});
            // Answers are consumed in order, and once the queue is empty every question gets Ok,
            // so a test must queue Ok for each earlier question before the one that matters.
            return answers.isEmpty() ? QMessageBox::Ok : answers.takeFirst();
        };
        pageDialogs().chooseColour = [this](QWidget *, QColor start) {
            colourStarts.append(start);
            // An empty optional stands for the user cancelling the colour dialog.
            return chosenColour;
        };
        page.resize(480, 320);
        page.show();
        page.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&page));
        // Selecting the control after showing the page is what makes the page create the image
        // list it edits, as the first two tests check.
        page.selectControl(&control);
    }
    // Restores the hooks saved in SetUp so later tests see the dialogs they had before.
    void TearDown() override { pageDialogs() = saved; }

    // Looks a child up by object name; EXPECT_NE reports a missing one with its name but lets the
    // test go on, so null still reaches the caller.
    template <typename Widget> Widget *find(const char *name) {
        auto *widget = page.template findChild<Widget *>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }
    void click(const char *name) { find<QAbstractButton>(name)->click(); }
    QFrame *strip() { return find<QFrame>("picImages"); }
    QScrollBar *scrollBar() { return find<QScrollBar>("hsbImages"); }
    QString indexText() { return find<QLineEdit>("txtIndex")->text(); }

    // Both fixtures read the large list here; the small-image test goes through
    // control.SmallImages() directly.
    std::shared_ptr<cImageList> images() { return control.LargeImages(); }

    // Writes a one-colour icon from the helper library into the temporary folder and returns its
    // full path.
    QString iconFile(const QString &name, QColor colour) {
        const QString path = folder.filePath(name);
        EXPECT_TRUE(writeFile(path, iconBytes(colour)));
        return path;
    }
    // A bitmap of one 32 by 32 image per colour, side by side.
    QString bitmapFile(const QString &name, const QList<QColor> &colours) {
        // Format_RGB32 carries no alpha, so any transparency seen later comes from the page's
        // transparent-colour handling; three colours give a 96 by 32 bitmap.
        QImage bitmap(32 * static_cast<int>(colours.size()), 32, QImage::Format_RGB32);
        for (qsizetype i = 0; i < colours.size(); ++i) {
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    bitmap.setPixel(32 * static_cast<int>(i) + x, y, colours[i].rgb());
        }
        const QString path = folder.filePath(name);
        EXPECT_TRUE(bitmap.save(path, "BMP"));
        return path;
    }
    // Queues the files for the next open-files hook call, then clicks Add, which is the call that
    // consumes them.
    void add(const QStringList &files) {
        chosenFiles = files;
        click("cmdAdd");
    }
    // Adds one icon per colour, each keyed by its position.
    void addIcons(int count) {
        QStringList files;
        for (int i = 1; i <= count; ++i)
            files.append(
                iconFile(QString("%1.ico").arg(i), QColor::fromHsv(i * 30 % 360, 255, 255)));
        add(files);
        // Keys are assigned by list position 1 to count, so they name whichever images sit there
        // after the add.
        for (int i = 1; i <= count; ++i)
            images()->setItemKey(i, QString("k%1").arg(i));
        // The keys were written to the list directly; applyChanges brings the page's key box and
        // index back in step with it.
        page.applyChanges();
    }

    // Samples pixel (16, 16), the middle of a 32 by 32 image, for each image in list order; list
    // indices start at 1.
    QList<QRgb> centres() {
        QList<QRgb> colours;
        for (int i = 1; i <= images()->ImageCount(); ++i)
            colours.append(images()->ItemPicture(i).image().pixel(16, 16));
        return colours;
    }
    // Keys as strings in list order; an image with no key shows as an empty string.
    QStringList keys() {
        QStringList result;
        for (int i = 1; i <= images()->ImageCount(); ++i)
            result.append(images()->ItemKey(i).toString());
        return result;
    }

    // Owns every file the helpers write; QTemporaryDir removes it when the fixture is destroyed.
    QTemporaryDir folder;
    PageDialogs saved;
    // Declared before page, so the page is destroyed first and never outlives the control it was
    // pointed at.
    Listbar control;
    Page page;
    QStringList chosenFiles;
    // Title and filter of each open-files call, in call order.
    QList<std::pair<QString, QString>> fileDialogs;
    QList<Question> questions;
    QList<QMessageBox::StandardButton> answers;
    QList<QColor> colourStarts;
    std::optional<QColor> chosenColour;
};

using LargeImagesTest = PageTest<ppgLargeImages>;
using SmallImagesTest = PageTest<ppgSmallImages>;

} // namespace

// Merely selecting the control creates a 32 by 32, 24-bit large list; with no image there is
// nothing to key or remove and the scroll bar stays hidden.
TEST_F(LargeImagesTest, ShowingThePageMakesTheListItEdits) {
    EXPECT_EQ(page.caption(), "Large Images");
    ASSERT_NE(images()->hIml(), 0);
    EXPECT_EQ(images()->IconSizeX(), 32);
    EXPECT_EQ(images()->IconSizeY(), 32);
    EXPECT_EQ(images()->ColourDepth(), ILC_COLOR24);
    EXPECT_FALSE(find<QLineEdit>("txtKey")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("cmdRemove")->isEnabled());
    EXPECT_TRUE(scrollBar()->isHidden());
}

// The small page builds a 16 by 16 list and leaves the large one uncreated (handle 0); a list the
// host has already created keeps its 20-pixel size when another control is selected.
TEST_F(SmallImagesTest, ShowingThePageMakesASmallListAndKeepsAnExistingOne) {
    EXPECT_EQ(page.caption(), "Small Images");
    EXPECT_EQ(control.SmallImages()->IconSizeX(), 16);
    EXPECT_EQ(control.SmallImages()->IconSizeY(), 16);
    EXPECT_EQ(control.SmallImages()->ColourDepth(), ILC_COLOR24);
    EXPECT_EQ(control.LargeImages()->hIml(), 0);

    Listbar other;
    other.SmallImages()->setIconSizeX(20);
    other.SmallImages()->setIconSizeY(20);
    ASSERT_TRUE(other.SmallImages()->Create());
    page.selectControl(&other);
    EXPECT_EQ(other.SmallImages()->IconSizeX(), 20);
}

// One add marks the page changed once however many files it brings, and the first added image
// becomes current.
TEST_F(LargeImagesTest, FilesAreAddedInTheOrderChosenTheFirstCurrent) {
    QSignalSpy changed(&page, &PropertyPage::changed);
    add({iconFile("a.ico", Qt::red), iconFile("b.ico", Qt::green), iconFile("c.ico", Qt::blue)});

    ASSERT_EQ(fileDialogs.size(), 1);
    EXPECT_EQ(fileDialogs[0].first, "Choose Icon to add");
    EXPECT_EQ(fileDialogs[0].second, kFilter);
    EXPECT_EQ(centres(), (QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}));
    EXPECT_EQ(keys(), (QStringList{"", "", ""}));
    EXPECT_EQ(indexText(), "1 of 3");
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(changed.count(), 1);

    // Cancel adds nothing and marks nothing.
    click("cmdAdd");
    // chosenFiles was emptied by the first hook call, so this click saw an empty selection.
    EXPECT_EQ(images()->ImageCount(), 3);
    EXPECT_EQ(changed.count(), 1);
}

// With eight images and the fifth current, the two new ones go in at positions 5 and 6, k5 to k8
// shift to 7 to 10, and the index stays at 5.
TEST_F(LargeImagesTest, NewImagesTakeTheCurrentPlaceAndTheRestMoveOn) {
    addIcons(8);
    // Four Next clicks move the selection from image 1 to image 5.
    for (int i = 0; i < 4; ++i)
        click("cmdNext");
    ASSERT_EQ(indexText(), "5 of 8");

    add({iconFile("new.ico", Qt::white), iconFile("newer.ico", Qt::black)});

    EXPECT_EQ(keys(), (QStringList{"k1", "k2", "k3", "k4", "", "", "k5", "k6", "k7", "k8"}));
    EXPECT_EQ(centres()[4], qRgb(255, 255, 255));
    EXPECT_EQ(centres()[5], qRgb(0, 0, 0));
    EXPECT_EQ(indexText(), "5 of 10");
}

// Keys come from the file name upper-cased without its last extension; a file that gives several
// images gets ':n' suffixes counting from 1.
TEST_F(LargeImagesTest, KeysFromFileNamesAreNumberedForSeveralImages) {
    find<QCheckBox>("chkKeysFromFilenames")->setChecked(true);
    const QString tools = bitmapFile("tools.bmp", {Qt::red, Qt::green, Qt::blue});
    add({iconFile("open.ico", Qt::red), tools});
    EXPECT_EQ(keys(), (QStringList{"OPEN", "TOOLS:1", "TOOLS:2", "TOOLS:3"}));

    // Numbers in use are passed over; a name with several dots keeps all but the last.
    click("cmdNext");
    // The second add goes in at position 2, ahead of the earlier TOOLS entries; since TOOLS:1 to
    // TOOLS:3 are taken, the bitmap's three new images get 4, 5 and 6.
    add({tools, iconFile("my.open.Ico", Qt::red)});
    EXPECT_EQ(keys(), (QStringList{"OPEN", "TOOLS:4", "TOOLS:5", "TOOLS:6", "MY.OPEN", "TOOLS:1",
                                   "TOOLS:2", "TOOLS:3"}));
}

// Four of the five files give no image: plain text, an icon file of six zero bytes and 4000 bytes
// of 0xFF, an animated cursor with no frames, and a path never written. Each is reported and
// skipped, and the good icon is still added.
TEST_F(LargeImagesTest, FilesThatAddNothingAreReportedAndChangeNothing) {
    const QString text = folder.filePath("notes.txt");
    ASSERT_TRUE(writeFile(text, "not a picture"));
    const QString badIcon = folder.filePath("bad.ico");
    ASSERT_TRUE(writeFile(badIcon, QByteArray(6, '\0') + QByteArray(4000, '\xff')));
    const QString noFrames = folder.filePath("empty.ani");
    ASSERT_TRUE(writeFile(noFrames, animatedCursor({})));
    const QString missing = folder.filePath("gone.bmp");
    const QString good = iconFile("good.ico", Qt::red);

    // The third question is the all-frames prompt for empty.ani, answered Yes, before its own
    // failure message; that is why messages skips questions[2].
    answers = {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Yes, QMessageBox::Ok,
               QMessageBox::Ok};
    add({text, badIcon, noFrames, good, missing});

    EXPECT_EQ(images()->ImageCount(), 1);
    ASSERT_EQ(questions.size(), 5);
    const QStringList refused = {text, badIcon, noFrames, missing};
    const QList<Question> messages = {questions[0], questions[1], questions[3], questions[4]};
    for (qsizetype i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(messages[i].text, notLoaded(refused[i]));
        EXPECT_EQ(messages[i].icon, QMessageBox::Information);
        EXPECT_EQ(messages[i].buttons, QMessageBox::Ok);
    }
}

// Yes loads every frame in file order with numbered keys; No loads only the first frame and keys
// it by the bare name.
TEST_F(LargeImagesTest, AnimatedCursorsAddAllFramesOrTheFirst) {
    find<QCheckBox>("chkKeysFromFilenames")->setChecked(true);
    const QString path = folder.filePath("busy.ani");
    ASSERT_TRUE(writeFile(
        path, animatedCursor({iconBytes(Qt::red), iconBytes(Qt::green), iconBytes(Qt::blue)})));

    answers = {QMessageBox::Yes};
    add({path});
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text,
              "Do you want to load all frames of the animated cursor file '" + path + "'?");
    EXPECT_EQ(questions[0].icon, QMessageBox::Question);
    EXPECT_EQ(questions[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(centres(), (QList<QRgb>{qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}));
    EXPECT_EQ(keys(), (QStringList{"BUSY:1", "BUSY:2", "BUSY:3"}));

    // The list is emptied directly so the second add starts from an empty list.
    images()->Clear();
    answers = {QMessageBox::No};
    add({path});
    EXPECT_EQ(centres(), (QList<QRgb>{qRgb(255, 0, 0)}));
    EXPECT_EQ(keys(), (QStringList{"BUSY"}));
}

// The two-colour bitmap splits into two 32-pixel images. With the default option the red one comes
// out transparent and the green one opaque; choosing the colour 0, 255, 0 reverses that.
TEST_F(LargeImagesTest, BitmapsTakeTheChosenTransparentColour) {
    const QString bitmap = bitmapFile("pair.bmp", {Qt::red, Qt::green});
    add({bitmap});
    EXPECT_EQ(qAlpha(images()->ItemPicture(1).image().pixel(16, 16)), 0);
    EXPECT_EQ(qAlpha(images()->ItemPicture(2).image().pixel(16, 16)), 255);

    images()->Clear();
    find<QRadioButton>("optUseColour")->setChecked(true);
    find<QLineEdit>("txtRed")->setText("0");
    find<QLineEdit>("txtGreen")->setText("255");
    find<QLineEdit>("txtBlue")->setText("0");
    add({bitmap});
    EXPECT_EQ(qAlpha(images()->ItemPicture(1).image().pixel(16, 16)), 255);
    EXPECT_EQ(qAlpha(images()->ItemPicture(2).image().pixel(16, 16)), 0);
}

// Forward swaps the current image and its key with the next one and follows it, so two presses
// carry k1 from first to last, each marking a change. At either end the matching move and step
// buttons are disabled.
TEST_F(LargeImagesTest, MovingSwapsImagesWithTheirKeysUpToTheEnds) {
    addIcons(3);
    QSignalSpy changed(&page, &PropertyPage::changed);
    const QList<QRgb> before = centres();
    EXPECT_FALSE(find<QPushButton>("cmdBack")->isEnabled());
    EXPECT_FALSE(find<QToolButton>("cmdPrevious")->isEnabled());

    click("cmdForward");
    click("cmdForward");
    EXPECT_EQ(keys(), (QStringList{"k2", "k3", "k1"}));
    EXPECT_EQ(centres(), (QList<QRgb>{before[1], before[2], before[0]}));
    EXPECT_EQ(indexText(), "3 of 3");
    EXPECT_FALSE(find<QPushButton>("cmdForward")->isEnabled());
    EXPECT_FALSE(find<QToolButton>("cmdNext")->isEnabled());
    EXPECT_EQ(changed.count(), 2);

    click("cmdBack");
    EXPECT_EQ(keys(), (QStringList{"k2", "k1", "k3"}));
    EXPECT_EQ(indexText(), "2 of 3");
    EXPECT_TRUE(find<QPushButton>("cmdBack")->isEnabled());
    EXPECT_TRUE(find<QPushButton>("cmdForward")->isEnabled());
}

// Remove drops the current image and selects the new last one without marking a change here; Clear
// asks first, a No keeps both images, and a confirmed Clear marks one change and disables the key
// box and Remove.
TEST_F(LargeImagesTest, RemoveTakesTheCurrentImageAndClearAsksFirst) {
    addIcons(3);
    QSignalSpy changed(&page, &PropertyPage::changed);
    click("cmdNext");
    click("cmdNext");
    click("cmdRemove");
    EXPECT_EQ(keys(), (QStringList{"k1", "k2"}));
    EXPECT_EQ(indexText(), "2 of 2");
    EXPECT_EQ(changed.count(), 0);

    answers = {QMessageBox::No};
    click("cmdClear");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text, "Are you sure you want to remove all icons?");
    EXPECT_EQ(questions[0].icon, QMessageBox::Question);
    EXPECT_EQ(questions[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_EQ(images()->ImageCount(), 2);

    answers = {QMessageBox::Yes};
    click("cmdClear");
    EXPECT_EQ(images()->ImageCount(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(indexText(), "");
    EXPECT_FALSE(find<QLineEdit>("txtKey")->isEnabled());
    EXPECT_FALSE(find<QPushButton>("cmdRemove")->isEnabled());

    // An image the host adds afterwards is the current one.
    images()->AddFromFile(iconFile("later.ico", Qt::red), IMAGE_ICON);
    // applyChanges is what lets the page see the image the host added and make it current.
    page.applyChanges();
    EXPECT_EQ(indexText(), "1 of 1");
}

// Typing marks the page changed at once, but the key reaches the list only when the box loses
// focus or on apply. A key another image already carries is refused with a message and the box
// reverts.
TEST_F(LargeImagesTest, TypedKeysAreWrittenOnLeavingOrApplyUnlessInUse) {
    addIcons(2);
    auto *key = find<QLineEdit>("txtKey");
    QSignalSpy changed(&page, &PropertyPage::changed);
    EXPECT_EQ(key->text(), "k1");

    key->setFocus();
    QTest::keyClicks(key, "x");
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(images()->ItemKey(1), "k1");
    // Moving focus away is what writes the typed key to the list.
    find<QCheckBox>("chkKeysFromFilenames")->setFocus();
    EXPECT_EQ(images()->ItemKey(1), "k1x");

    key->setText("first");
    page.applyChanges();
    EXPECT_EQ(images()->ItemKey(1), "first");

    // A key that another image carries is refused.
    key->setText("k2");
    page.applyChanges();
    EXPECT_EQ(images()->ItemKey(1), "first");
    EXPECT_EQ(key->text(), "first");
    ASSERT_EQ(questions.size(), 1);
    EXPECT_EQ(questions[0].text, "The key 'k2' is already used by another image.");

    // Filling the box when the selection moves is no edit.
    const int marked = changed.count();
    // Next refills the box with k2 from code; applying afterwards must neither count as an edit
    // nor write anything.
    click("cmdNext");
    EXPECT_EQ(key->text(), "k2");
    page.applyChanges();
    EXPECT_EQ(changed.count(), marked);
    EXPECT_EQ(keys(), (QStringList{"first", "k2"}));
}

// Cells are 34 pixels wide. With 43 images the scroll range is the overflow in cells times 34, the
// single step is one cell and the page step is 8 * 32 + 16 = 272.
TEST_F(LargeImagesTest, TheStripScrollsOnlyWhenImagesDoNotFit) {
    addIcons(3);
    EXPECT_TRUE(scrollBar()->isHidden());
    EXPECT_EQ(scrollBar()->value(), 0);

    // Forty more icons go in at the current place, giving 43 in all.
    addIcons(40);
    const int fitting = strip()->contentsRect().width() / 34;
    ASSERT_LT(fitting, 43);
    EXPECT_FALSE(scrollBar()->isHidden());
    // For example, a 300-pixel strip fits 8 cells (300 / 34), so the maximum is (43 - 8) * 34 =
    // 1190.
    EXPECT_EQ(scrollBar()->maximum(), (43 - fitting) * 34);
    EXPECT_EQ(scrollBar()->singleStep(), 34);
    EXPECT_EQ(scrollBar()->pageStep(), 8 * 32 + 16);

    strip()->setFocus();
    // End and Home jump to the last and first images and scroll them into view; Right at the end
    // and Left at the start change nothing.
    QTest::keyClick(strip(), Qt::Key_End);
    EXPECT_EQ(indexText(), "43 of 43");
    EXPECT_EQ(scrollBar()->value(), scrollBar()->maximum());
    QTest::keyClick(strip(), Qt::Key_Right);
    EXPECT_EQ(indexText(), "43 of 43");
    QTest::keyClick(strip(), Qt::Key_Home);
    EXPECT_EQ(indexText(), "1 of 43");
    EXPECT_EQ(scrollBar()->value(), 0);
    QTest::keyClick(strip(), Qt::Key_Left);
    EXPECT_EQ(indexText(), "1 of 43");

    // Moving on past the right edge scrolls by an image and 4 pixels.
    for (int i = 0; i < fitting; ++i)
        QTest::keyClick(strip(), Qt::Key_Right);
    EXPECT_EQ(scrollBar()->value(), 36);
    QTest::keyClick(strip(), Qt::Key_Left);
    // Stepping back to an image that is already visible leaves the scroll where it is.
    EXPECT_EQ(scrollBar()->value(), 36);
}

// Cells are 34 pixels wide from the strip's contents origin, so x = 39 falls in the second and x =
// 101 is the last pixel of the third.
TEST_F(LargeImagesTest, ClickingACellSelectsItsImage) {
    addIcons(3);
    // Positions are taken from the contents rect so the frame border is skipped.
    const QPoint origin = strip()->contentsRect().topLeft();
    struct Case {
        int x;
        const char *index;
    };
    const Case cases[] = {
        {34 + 5, "2 of 3"},      {0, "1 of 3"},
        {2 * 34 + 33, "3 of 3"}, {3 * 34 + 10, "3 of 3"}, // the empty cell after the last image
        {1 * 34 + 1, "2 of 3"},  {6 * 34, "2 of 3"},      // beyond it nothing changes
    };
    for (const Case &c : cases) {
        QTest::mouseClick(strip(), Qt::LeftButton, {}, origin + QPoint(c.x, 10));
        EXPECT_EQ(indexText(), c.index) << c.x;
    }
}

// The palette is overridden so every edge colour is distinct and can be read back from a grab.
// Without focus only the outer Midlight and Shadow edge is drawn and the inside stays Base; with
// focus the inner Light and Dark edge appears too, and the first image, not current, has no edge.
TEST_F(LargeImagesTest, TheCurrentImageHasARaisedEdgeFullOnlyWithFocus) {
    addIcons(2);
    click("cmdNext");
    const QPoint origin = strip()->contentsRect().topLeft();
    QPalette colours = strip()->palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Midlight, QColor(220, 220, 220));
    colours.setColor(QPalette::Shadow, Qt::black);
    colours.setColor(QPalette::Light, QColor(250, 250, 200));
    colours.setColor(QPalette::Dark, QColor(128, 128, 128));
    strip()->setPalette(colours);
    const auto pixel = [&](int x, int y) {
        // grab renders the strip anew on each call, so it reflects the focus state at that moment.
        return strip()->grab().toImage().pixel(origin + QPoint(x, y));
    };
    // The edge of the second image runs from (32, 2) to (68, 38), right and bottom excluded.
    find<QCheckBox>("chkKeysFromFilenames")->setFocus();
    EXPECT_EQ(pixel(33, 2), colours.color(QPalette::Midlight).rgb());
    EXPECT_EQ(pixel(67, 20), colours.color(QPalette::Shadow).rgb());
    EXPECT_EQ(pixel(34, 3), colours.color(QPalette::Base).rgb());

    strip()->setFocus();
    EXPECT_EQ(pixel(34, 3), colours.color(QPalette::Light).rgb());
    EXPECT_EQ(pixel(66, 20), colours.color(QPalette::Dark).rgb());
    EXPECT_EQ(pixel(5, 3), colours.color(QPalette::Base).rgb());
}

// The strip exposes one accessible child per image, named by position and described by its key;
// the press action selects it like a click, and removing the image invalidates the interface.
TEST_F(LargeImagesTest, ImagesAreAccessibleChildrenThatSelectOnPress) {
    addIcons(3);
    images()->setItemKey(3, "OPEN");
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(strip());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->text(QAccessible::Name), "Images");
    ASSERT_GE(list->childCount(), 3);
    // child() is zero-based, so index 2 is image 3.
    QAccessibleInterface *third = list->child(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->text(QAccessible::Name), "Image 3 of 3");
    EXPECT_EQ(third->text(QAccessible::Description), "OPEN");
    EXPECT_FALSE(third->state().selected);

    third->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(indexText(), "3 of 3");
    EXPECT_TRUE(third->state().selected);
    EXPECT_EQ(list->indexOfChild(third), 2);

    images()->RemoveImage(3);
    EXPECT_FALSE(third->isValid());
}

// The RGB boxes start at 0, 255, 255 and stay disabled until the use-colour option is picked,
// while the sample shows the button colour. Only digits are accepted; a value over 255 shows as
// 255 in the sample and an empty box as 0.
TEST_F(LargeImagesTest, ColourBoxesTakeDigitsAndTheSampleLimitsThem) {
    auto *red = find<QLineEdit>("txtRed");
    auto *sample = find<QFrame>("picColour");
    const auto sampleColour = [&] { return sample->palette().color(QPalette::Window); };
    EXPECT_EQ(red->text(), "0");
    EXPECT_EQ(find<QLineEdit>("txtGreen")->text(), "255");
    EXPECT_EQ(find<QLineEdit>("txtBlue")->text(), "255");
    EXPECT_FALSE(red->isEnabled());
    EXPECT_FALSE(find<QPushButton>("cmdPick")->isEnabled());
    EXPECT_EQ(sampleColour(), page.palette().color(QPalette::Button));

    find<QRadioButton>("optUseColour")->setChecked(true);
    EXPECT_TRUE(red->isEnabled());
    EXPECT_EQ(sampleColour(), QColor(0, 255, 255));
    red->clear();
    red->setFocus();
    // Typing '3a0-0' keeps only the digits, giving 300.
    QTest::keyClicks(red, "3a0-0");
    EXPECT_EQ(red->text(), "300");
    EXPECT_EQ(sampleColour(), QColor(255, 255, 255));
    red->clear();
    EXPECT_EQ(sampleColour(), QColor(0, 255, 255));

    chosenColour = QColor(10, 20, 30);
    // The colour dialog starts from the sample's current colour, and its result fills all three
    // boxes.
    click("cmdPick");
    EXPECT_EQ(colourStarts, (QList<QColor>{QColor(0, 255, 255)}));
    EXPECT_EQ(red->text(), "10");
    EXPECT_EQ(find<QLineEdit>("txtBlue")->text(), "30");
    EXPECT_EQ(sampleColour(), QColor(10, 20, 30));

    chosenColour.reset();
    // A cancelled dialog, the empty optional, leaves the colour as it was.
    click("cmdPick");
    EXPECT_EQ(sampleColour(), QColor(10, 20, 30));
}

// Every focusable widget other than a label must report a non-empty accessible name; the object
// name is printed for any that fails.
TEST(ImagePageLayout, EveryControlIsNamedForAssistiveTechnology) {
    ppgLargeImages page;
    for (QWidget *widget : page.findChildren<QWidget *>()) {
        if (widget->focusPolicy() == Qt::NoFocus || qobject_cast<QLabel *>(widget))
            continue;
        QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        EXPECT_FALSE(accessible->text(QAccessible::Name).isEmpty())
            << widget->objectName().toStdString();
    }
}
