/*
 * Paints a Listbar into its drawing surface and checks single pixels or colour sets against a
 * palette whose roles each have a distinct colour, so a pixel shows which role drew it. Each test
 * changes a few properties, redraws through surfaceOf and compares. The areas covered are border
 * styles, header frames, disabled text, checked items, image references with the built-in folder,
 * forced theme state, and extreme sizes and fonts. The last test runs the pathwell-bag render
 * command on the committed stream and expects the same pixels as a control loaded from that
 * stream.
 */
#include <pathwell/bagstream.h>
#include <pathwell/handletable.h>
#include <pathwell/listbar.h>
#include <pathwell/theme.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "streamfixtures.h"

using namespace PathwellControls;

namespace {

// Distinct colours for the palette entries that stand for the classic system colours.
const QColor kFace(200, 200, 200);
const QColor kShadow(100, 100, 100);
const QColor kHighlight(250, 250, 250);
const QColor kDarkShadow(10, 10, 10);
const QColor kGroupBack(0xE0, 0xE0, 0xE0);

// Assigns the frame colours to palette roles: Button is the face, Dark the shadow, Light the
// highlight and Shadow the dark shadow.
void useTestPalette(Listbar &control) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Button, kFace);
    palette.setColor(QPalette::Dark, kShadow);
    palette.setColor(QPalette::Light, kHighlight);
    palette.setColor(QPalette::Shadow, kDarkShadow);
    control.setPalette(palette);
    // Whole pixels only, so that text shows in exactly its colours.
    QFont font = control.font();
    font.setStyleStrategy(QFont::NoAntialias);
    control.setFont(font);
}

QImage surfaceOf(const Listbar &control) {
    // Copies the surface so the image stays fixed when the control redraws later.
    return HandleTable::surface(control.hdc())->copy();
}

QColor pixel(const QImage &image, int x, int y) {
    return image.pixelColor(x, y);
}

// Collects every pixel colour in rect, bottom and right edges included, with alpha masked off so
// the values compare with plain 0xRRGGBB numbers.
QSet<QRgb> coloursIn(const QImage &image, const QRect &rect) {
    QSet<QRgb> colours;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    }
    return colours;
}

// 32 by 32 matches the icon size the image test gives the large list.
QImage solidImage(const QColor &colour) {
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// A control of one open group with one item, laid out at 117 by 196.
struct OneItem {
    OneItem() {
        useTestPalette(control);
        control.resize(117, 196);
        group = control.Groups()->Add("Menu");
        item = group->Items()->Add("Item");
    }
    // Converts the item's laid-out PixelRect into a QRect for pixel arithmetic.
    QRect itemRect() const {
        const PixelRect place = item->Geometry();
        return QRect(place.left, place.top, place.width, place.height);
    }
    Listbar control;
    std::shared_ptr<Group> group;
    std::shared_ptr<Item> item;
};

} // namespace

// On a 40 by 30 control, each case gives the four outer corners and then the pixels one in from
// the top left and top right, which show whether a style draws a second ring; (3, 3) always stays
// face.
TEST(ListbarPainting, DrawsEachBorderStyleWithTheFramePrimitive) {
    struct Case {
        ListbarBorderStyles style;
        QColor topLeft, topRight, bottomLeft, bottomRight, inner, innerTopRight;
    };
    const QColor line(0x12, 0x34, 0x56);
    // Without groups the inside stays in the button face colour.
    const QList<Case> cases = {
        {bsNone, kFace, kFace, kFace, kFace, kFace, kFace},
        {bsSoft3D, kShadow, kHighlight, kHighlight, kHighlight, kFace, kFace},
        {bsNormal3D, kShadow, kHighlight, kHighlight, kHighlight, kDarkShadow, kFace},
        {bsSingleLine, line, line, line, line, kFace, kFace},
        {bsDoubleLine, line, line, line, line, line, line},
    };
    for (const Case &c : cases) {
        Listbar control;
        useTestPalette(control);
        control.resize(40, 30);
        // Colour values hold red in the low byte, so 0x563412 draws as red 0x12, green 0x34, blue
        // 0x56.
        control.setBorderColor(0x563412);
        control.setBorderStyle(c.style);
        const QImage image = surfaceOf(control);
        EXPECT_EQ(pixel(image, 0, 0), c.topLeft) << c.style;
        EXPECT_EQ(pixel(image, 39, 0), c.topRight) << c.style;
        EXPECT_EQ(pixel(image, 0, 29), c.bottomLeft) << c.style;
        EXPECT_EQ(pixel(image, 39, 29), c.bottomRight) << c.style;
        EXPECT_EQ(pixel(image, 1, 1), c.inner) << c.style;
        EXPECT_EQ(pixel(image, 38, 1), c.innerTopRight) << c.style;
        EXPECT_EQ(pixel(image, 3, 3), kFace) << c.style;
    }
}

TEST(ListbarPainting, HeaderFrameHasDarkTopRightAndBottomLeftCorners) {
    OneItem bar;
    // With no border, the header starts at the control's edge.
    bar.control.setBorderStyle(bsNone);
    const QImage image = surfaceOf(bar.control);
    // The header is (0, 0) to (116, 21): light top and left edges, dark bottom and right.
    EXPECT_EQ(pixel(image, 0, 0), kHighlight);
    EXPECT_EQ(pixel(image, 50, 0), kHighlight);
    EXPECT_EQ(pixel(image, 0, 10), kHighlight);
    EXPECT_EQ(pixel(image, 116, 0), kShadow);
    EXPECT_EQ(pixel(image, 0, 21), kShadow);
    EXPECT_EQ(pixel(image, 116, 21), kShadow);
    EXPECT_EQ(pixel(image, 1, 1), kFace);
    // Below the header the open group's colour fills the control.
    EXPECT_EQ(pixel(image, 1, 190), kGroupBack);
}

// Fore colour 0x0000FF draws red, so enabled header text contains 0xFF0000. Disabled text drops
// the red and embosses in white and 0x808080.
TEST(ListbarPainting, DisabledHeaderTextIsEmbossedInWhiteAndGrey) {
    OneItem bar;
    bar.group->setForeColor(0x0000FF);
    const QRect text(3, 3, 111, 18);
    const QSet<QRgb> enabled = coloursIn(surfaceOf(bar.control), text);
    EXPECT_TRUE(enabled.contains(0xFF0000));
    EXPECT_FALSE(enabled.contains(0x808080));

    bar.group->setEnabled(false);
    const QSet<QRgb> disabled = coloursIn(surfaceOf(bar.control), text);
    EXPECT_FALSE(disabled.contains(0xFF0000));
    EXPECT_TRUE(disabled.contains(0xFFFFFF));
    EXPECT_TRUE(disabled.contains(0x808080));
}

TEST(ListbarPainting, CheckedItemShowsItsHighlightInBothStyles) {
    OneItem bar;
    // 0x0000FF draws red and 0x00FF00 draws green.
    bar.group->setItemFlatBorderColor(0x0000FF);
    bar.group->setItemSelectedBackColor(0x00FF00);
    const QRect item = bar.itemRect();
    // The highlight of a large-image item: 40 pixels wide around the middle, 38 high.
    const int left = item.left() + item.width() / 2 - 20;
    const int right = left + 39;
    const QImage unchecked = surfaceOf(bar.control);
    EXPECT_EQ(pixel(unchecked, left, item.top()), kGroupBack);

    // A new group draws a checked item flat: a red border around the 40 by 38 highlight with green
    // inside.
    bar.item->setChecked(true);
    const QImage flat = surfaceOf(bar.control);
    EXPECT_EQ(pixel(flat, left, item.top()), QColor(Qt::red));
    EXPECT_EQ(pixel(flat, right, item.top() + 37), QColor(Qt::red));
    EXPECT_EQ(pixel(flat, left + 1, item.top() + 1), QColor(Qt::green));

    // With flat style off, the frame is sunken, shadow at the top left and highlight on the far
    // edges, and the inside keeps the group colour instead of the selected colour.
    bar.group->setItemFlatStyle(false);
    const QImage sunken = surfaceOf(bar.control);
    EXPECT_EQ(pixel(sunken, left, item.top()), kShadow);
    EXPECT_EQ(pixel(sunken, right, item.top()), kHighlight);
    EXPECT_EQ(pixel(sunken, left, item.top() + 37), kHighlight);
    EXPECT_EQ(pixel(sunken, left + 1, item.top() + 1), kGroupBack);
}

// Adds two pictures, red then green. A reference picks by position from 1, as a number or as
// numeric text. Position 3 is past the end and draws nothing over the group colour. The int16 -1
// and the other references listed all draw the built-in folder without adding it to the list.
TEST(ListbarPainting, ImageReferencesPickAPictureOrTheBuiltInFolder) {
    OneItem bar;
    const auto images = bar.control.LargeImages();
    images->setIconSizeX(32);
    images->setIconSizeY(32);
    images->setColourDepth(ILC_COLOR24);
    images->Create();
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::green)}) {
        const std::int32_t icon = HandleTable::addIcon(solidImage(colour));
        images->AddFromHandle(icon, IMAGE_ICON);
        HandleTable::release(icon);
    }
    // Sets the reference and cuts from the current surface the 32 by 32 picture area, centred
    // horizontally and 3 pixels below the item's top.
    const auto pictureAt = [&bar](const QVariant &reference) {
        bar.item->setLargeImage(reference);
        const QRect item = bar.itemRect();
        return surfaceOf(bar.control)
            .copy(item.left() + item.width() / 2 - 16, item.top() + 3, 32, 32);
    };
    EXPECT_EQ(pictureAt(QString("2")).pixelColor(16, 16), QColor(Qt::green));
    EXPECT_EQ(pictureAt(1).pixelColor(16, 16), QColor(Qt::red));
    EXPECT_EQ(coloursIn(pictureAt(3), QRect(0, 0, 32, 32)),
              QSet<QRgb>{kGroupBack.rgb() & 0xFFFFFF});

    const QImage folder = pictureAt(QVariant::fromValue<qint16>(-1));
    EXPECT_GT(coloursIn(folder, folder.rect()).size(), 2);
    for (const QVariant &reference :
         {QVariant(QString("-1")), QVariant(0), QVariant(QString()), QVariant(QString("abc"))})
        EXPECT_EQ(pictureAt(reference), folder) << reference.toString().toStdString();
    EXPECT_EQ(images->ImageCount(), 2);
}

// Drawing built-in icons such as the up arrow creates both lists at 24-bit depth with 32- and
// 16-pixel icons but adds no images to them.
TEST(ListbarPainting, BuiltInIconsLeaveTheImageCountsUnchanged) {
    OneItem bar;
    bar.group->setScrollPos(-10); // shows the up button and its arrow icon
    bar.control.Redraw();
    for (const auto &list : {bar.control.LargeImages(), bar.control.SmallImages()}) {
        EXPECT_NE(list->hIml(), 0);
        EXPECT_EQ(list->ImageCount(), 0);
        EXPECT_EQ(list->ColourDepth(), ILC_COLOR24);
    }
    EXPECT_EQ(bar.control.LargeImages()->IconSizeX(), 32);
    EXPECT_EQ(bar.control.SmallImages()->IconSizeX(), 16);
}

// Forcing themes unusable makes a themed control draw exactly as classic, and forcing them usable
// makes it differ. nullopt restores the default so that later tests are unaffected.
TEST(ListbarPainting, ThemesForcedOffDrawExactlyAsClassic) {
    const auto drawn = [](bool useThemes) {
        OneItem bar;
        bar.item->setChecked(true);
        bar.group->setScrollPos(-10);
        bar.control.setUseXPThemes(useThemes);
        return surfaceOf(bar.control);
    };
    const QImage classic = drawn(false);
    forceThemeUsable(false);
    EXPECT_EQ(drawn(true), classic);
    forceThemeUsable(true);
    EXPECT_NE(drawn(true), classic);
    forceThemeUsable(std::nullopt);
}

// References past the list, a missing font, a negative font size, extreme group heights and sizes
// down to zero must all draw without fault. Afterwards the surface matches the final size and no
// images were added.
TEST(ListbarPainting, BadSizesFontsAndImageReferencesDrawWithoutFault) {
    OneItem bar;
    bar.item->setLargeImage(999);
    bar.group->Items()->Add("Second")->setLargeImage(QString("40000"));
    QFont missing(QStringLiteral("No Such Font Anywhere"));
    missing.setPointSize(8);
    bar.control.setFont(missing);
    bar.group->setFontSize(-3);
    for (const std::int16_t groupHeight : {std::int16_t(32767), std::int16_t(-500)}) {
        bar.control.setGroupheight(groupHeight);
        for (const QSize size : {QSize(1, 1), QSize(0, 0), QSize(30000, 3), QSize(5, 30000)}) {
            bar.control.resize(size);
            bar.control.Redraw();
        }
    }
    // An active group far past the group count must also draw.
    bar.control.setActiveGroup(32767);
    bar.control.resize(117, 196);
    bar.control.Redraw();
    EXPECT_EQ(bar.control.LargeImages()->ImageCount(), 0);
    EXPECT_EQ(surfaceOf(bar.control).size(), QSize(117, 196));
}

// render with no options draws unthemed at 101 by 405, the size the stream's extents convert to;
// --themed and --size change both. Each picture is compared with a control loaded from the stream
// and drawn the same way.
TEST(ListbarRenderTool, WritesWhatTheLoadedControlDraws) {
    QTemporaryDir folder;
    const QString picture = folder.filePath("bar.png");
    const PropertyBag bag = BagStream::fromBytes(navigationStream());
    const auto drawnByControl = [&bag](QSize size, bool themed) {
        Listbar control;
        control.ReadProperties(bag);
        control.setUseXPThemes(themed);
        control.resize(size);
        control.Redraw();
        return surfaceOf(control).convertToFormat(QImage::Format_ARGB32);
    };
    const auto rendered = [&picture](const QStringList &options) {
        const auto tool =
            runPathwellBag(QStringList{"render", NAVIGATION_BAR_STREAM, picture} + options);
        EXPECT_EQ(tool->exitCode(), 0) << tool->readAllStandardError().toStdString();
        return QImage(picture).convertToFormat(QImage::Format_ARGB32);
    };
    EXPECT_EQ(rendered({}), drawnByControl(QSize(101, 405), false));
    EXPECT_EQ(rendered({"--themed", "--size", "101x200"}), drawnByControl(QSize(101, 200), true));

    // A malformed size, or --colour given with no value, each make the tool exit with status 2.
    for (const QStringList &wrong : {QStringList{"--size", "big"}, QStringList{"--colour"}}) {
        const auto tool =
            runPathwellBag(QStringList{"render", NAVIGATION_BAR_STREAM, picture} + wrong);
        EXPECT_EQ(tool->exitCode(), 2) << wrong.join(' ').toStdString();
    }
}
