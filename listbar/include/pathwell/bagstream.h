#pragma once

#include <pathwell/pathwell_export.h>
#include <pathwell/propertybag.h>

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

#include <cstdint>

namespace PathwellControls {

// The byte stream in which hosts keep a property bag.
//
// The stream is the signature 0xB293 and the stream's length (4 bytes each), then the entries,
// each padded to 4 bytes: value type (2), name length (2), name hash (4), signed distance to the
// next entry (4, the last entry's pointing back to the first, so that they form a ring), the
// name in lower case as UTF-16, then the value. All numbers are little-endian. Objects are
// written as their class identifier followed by the standard font form or by a nested stream.
//
// Reading never fails as a whole: a malformed stream gives every entry that could be read,
// since an entry whose value is malformed is passed over by its distance, and every fault is
// described with its offset and entry.
class PATHWELL_EXPORT BagStream {
public:
    struct PATHWELL_EXPORT Fault {
        enum Kind {
            // The stream's own layout is broken; its writer did not write the format.
            Layout,
            // The stream is well formed, but the value of an entry disagrees with itself: the
            // parts of a saved image list.
            Content,
        };

        Kind kind = Layout;
        // Counted from the start of the outermost stream.
        qint64 offset = 0;
        // The name of the entry at fault, with the names of the entries it is nested in before
        // it, joined by '/'; empty for a fault of the outermost stream's header.
        QString entry;
        QString description;

        // "offset 28, entry "name": the value type 7 is unknown"
        QString toString() const;
        bool operator==(const Fault &) const = default;
    };

    enum ValueType : std::uint16_t {
        Integer16 = 2,
        Integer32 = 3,
        Double = 5,
        String = 8,
        Boolean = 11,
        Object = 13,
        ByteArray = 0x2011,
    };

    static constexpr std::uint32_t kSignature = 0xB293;
    // Objects nested deeper than this are not read, which bounds the reader's own nesting.
    static constexpr int kMaxObjectDepth = 8;

    // Each character c of the lower-case name turns h into (h rotated left by 13) XOR c.
    static std::uint32_t nameHash(const QString &lowerCaseName);

    // The bytes are one stream: bytes after its length are a fault.
    static PropertyBag fromBytes(const QByteArray &bytes, QList<Fault> *faults);
    // As above, with every fault described on a line of its own in the error string.
    static PropertyBag fromBytes(const QByteArray &bytes, QString *error = nullptr);
    // Reads one stream from the device, no further than the length in its header says.
    static PropertyBag read(QIODevice &device, QList<Fault> *faults);
    static PropertyBag read(QIODevice &device, QString *error = nullptr);

    static QByteArray toBytes(const PropertyBag &bag);
    static bool write(const PropertyBag &bag, QIODevice &device, QString *error = nullptr);
    // Replaces the file only once the whole stream is written.
    static bool save(const PropertyBag &bag, const QString &fileName, QString *error = nullptr);
};

} // namespace PathwellControls
