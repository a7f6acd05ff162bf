/*
 * Turns property bags into a binary stream and back, and reports what is wrong with a stream it
 * reads. A stream is an 8-byte header holding a signature and a total length, then a chain of
 * entries. Each entry has a 12-byte header (value type, name length in characters, name hash,
 * distance to the next entry), then the UTF-16 name, the value, and zero padding to a multiple of
 * 4 bytes. Objects hold a class identifier and a nested stream, so appendStream and
 * Reader::readStream recurse through appendValue and readObject. Reader records each fault with
 * its buffer offset and the path of entry names. Some faults only get recorded; others end the
 * entry or the stream, and the bag read so far is returned.
 */
#include <pathwell/bagstream.h>

#include <pathwell/identifiers.h>

#include "imagelistform.h"

#include <QHash>
#include <QSaveFile>
#include <QStringList>
#include <QtEndian>

#include <bit>
#include <cmath>
#include <optional>

namespace PathwellControls {

namespace {

// Signature, then total length, 4 bytes each.
constexpr qint64 kStreamHeaderSize = 8;
// Type and name length take 2 bytes each; the name hash and the distance take 4 bytes each.
constexpr qint64 kEntryHeaderSize = 12;
// Where an entry keeps its distance to the next entry.
constexpr qint64 kDistanceField = 8;
// A class identifier in the layout appendClassId writes.
constexpr qint64 kClassIdSize = 16;
// Version 1 byte, charset 2, style 1, weight 2, size 4 and face-name length 1, at the offsets
// readFont reads them from.
constexpr qint64 kFontFormHeaderSize = 11;
// Dimension count 2 bytes, element count 4, lower bound 4.
constexpr qint64 kByteArrayHeaderSize = 10;
constexpr std::uint8_t kFontFormVersion = 1;
// True is stored with all bits set and false as zero; readValue reads any other nonzero word as
// true and records a fault.
constexpr std::uint16_t kBooleanTrue = 0xFFFF;

// Built once on first use and shared by writing and reading.
const QUuid &standardFontClass() {
    static const QUuid id(Identifiers::kStandardFontClass);
    return id;
}

template <typename T> void appendLittleEndian(QByteArray &out, T value) {
    const T stored = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&stored), sizeof stored);
}

// Overwrites bytes already in out. It fills in fields whose value is only known later; at must
// leave room for a T.
template <typename T> void putLittleEndian(QByteArray &out, qsizetype at, T value) {
    qToLittleEndian(value, out.data() + at);
}

// Appends 2 bytes per UTF-16 code unit and no terminator; the length is kept elsewhere, in the
// entry header or in a string's count.
void appendUtf16(QByteArray &out, const QString &text) {
    const qsizetype start = out.size();
    out.resize(start + 2 * text.size());
    qToLittleEndian<char16_t>(text.utf16(), text.size(), out.data() + start);
}

// Class identifiers are stored as their three leading numbers, little-endian, then 8 bytes.
void appendClassId(QByteArray &out, const QUuid &id) {
    appendLittleEndian<std::uint32_t>(out, id.data1);
    appendLittleEndian<std::uint16_t>(out, id.data2);
    appendLittleEndian<std::uint16_t>(out, id.data3);
    out.append(reinterpret_cast<const char *>(id.data4), sizeof id.data4);
}

// StandardFont and PersistedObject both fall through to Object; the reader tells them apart by
// class identifier.
BagStream::ValueType typeOf(const PropertyValue &value) {
    if (std::holds_alternative<std::int16_t>(value))
        return BagStream::Integer16;
    if (std::holds_alternative<std::int32_t>(value))
        return BagStream::Integer32;
    if (std::holds_alternative<QString>(value))
        return BagStream::String;
    if (std::holds_alternative<bool>(value))
        return BagStream::Boolean;
    if (std::holds_alternative<QByteArray>(value))
        return BagStream::ByteArray;
    if (std::holds_alternative<double>(value))
        return BagStream::Double;
    return BagStream::Object;
}

void appendStream(QByteArray &out, const PropertyBag &bag);

// Writes only the value's own bytes; the type field and the padding come from appendStream.
void appendValue(QByteArray &out, const PropertyValue &value) {
    if (const auto *number = std::get_if<std::int16_t>(&value)) {
        appendLittleEndian(out, *number);
    } else if (const auto *number = std::get_if<std::int32_t>(&value)) {
        appendLittleEndian(out, *number);
    } else if (const auto *text = std::get_if<QString>(&value)) {
        appendLittleEndian<std::uint32_t>(out, static_cast<std::uint32_t>(text->size()));
        appendUtf16(out, *text);
    } else if (const auto *flag = std::get_if<bool>(&value)) {
        appendLittleEndian<std::uint16_t>(out, *flag ? kBooleanTrue : 0);
    } else if (const auto *font = std::get_if<StandardFont>(&value)) {
        // The face name is cut to 255 characters so that its length fits the single length byte
        // written below.
        const QByteArray face = font->faceName.left(255).toLatin1();
        appendClassId(out, standardFontClass());
        out.append(static_cast<char>(kFontFormVersion));
        appendLittleEndian(out, font->charset);
        appendLittleEndian(out, font->styleFlags);
        appendLittleEndian(out, font->weight);
        appendLittleEndian(out, font->sizeTenThousandthsOfPoint);
        appendLittleEndian(out, static_cast<std::uint8_t>(face.size()));
        out.append(face);
    } else if (const auto *object = std::get_if<PersistedObject>(&value)) {
        appendClassId(out, object->classId());
        appendStream(out, object->properties());
    } else if (const auto *bytes = std::get_if<QByteArray>(&value)) {
        // A one-dimensional array starting at index 0, the only shape readByteArray accepts.
        appendLittleEndian<std::uint16_t>(out, 1);
        appendLittleEndian<std::uint32_t>(out, static_cast<std::uint32_t>(bytes->size()));
        appendLittleEndian<std::int32_t>(out, 0);
        out.append(*bytes);
    } else if (const auto *number = std::get_if<double>(&value)) {
        // The IEEE bit pattern, byte-swapped as an integer to little-endian.
        appendLittleEndian(out, std::bit_cast<std::uint64_t>(*number));
    }
}

// The length field and each entry's distance are first written as zero and filled in once the next
// entry or the stream's end is known. A distance is the byte count from one entry's start to the
// next. The last entry's distance points back to the first, so it is zero or negative. Example:
// entries at offsets 8 and 28 get distances 20 and -20, and a lone entry gets 0.
void appendStream(QByteArray &out, const PropertyBag &bag) {
    const qsizetype streamStart = out.size();
    appendLittleEndian(out, BagStream::kSignature);
    appendLittleEndian<std::uint32_t>(out, 0);
    const qsizetype firstEntry = out.size();
    qsizetype previousEntry = -1;
    for (const PropertyBag::Entry &entry : bag.entries()) {
        const qsizetype entryStart = out.size();
        if (previousEntry >= 0)
            putLittleEndian(out, previousEntry + kDistanceField,
                            static_cast<std::int32_t>(entryStart - previousEntry));
        appendLittleEndian<std::uint16_t>(out, typeOf(entry.value));
        appendLittleEndian<std::uint16_t>(out, static_cast<std::uint16_t>(entry.name.size()));
        appendLittleEndian(out, BagStream::nameHash(entry.name));
        appendLittleEndian<std::int32_t>(out, 0);
        appendUtf16(out, entry.name);
        appendValue(out, entry.value);
        // Padding is counted from the entry's start, not the buffer's. A 12-byte header, a
        // 2-character name (4 bytes) and an Integer16 (2 bytes) make 18 bytes, so 2 zero bytes
        // follow.
        out.append((4 - (out.size() - entryStart) % 4) % 4, '\0');
        previousEntry = entryStart;
    }
    if (previousEntry >= 0)
        putLittleEndian(out, previousEntry + kDistanceField,
                        static_cast<std::int32_t>(firstEntry - previousEntry));
    // The length counts the header too, so a bag without entries gives 8.
    putLittleEndian(out, streamStart + 4, static_cast<std::uint32_t>(out.size() - streamStart));
}

// One line per fault, in the order found; with no faults error becomes empty.
void describeFaults(const QList<BagStream::Fault> &faults, QString *error) {
    if (!error)
        return;
    QStringList lines;
    for (const BagStream::Fault &fault : faults)
        lines.append(fault.toString());
    *error = lines.join(QLatin1Char('\n'));
}

// Where an entry of a nested stream lies, for faults found in its value once the whole
// stream is read.
struct EntryPlace {
    // Offsets of the entry's header and of its value, both counted from the buffer's start.
    qint64 entry = 0;
    qint64 value = 0;
};

// A value and the offset just after it.
struct ReadValue {
    PropertyValue value;
    qint64 end = 0;
};

// A form is checked as an image list when its class matches, or when the entry holding it has
// either of these names, whatever its class.
bool isImageList(const QUuid &classId, const QString &entryName) {
    static const QUuid imageListClass(Identifiers::kImageListClass);
    return classId == imageListClass || entryName == QLatin1String("smallimages") ||
           entryName == QLatin1String("largeimages");
}

// Reads the streams of one buffer. Offsets are counted from the start of the buffer, also
// for nested streams.
class Reader {
public:
    // With faults null the stream is read the same way, but nothing is recorded.
    Reader(QByteArrayView data, QList<BagStream::Fault> *faults) : m_data(data), m_faults(faults) {}

    // Reads the buffer as one stream, which it holds whole.
    PropertyBag readWhole() {
        qint64 end = 0;
        PropertyBag bag = readStream(0, m_data.size(), 0, end);
        // The buffer must hold exactly the stream. Bytes past its stated length are a fault, but
        // the bag is still returned.
        if (end < m_data.size()) {
            fail(end, QStringLiteral("%1 bytes follow the stream's length of %2")
                          .arg(m_data.size() - end)
                          .arg(end));
        }
        return bag;
    }

private:
    // Names the entry that the faults found while it lives are in.
    class EntryScope {
    public:
        // Pushed here and popped in the destructor, so the path that fail uses follows the nesting
        // of entries being read, also on early returns.
        EntryScope(Reader &reader, const QString &name) : m_reader(reader) {
            m_reader.m_entries.append(name);
        }
        ~EntryScope() { m_reader.m_entries.removeLast(); }
        EntryScope(const EntryScope &) = delete;
        EntryScope &operator=(const EntryScope &) = delete;

    private:
        Reader &m_reader;
    };

    // Reads the stream at start, which may not reach beyond limit; end becomes the offset
    // where its length says it ends, as far as limit. Places, when given, learns where each
    // entry lies.
    PropertyBag readStream(qint64 start, qint64 limit, int depth, qint64 &end,
                           QHash<QString, EntryPlace> *places = nullptr) {
        PropertyBag bag;
        // end starts at limit so that callers get a usable end even when the header is rejected.
        end = limit;
        if (limit - start < kStreamHeaderSize) {
            fail(start, QStringLiteral("the stream is shorter than its 8-byte header"));
            return bag;
        }
        if (const auto signature = number<std::uint32_t>(start);
            signature != BagStream::kSignature) {
            fail(start, QStringLiteral("the signature is %1, not B293").arg(signature, 0, 16));
            return bag;
        }
        const qint64 length = number<std::uint32_t>(start + 4);
        if (length < kStreamHeaderSize) {
            fail(start + 4,
                 QStringLiteral("the stream length %1 is shorter than its header").arg(length));
            return bag;
        }
        // A length past the limit is recorded, but reading goes on up to limit, so a truncated
        // stream still yields its leading entries.
        if (length > limit - start) {
            fail(start + 4, QStringLiteral("the stream length %1 runs past the %2 bytes there are")
                                .arg(length)
                                .arg(limit - start));
        } else {
            end = start + length;
        }

        const qint64 firstEntry = start + kStreamHeaderSize;
        qint64 offset = firstEntry;
        while (offset < end) {
            if (end - offset < kEntryHeaderSize) {
                fail(offset, QStringLiteral("an entry header runs past the end of the stream"));
                return bag;
            }
            // The scope opens before the entry is checked, so faults in its header already carry
            // its name. A name that runs past end gives an empty label.
            const EntryScope scope(*this, storedName(offset, end).toLower());
            const qint64 distance = number<std::int32_t>(offset + kDistanceField);
            // A distance of zero or less marks the last entry, as appendStream writes it. A
            // positive distance under 12 would overlap the header and is refused, which also keeps
            // the loop moving forward.
            const bool isLast = distance <= 0;
            if (!isLast && distance < kEntryHeaderSize) {
                fail(offset + kDistanceField,
                     QStringLiteral("the distance %1 to the next entry is shorter "
                                    "than an entry header")
                         .arg(distance));
                return bag;
            }
            // The last entry runs to the stream's end, so any bytes there beyond its padding are
            // caught by checkPadding.
            const qint64 entryEnd = isLast ? end : offset + distance;
            if (entryEnd > end) {
                fail(offset + kDistanceField,
                     QStringLiteral("the distance %1 to the next entry runs past the end of the "
                                    "stream")
                         .arg(distance));
                return bag;
            }
            // A last entry whose back-pointer is wrong is still read.
            if (isLast && offset + distance != firstEntry)
                fail(offset + kDistanceField,
                     QStringLiteral("the last entry does not point back to the first"));
            readEntry(bag, offset, entryEnd, depth, places);
            if (isLast)
                return bag;
            offset = entryEnd;
        }
        // If the loop ran past the end after at least one entry, the chain never closed. A stream
        // that is only its header is an empty bag and gets no fault.
        if (offset > firstEntry)
            fail(offset, QStringLiteral("the stream ends without a last entry"));
        return bag;
    }

    // No bounds check: every caller first checks that the offset plus the size of T lies inside
    // the data.
    template <typename T> T number(qint64 offset) const {
        return qFromLittleEndian<T>(m_data.data() + offset);
    }

    // The current entry path is stored with the fault, outermost name first, joined by '/'.
    void fail(qint64 offset, const QString &description,
              BagStream::Fault::Kind kind = BagStream::Fault::Layout) {
        if (m_faults)
            m_faults->append({kind, offset, m_entries.join(QLatin1Char('/')), description});
    }

    // The entry's name as stored; empty when it runs past the limit.
    QString storedName(qint64 offset, qint64 limit) const {
        const qint64 length = number<std::uint16_t>(offset + 2);
        // Compares in bytes, at 2 per character; the caller has already checked that the 12-byte
        // header fits.
        if (limit - offset - kEntryHeaderSize < 2 * length)
            return {};
        return text(offset + kEntryHeaderSize, length);
    }

    void readEntry(PropertyBag &bag, qint64 offset, qint64 entryEnd, int depth,
                   QHash<QString, EntryPlace> *places) {
        const qint64 nameLength = number<std::uint16_t>(offset + 2);
        const auto hash = number<std::uint32_t>(offset + 4);
        const qint64 valueStart = offset + kEntryHeaderSize + 2 * nameLength;
        if (valueStart > entryEnd) {
            fail(offset + 2,
                 QStringLiteral("the name of %1 characters runs past its entry").arg(nameLength));
            return;
        }
        const QString stored = text(offset + kEntryHeaderSize, nameLength);
        const QString name = stored.toLower();
        // The hash is taken over the lower-cased name, so a name stored in upper case still passes
        // here and is only reported below. A mismatch drops the entry.
        if (BagStream::nameHash(name) != hash) {
            fail(offset + 4, QStringLiteral("the hash %1 does not match the name \"%2\"")
                                 .arg(hash, 8, 16, QLatin1Char('0'))
                                 .arg(name));
            return;
        }
        if (stored != name) {
            fail(offset + kEntryHeaderSize,
                 QStringLiteral("the name \"%1\" is not stored in lower case").arg(stored));
        }
        auto value = readValue(offset, valueStart, entryEnd, depth);
        if (!value)
            return;
        // Padding is checked from the value's real end. For an object, that is where its nested
        // stream's length says the stream ends.
        checkPadding(offset, value->end, entryEnd);
        // Only the first entry with a given name is placed, so image-list faults point at that
        // entry.
        if (places && !places->contains(name))
            places->insert(name, {offset, valueStart});
        bag.append({name, std::move(value->value)});
    }

    // Entries are padded with zero bytes to whole 4-byte units, and hold nothing more.
    void checkPadding(qint64 entryStart, qint64 valueEnd, qint64 entryEnd) {
        // Rounds the entry's size up to whole 4-byte units: a value ending 18 bytes into the entry
        // gives (18 + 3) / 4 * 4 = 20.
        const qint64 paddedEnd = entryStart + (valueEnd - entryStart + 3) / 4 * 4;
        // Only the first nonzero padding byte is reported.
        for (qint64 offset = valueEnd; offset < std::min(paddedEnd, entryEnd); ++offset) {
            if (m_data[offset] != 0) {
                fail(offset, QStringLiteral("the padding after the value is not zero"));
                break;
            }
        }
        if (entryEnd < paddedEnd) {
            fail(entryEnd, QStringLiteral("the entry is not padded to a whole number of 4 bytes"));
        } else if (entryEnd > paddedEnd) {
            fail(paddedEnd, QStringLiteral("%1 bytes follow the value and its padding")
                                .arg(entryEnd - paddedEnd));
        }
    }

    // The value of the entry at entryOffset, which lies between start and end.
    std::optional<ReadValue> readValue(qint64 entryOffset, qint64 start, qint64 end, int depth) {
        // The type is in the first 2 bytes of the entry header.
        const auto type = number<std::uint16_t>(entryOffset);
        // True when size bytes remain from start; otherwise records a fault.
        const auto fits = [&](qint64 size) {
            if (end - start >= size)
                return true;
            fail(start, QStringLiteral("the value runs past the end of its entry"));
            return false;
        };
        switch (type) {
        case BagStream::Integer16:
            if (!fits(2))
                return std::nullopt;
            return ReadValue{number<std::int16_t>(start), start + 2};
        case BagStream::Integer32:
            if (!fits(4))
                return std::nullopt;
            return ReadValue{number<std::int32_t>(start), start + 4};
        case BagStream::Double: {
            if (!fits(8))
                return std::nullopt;
            const auto value = std::bit_cast<double>(number<std::uint64_t>(start));
            // A value that is not a number equals nothing, not even itself, so no bag holding
            // one could be compared with the bag it was read from.
            if (std::isnan(value)) {
                fail(start, QStringLiteral("the double is not a number"));
                return std::nullopt;
            }
            return ReadValue{value, start + 8};
        }
        case BagStream::Boolean: {
            if (!fits(2))
                return std::nullopt;
            const auto flag = number<std::uint16_t>(start);
            if (flag != 0 && flag != kBooleanTrue) {
                fail(start, QStringLiteral("the Boolean %1 is neither 0000 nor FFFF, and reads "
                                           "as True")
                                .arg(QString::number(flag, 16)
                                         .rightJustified(4, QLatin1Char('0'))
                                         .toUpper()));
            }
            return ReadValue{flag != 0, start + 2};
        }
        case BagStream::String: {
            if (!fits(4))
                return std::nullopt;
            const qint64 length = number<std::uint32_t>(start);
            // The count is in characters, so the text needs 2 bytes per character after its 4-byte
            // count. A count near 2^32 stays within qint64 and simply fails this check.
            if (!fits(4 + 2 * length))
                return std::nullopt;
            return ReadValue{text(start + 4, length), start + 4 + 2 * length};
        }
        case BagStream::ByteArray:
            return readByteArray(start, end);
        case BagStream::Object:
            return readObject(start, end, depth);
        default:
            fail(entryOffset, QStringLiteral("the value type %1 is unknown").arg(type));
            return std::nullopt;
        }
    }

    std::optional<ReadValue> readByteArray(qint64 start, qint64 end) {
        if (end - start < kByteArrayHeaderSize) {
            fail(start, QStringLiteral("the byte array runs past the end of its entry"));
            return std::nullopt;
        }
        const auto dimensions = number<std::uint16_t>(start);
        const qint64 length = number<std::uint32_t>(start + 2);
        const auto lowerBound = number<std::int32_t>(start + 6);
        if (dimensions != 1 || lowerBound != 0) {
            fail(start, QStringLiteral("the array has %1 dimensions from %2, not one from 0")
                            .arg(dimensions)
                            .arg(lowerBound));
            return std::nullopt;
        }
        // Subtracting on the left keeps a large stored length from being added to an offset.
        if (end - start - kByteArrayHeaderSize < length) {
            fail(start + 2, QStringLiteral("the byte array of %1 bytes runs past the end of its "
                                           "entry")
                                .arg(length));
            return std::nullopt;
        }
        const qint64 dataStart = start + kByteArrayHeaderSize;
        return ReadValue{m_data.sliced(dataStart, length).toByteArray(), dataStart + length};
    }

    std::optional<ReadValue> readObject(qint64 start, qint64 end, int depth) {
        if (end - start < kClassIdSize) {
            fail(start, QStringLiteral("the object's class runs past the end of its entry"));
            return std::nullopt;
        }
        const char *id = m_data.data() + start;
        // Rebuilt in the order appendClassId writes: three little-endian numbers, then 8 bytes as
        // they stand.
        const QUuid classId(number<std::uint32_t>(start), number<std::uint16_t>(start + 4),
                            number<std::uint16_t>(start + 6), id[8], id[9], id[10], id[11], id[12],
                            id[13], id[14], id[15]);
        const qint64 formStart = start + kClassIdSize;
        // A font has a fixed form rather than a nested stream, so it is read without the depth
        // limit.
        if (classId == standardFontClass())
            return readFont(formStart, end);
        // Each nested object adds one level, which bounds the recursion through readStream.
        if (depth >= BagStream::kMaxObjectDepth) {
            fail(start, QStringLiteral("objects are nested more than %1 deep")
                            .arg(BagStream::kMaxObjectDepth));
            return std::nullopt;
        }
        qint64 formEnd = 0;
        QHash<QString, EntryPlace> places;
        // The nested stream may reach the end of the entry. formEnd is where its own length says
        // it ends, and checkPadding then checks the rest of the entry.
        PropertyBag form = readStream(formStart, end, depth + 1, formEnd, &places);
        // m_entries.last() is the entry holding this object, lower-cased by readStream's scope.
        if (isImageList(classId, m_entries.last()))
            checkImageList(form, places, formStart);
        return ReadValue{PersistedObject(classId, std::move(form)), formEnd};
    }

    // The parts of a saved image list must agree. A fault in an entry the list lacks lies at
    // the start of the list's stream.
    void checkImageList(const PropertyBag &list, const QHash<QString, EntryPlace> &places,
                        qint64 streamStart) {
        // A fault with a byte index points into that entry's byte-array data, past its 10-byte
        // header. One without a byte index points at the entry, and one for an entry the list
        // lacks points at the start of the list's stream.
        for (const ImageListForm::Fault &fault : readImageListForm(list).faults) {
            qint64 offset = streamStart;
            if (const auto place = places.constFind(fault.entry); place != places.cend()) {
                offset =
                    fault.byte ? place->value + kByteArrayHeaderSize + *fault.byte : place->entry;
            }
            // Puts the faulty entry's name on the path below the image list's own entry.
            const EntryScope scope(*this, fault.entry);
            // Content rather than Layout: the stream's structure reads fine, but the list's parts
            // disagree.
            fail(offset, fault.description, BagStream::Fault::Content);
        }
    }

    std::optional<ReadValue> readFont(qint64 start, qint64 end) {
        if (end - start < kFontFormHeaderSize) {
            fail(start, QStringLiteral("the font runs past the end of its entry"));
            return std::nullopt;
        }
        if (const auto version = number<std::uint8_t>(start); version != kFontFormVersion) {
            fail(start, QStringLiteral("the font form has version %1, not 1").arg(version));
            return std::nullopt;
        }
        StandardFont font;
        // Fields sit at the offsets appendValue writes: charset at 1, style at 3, weight at 4,
        // size at 6 and face-name length at 10.
        font.charset = number<std::uint16_t>(start + 1);
        font.styleFlags = number<std::uint8_t>(start + 3);
        font.weight = number<std::uint16_t>(start + 4);
        font.sizeTenThousandthsOfPoint = number<std::uint32_t>(start + 6);
        const qint64 faceLength = number<std::uint8_t>(start + 10);
        if (end - start - kFontFormHeaderSize < faceLength) {
            fail(start + 10, QStringLiteral("the font name runs past the end of its entry"));
            return std::nullopt;
        }
        // One byte per character, read as Latin-1.
        font.faceName =
            QString::fromLatin1(m_data.data() + start + kFontFormHeaderSize, faceLength);
        return ReadValue{font, start + kFontFormHeaderSize + faceLength};
    }

    // Reads length UTF-16 code units; callers check that they lie inside the data.
    QString text(qint64 start, qint64 length) const {
        QString result(length, Qt::Uninitialized);
        qFromLittleEndian<char16_t>(m_data.data() + start, length, result.data());
        return result;
    }

    QByteArrayView m_data;
    QList<BagStream::Fault> *m_faults;
    // The names of the entries being read, outermost first.
    QStringList m_entries;
};

} // namespace

// Faults without an entry come from the outer stream's header or from its chain.
QString BagStream::Fault::toString() const {
    if (entry.isEmpty())
        return QStringLiteral("offset %1: %2").arg(offset).arg(description);
    return QStringLiteral("offset %1, entry \"%2\": %3").arg(offset).arg(entry, description);
}

// Each UTF-16 unit is mixed in by rotating the hash 13 bits left and XOR-ing in the unit. Example:
// "a" gives 0x61, and "ab" rotates that to 0xC2000 and XORs 0x62, giving 0xC2062.
std::uint32_t BagStream::nameHash(const QString &lowerCaseName) {
    std::uint32_t hash = 0;
    for (const QChar c : lowerCaseName)
        hash = std::rotl(hash, 13) ^ c.unicode();
    return hash;
}

PropertyBag BagStream::fromBytes(const QByteArray &bytes, QList<Fault> *faults) {
    // Cleared first, so afterwards the list holds only this buffer's faults.
    if (faults)
        faults->clear();
    return Reader(bytes, faults).readWhole();
}

PropertyBag BagStream::fromBytes(const QByteArray &bytes, QString *error) {
    QList<Fault> faults;
    PropertyBag bag = fromBytes(bytes, &faults);
    describeFaults(faults, error);
    return bag;
}

PropertyBag BagStream::read(QIODevice &device, QList<Fault> *faults) {
    // Read in pieces, so that a length field larger than the data reserves no memory for it.
    constexpr qint64 kPieceSize = 64 * 1024;
    QByteArray bytes = device.read(kStreamHeaderSize);
    // A device that gives fewer than 8 bytes passes them on as they are, and fromBytes reports the
    // short header.
    if (bytes.size() == kStreamHeaderSize) {
        const qint64 length = qFromLittleEndian<std::uint32_t>(bytes.constData() + 4);
        // The stated length includes the header. Reading stops there, so bytes after the stream
        // stay in the device. A device that runs dry early leaves a short buffer, which fromBytes
        // reports.
        while (bytes.size() < length) {
            const QByteArray piece = device.read(std::min(kPieceSize, length - bytes.size()));
            if (piece.isEmpty())
                break;
            bytes.append(piece);
        }
    }
    return fromBytes(bytes, faults);
}

PropertyBag BagStream::read(QIODevice &device, QString *error) {
    QList<Fault> faults;
    PropertyBag bag = read(device, &faults);
    describeFaults(faults, error);
    return bag;
}

QByteArray BagStream::toBytes(const PropertyBag &bag) {
    QByteArray bytes;
    appendStream(bytes, bag);
    return bytes;
}

bool BagStream::write(const PropertyBag &bag, QIODevice &device, QString *error) {
    const QByteArray bytes = toBytes(bag);
    qint64 written = 0;
    // A device may take only part of the data per call, so write is called until every byte is in.
    // A return of zero or less ends with an error saying how far it got.
    while (written < bytes.size()) {
        const qint64 count = device.write(bytes.constData() + written, bytes.size() - written);
        if (count <= 0) {
            if (error) {
                *error = QStringLiteral("writing failed after %1 of %2 bytes: %3")
                             .arg(written)
                             .arg(bytes.size())
                             .arg(device.errorString());
            }
            return false;
        }
        written += count;
    }
    return true;
}

bool BagStream::save(const PropertyBag &bag, const QString &fileName, QString *error) {
    // QSaveFile writes to a temporary file and replaces fileName only on commit, so a failed write
    // leaves an existing file as it was.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    if (!write(bag, file, error))
        return false;
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace PathwellControls
