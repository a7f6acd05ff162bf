/*
 * Google Test cases for cImageList, run against in-process handles registered through HandleTable
 * in place of system bitmaps, icons, cursors and drawing surfaces. Each test adds pictures from
 * handles, files, resources or surfaces, then reads them back through keys, positions, ItemPicture
 * or pixels drawn onto a Surface. Images go in at list positions counted from 1, while ItemIndex
 * reports a 0-based index and -1 for no match. Colours are compared as Windows colour values, so
 * Qt pixels are packed with red in the low byte. Any handle a test registers must also be released
 * by that test.
 */
#include <pathwell/cimagelist.h>
#include <pathwell/handletable.h>

#include "imagefiles.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>

using namespace PathwellControls;

namespace {

// Windows colour values: red in the low byte.
constexpr std::int32_t colourValue(int red, int green, int blue) {
    // For example, colourValue(1, 2, 3) is 1 + 2·256 + 3·65536 = 0x030201.
    return red | green << 8 | blue << 16;
}

// The colours test expects TranslateColor to map this system colour to the palette's button
// colour. The literal exceeds the int32 range, so the cast yields a negative value.
constexpr std::int32_t kButtonFace = static_cast<std::int32_t>(0x8000000Fu);

// Fills with a colour's alpha intact, so Qt::transparent gives a fully transparent image.
QImage solid(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The colour of a pixel as a Windows colour value, alpha ignored.
std::int32_t pixelValue(const QImage &image, int x, int y) {
    // QImage::pixel returns ARGB, and only its three colour channels are packed.
    const QRgb pixel = image.pixel(x, y);
    return colourValue(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// Reads the live application palette, so expected system colours follow whatever style the test
// run uses.
std::int32_t paletteValue(QPalette::ColorRole role) {
    const QColor colour = QApplication::palette().color(role);
    return colourValue(colour.red(), colour.green(), colour.blue());
}

// A surface registered under a handle for the length of a test.
class Surface {
public:
    // RGB32 has no alpha, so anything drawn here shows as a plain colour. The image is filled
    // before it is registered, so the handle never names an unfilled surface.
    explicit Surface(QSize size, QColor fill = Qt::white) : image(size, QImage::Format_RGB32) {
        image.fill(fill);
        handle = HandleTable::addSurface(&image);
    }
    // Releases the handle on scope exit, so each test's surfaces vanish from the table when the
    // test ends.
    ~Surface() { HandleTable::release(handle); }
    // Copies are barred because the table holds the address of this object's own image member.
    Surface(const Surface &) = delete;
    Surface &operator=(const Surface &) = delete;

    QImage image;
    std::int32_t handle = 0;
};

// The list keeps its default image size, and the tests rely on that being 16 × 16 (see the scaling
// and picture strip tests).
class ImageListTest : public testing::Test {
protected:
    // ASSERT aborts SetUp, so no test body runs against a list that failed to create.
    void SetUp() override { ASSERT_TRUE(list.Create()); }

    // Adds a 16 × 16 icon with back colour -1. The icon handle is released straight away, so the
    // list must hold its own copy of the image. Returns AddFromHandle's success flag.
    bool addIcon(QColor colour, const QString &key = {}, const QVariant &keyAfter = {}) {
        const std::int32_t icon = HandleTable::addIcon(solid({16, 16}, colour));
        const bool added = list.AddFromHandle(icon, IMAGE_ICON, key, -1, keyAfter);
        HandleTable::release(icon);
        return added;
    }

    // The colour at the centre of each image, in order.
    QList<QRgb> centreColours() const {
        // Pixel (8, 8) is the centre of a 16 × 16 image. Positions run from 1 through ImageCount.
        QList<QRgb> colours;
        for (int position = 1; position <= list.ImageCount(); ++position)
            colours.append(list.ItemPicture(position).image().pixel(8, 8));
        return colours;
    }

    QStringList keys() const {
        // An image without a key gives an invalid QVariant, whose toString is empty. The wide
        // bitmap test expects "" for such an image.
        QStringList result;
        for (int position = 1; position <= list.ImageCount(); ++position)
            result.append(list.ItemKey(position).toString());
        return result;
    }

    cImageList list;
};

} // namespace

// A list that was never Created has handle 0. Every add fails and every query returns its empty
// value. The icon is released at the end because the failed add does not take it over.
TEST(ImageListLifecycle, ListNeverCreatedHoldsNothingAndAddsNothing) {
    cImageList list;
    const std::int32_t icon = HandleTable::addIcon(solid({16, 16}, Qt::red));
    EXPECT_EQ(list.hIml(), 0);
    EXPECT_EQ(list.ImageCount(), 0);
    EXPECT_FALSE(list.AddFromHandle(icon, IMAGE_ICON));
    EXPECT_EQ(list.ItemIndex(1), -1);
    EXPECT_TRUE(list.ImagePictureStrip().isNull());
    EXPECT_EQ(list.ItemCopyOfIcon(1), 0);
    HandleTable::release(icon);
}

// Each case builds a fresh list. Zero, negative and above-kMaxIconSize sizes fail, as do the int32
// extremes and depth 7, which is not a named enumerator.
TEST(ImageListLifecycle, CreateRefusesSizesAndDepthsItCannotHold) {
    struct Case {
        std::int32_t width;
        std::int32_t height;
        eilColourDepth depth;
        bool created;
    };
    const Case cases[] = {
        {16, 16, ILC_COLOR, true},
        {32, 32, ILC_COLOR24, true},
        {0, 16, ILC_COLOR, false},
        {16, -5, ILC_COLOR, false},
        {cImageList::kMaxIconSize + 1, 16, ILC_COLOR, false},
        {std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
         ILC_COLOR, false},
        {16, 16, static_cast<eilColourDepth>(7), false},
    };
    for (const Case &c : cases) {
        cImageList list;
        list.setIconSizeX(c.width);
        list.setIconSizeY(c.height);
        list.setColourDepth(c.depth);
        // The streamed values name the failing case in the test output.
        EXPECT_EQ(list.Create(), c.created) << c.width << " x " << c.height << " depth " << c.depth;
        // A failed Create must also leave the handle at 0.
        EXPECT_EQ(list.hIml() != 0, c.created);
    }
}

// Clear keeps a live list but swaps in a new handle, so the old one no longer resolves to this
// list. Destroy drops the handle to 0.
TEST_F(ImageListTest, HandleNamesTheListUntilDestroyOrClear) {
    ASSERT_TRUE(addIcon(Qt::red, "a"));
    const std::int32_t first = list.hIml();
    EXPECT_EQ(HandleTable::imageList(first), &list);

    list.Clear();
    EXPECT_EQ(list.ImageCount(), 0);
    EXPECT_FALSE(list.KeyExists("a"));
    EXPECT_NE(list.hIml(), 0);
    EXPECT_EQ(HandleTable::imageList(first), nullptr);

    const std::int32_t second = list.hIml();
    list.Destroy();
    EXPECT_EQ(list.hIml(), 0);
    EXPECT_EQ(HandleTable::imageList(second), nullptr);
}

// Keys "a" to "e" sit at positions 1 to 5, and ItemIndex returns the 0-based index. A number or
// numeric string is taken as a position, so 3 gives 2. A fraction rounds half to even: 2.5 → 2 →
// index 1. Key matching is case-sensitive ("A" gives -1). Out-of-range, overflowing, NaN, mixed
// text, bool and null keys all give -1.
TEST_F(ImageListTest, ImagesAreFoundByPositionNumberDigitsOrKey) {
    const QStringList imageKeys = {"a", "b", "c", "d", "e"};
    for (const QString &key : imageKeys)
        ASSERT_TRUE(addIcon(Qt::red, key));

    struct Case {
        QVariant key;
        std::int32_t index;
    };
    const Case cases[] = {
        {3, 2},
        {QStringLiteral("3"), 2},
        // any string that reads as a number is a position
        {QStringLiteral("3.0"), 2},
        {QStringLiteral(" 3"), 2},
        {QStringLiteral("+3"), 2},
        {QStringLiteral("2.5"), 1},
        {QStringLiteral("3e0"), 2},
        {QVariant::fromValue<qint16>(1), 0},
        {2.5, 1}, // a fraction rounds half to even
        {6, -1},
        {0, -1},
        {-1, -1},
        {QStringLiteral("a"), 0}, // the first image's key counts too
        {QStringLiteral("e"), 4},
        {QStringLiteral("A"), -1},
        {QStringLiteral("-1"), -1},
        {QStringLiteral(""), -1},
        {QStringLiteral("99999999999999999999"), -1},
        {QStringLiteral("nan"), -1},
        {QStringLiteral("3 a"), -1},
        {QVariant(), -1},
        {true, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(list.ItemIndex(c.key), c.index) << c.key.toString().toStdString();
}

// The new image lands at the position keyAfter names, pushing that image and the later ones down.
// For example, keyAfter 2 puts "new" second, and key "c" puts it just before c. Position 0, a
// position past the end (4 with three images), an unknown key or a null value all append.
TEST_F(ImageListTest, InsertionPointMovesLaterImagesWithTheirKeys) {
    struct Case {
        QVariant keyAfter;
        QStringList keys;
    };
    const Case cases[] = {
        {2, {"a", "new", "b", "c"}},          {QStringLiteral("c"), {"a", "b", "new", "c"}},
        {1, {"new", "a", "b", "c"}},          {0, {"a", "b", "c", "new"}},
        {4, {"a", "b", "c", "new"}},          {QStringLiteral("missing"), {"a", "b", "c", "new"}},
        {QVariant(), {"a", "b", "c", "new"}},
    };
    for (const Case &c : cases) {
        // Clear resets the list, so every case starts from the same three images.
        list.Clear();
        addIcon(Qt::red, "a");
        addIcon(Qt::green, "b");
        addIcon(Qt::blue, "c");
        ASSERT_TRUE(addIcon(Qt::yellow, "new", c.keyAfter));
        EXPECT_EQ(keys(), c.keys) << c.keyAfter.toString().toStdString();
        // The picture checks show each image's pixels moved with its key.
        EXPECT_EQ(centreColours()[keys().indexOf("new")], QColor(Qt::yellow).rgb());
        EXPECT_EQ(centreColours()[keys().indexOf("b")], QColor(Qt::green).rgb());
    }
}

// Removing position 2 takes out b with its key. c's 0-based index drops from 2 to 1. An unknown
// key and an out-of-range position remove nothing.
TEST_F(ImageListTest, RemovingAnImageMovesTheLaterKeysUp) {
    addIcon(Qt::red, "a");
    addIcon(Qt::green, "b");
    addIcon(Qt::blue, "c");

    list.RemoveImage(2);
    EXPECT_EQ(keys(), (QStringList{"a", "c"}));
    EXPECT_EQ(centreColours(), (QList<QRgb>{QColor(Qt::red).rgb(), QColor(Qt::blue).rgb()}));
    EXPECT_EQ(list.ItemIndex("c"), 1);

    list.RemoveImage("missing");
    list.RemoveImage(7);
    EXPECT_EQ(list.ImageCount(), 2);
}

// A swap takes a position and a key in any mix and exchanges both images and keys.
TEST_F(ImageListTest, SwapExchangesImagesAndKeysAndCopyExchangesOnlyKeys) {
    addIcon(Qt::red, "a");
    addIcon(Qt::green, "b");

    list.SwapOrCopyImage(1, "b");
    EXPECT_EQ(keys(), (QStringList{"b", "a"}));
    EXPECT_EQ(centreColours(), (QList<QRgb>{QColor(Qt::green).rgb(), QColor(Qt::red).rgb()}));

    // With eilCopy the keys still swap (b,a → a,b). The first image's picture (green) is copied
    // over the second, leaving both green.
    list.SwapOrCopyImage(1, 2, eilCopy);
    EXPECT_EQ(keys(), (QStringList{"a", "b"}));
    EXPECT_EQ(centreColours(), (QList<QRgb>{QColor(Qt::green).rgb(), QColor(Qt::green).rgb()}));

    // Position 3 is past the end, so nothing changes.
    list.SwapOrCopyImage(1, 3);
    EXPECT_EQ(keys(), (QStringList{"a", "b"}));
}

// The second image is added without a key and named afterwards. Positions 0 and 3 lie outside the
// two images, so their writes are dropped and their reads give an invalid QVariant. KeyExists is
// case-sensitive and false for an empty key.
TEST_F(ImageListTest, KeysOutsideTheListReadEmptyAndAreNotWritten) {
    addIcon(Qt::red, "a");
    addIcon(Qt::green);

    list.setItemKey(2, "second");
    list.setItemKey(0, "zero");
    list.setItemKey(3, "three");
    EXPECT_EQ(keys(), (QStringList{"a", "second"}));
    EXPECT_FALSE(list.ItemKey(0).isValid());
    EXPECT_FALSE(list.ItemKey(3).isValid());
    EXPECT_FALSE(list.KeyExists("zero"));
    EXPECT_FALSE(list.KeyExists("A"));
    EXPECT_FALSE(list.KeyExists(""));
    EXPECT_TRUE(list.KeyExists("second"));
}

TEST_F(ImageListTest, BitmapsLoseTheirTransparentColour) {
    // A magenta frame around a red square, with one grey pixel.
    QImage bitmap = solid({16, 16}, Qt::magenta);
    for (int y = 4; y < 12; ++y)
        for (int x = 4; x < 12; ++x)
            bitmap.setPixel(x, y, qRgb(255, 0, 0));
    // The centre pixel holds the palette's button colour, so the kButtonFace case makes only that
    // pixel transparent.
    bitmap.setPixel(8, 8, QApplication::palette().color(QPalette::Button).rgb());

    struct Case {
        std::int32_t backColour;
        QPoint transparent;
        QPoint opaque;
    };
    // Back colour -1 takes the top-left colour (magenta) as transparent. An explicit red clears
    // the square and keeps the frame. The system colour is first translated through the palette.
    const Case cases[] = {
        {-1, {0, 0}, {5, 5}},
        {colourValue(255, 0, 0), {5, 5}, {0, 0}},
        {kButtonFace, {8, 8}, {5, 5}},
    };
    for (const Case &c : cases) {
        list.Clear();
        // A fresh handle per case. Release right after adding shows the list does not depend on
        // it.
        const std::int32_t handle = HandleTable::addBitmap(bitmap);
        ASSERT_TRUE(list.AddFromHandle(handle, IMAGE_BITMAP, {}, c.backColour));
        HandleTable::release(handle);
        const QImage image = list.ItemPicture(1).image();
        EXPECT_EQ(qAlpha(image.pixel(c.transparent)), 0) << c.backColour;
        EXPECT_EQ(qAlpha(image.pixel(c.opaque)), 255) << c.backColour;
    }
}

// With 16-pixel-wide images, the 40-pixel strip yields two images, from columns 0–15 and 16–31,
// and the last 8 columns add nothing. Inserting before position 1 puts the first piece at 1 with
// key "strip", the second piece with no key, and pushes "first" to third.
TEST_F(ImageListTest, WideBitmapAddsOneImagePerImageWidth) {
    addIcon(Qt::black, "first");
    QImage strip(40, 16, QImage::Format_RGB32);
    strip.fill(Qt::white);
    for (int y = 0; y < 16; ++y) {
        for (int x = 16; x < 32; ++x)
            strip.setPixel(x, y, qRgb(0, 0, 255));
    }
    const std::int32_t handle = HandleTable::addBitmap(strip);
    // The white back colour makes the all-white first piece transparent at its centre, while the
    // second piece is blue.
    ASSERT_TRUE(list.AddFromHandle(handle, IMAGE_BITMAP, "strip", colourValue(255, 255, 255), 1));
    HandleTable::release(handle);

    EXPECT_EQ(keys(), (QStringList{"strip", "", "first"}));
    EXPECT_EQ(qAlpha(centreColours()[0]), 0);
    EXPECT_EQ(centreColours()[1], qRgb(0, 0, 255));
}

// With 1 × 1 images, a bitmap N pixels wide adds N images. A bitmap one image too wide is refused
// outright. A bitmap exactly kMaxImages wide fills the list, after which one more image is
// refused.
TEST(ImageListLimits, ImageCountStaysWithinSixteenBits) {
    cImageList list;
    list.setIconSizeX(1);
    list.setIconSizeY(1);
    ASSERT_TRUE(list.Create());
    const std::int32_t tooWide =
        HandleTable::addBitmap(solid({cImageList::kMaxImages + 1, 1}, Qt::red));
    const std::int32_t full = HandleTable::addBitmap(solid({cImageList::kMaxImages, 1}, Qt::red));
    const std::int32_t one = HandleTable::addBitmap(solid({1, 1}, Qt::red));

    EXPECT_FALSE(list.AddFromHandle(tooWide, IMAGE_BITMAP));
    EXPECT_TRUE(list.AddFromHandle(full, IMAGE_BITMAP));
    EXPECT_FALSE(list.AddFromHandle(one, IMAGE_BITMAP));
    EXPECT_EQ(list.ImageCount(), cImageList::kMaxImages);

    for (const std::int32_t handle : {tooWide, full, one})
        HandleTable::release(handle);
}

// The handle's kind must match the requested type. A bitmap as an icon, an icon as a bitmap, a
// drawing surface, the list's own handle, handle 0 and type 9 all add nothing. Icons and cursors
// are accepted for each other.
TEST_F(ImageListTest, HandlesOfTheWrongKindAddNothing) {
    const std::int32_t bitmap = HandleTable::addBitmap(solid({16, 16}, Qt::red));
    const std::int32_t icon = HandleTable::addIcon(solid({16, 16}, Qt::red));
    const std::int32_t cursor = HandleTable::addCursor(solid({16, 16}, Qt::red));
    Surface surface({16, 16});

    EXPECT_FALSE(list.AddFromHandle(bitmap, IMAGE_ICON));
    EXPECT_FALSE(list.AddFromHandle(icon, IMAGE_BITMAP));
    EXPECT_FALSE(list.AddFromHandle(surface.handle, IMAGE_BITMAP));
    EXPECT_FALSE(list.AddFromHandle(list.hIml(), IMAGE_ICON));
    EXPECT_FALSE(list.AddFromHandle(0, IMAGE_ICON));
    EXPECT_FALSE(list.AddFromHandle(icon, static_cast<ImageTypes>(9)));
    EXPECT_EQ(list.ImageCount(), 0);
    EXPECT_TRUE(list.AddFromHandle(cursor, IMAGE_ICON));
    EXPECT_TRUE(list.AddFromHandle(icon, IMAGE_CURSOR));

    for (const std::int32_t handle : {bitmap, icon, cursor})
        HandleTable::release(handle);
}

// A 48 × 48 icon comes out at the list's 16 × 16. The corner pixel (15, 15) checks that the scaled
// edge keeps the source colour.
TEST_F(ImageListTest, IconsOfAnotherSizeAreScaledToTheListSize) {
    const std::int32_t icon = HandleTable::addIcon(solid({48, 48}, Qt::blue));
    ASSERT_TRUE(list.AddFromHandle(icon, IMAGE_ICON));
    HandleTable::release(icon);
    const QImage image = list.ItemPicture(1).image();
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_EQ(image.pixel(15, 15), QColor(Qt::blue).rgb());
}

// AddFromFile returns the new image's 1-based position, or 0 on failure. Each file's name becomes
// its key. The back colour 0x030201 matches no pixel here, so every centre stays opaque. A PNG
// loads as IMAGE_BITMAP. A text file with a .bmp name and a missing file add nothing.
TEST_F(ImageListTest, FilesAddWhatQtCanReadAndNothingElse) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString bmp = folder.filePath("picture.bmp");
    const QString ico = folder.filePath("picture.ico");
    const QString cur = folder.filePath("pointer.cur");
    const QString png = folder.filePath("picture.png");
    const QString text = folder.filePath("notes.bmp");
    ASSERT_TRUE(solid({16, 16}, Qt::red).save(bmp));
    ASSERT_TRUE(solid({32, 32}, Qt::green).save(ico));
    ASSERT_TRUE(solid({16, 16}, Qt::blue).save(png));
    {
        // A cursor file is an icon file whose type field says 2.
        QFile source(ico);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray bytes = source.readAll();
        bytes[2] = 2;
        QFile target(cur);
        ASSERT_TRUE(target.open(QIODevice::WriteOnly));
        target.write(bytes);
        QFile notes(text);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("not a picture");
    }

    struct Case {
        QString file;
        ImageTypes type;
        std::int32_t position;
        QRgb centre;
    };
    const Case cases[] = {
        {bmp, IMAGE_BITMAP, 1, qRgb(255, 0, 0)},
        {ico, IMAGE_ICON, 2, qRgb(0, 255, 0)},
        {cur, IMAGE_CURSOR, 3, qRgb(0, 255, 0)},
        {png, IMAGE_BITMAP, 4, qRgb(0, 0, 255)},
        {text, IMAGE_BITMAP, 0, 0},
        {folder.filePath("missing.ico"), IMAGE_ICON, 0, 0},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(list.AddFromFile(c.file, c.type, QFileInfo(c.file).fileName(), false,
                                   colourValue(1, 2, 3)),
                  c.position)
            << c.file.toStdString();
        if (c.position) {
            EXPECT_EQ(list.ItemPicture(c.position).image().pixel(8, 8), c.centre)
                << c.file.toStdString();
        }
    }
    // The two failed files leave the four successful ones.
    EXPECT_EQ(list.ImageCount(), 4);
    // The cursor file was the third image, so its 0-based index is 2.
    EXPECT_EQ(list.ItemIndex("pointer.cur"), 2);

    // A list that was never Created refuses files as well.
    cImageList notCreated;
    EXPECT_EQ(notCreated.AddFromFile(bmp, IMAGE_BITMAP), 0);
}

TEST_F(ImageListTest, AnimatedCursorLoadsAsItsFirstFrameAndBadOnesAddNothing) {
    using namespace imagefiles;
    const QByteArray red = iconBytes(Qt::red);
    const QByteArray green = iconBytes(Qt::green);
    const QByteArray twoFrames = animatedCursor({red, green});
    // Offset 4 is the outer RIFF size field. 0x7FFFFFF0 points far past the file's end.
    QByteArray claimsTooMuch = twoFrames;
    qToLittleEndian<quint32>(0x7FFFFFF0, claimsTooMuch.data() + 4);
    // An icon chunk that claims more bytes than its list holds.
    QByteArray oversizedFrame = chunk("icon", red);
    // Offset 4 is this chunk's size field, now larger than the LIST around it.
    qToLittleEndian<quint32>(100000, oversizedFrame.data() + 4);

    struct Case {
        const char *name;
        QByteArray bytes;
        QRgb firstFrame; // 0: nothing added
    };
    // Only the first frame is loaded. That is why an unreadable second frame still adds red. The
    // "abc" chunk has an odd length, so the reader must skip its pad byte to reach the frame list.
    // Wrong form types, oversized lengths, missing frames or a missing frame list add nothing.
    const Case cases[] = {
        {"two frames", twoFrames, qRgb(255, 0, 0)},
        {"odd chunk before the frames",
         chunk("RIFF",
               "ACON" + chunk("junk", "abc") + chunk("LIST", "fram" + chunk("icon", green))),
         qRgb(0, 255, 0)},
        {"second frame unreadable", animatedCursor({red, "not an icon"}), qRgb(255, 0, 0)},
        {"no frames", animatedCursor({}), 0},
        {"empty file", {}, 0},
        {"not a RIFF file", "ACONRIFF", 0},
        {"RIFF but no cursor", chunk("RIFF", "WAVE" + chunk("LIST", "fram" + chunk("icon", red))),
         0},
        {"sizes beyond the file", claimsTooMuch, 0},
        {"frame larger than its list",
         chunk("RIFF", "ACON" + chunk("LIST", "fram" + oversizedFrame)), 0},
        {"unreadable frame", animatedCursor({"not an icon"}), 0},
        {"no frame list", chunk("RIFF", "ACON" + chunk("anih", QByteArray(36, '\0'))), 0},
    };
    QTemporaryDir folder;
    for (const Case &c : cases) {
        list.Clear();
        // One path is reused and rewritten for each case.
        const QString path = folder.filePath("cursor.ani");
        ASSERT_TRUE(writeFile(path, c.bytes));
        const std::int32_t position = list.AddFromFile(path, IMAGE_CURSOR, "cursor");
        if (c.firstFrame == 0) {
            EXPECT_EQ(position, 0) << c.name;
            EXPECT_EQ(list.ImageCount(), 0) << c.name;
        } else {
            EXPECT_EQ(position, 1) << c.name;
            EXPECT_EQ(list.ImageCount(), 1) << c.name;
            EXPECT_EQ(list.ItemPicture("cursor").image().pixel(8, 8), c.firstFrame) << c.name;
        }
    }
}

// Saving and reloading a white bitmap with one (192, 192, 192) pixel. With mapping on, that grey
// becomes the palette's button colour. With mapping off, it stays as saved.
TEST_F(ImageListTest, MappingSystemColoursReplacesTheClassicGreys) {
    QTemporaryDir folder;
    const QString file = folder.filePath("grey.bmp");
    QImage bitmap = solid({16, 16}, Qt::white);
    bitmap.setPixel(8, 8, qRgb(192, 192, 192));
    ASSERT_TRUE(bitmap.save(file));

    ASSERT_EQ(list.AddFromFile(file, IMAGE_BITMAP, {}, true), 1);
    ASSERT_EQ(list.AddFromFile(file, IMAGE_BITMAP, {}, false), 2);
    EXPECT_EQ(pixelValue(list.ItemPicture(1).image(), 8, 8), paletteValue(QPalette::Button));
    EXPECT_EQ(pixelValue(list.ItemPicture(2).image(), 8, 8), colourValue(192, 192, 192));
}

// Resources 101 and 102 are expected in the library instance, and 999 is not. A resource loads
// only under its own type, and a negative ID or an instance of 0 adds nothing. The image keyed
// "large" still comes out at the list size of 16 × 16.
TEST_F(ImageListTest, LibraryResourcesAreFoundByNumber) {
    const std::int32_t library = HandleTable::libraryInstance();
    EXPECT_EQ(list.AddFromResourceID(101, library, IMAGE_ICON), 1);
    EXPECT_EQ(list.AddFromResourceID(102, library, IMAGE_ICON, "large"), 2);
    EXPECT_EQ(list.AddFromResourceID(999, library, IMAGE_ICON), 0);
    EXPECT_EQ(list.AddFromResourceID(101, library, IMAGE_BITMAP), 0);
    EXPECT_EQ(list.AddFromResourceID(-101, library, IMAGE_ICON), 0);
    EXPECT_EQ(list.AddFromResourceID(101, 0, IMAGE_ICON), 0);
    EXPECT_EQ(list.ImageCount(), 2);
    EXPECT_EQ(list.ItemPicture("large").image().size(), QSize(16, 16));
}

TEST_F(ImageListTest, PictureBoxPiecesAreCopiedFromTheSurface) {
    // The blue square spans 20–35 with a yellow pixel at (28, 28), so a 16 × 16 piece taken at
    // (20, 20) is blue with yellow at its centre.
    Surface surface({64, 64}, Qt::yellow);
    for (int y = 20; y < 36; ++y)
        for (int x = 20; x < 36; ++x)
            surface.image.setPixel(x, y, qRgb(0, 0, 255));
    surface.image.setPixel(28, 28, qRgb(255, 255, 0));
    QImage pictureBox = solid({64, 64}, Qt::blue);

    EXPECT_EQ(list.AddFromPictureBox(surface.handle, QImage(), "piece", 20, 20), 1);
    EXPECT_EQ(list.AddFromPictureBox(surface.handle, pictureBox, "boxed", 20, 20), 2);
    // A piece starting at x 64 lies past the 64-wide surface, and x -1 or a huge y is also
    // refused, as is surface handle 0.
    EXPECT_EQ(list.AddFromPictureBox(surface.handle, QImage(), {}, 64, 0), 0);
    EXPECT_EQ(list.AddFromPictureBox(surface.handle, QImage(), {}, -1, 0), 0);
    EXPECT_EQ(list.AddFromPictureBox(surface.handle, QImage(), {}, 0,
                                     std::numeric_limits<std::int32_t>::max()),
              0);
    EXPECT_EQ(list.AddFromPictureBox(0, QImage(), {}, 0, 0), 0);
    ASSERT_EQ(list.ImageCount(), 2);

    // Without a picture box the piece's own top-left colour (blue) is transparent.
    const QImage piece = list.ItemPicture("piece").image();
    EXPECT_EQ(qAlpha(piece.pixel(0, 0)), 0);
    EXPECT_EQ(piece.pixel(8, 8), qRgb(255, 255, 0));
    // With one, its top-left colour is; blue again here.
    EXPECT_EQ(qAlpha(list.ItemPicture("boxed").image().pixel(0, 0)), 0);
}

// The icon's left 8 columns are red and the rest transparent.
TEST_F(ImageListTest, DrawImageDrawsTransparentlyInItsLooks) {
    // Red on the left half, transparent on the right.
    QImage half(16, 16, QImage::Format_ARGB32);
    half.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x)
            half.setPixel(x, y, qRgb(255, 0, 0));
    const std::int32_t icon = HandleTable::addIcon(half);
    ASSERT_TRUE(list.AddFromHandle(icon, IMAGE_ICON, "half"));
    HandleTable::release(icon);

    Surface plain({32, 32});
    // Drawn at (4, 4): surface (4, 4) is the image's first red pixel, and (14, 4) is image column
    // 10, which is transparent and so stays white.
    list.DrawImage("half", plain.handle, 4, 4);
    EXPECT_EQ(pixelValue(plain.image, 4, 4), colourValue(255, 0, 0));
    EXPECT_EQ(pixelValue(plain.image, 3, 4), colourValue(255, 255, 255));
    EXPECT_EQ(pixelValue(plain.image, 14, 4), colourValue(255, 255, 255));

    Surface cut({32, 32});
    // The cut look with blend colour blue mixes roughly half red and half blue (about 128 each,
    // ±2) into the red area. Transparent parts stay white.
    list.DrawImage(1, cut.handle, 0, 0, false, true, false, colourValue(0, 0, 255));
    const QRgb cutPixel = cut.image.pixel(2, 2);
    EXPECT_NEAR(qRed(cutPixel), 128, 2);
    EXPECT_NEAR(qBlue(cutPixel), 128, 2);
    EXPECT_EQ(pixelValue(cut.image, 12, 2), colourValue(255, 255, 255));

    Surface selected({32, 32});
    // The selected look only has to change the red. Transparent parts stay white.
    list.DrawImage(1, selected.handle, 0, 0, true);
    EXPECT_NE(pixelValue(selected.image, 2, 2), colourValue(255, 0, 0));
    EXPECT_EQ(pixelValue(selected.image, 12, 2), colourValue(255, 255, 255));

    Surface disabled({32, 32});
    // The disabled look draws image pixels in the palette's Dark colour and puts Light at x 8, one
    // column past the red area. x 9 stays white.
    list.DrawImage(1, disabled.handle, 0, 0, false, false, true);
    EXPECT_EQ(pixelValue(disabled.image, 2, 2), paletteValue(QPalette::Dark));
    EXPECT_EQ(pixelValue(disabled.image, 8, 2), paletteValue(QPalette::Light));
    EXPECT_EQ(pixelValue(disabled.image, 9, 2), colourValue(255, 255, 255));
}

// Each call must leave every pixel unchanged: position 2 past the single image, an unknown key,
// int16 extreme coordinates that put the image off the surface, a target that is the list handle
// or 0, and a last argument naming a surface instead of an image list.
TEST_F(ImageListTest, DrawImageWithNothingToDrawLeavesTheSurface) {
    addIcon(Qt::red);
    Surface surface({16, 16});
    const QImage before = surface.image.copy();

    list.DrawImage(2, surface.handle, 0, 0);
    list.DrawImage("missing", surface.handle, 0, 0);
    list.DrawImage(1, surface.handle, std::numeric_limits<std::int16_t>::min(),
                   std::numeric_limits<std::int16_t>::max());
    list.DrawImage(1, list.hIml(), 0, 0);
    list.DrawImage(1, 0, 0, 0);
    list.DrawImage(1, surface.handle, 0, 0, false, false, false, 0, surface.handle);
    EXPECT_EQ(surface.image, before);
}

// The other list holds green at positions 1 and 2, and only the second is keyed "shared". Here
// "shared" is red, so a green result shows the picture was taken from the list named by the last
// argument.
TEST_F(ImageListTest, DrawImageFromAnotherListNamesTheImageInThatList) {
    addIcon(Qt::red, "shared");
    cImageList other;
    ASSERT_TRUE(other.Create());
    const std::int32_t icon = HandleTable::addIcon(solid({16, 16}, Qt::green));
    other.AddFromHandle(icon, IMAGE_ICON);
    other.AddFromHandle(icon, IMAGE_ICON, "shared");
    HandleTable::release(icon);

    Surface surface({16, 16});
    list.DrawImage("shared", surface.handle, 0, 0, false, false, false, 0, other.hIml());
    EXPECT_EQ(pixelValue(surface.image, 8, 8), colourValue(0, 255, 0));
}

// ItemCopyOfIcon returns a new icon handle that outlives the image's removal and must be released
// by the caller. ItemPicture's Picture keeps its pixels after RemoveImage and frees its own handle
// when it goes out of scope.
TEST_F(ImageListTest, CopiesAndPicturesOwnTheirImages) {
    addIcon(Qt::red, "a");
    const std::int32_t copy = list.ItemCopyOfIcon("a");
    std::int32_t pictureHandle = 0;
    {
        const Picture picture = list.ItemPicture(1);
        pictureHandle = picture.Handle();
        EXPECT_EQ(picture.type(), Picture::Type::Icon);
        list.RemoveImage(1);
        EXPECT_EQ(picture.image().pixel(8, 8), QColor(Qt::red).rgb());
    }
    EXPECT_EQ(HandleTable::kind(pictureHandle), HandleTable::Kind::None);
    EXPECT_EQ(HandleTable::kind(copy), HandleTable::Kind::Icon);
    EXPECT_EQ(HandleTable::image(copy).pixel(8, 8), QColor(Qt::red).rgb());
    HandleTable::release(copy);

    // Once the image is gone, the key and position both give empty results.
    EXPECT_EQ(list.ItemCopyOfIcon("a"), 0);
    EXPECT_TRUE(list.ItemPicture(1).isNull());
}

// A wrapper of the wrong kind returns null. A matching wrapper takes over the handle, which is
// freed with the temporary Picture, so this test releases neither handle itself.
TEST_F(ImageListTest, PictureWrappersTakeOverOnlyHandlesOfTheirKind) {
    const std::int32_t icon = HandleTable::addIcon(solid({16, 16}, Qt::red));
    const std::int32_t bitmap = HandleTable::addBitmap(solid({16, 16}, Qt::red));

    EXPECT_TRUE(list.IconToPicture(bitmap).isNull());
    EXPECT_TRUE(list.BitmapToPicture(icon).isNull());
    EXPECT_EQ(list.IconToPicture(icon).type(), Picture::Type::Icon);
    EXPECT_EQ(list.BitmapToPicture(bitmap).type(), Picture::Type::Bitmap);
    EXPECT_EQ(HandleTable::kind(icon), HandleTable::Kind::None);
    EXPECT_EQ(HandleTable::kind(bitmap), HandleTable::Kind::None);
}

// Three 16-wide images give a 48 × 16 strip. The transparent "b" shows the default background, the
// palette's button colour.
TEST_F(ImageListTest, PictureStripShowsTheImagesSideBySide) {
    addIcon(Qt::red, "a");
    addIcon(Qt::transparent, "b");
    addIcon(Qt::blue, "c");

    const QImage all = list.ImagePictureStrip().image();
    ASSERT_EQ(all.size(), QSize(48, 16));
    EXPECT_EQ(all.pixel(8, 8), qRgb(255, 0, 0));
    EXPECT_EQ(pixelValue(all, 24, 8), paletteValue(QPalette::Button));
    EXPECT_EQ(all.pixel(40, 8), qRgb(0, 0, 255));

    // From key "b" through position 3 with a green background: 32 pixels wide, and b's
    // transparency now shows green.
    const Picture lastTwo = list.ImagePictureStrip("b", 3, colourValue(0, 255, 0));
    EXPECT_EQ(lastTwo.type(), Picture::Type::Bitmap);
    ASSERT_EQ(lastTwo.image().size(), QSize(32, 16));
    EXPECT_EQ(lastTwo.image().pixel(8, 8), qRgb(0, 255, 0));

    // A reversed range or an unknown end key gives a null picture.
    EXPECT_TRUE(list.ImagePictureStrip(3, 1).isNull());
    EXPECT_TRUE(list.ImagePictureStrip(1, "missing").isNull());
}

// Plain colours pass through unchanged. A 0x02 high byte is dropped, while 0x01 in the high byte
// is refused. 0x80000000 plus a known index reads the palette. An unknown index, extra bits in the
// middle bytes or all ones give -1.
TEST(ImageListColours, SystemColoursTranslateThroughThePalette) {
    cImageList list;
    struct Case {
        std::uint32_t colour;
        std::int32_t plain;
    };
    const Case cases[] = {
        {0x123456, 0x123456},
        {0x02123456, 0x123456},
        {0x8000000F, paletteValue(QPalette::Button)},
        {0x80000005, paletteValue(QPalette::Base)},
        {0x80000010, paletteValue(QPalette::Dark)},
        {0x80000014, paletteValue(QPalette::Light)},
        {0x80000019, -1},
        {0x8000001F, -1},
        {0x80010005, -1},
        {0x01000005, -1},
        {0xFFFFFFFF, -1},
    };
    // The unsigned table values are cast to int32, and the failure message shows the failing value
    // in hex.
    for (const Case &c : cases)
        EXPECT_EQ(list.TranslateColor(static_cast<std::int32_t>(c.colour)), c.plain)
            << std::hex << c.colour;
}
