/*
 * Checks the committed navigation bar stream, a saved property bag of the control. It covers the
 * stream's raw entries, a byte-exact read and write round trip through Listbar, and the groups,
 * items and image lists the control loads. Variant builders edit the parsed bag or the raw bytes
 * to mimic other writers before the tests load them. navigationContent holds the expected groups
 * and items for every variant. The later tests run the pathwell-bag tool's show command on the
 * same streams and compare its JSON with these expectations, including how it names faults while
 * still loading what it can.
 */
#include <pathwell/bagstream.h>
#include <pathwell/handletable.h>
#include <pathwell/identifiers.h>
#include <pathwell/listbar.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "streamfixtures.h"

using namespace PathwellControls;

namespace {

// Expected text of one item, and its large-image reference as the string the stream stores.
struct ItemRow {
    QString text;
    QString largeImage;
};

struct GroupRow {
    QString text;
    QList<ItemRow> items;
};

// The program's navigation bar: two groups of large-picture items.
const QList<GroupRow> &navigationContent() {
    // Large-image references run from "1" to "9" without "8"; the tests expect each to map to
    // index value minus one in the large list.
    static const QList<GroupRow> content = {
        {"Menu",
         {{"Club Members", "1"},
          {"Tournaments", "2"},
          {"Calendar", "3"},
          {"Reminders", "4"},
          {"Contacts", "5"}}},
        {"More", {{"Options", "6"}, {"About", "7"}, {"Help", "9"}}},
    };
    return content;
}

// Parses the committed stream; any fault text fails the current test, but the bag is returned
// either way.
PropertyBag navigationBag() {
    QString fault;
    const PropertyBag bag = BagStream::fromBytes(navigationStream(), &fault);
    EXPECT_EQ(fault, "");
    return bag;
}

// std::get throws std::bad_variant_access when the named entry holds no PersistedObject, which
// ends the test with an exception.
const PropertyBag &nestedBag(const PropertyBag &bag, const QString &name) {
    return std::get<PersistedObject>(bag.read(name)).properties();
}

} // namespace

// Pins the stream's size, its entry count and its first five entries in saved order. The font size
// 82500 in ten-thousandths of a point is 8.25 points.
TEST(NavigationBar, CommittedStreamHoldsTheSavedContent) {
    const PropertyBag bag = navigationBag();
    EXPECT_EQ(navigationStream().size(), 38072);
    ASSERT_EQ(bag.entries().size(), 117);
    const QList<PropertyBag::Entry> first = bag.entries().first(5);
    StandardFont font;
    font.sizeTenThousandthsOfPoint = 82500;
    font.faceName = "MS Sans Serif";
    const QList<PropertyBag::Entry> expectedFirst = {
        {"_extentx", std::int32_t(2672)}, {"_extenty", std::int32_t(10716)},
        {"borderstyle", std::int32_t(1)}, {"font", font},
        {"groupcount", std::int32_t(2)},
    };
    EXPECT_EQ(first, expectedFirst);

    // The first item of each group keeps its small image as the number -1, the others as text.
    for (const auto &[name, smallImage] :
         std::initializer_list<std::pair<const char *, PropertyValue>>{
             {"Group0-Item0SmallImage", std::int16_t(-1)},
             {"Group0-Item4SmallImage", QStringLiteral("-1")},
             {"Group1-Item0SmallImage", std::int16_t(-1)},
             {"Group1-Item2SmallImage", QStringLiteral("-1")},
         })
        EXPECT_EQ(bag.read(name), smallImage) << name;

    // The small list holds only its colour depth. The large list's Size entry equals the byte
    // length of its Images blob, 31356.
    const PropertyBag &small = nestedBag(bag, "SmallImages");
    EXPECT_EQ(BagStream::toBytes(small).size(), 48);
    EXPECT_EQ(small.entries(), QList<PropertyBag::Entry>({{"colourdepth", std::int32_t(24)}}));
    const PropertyBag &large = nestedBag(bag, "LargeImages");
    EXPECT_EQ(BagStream::toBytes(large).size(), 31608);
    EXPECT_EQ(large.read("IconSizeX"), PropertyValue(std::int32_t(32)));
    EXPECT_EQ(large.read("Size"), PropertyValue(std::int32_t(31356)));
    EXPECT_EQ(std::get<QByteArray>(large.read("Images")).size(), 31356);
    EXPECT_EQ(large.read("KeyCount"), PropertyValue(std::int16_t(9)));
    EXPECT_EQ(large.read("Keys"), PropertyValue(QString(8, QChar(0xFF))));
}

// Parsing and then serialising the bag must give the same bytes, and so must a control that reads
// the bag and writes itself back.
TEST(NavigationBar, StreamIsReadAndWrittenBackByteForByte) {
    const QByteArray stream = navigationStream();
    const PropertyBag bag = navigationBag();
    EXPECT_EQ(BagStream::toBytes(bag), stream);

    // As the host does it: its own size entries first, then the control's.
    Listbar control;
    control.ReadProperties(bag);
    PropertyBag saved;
    saved.write("_extentx", bag.read("_extentx"));
    saved.write("_extenty", bag.read("_extenty"));
    control.WriteProperties(saved);
    EXPECT_EQ(BagStream::toBytes(saved), stream);
}

TEST(NavigationBar, ControlLoadsTheNavigationContent) {
    Listbar control;
    control.ReadProperties(navigationBag());

    // ActiveGroup is one-based, since 0 opens no group, so 1 opens the Menu group.
    EXPECT_EQ(control.ActiveGroup(), 1);
    EXPECT_EQ(control.BorderStyle(), bsSoft3D);
    EXPECT_EQ(control.Font().family(), "MS Sans Serif");
    EXPECT_EQ(control.Font().pointSizeF(), 8.25);
    // The small list keeps its 24-bit depth though it is empty. ItemPicture counts from 1, so
    // position 9 is the last of the nine pictures.
    EXPECT_EQ(control.SmallImages()->ColourDepth(), ILC_COLOR24);
    EXPECT_EQ(control.SmallImages()->ImageCount(), 0);
    const auto large = control.LargeImages();
    EXPECT_EQ(large->ColourDepth(), ILC_COLOR24);
    EXPECT_EQ(large->ImageCount(), 9);
    EXPECT_EQ(large->ItemPicture(9).image().size(), QSize(32, 32));

    const auto groups = control.Groups()->NewEnum();
    ASSERT_EQ(groups.size(), navigationContent().size());
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const auto &group = groups[g];
        const GroupRow &expected = navigationContent()[g];
        EXPECT_EQ(group->Text(), expected.text);
        EXPECT_EQ(group->Key(), "");
        EXPECT_TRUE(group->Enabled());
        EXPECT_FALSE(group->UseSmallImages());
        EXPECT_TRUE(group->ItemButtonStyle());
        EXPECT_FALSE(group->ItemFlatStyle());
        EXPECT_EQ(group->ItemFlatBorderColor(), 12937777);
        EXPECT_EQ(group->ItemForeColor(), 0);
        EXPECT_EQ(group->ItemHotBackColor(), 15651521);
        EXPECT_EQ(group->ItemHotForeColor(), 0);
        EXPECT_EQ(group->ItemSelectedBackColor(), 14857624);
        EXPECT_EQ(group->HotForeColor(), 8388608);
        EXPECT_EQ(group->ForeColor(), 0);
        EXPECT_EQ(group->GroupBackColor(), 14737632);
        EXPECT_EQ(group->FontSize(), 8);
        EXPECT_FALSE(group->FontBold() || group->FontItalic() || group->FontUnderline());
        EXPECT_TRUE(group->HotFontBold());
        EXPECT_FALSE(group->HotFontItalic() || group->HotFontUnderline());
        EXPECT_EQ(group->ScrollPos(), 0);

        // ItemIndex is zero-based: reference "1" gives 0 and "9" gives 8.
        const auto items = group->Items()->NewEnum();
        ASSERT_EQ(items.size(), expected.items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            const ItemRow &row = expected.items[i];
            EXPECT_EQ(items[i]->Text(), row.text);
            EXPECT_EQ(items[i]->Key(), "");
            EXPECT_EQ(items[i]->LargeImage(), QVariant(row.largeImage)) << row.text.toStdString();
            EXPECT_EQ(items[i]->SmallImage().toInt(), -1);
            EXPECT_TRUE(items[i]->Enabled() && items[i]->Visible() && !items[i]->Checked());
            EXPECT_FALSE(items[i]->UseSmallImages());
            EXPECT_EQ(large->ItemIndex(items[i]->LargeImage()), row.largeImage.toInt() - 1);
        }
    }
}

namespace {

// The navigation stream with every image-list class identifier replaced by another writer's.
QByteArray withForeignImageListClass() {
    // Serialises a bag holding only an empty object of the given class and cuts out the 16
    // identifier bytes at offset 22.
    const QUuid ours(Identifiers::kImageListClass);
    const QUuid theirs("{2C49F800-C2DD-11CF-9AD6-0080C7E7B78D}");
    const auto bytesOf = [](const QUuid &id) {
        PropertyBag bag;
        bag.write("o", PersistedObject(id, {}));
        // The class identifier follows the stream header and the entry "o".
        return BagStream::toBytes(bag).mid(8 + 12 + 2, 16);
    };
    QByteArray stream = navigationStream();
    // The identifier must occur exactly twice, and replace swaps both. Each identifier is 16
    // bytes, so the stream length stays the same.
    EXPECT_EQ(stream.count(bytesOf(ours)), 2);
    return stream.replace(bytesOf(ours), bytesOf(theirs));
}

// The navigation content, its large pictures saved at 24 by 24 pixels in a list of 32 by 32.
QByteArray withPicturesOfAnotherSize() {
    // Nine 24 by 24 pictures, each filled with its own colour, are saved into a fresh list.
    cImageList pictures;
    pictures.setIconSizeX(24);
    pictures.setIconSizeY(24);
    pictures.Create();
    for (int i = 0; i < 9; ++i) {
        QImage picture(24, 24, QImage::Format_ARGB32_Premultiplied);
        picture.fill(qRgb(20 * i, 100, 200));
        const std::int32_t icon = HandleTable::addIcon(picture);
        pictures.AddFromHandle(icon, IMAGE_ICON);
        HandleTable::release(icon);
    }
    PropertyBag list;
    pictures.WriteProperties(list);
    // Overwriting the saved icon size with 32 makes the declared size disagree with the stored
    // pictures; the loader is expected to yield 32 by 32 pictures anyway.
    list.write("IconSizeX", std::int32_t(32));
    list.write("IconSizeY", std::int32_t(32));
    PropertyBag bag = navigationBag();
    bag.write("LargeImages", PersistedObject(QUuid(Identifiers::kImageListClass), list));
    return BagStream::toBytes(bag);
}

// Stores the first Menu item's large-image reference as the double 1.0 instead of the string "1".
QByteArray withDoubleImageReference() {
    PropertyBag bag = navigationBag();
    bag.write("Group0-Item0LargeImage", 1.0);
    return BagStream::toBytes(bag);
}

} // namespace

// Streams as other writers of the format save them load whole, every picture included.
TEST(NavigationBar, StreamsOfOtherWritersLoadEveryPicture) {
    // Each variant must load without a parse fault and give nine 32 by 32 pictures, a 24-bit small
    // list, and references that still map to the right picture.
    const std::pair<const char *, QByteArray> streams[] = {
        {"image lists of another class", withForeignImageListClass()},
        {"pictures of another size", withPicturesOfAnotherSize()},
        {"image reference saved as a double", withDoubleImageReference()},
    };
    for (const auto &[what, stream] : streams) {
        SCOPED_TRACE(what);
        QString fault;
        Listbar control;
        control.ReadProperties(BagStream::fromBytes(stream, &fault));
        EXPECT_EQ(fault, "");
        const auto large = control.LargeImages();
        ASSERT_EQ(large->ImageCount(), 9);
        for (int position = 1; position <= 9; ++position)
            EXPECT_EQ(large->ItemPicture(position).image().size(), QSize(32, 32)) << position;
        EXPECT_EQ(control.SmallImages()->ColourDepth(), ILC_COLOR24);

        const auto groups = control.Groups()->NewEnum();
        ASSERT_EQ(groups.size(), navigationContent().size());
        for (qsizetype g = 0; g < groups.size(); ++g) {
            const auto items = groups[g]->Items()->NewEnum();
            ASSERT_EQ(items.size(), navigationContent()[g].items.size());
            for (qsizetype i = 0; i < items.size(); ++i) {
                EXPECT_EQ(large->ItemIndex(items[i]->LargeImage()),
                          navigationContent()[g].items[i].largeImage.toInt() - 1)
                    << items[i]->Text().toStdString();
            }
        }
    }
    // Item lookup here is one-based, so this reaches the first Menu item, whose double reference
    // stays a double rather than becoming text.
    Listbar control;
    control.ReadProperties(BagStream::fromBytes(withDoubleImageReference()));
    EXPECT_EQ(control.Groups()->Item(1)->Items()->Item(1)->LargeImage(), QVariant(1.0));
}

namespace {

// Writes the stream to a temporary file, runs show on it and checks the exit status, returning
// standard error when asked. Standard output must parse as JSON, whose top object is returned.
QJsonObject shown(const QByteArray &stream, int expectedStatus, QString *errors = nullptr) {
    QTemporaryDir folder;
    const QString file = folder.filePath("shown.bag");
    EXPECT_TRUE(writeFile(file, stream));
    const auto show = runPathwellBag({"show", file});
    EXPECT_EQ(show->exitCode(), expectedStatus);
    if (errors)
        *errors = QString::fromUtf8(show->readAllStandardError());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(show->readAllStandardOutput(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return document.object();
}

// Compares the JSON with navigationContent and with the large list's shape; all nine keys are
// empty strings.
void expectNavigationContent(const QJsonObject &control) {
    const QJsonArray groups = control["groups"].toArray();
    ASSERT_EQ(groups.size(), navigationContent().size());
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QJsonObject group = groups[g].toObject();
        const GroupRow &expected = navigationContent()[g];
        EXPECT_EQ(group["text"], expected.text);
        EXPECT_EQ(group["enabled"], true);
        const QJsonArray items = group["items"].toArray();
        ASSERT_EQ(items.size(), expected.items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]["text"], expected.items[i].text);
            EXPECT_EQ(items[i]["visible"], true);
            EXPECT_EQ(items[i]["useSmallImages"], false);
        }
    }
    const QJsonObject large = control["largeImages"].toObject();
    EXPECT_EQ(large["count"], 9);
    EXPECT_EQ(large["width"], 32);
    EXPECT_EQ(large["height"], 32);
    EXPECT_EQ(large["depth"], 24);
    EXPECT_EQ(large["keys"], QJsonArray({"", "", "", "", "", "", "", "", ""}));
    EXPECT_EQ(control["smallImages"]["count"], 0);
}

} // namespace

TEST(PathwellBagTool, ShowPrintsTheControlAHostGets) {
    // Replacing the image-list class identifier must change nothing that show prints.
    for (const QByteArray &stream : {navigationStream(), withForeignImageListClass()}) {
        const QJsonObject control = shown(stream, 0);
        expectNavigationContent(control);
        // Image references keep their kind: the number -1 is not the string "-1".
        const QJsonArray menu = control["groups"][0]["items"].toArray();
        EXPECT_EQ(menu[0]["smallImage"], -1);
        EXPECT_EQ(menu[1]["smallImage"], "-1");
        EXPECT_EQ(menu[0]["largeImage"], "1");
    }
    // The double reference prints as a JSON number, not a string.
    EXPECT_EQ(shown(withDoubleImageReference(), 0)["groups"][0]["items"][0]["largeImage"], 1.0);

    // A bag holding only a group count prints null for both image lists and still has one group.
    PropertyBag noLists;
    noLists.write("GroupCount", std::int32_t(1));
    const QJsonObject bare = shown(BagStream::toBytes(noLists), 0);
    EXPECT_EQ(bare["largeImages"], QJsonValue::Null);
    EXPECT_EQ(bare["smallImages"], QJsonValue::Null);
    EXPECT_EQ(bare["groups"].toArray().size(), 1);
}

// A malformed stream loads what could be read, and the faults are named.
TEST(PathwellBagTool, ShowLoadsAMalformedStreamAndNamesItsFaults) {
    // The key count is set to 8 against 9 icon records, and four zero bytes are appended.
    // Rewriting an int16 as another int16 keeps the bag at 38072 bytes, so the extra bytes start
    // at offset 38072.
    PropertyBag bag = navigationBag();
    PropertyBag large = nestedBag(bag, "LargeImages");
    large.write("KeyCount", std::int16_t(8));
    bag.write("LargeImages", PersistedObject(QUuid(Identifiers::kImageListClass), large));
    const QByteArray stream = BagStream::toBytes(bag) + QByteArray(4, '\0');

    QString errors;
    // Exit status 1 signals the faults, yet the printed content matches the unmodified stream;
    // both faults carry the tool's prefix.
    expectNavigationContent(shown(stream, 1, &errors));
    EXPECT_EQ(errors.count("pathwell-bag: "), 2);
    EXPECT_TRUE(errors.contains("entry \"largeimages/keycount\": the key count 8 disagrees with "
                                "the 9 icon records"));
    EXPECT_TRUE(errors.contains("offset 38072: 4 bytes follow the stream's length of 38072"));
}
