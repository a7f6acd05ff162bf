/*
 * Tests PropertyBag, its binary stream form BagStream, and the pathwell-bag command-line tool,
 * using hand-built byte layouts and the navigation bar stream fixture. PropertyBag stores names in
 * lower case, matches them ignoring case, and drops a value equal to the default given with it.
 * BagStream turns a bag into bytes and back, and reports each fault with its offset and entry path
 * while still reading the entries outside the damage. The tool is run for dump and rewrite through
 * runPathwellBag, and its error lines must match the reader's own fault strings behind a program
 * and file prefix.
 */
#include <pathwell/bagstream.h>
#include <pathwell/cimagelist.h>
#include <pathwell/handletable.h>
#include <pathwell/identifiers.h>
#include <pathwell/propertybag.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include "streamfixtures.h"

using namespace PathwellControls;

namespace {

// Spaces are removed before decoding, so expected layouts can be grouped by field.
QByteArray fromHex(const char *hex) {
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// Stored names in entry order, already lower case as the bag keeps them.
QStringList names(const PropertyBag &bag) {
    QStringList result;
    for (const PropertyBag::Entry &entry : bag.entries())
        result.append(entry.name);
    return result;
}

// Writes each entry with no default, so every one is stored.
PropertyBag bagOf(std::initializer_list<PropertyBag::Entry> entries) {
    PropertyBag bag;
    for (const PropertyBag::Entry &entry : entries)
        bag.write(entry.name, entry.value);
    return bag;
}

// Accepts a given number of bytes, then fails every write.
class FailingDevice : public QIODevice {
public:
    // Opens itself write-only and unbuffered, so every write the writer makes reaches writeData as
    // it is made.
    explicit FailingDevice(qint64 capacity) : m_capacity(capacity) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Accepts only what is left of the capacity, so a write can be cut short. For example, with
    // capacity 7 a 10-byte write takes 7 bytes and the next write fails with "device full".
    qint64 writeData(const char *, qint64 size) override {
        const qint64 accepted = std::min(size, m_capacity - m_written);
        if (accepted <= 0) {
            setErrorString(QStringLiteral("device full"));
            return -1;
        }
        m_written += accepted;
        return accepted;
    }

private:
    // Total bytes this device will take before it fails.
    qint64 m_capacity;
    // Bytes taken so far, never above m_capacity.
    qint64 m_written = 0;
};

} // namespace

// Fixes the hash of several lower-case names. The same hash is stored in each entry and checked on
// reading, as the "hash" fault case below shows.
TEST(BagStream, NameHashRotatesAndMixesEachCharacter) {
    const std::pair<const char *, std::uint32_t> examples[] = {
        {"borderstyle", 0xCEC4890B},
        {"font", 0xBC0DF375},
        {"groupcount", 0xA6C0C516},
        {"group0text", 0xE3F20896},
    };
    for (const auto &[name, hash] : examples)
        EXPECT_EQ(BagStream::nameHash(QString::fromLatin1(name)), hash) << name;
}

// Streams assembled by hand from the layout, against which the writer and the reader are held.
TEST(BagStream, WritesAndReadsTheLayoutByteForByte) {
    const QUuid imageListClass(Identifiers::kImageListClass);
    StandardFont font;
    font.styleFlags = StandardFont::kItalic;
    font.weight = 700;
    font.sizeTenThousandthsOfPoint = 82500;
    font.faceName = QStringLiteral("Ab");
    // Each pair is a bag and the exact bytes it must produce. The two are checked in both
    // directions: writing the bag and reading the bytes.
    const std::pair<PropertyBag, QByteArray> cases[] = {
        {bagOf({{"BorderStyle", std::int32_t(1)},
                {"b", true},
                {"s", QStringLiteral("Hi")},
                {"i", std::int16_t(-2)},
                {"y", QByteArray("\x01\x02\x03")}}),
         fromHex("93B20000 84000000"
                 "0300 0B00 0B89C4CE 28000000"
                 "  6200 6F00 7200 6400 6500 7200 7300 7400 7900 6C00 6500 01000000 0000"
                 "0B00 0100 62000000 10000000 6200 FFFF"
                 "0800 0100 73000000 18000000 7300 02000000 4800 6900 0000"
                 "0200 0100 69000000 10000000 6900 FEFF"
                 "1120 0100 79000000 A0FFFFFF 7900 0100 03000000 00000000 010203 00")},
        {bagOf({{"f", font},
                {"o", PersistedObject(imageListClass, bagOf({{"x", std::int16_t(5)}}))}}),
         fromHex("93B20000 6C000000"
                 "0D00 0100 66000000 2C000000 6600"
                 "  0352E30B 918F CE11 9DE300AA004BB851"
                 "  01 0000 02 BC02 44420100 02 4162 00"
                 "0D00 0100 6F000000 D4FFFFFF 6F00"
                 "  418B64E5 09B4 9A45 9C5F1469561D6179"
                 "  93B20000 18000000 0200 0100 78000000 00000000 7800 0500 0000")},
        {bagOf({{"d", 2.5}}),
         fromHex("93B20000 20000000 0500 0100 64000000 00000000 6400 0000000000000440 0000")},
    };
    for (const auto &[bag, bytes] : cases) {
        // Comparing as spaced hex makes a mismatch show the differing bytes in the failure
        // message.
        EXPECT_EQ(BagStream::toBytes(bag).toHex(' '), bytes.toHex(' '));
        QString fault;
        // Reading must give back an equal bag and leave the fault text empty.
        EXPECT_EQ(BagStream::fromBytes(bytes, &fault), bag);
        EXPECT_EQ(fault, "");
    }
}

TEST(PropertyBag, NamesIgnoreCaseAndDefaultsAreNotStored) {
    PropertyBag bag;
    bag.write("Group0Text", QStringLiteral("Menu"));
    // A second write under any spelling replaces the first value, and the name stays stored in
    // lower case.
    bag.write("GROUP0TEXT", QStringLiteral("More"));
    // A value equal to its default is not stored.
    bag.write("BorderColor", std::int32_t(0x808080), std::int32_t(0x808080));
    bag.write("ActiveGroup", std::int16_t(1), std::int16_t(0));
    // Only the two non-default names remain, in the order they were first written.
    EXPECT_EQ(names(bag), QStringList({"group0text", "activegroup"}));
    EXPECT_EQ(bag.read("group0Text"), PropertyValue(QStringLiteral("More")));

    // Writing the default over a stored value leaves the default to the reader.
    bag.write("activegroup", std::int16_t(0), std::int16_t(0));
    EXPECT_EQ(names(bag), QStringList({"group0text"}));
    // When a name is absent, read returns the default passed with it.
    EXPECT_EQ(bag.read("ActiveGroup", std::int16_t(3)), PropertyValue(std::int16_t(3)));
    // A missing value converts to 0, false and an empty string.
    EXPECT_EQ(toInt32(bag.read("Missing")), 0);
    EXPECT_EQ(toBoolean(bag.read("Missing")), false);
    EXPECT_EQ(toText(bag.read("Missing")), "");
    // Conversions refuse values out of range (40000 for 16 bits) and strings, rather than parsing
    // text. Any non-zero integer converts to true.
    EXPECT_EQ(toInt16(std::int32_t(40000)), std::nullopt);
    EXPECT_EQ(toInt32(QStringLiteral("7")), std::nullopt);
    EXPECT_EQ(toBoolean(std::int16_t(-1)), true);
}

TEST(BagStream, StoredLowerCaseNameAnswersMixedCaseRead) {
    PropertyBag written;
    written.write("group0text", QStringLiteral("Menu"));
    // Checks that case-insensitive lookup still works after a write and read through the stream.
    const PropertyBag read = BagStream::fromBytes(BagStream::toBytes(written));
    EXPECT_EQ(read.read("Group0Text"), PropertyValue(QStringLiteral("Menu")));
}

TEST(BagStream, WriterReportsADeviceThatFails) {
    const PropertyBag bag = BagStream::fromBytes(navigationStream());
    // The navigation fixture rewrites to 38072 bytes, which the error message below quotes.
    const qint64 total = BagStream::toBytes(bag).size();
    ASSERT_EQ(total, 38072);
    // Capacities from nothing up to one byte short all fail. The message gives exactly the bytes
    // taken before the failure: with capacity 7, "after 7 of 38072 bytes".
    for (const qint64 capacity : {qint64(0), qint64(7), qint64(20000), total - 1}) {
        FailingDevice device(capacity);
        QString error;
        EXPECT_FALSE(BagStream::write(bag, device, &error));
        EXPECT_EQ(
            error,
            QStringLiteral("writing failed after %1 of 38072 bytes: device full").arg(capacity));
    }
    // A device with exactly enough room takes the whole stream.
    FailingDevice roomy(total);
    EXPECT_TRUE(BagStream::write(bag, roomy));

    QString error;
    // Saving into a folder that does not exist fails with some error text.
    EXPECT_FALSE(BagStream::save(bag, "/nonexistent-folder/bag", &error));
    EXPECT_NE(error, "");
}

// Each stream is damaged in one way. Every fault is found at its offset, and what lies outside
// the damage is still read.
TEST(BagStream, CorruptStreamsLoadWhatTheyCan) {
    // Entries: "a" (32-bit) at 8, "name" (string) at 28, "b" (Boolean) at 60; 76 bytes.
    const QByteArray good = BagStream::toBytes(
        bagOf({{"a", std::int32_t(7)}, {"name", QStringLiteral("Menu")}, {"b", true}}));
    // 76 bytes, matching the offsets in the comment above.
    ASSERT_EQ(good.size(), 76);
    // Overwrites bytes in a copy without changing its length, so later entries keep their offsets.
    const auto patched = [](const QByteArray &stream, qsizetype offset, QByteArray bytes) {
        return QByteArray(stream).replace(offset, bytes.size(), bytes);
    };
    // Four bytes little-endian. number(-4) passes the unsigned wrap of -4.
    const auto number = [](std::uint32_t value) {
        QByteArray bytes(4, '\0');
        qToLittleEndian(value, bytes.data());
        return bytes;
    };
    PropertyBag deep = bagOf({{"x", true}});
    // Nests two levels past kMaxObjectDepth, each level holding an "x" and a further "o", so the
    // reader must stop at its depth limit.
    for (int level = 0; level < BagStream::kMaxObjectDepth + 2; ++level)
        deep = bagOf({{"x", true}, {"o", PersistedObject(QUuid(Identifiers::kItemClass), deep)}});
    // One object nested one level, whose inner stream length is patched in the "nested length"
    // case.
    const QByteArray nested = BagStream::toBytes(
        bagOf({{"o", PersistedObject(QUuid(Identifiers::kItemClass), bagOf({{"x", true}}))}}));
    StandardFont font;
    font.faceName = "Ab";
    const QByteArray withFont = BagStream::toBytes(bagOf({{"f", font}, {"b", true}}));
    const QByteArray withDouble = BagStream::toBytes(bagOf({{"d", 2.5}}));

    // A list of two 16 by 16 images in "largeimages", saved under a class of another writer.
    // Its stream starts at 58 with "size" at 66, the records from 124 on (940 bytes each),
    // "keycount" at 2006 and "keys" at 2038.
    cImageList pictures;
    pictures.Create();
    for (const char *key : {"red", "green"}) {
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(QColor(QLatin1StringView(key)));
        // The picture is registered as an icon handle, added under its key, and then the handle is
        // released.
        const std::int32_t icon = HandleTable::addIcon(picture);
        pictures.AddFromHandle(icon, IMAGE_ICON, key);
        HandleTable::release(icon);
    }
    PropertyBag savedList;
    pictures.WriteProperties(savedList);
    // Copies the saved list's properties, overwrites one of them, and nests the result under
    // "largeimages" as an object of the given class.
    const auto withList = [&savedList](const char *name, const PropertyValue &value) {
        PropertyBag list = savedList;
        list.write(name, value);
        return BagStream::toBytes(
            bagOf({{"largeimages",
                    PersistedObject(QUuid("{2C49F800-C2DD-11CF-9AD6-0080C7E7B78D}"), list)}}));
    };
    QByteArray records = std::get<QByteArray>(savedList.read("Images"));
    // Damages byte 16 of the second 940-byte record, which the "image list record" case reports as
    // unreadable.
    records[940 + 16] = 0;

    // survivors lists the top-level names the reader still keeps. faults lists every message, in
    // the order the reader gives them.
    struct Case {
        const char *what;
        QByteArray stream;
        QStringList survivors;
        QStringList faults;
    };
    // Worked example for "truncated": the entry "name" starts at 28, its distance field sits 8
    // bytes in at 36 and holds 32, so it points to 60, past the 50 bytes kept. Only "a" survives.
    // Patching offset 68, the distance field of "b" at 60, shows the last entry's rule: -4 breaks
    // the ring, while 16 reaches 76 and leaves no last entry.
    const Case cases[] = {
        {"empty", {}, {}, {"offset 0: the stream is shorter than its 8-byte header"}},
        {"signature", patched(good, 0, "\x94"), {}, {"offset 0: the signature is b294, not B293"}},
        {"length below header",
         patched(good, 4, number(4)),
         {},
         {"offset 4: the stream length 4 is shorter than its header"}},
        {"truncated",
         good.left(50),
         {"a"},
         {"offset 4: the stream length 76 runs past the 50 bytes there are",
          "offset 36, entry \"name\": the distance 32 to the next entry runs past the end of the "
          "stream"}},
        {"length too large",
         patched(good, 4, number(0xFFFFFFFF)),
         {"a", "name", "b"},
         {"offset 4: the stream length 4294967295 runs past the 76 bytes there are"}},
        {"bytes after the length",
         good + QByteArray(6, 'x'),
         {"a", "name", "b"},
         {"offset 76: 6 bytes follow the stream's length of 76"}},
        {"distance too large",
         patched(good, 16, number(0x7FFFFFF0)),
         {},
         {"offset 16, entry \"a\": the distance 2147483632 to the next entry runs past the end of "
          "the stream"}},
        {"distance too small",
         patched(good, 16, number(4)),
         {},
         {"offset 16, entry \"a\": the distance 4 to the next entry is shorter than an entry "
          "header"}},
        {"unknown type",
         patched(good, 28, "\x07"),
         {"a", "b"},
         {"offset 28, entry \"name\": the value type 7 is unknown"}},
        {"string too long",
         patched(good, 48, number(0x7FFFFFFF)),
         {"a", "b"},
         {"offset 48, entry \"name\": the value runs past the end of its entry"}},
        {"hash",
         patched(good, 12, QByteArray(1, '\0')),
         {"name", "b"},
         {"offset 12, entry \"a\": the hash 00000000 does not match the name \"a\""}},
        {"name too long",
         patched(good, 10, "\xFF\xFF"),
         {"name", "b"},
         {"offset 10: the name of 65535 characters runs past its entry"}},
        {"name not in lower case",
         patched(good, 40, "N"),
         {"a", "name", "b"},
         {"offset 40, entry \"name\": the name \"Name\" is not stored in lower case"}},
        {"padding",
         patched(good, 27, "\x01"),
         {"a", "name", "b"},
         {"offset 27, entry \"a\": the padding after the value is not zero"}},
        {"Boolean",
         patched(good, 74, QByteArray("\x01\x00", 2)),
         {"a", "name", "b"},
         {"offset 74, entry \"b\": the Boolean 0001 is neither 0000 nor FFFF, and reads as True"}},
        {"double",
         patched(withDouble, 22, QByteArray::fromHex("000000000000F87F")),
         {},
         {"offset 22, entry \"d\": the double is not a number"}},
        {"ring not closed",
         patched(good, 68, number(-4)),
         {"a", "name", "b"},
         {"offset 68, entry \"b\": the last entry does not point back to the first"}},
        {"no last entry",
         patched(good, 68, number(16)),
         {"a", "name", "b"},
         {"offset 76: the stream ends without a last entry"}},
        {"font version",
         patched(withFont, 38, "\x02"),
         {"b"},
         {"offset 38, entry \"f\": the font form has version 2, not 1"}},
        {"nested length",
         patched(nested, 42, "\x40"),
         {"o"},
         {"offset 42, entry \"o\": the stream length 64 runs past the 26 bytes there are",
          "offset 62, entry \"o/x\": 2 bytes follow the value and its padding"}},
        {"nested too deep",
         BagStream::toBytes(deep),
         {"x", "o"},
         {"offset 470, entry \"o/o/o/o/o/o/o/o/o\": objects are nested more than 8 deep"}},
        {"image list size",
         withList("Size", std::int32_t(1000)),
         {"largeimages"},
         {"offset 66, entry \"largeimages/size\": the size 1000 disagrees with the 1880 bytes of "
          "the images",
          "offset 1064, entry \"largeimages/images\": the icon record at byte 940 runs past the "
          "size 1000"}},
        {"image list record",
         withList("Images", records),
         {"largeimages"},
         {"offset 1064, entry \"largeimages/images\": the icon record at byte 940 cannot be read",
          "offset 2006, entry \"largeimages/keycount\": the key count 2 disagrees with the 1 icon "
          "records",
          "offset 2038, entry \"largeimages/keys\": the 2 keys disagree with the 1 icon records"}},
        {"image list too large for its records",
         withList("IconSizeX", std::int32_t(1024)),
         {"largeimages"},
         {"offset 1064, entry \"largeimages/images\": the icon records from byte 940 on are left "
          "out: fitted to 1024 by 16 pixels, they would take more than 64 times their own bytes"}},
        {"image list key count",
         withList("KeyCount", std::int16_t(3)),
         {"largeimages"},
         {"offset 2006, entry \"largeimages/keycount\": the key count 3 disagrees with the 2 icon "
          "records"}},
        {"image list keys",
         withList("Keys", QStringLiteral("redgreen")),
         {"largeimages"},
         {"offset 2038, entry \"largeimages/keys\": the 1 keys disagree with the 2 icon records"}},
    };
    // Each stream is also written to a file for the command-line tool.
    QTemporaryDir folder;
    const QString file = folder.filePath("corrupt.bag");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The tool shows what could be read and names every fault.
        ASSERT_TRUE(writeFile(file, c.stream));
        const auto dump = runPathwellBag({"dump", file});
        EXPECT_EQ(dump->exitCode(), 1);
        QStringList toolFaults;
        for (const QString &fault : c.faults)
            toolFaults.append("pathwell-bag: " + file + ": " + fault);
        EXPECT_EQ(QString::fromUtf8(dump->readAllStandardError()).toStdString(),
                  (toolFaults.join('\n') + '\n').toStdString());
        // Nested entries are printed indented, so counting lines that start with a non-space
        // counts the top-level entries the tool could read.
        EXPECT_EQ(QString::fromUtf8(dump->readAllStandardOutput())
                      .split('\n', Qt::SkipEmptyParts)
                      .filter(QRegularExpression("^[^ ]"))
                      .size(),
                  c.survivors.size());

        QList<BagStream::Fault> faults;
        // The reader in this process must keep the same names and report the same faults as the
        // tool.
        const PropertyBag bag = BagStream::fromBytes(c.stream, &faults);
        EXPECT_EQ(names(bag), c.survivors);
        QStringList described;
        for (const BagStream::Fault &fault : faults)
            described.append(fault.toString());
        EXPECT_EQ(described.join('\n').toStdString(), c.faults.join('\n').toStdString());
    }
}

TEST(PathwellBagTool, DumpsRewritesAndNamesTheFault) {
    QTemporaryDir folder;
    const QString copy = folder.filePath("copy.bag");
    // A clean rewrite of the fixture gives back its exact bytes.
    const auto rewrite = runPathwellBag({"rewrite", NAVIGATION_BAR_STREAM, copy});
    EXPECT_EQ(rewrite->exitCode(), 0);
    QFile written(copy);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), navigationStream());

    const auto dump = runPathwellBag({"dump", NAVIGATION_BAR_STREAM});
    EXPECT_EQ(dump->exitCode(), 0);
    const QStringList lines =
        QString::fromUtf8(dump->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // Each dump line is "name  type  value", with entries of nested objects indented by two
    // spaces.
    ASSERT_EQ(lines.size(), 125);
    EXPECT_EQ(lines[0], "_extentx  32-bit integer  2672");
    EXPECT_EQ(lines[3], "font  object  standard font \"MS Sans Serif\", 8.25 points, weight 400, "
                        "character set 0, style flags 0");
    EXPECT_TRUE(lines.contains("group0-item1smallimage  string  \"-1\""));
    EXPECT_TRUE(lines.contains("largeimages  object  {E5648B41-B409-459A-9C5F-1469561D6179}, "
                               "nested stream of 31608 bytes"));
    EXPECT_TRUE(lines.contains("  images  byte array  31356 bytes"));

    const QString damaged = folder.filePath("damaged.bag");
    // Keeps only the first 100 bytes of the fixture, so its header length of 38072 runs past the
    // end.
    ASSERT_TRUE(writeFile(damaged, navigationStream().left(100)));
    const QString fault = ": offset 4: the stream length 38072 runs past the 100 bytes there are";
    const auto damagedDump = runPathwellBag({"dump", damaged});
    EXPECT_EQ(damagedDump->exitCode(), 1);
    // Even when damaged, the dump prints the entries it could read before the fault.
    EXPECT_TRUE(
        damagedDump->readAllStandardOutput().startsWith("_extentx  32-bit integer  2672\n"));
    EXPECT_TRUE(QString::fromUtf8(damagedDump->readAllStandardError()).contains(damaged + fault));
    const auto damagedRewrite = runPathwellBag({"rewrite", damaged, folder.filePath("out.bag")});
    // Rewrite of a damaged stream fails and leaves no output file.
    EXPECT_EQ(damagedRewrite->exitCode(), 1);
    EXPECT_FALSE(QFile::exists(folder.filePath("out.bag")));
}
