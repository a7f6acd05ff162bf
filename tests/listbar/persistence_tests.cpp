/*
 * Checks that Listbar and cImageList come back unchanged after a save and load through a
 * PropertyBag. Each test builds an object, writes its properties and reads them into a fresh one,
 * sometimes passing the bag through BagStream bytes first. It then compares the two field by field
 * with the helpers expectSameImages and expectSameGroup. Other tests check which entries a new
 * object writes, that a load emits Redrawn once, and that damaged image records are dropped. They
 * also check that wrongly typed values and huge counts load without making more objects than the
 * bag holds.
 */
#include <pathwell/bagstream.h>
#include <pathwell/handletable.h>
#include <pathwell/identifiers.h>
#include <pathwell/listbar.h>

#include <gtest/gtest.h>

#include <memory>

using namespace PathwellControls;

namespace {

// Keeps bag order, so a test can check both which properties were written and in what order. The
// expected lists are lower case while read() below is called with mixed case.
QStringList names(const PropertyBag &bag) {
    QStringList result;
    for (const PropertyBag::Entry &entry : bag.entries())
        result.append(entry.name);
    return result;
}

// Saves the control, and loads what was saved into a new control.
std::unique_ptr<Listbar> reloaded(Listbar &control) {
    PropertyBag saved;
    // The original is only read here, so tests can still compare the copy against it afterwards.
    control.WriteProperties(saved);
    auto copy = std::make_unique<Listbar>();
    // Turning the bag into bytes and back puts the byte encoding into the round trip as well;
    // LoadingDrawsTheControlOnce passes a bag straight to ReadProperties instead.
    copy->ReadProperties(BagStream::fromBytes(BagStream::toBytes(saved)));
    return copy;
}

// A picture with a transparent corner, so that the mask takes part.
QImage picture(QSize size, QRgb colour) {
    // The premultiplied alpha format lets pixel (0,0) be fully transparent after the fill.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    image.setPixel(0, 0, 0);
    // The opposite corner gets an opaque colour unlike the fill, so a flipped or shifted image
    // would compare unequal.
    image.setPixel(size.width() - 1, size.height() - 1, qRgb(1, 2, 3));
    return image;
}

void addPicture(cImageList &list, QRgb colour, const QString &key = {}) {
    // The picture is sized from the list's current icon sizes, so sizes and Create must be set
    // before this is called. The icon handle is held only for the AddFromHandle call and released
    // after it.
    const std::int32_t icon =
        HandleTable::addIcon(picture({list.IconSizeX(), list.IconSizeY()}, colour));
    list.AddFromHandle(icon, IMAGE_ICON, key);
    HandleTable::release(icon);
}

void expectSameImages(cImageList &expected, cImageList &actual) {
    EXPECT_EQ(actual.IconSizeX(), expected.IconSizeX());
    EXPECT_EQ(actual.IconSizeY(), expected.IconSizeY());
    EXPECT_EQ(actual.ColourDepth(), expected.ColourDepth());
    // ASSERT rather than EXPECT, so the loop below never asks actual for a position it lacks.
    ASSERT_EQ(actual.ImageCount(), expected.ImageCount());
    // Image positions are 1-based, from 1 to ImageCount inclusive.
    for (int position = 1; position <= expected.ImageCount(); ++position) {
        EXPECT_EQ(actual.ItemKey(position), expected.ItemKey(position));
        EXPECT_EQ(actual.ItemPicture(position).image(), expected.ItemPicture(position).image())
            << "image " << position;
    }
}

void expectSameGroup(Group &expected, Group &actual) {
    EXPECT_EQ(actual.Text(), expected.Text());
    EXPECT_EQ(actual.Key(), expected.Key());
    EXPECT_EQ(actual.TextAlign(), expected.TextAlign());
    EXPECT_EQ(actual.Enabled(), expected.Enabled());
    EXPECT_EQ(actual.UseSmallImages(), expected.UseSmallImages());
    EXPECT_EQ(actual.ItemButtonStyle(), expected.ItemButtonStyle());
    EXPECT_EQ(actual.ItemFlatStyle(), expected.ItemFlatStyle());
    EXPECT_EQ(actual.ItemFlatBorderColor(), expected.ItemFlatBorderColor());
    EXPECT_EQ(actual.ItemForeColor(), expected.ItemForeColor());
    EXPECT_EQ(actual.ItemHotForeColor(), expected.ItemHotForeColor());
    EXPECT_EQ(actual.ItemHotBackColor(), expected.ItemHotBackColor());
    EXPECT_EQ(actual.ItemSelectedBackColor(), expected.ItemSelectedBackColor());
    EXPECT_EQ(actual.ForeColor(), expected.ForeColor());
    EXPECT_EQ(actual.HotForeColor(), expected.HotForeColor());
    EXPECT_EQ(actual.GroupBackColor(), expected.GroupBackColor());
    EXPECT_EQ(actual.FontBold(), expected.FontBold());
    EXPECT_EQ(actual.FontItalic(), expected.FontItalic());
    EXPECT_EQ(actual.FontUnderline(), expected.FontUnderline());
    EXPECT_EQ(actual.FontSize(), expected.FontSize());
    EXPECT_EQ(actual.HotFontBold(), expected.HotFontBold());
    EXPECT_EQ(actual.HotFontItalic(), expected.HotFontItalic());
    EXPECT_EQ(actual.HotFontUnderline(), expected.HotFontUnderline());
    EXPECT_EQ(actual.ScrollPos(), expected.ScrollPos());

    // The two groups' items are compared pairwise by position, so item order must survive the
    // reload too.
    const auto expectedItems = expected.Items()->NewEnum();
    const auto actualItems = actual.Items()->NewEnum();
    ASSERT_EQ(actualItems.size(), expectedItems.size());
    for (qsizetype n = 0; n < expectedItems.size(); ++n) {
        const Item &want = *expectedItems[n];
        const Item &got = *actualItems[n];
        // Puts the item's text into any failure message from this iteration.
        SCOPED_TRACE(want.Text().toStdString());
        EXPECT_EQ(got.Text(), want.Text());
        EXPECT_EQ(got.Key(), want.Key());
        EXPECT_EQ(got.Enabled(), want.Enabled());
        EXPECT_EQ(got.Checked(), want.Checked());
        EXPECT_EQ(got.Visible(), want.Visible());
        EXPECT_EQ(got.UseSmallImages(), want.UseSmallImages());
        // The images keep their kind: a 16-bit -1 is not the text "-1".
        EXPECT_EQ(got.SmallImage().typeId(), want.SmallImage().typeId());
        EXPECT_EQ(got.SmallImage(), want.SmallImage());
        EXPECT_EQ(got.LargeImage().typeId(), want.LargeImage().typeId());
        EXPECT_EQ(got.LargeImage(), want.LargeImage());
    }
}

} // namespace

// Sets control, font, image-list, group and item settings away from their defaults, reloads
// through bytes, and checks each one.
TEST(ListbarPersistence, EverySettingGroupAndItemComesBack) {
    Listbar control;
    control.setBorderStyle(bsDoubleLine);
    control.setBorderColor(0x123456);
    control.setGroupheight(30);
    control.setUseXPThemes(true);
    control.setEnabled(false);
    QFont font(QStringLiteral("DejaVu Serif"));
    // A fractional point size and every style flag, so none of them can be lost in the round trip.
    font.setPointSizeF(10.5);
    font.setWeight(QFont::DemiBold);
    font.setItalic(true);
    font.setUnderline(true);
    font.setStrikeOut(true);
    control.setFont(font);
    const auto small = control.SmallImages();
    // The small list keeps its default sizes; Create must come before addPicture.
    small->Create();
    addPicture(*small, qRgb(200, 10, 10), "worm");
    const auto large = control.LargeImages();
    large->setIconSizeX(32);
    large->setIconSizeY(24);
    large->setColourDepth(ILC_COLOR24);
    large->Create();
    addPicture(*large, qRgb(10, 200, 10));
    // A 300-character key checks that long keys are not cut.
    addPicture(*large, qRgb(10, 10, 200), QString(300, QLatin1Char('k')));
    addPicture(*large, qRgb(90, 90, 90), "x");

    const auto baits = control.Groups()->Add("Baits", gtaLeft, "baits");
    // The text holds an embedded CR LF, which must come back as is.
    const auto worm = baits->Items()->Add("Worm\r\nplastic", "worm");
    // Image references are given as a 16-bit int, a 32-bit int, the string "-1", the key string
    // "x" and a double. expectSameGroup compares their variant types as well as their values.
    worm->setSmallImage(QVariant::fromValue<std::int16_t>(-1));
    worm->setLargeImage(QVariant::fromValue<std::int32_t>(2));
    worm->setEnabled(false);
    worm->setChecked(true);
    const auto jig = baits->Items()->Add("Jig");
    jig->setSmallImage(QStringLiteral("-1"));
    jig->setLargeImage(QStringLiteral("x"));
    jig->setVisible(false);
    baits->Items()->Add("Spinner")->setLargeImage(3.0);
    baits->setUseSmallImages(true);
    // The item's own flag differs from its group's, so the two are stored apart.
    jig->setUseSmallImages(false);
    // A negative scroll position.
    baits->setScrollPos(-40);
    baits->setEnabled(false);
    baits->setItemButtonStyle(true);
    baits->setItemFlatStyle(false);
    baits->setItemFlatBorderColor(1);
    baits->setItemForeColor(2);
    baits->setItemHotForeColor(3);
    baits->setItemHotBackColor(4);
    baits->setItemSelectedBackColor(5);
    baits->setForeColor(6);
    baits->setHotForeColor(7);
    // The cast gives a negative 32-bit value with its top bit set, which must pass through signed
    // storage unchanged.
    baits->setGroupBackColor(static_cast<std::int32_t>(0x8000000Fu));
    baits->setFontBold(true);
    baits->setFontItalic(true);
    baits->setFontUnderline(true);
    baits->setFontSize(11);
    baits->setHotFontBold(true);
    baits->setHotFontItalic(true);
    baits->setHotFontUnderline(false);
    const auto lakes = control.Groups()->Add("Lakes", gtaRight);
    lakes->Items()->Add("Lake Fork");
    // Picks the second of the two groups; a new control reports 1, as
    // NewControlStoresOnlyWhatDiffersFromTheDefaults shows.
    control.setActiveGroup(2);

    const auto copy = reloaded(control);
    EXPECT_EQ(copy->BorderStyle(), bsDoubleLine);
    EXPECT_EQ(copy->BorderColor(), 0x123456);
    EXPECT_EQ(copy->Groupheight(), 30);
    EXPECT_TRUE(copy->UseXPThemes());
    EXPECT_FALSE(copy->Enabled());
    EXPECT_EQ(copy->ActiveGroup(), 2);
    EXPECT_EQ(copy->Font().family(), "DejaVu Serif");
    EXPECT_EQ(copy->Font().pointSizeF(), 10.5);
    EXPECT_EQ(copy->Font().weight(), QFont::DemiBold);
    EXPECT_TRUE(copy->Font().italic() && copy->Font().underline() && copy->Font().strikeOut());
    expectSameImages(*small, *copy->SmallImages());
    expectSameImages(*large, *copy->LargeImages());
    // Groups are taken from the original control, which reloaded left as it was.
    const auto groups = control.Groups()->NewEnum();
    const auto copiedGroups = copy->Groups()->NewEnum();
    ASSERT_EQ(copiedGroups.size(), groups.size());
    for (qsizetype i = 0; i < groups.size(); ++i)
        expectSameGroup(*groups[i], *copiedGroups[i]);
    // The loaded groups belong to the copy, not to the control that was saved.
    EXPECT_EQ(copiedGroups[0]->owner(), copy.get());
    // The group added with key "baits" is found by "BAITS", so group key lookup ignores case.
    EXPECT_EQ(copy->Groups()->Item("BAITS"), copiedGroups[0]);
    EXPECT_EQ(copiedGroups[0]->Items()->Item("worm")->Text(), "Worm\r\nplastic");
}

// Loading is one change to the control: it is drawn once, with every group
// and item owned by it.
TEST(ListbarPersistence, LoadingDrawsTheControlOnce) {
    Listbar control;
    for (const char *text : {"Menu", "More"}) {
        const auto group = control.Groups()->Add(QString::fromLatin1(text));
        for (const char *item : {"One", "Two", "Three"})
            group->Items()->Add(QString::fromLatin1(item));
    }
    PropertyBag saved;
    control.WriteProperties(saved);

    Listbar copy;
    int redraws = 0;
    // Connected after copy is built, so only drawing caused by ReadProperties is counted.
    QObject::connect(&copy, &Listbar::Redrawn, [&redraws] { ++redraws; });
    copy.ReadProperties(saved);
    EXPECT_EQ(redraws, 1);
    for (const auto &group : copy.Groups()->NewEnum()) {
        EXPECT_EQ(group->owner(), &copy);
        EXPECT_EQ(group->Items()->owner(), &copy);
        for (const auto &item : group->Items()->NewEnum())
            EXPECT_EQ(item->owner(), &copy);
    }
}

// Even a new control writes exactly these four entries in this order, border style included,
// although bsSoft3D is also what a new control reports.
TEST(ListbarPersistence, NewControlStoresOnlyWhatDiffersFromTheDefaults) {
    Listbar control;
    PropertyBag saved;
    control.WriteProperties(saved);
    EXPECT_EQ(names(saved), QStringList({"borderstyle", "font", "smallimages", "largeimages"}));
    EXPECT_EQ(saved.read("BorderStyle"), PropertyValue(std::int32_t(bsSoft3D)));
    // An empty image list is stored as an object of the image list class with no properties of its
    // own.
    const PersistedObject emptyList(QUuid(Identifiers::kImageListClass), {});
    EXPECT_EQ(saved.read("SmallImages"), PropertyValue(emptyList));

    Listbar copy;
    copy.ReadProperties(saved);
    PropertyBag savedAgain;
    copy.WriteProperties(savedAgain);
    // Saving the loaded copy gives an identical bag, so load followed by save is stable.
    EXPECT_EQ(savedAgain, saved);
    EXPECT_EQ(copy.BorderStyle(), bsSoft3D);
    EXPECT_EQ(copy.BorderColor(), 0x808080);
    EXPECT_EQ(copy.Groupheight(), 22);
    EXPECT_EQ(copy.ActiveGroup(), 1);
    EXPECT_TRUE(copy.Enabled());
    EXPECT_EQ(copy.Groups()->Count(), 0);
}

TEST(ImageListPersistence, EmptyListStoresOnlySizesAndDepthThatDiffer) {
    // Each case lists the entries its list should write; the first case writes none, so 16 by 16
    // and ILC_COLOR are the stored defaults.
    struct Case {
        std::int32_t width;
        std::int32_t height;
        eilColourDepth depth;
        QStringList stored;
    };
    const Case cases[] = {
        {16, 16, ILC_COLOR, {}},
        {32, 32, ILC_COLOR24, {"iconsizex", "iconsizey", "colourdepth"}},
        {16, 48, ILC_COLOR, {"iconsizey"}},
    };
    for (const Case &c : cases) {
        cImageList list;
        list.setIconSizeX(c.width);
        list.setIconSizeY(c.height);
        list.setColourDepth(c.depth);
        // A created list with no images: only sizes and depth that differ may be written.
        list.Create();
        PropertyBag saved;
        list.WriteProperties(saved);
        EXPECT_EQ(names(saved), c.stored);

        cImageList copy;
        copy.ReadProperties(saved);
        // Reading a bag, even an empty one, leaves the copy with a non-zero list handle.
        EXPECT_NE(copy.hIml(), 0);
        expectSameImages(list, copy);
    }
}

TEST(ImageListPersistence, RecordsAndKeysComeBack) {
    cImageList list;
    list.Create();
    // Empty keys at the start and in the middle, plus a 1000-character key.
    const QStringList keys = {"", "a", QString(1000, QLatin1Char('z')), "", "last"};
    for (qsizetype i = 0; i < keys.size(); ++i)
        addPicture(list, qRgb(40 * int(i), 255 - 40 * int(i), 7), keys[i]);
    PropertyBag saved;
    list.WriteProperties(saved);
    EXPECT_EQ(names(saved), QStringList({"size", "images", "keycount", "keys"}));
    // Size counts bytes of the Images data: each 16 by 16 record takes 940 bytes, so five images
    // give 4700.
    EXPECT_EQ(saved.read("Size"), PropertyValue(std::int32_t(5 * 940)));
    // KeyCount is stored as a 16-bit value.
    EXPECT_EQ(saved.read("KeyCount"), PropertyValue(std::int16_t(5)));
    // Keys are joined with U+00FF; an empty key leaves two separators side by side or one at the
    // start.
    EXPECT_EQ(saved.read("Keys"), PropertyValue(keys.join(QChar(0xFF))));

    cImageList copy;
    copy.ReadProperties(saved);
    expectSameImages(list, copy);
}

// Records that cannot be rebuilt are left out; one whose size cannot be worked out ends the list.
// What a list would take in memory is bounded by the bytes of its records.
TEST(ImageListPersistence, DamagedRecordsAreLeftOut) {
    // Each record is taken from the Images data of a one-image list, so it has exactly the layout
    // a save produces; the records are then concatenated.
    const auto recordsOf = [](std::initializer_list<QSize> sizes) {
        QByteArray records;
        for (const QSize size : sizes) {
            cImageList one;
            one.setIconSizeX(size.width());
            one.setIconSizeY(size.height());
            one.Create();
            addPicture(one, qRgb(1, 2, 3));
            PropertyBag saved;
            one.WriteProperties(saved);
            records += std::get<QByteArray>(saved.read("Images"));
        }
        return records;
    };
    // Three 940-byte records: the second starts at offset 940, the third at 1880.
    const QByteArray threeGood = recordsOf({{16, 16}, {16, 16}, {16, 16}});
    QByteArray hugeWidth = threeGood;
    // A byte inside the second record is raised so that its width becomes too large for any list.
    hugeWidth[940 + 16 + 2] = 0x7F;
    // The second record's mask description says 8 pixels wide; its pixel area keeps its size.
    QByteArray narrowMask = threeGood;
    narrowMask[940 + 856] = 8;
    struct Case {
        const char *what;
        QByteArray records;
        std::int32_t size;
        int images;
        std::int32_t listWidth = 16;
    };
    const Case cases[] = {
        // Fitted to 1024 by 16 pixels, each image takes 64 KiB: two of them, but not three,
        // stay within 64 times the bytes of the records.
        {"fitted beyond the records' bytes", threeGood, 940 * 3, 2, 1024},
        {"mask of another size", narrowMask, 940 * 3, 2},
        {"cut short", threeGood.left(940 * 2 + 500), 940 * 3, 2},
        {"size stops early", threeGood, 940, 1},
        {"size beyond the array", threeGood, 100000, 3},
        {"width beyond any list", hugeWidth, 940 * 3, 1},
        {"no size", threeGood, 0, 0},
    };
    // Worked cases: Size 940 covers only the first record, giving one image. Size 100000 runs past
    // the 2820 bytes, so reading stops at the array's end with three images. 2380 bytes leave the
    // third record incomplete, so two images load.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PropertyBag saved;
        // Every bag gets a list width, the byte count, the records and keys "p" and "q" joined by
        // U+00FF.
        saved.write("IconSizeX", c.listWidth);
        saved.write("Size", c.size);
        saved.write("Images", c.records);
        saved.write("Keys", QStringLiteral("p\u00FFq"));
        cImageList list;
        list.ReadProperties(saved);
        // A bad width ends the list after the first record, while a bad mask drops only the second
        // record and the third is still read.
        EXPECT_EQ(list.ImageCount(), c.images);
        // The first key goes with the first loaded image.
        if (c.images >= 1) {
            EXPECT_EQ(list.ItemKey(1), "p");
        }
    }
}

// Group and item keys have no defaults of their own: a missing one reads as empty.
TEST(ListbarPersistence, MissingAndHostileValuesLoadSafely) {
    Listbar control;
    control.Groups()->Add("Menu")->Items()->Add("Club Members");
    PropertyBag saved;
    control.WriteProperties(saved);
    // An empty value counts as missing: the group then reads Enabled false and FontSize 0.
    saved.write("Group0Enabled", {});
    saved.write("Group0FontSize", {});
    // Values of the wrong type are not converted: an int for Text gives empty text, and bytes for
    // an image give an invalid variant.
    saved.write("Group0Text", std::int32_t(5));
    saved.write("Group0-Item0LargeImage", QByteArray("x"));
    // A string where a font is expected leaves the control's font as a default QFont.
    saved.write("Font", QStringLiteral("not a font"));
    saved.write("LargeImages", std::int32_t(1));

    Listbar copy;
    copy.ReadProperties(saved);
    const auto group = copy.Groups()->Item(1);
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->Enabled());
    EXPECT_EQ(group->FontSize(), 0);
    EXPECT_EQ(group->Text(), "");
    EXPECT_FALSE(group->Items()->Item(1)->LargeImage().isValid());
    EXPECT_EQ(copy.Font(), QFont());
    // No list is loaded from the bad value; the one there is was made by painting the
    // built-in folder, which leaves it empty.
    EXPECT_EQ(copy.LargeImages()->ImageCount(), 0);
    EXPECT_EQ(copy.LargeImages()->ColourDepth(), ILC_COLOR24);

    // Counts far beyond the bag's entries make no more groups and items than it has entries.
    PropertyBag hostile;
    // Group and item counts at the 32-bit maximum, with no entries for the groups or items
    // themselves.
    hostile.write("GroupCount", std::int32_t(0x7FFFFFFF));
    hostile.write("Group0-ItemCount", std::int32_t(0x7FFFFFFF));
    hostile.write("Group1-ItemCount", std::int32_t(0x7FFFFFFF));
    copy.ReadProperties(hostile);
    // Three is the number of entries in this bag.
    EXPECT_LE(copy.Groups()->Count(), 3);
    EXPECT_LE(copy.Groups()->Item(1)->Items()->Count(), 3);
}
