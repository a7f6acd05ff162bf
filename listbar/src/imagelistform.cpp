/*
 * Reads and writes the saved property-bag entries of an image list. readImageListForm first checks
 * the image size and colour depth, and stops with a single fault when no list of that shape can be
 * made. Otherwise it walks the packed icon records with locateIconRecord and keeps each usable
 * record with its key. Each disagreement among size, records, key count and keys becomes a fault
 * rather than a failure. writeImageListForm stores the shape and, only when there are images, the
 * records built by appendIconRecord with their byte length, count and joined keys.
 */
#include "imagelistform.h"

#include <pathwell/cimagelist.h>

#include <algorithm>
#include <array>

namespace PathwellControls {

namespace {

// Joins the image keys.
constexpr QChar kKeySeparator(0x00FF);

// True only for the six listed ILC_ values; any other number cast from a stored integer is
// rejected.
bool isKnownDepth(eilColourDepth depth) {
    constexpr std::array depths = {ILC_COLOR,   ILC_COLOR4,  ILC_COLOR8,
                                   ILC_COLOR16, ILC_COLOR24, ILC_COLOR32};
    return std::find(depths.begin(), depths.end(), depth) != depths.end();
}

// A side from 1 up to cImageList::kMaxIconSize inclusive; zero and negative sides fail.
bool isImageSide(std::int32_t pixels) {
    return pixels > 0 && pixels <= cImageList::kMaxIconSize;
}

} // namespace

bool isImageListShape(std::int32_t iconSizeX, std::int32_t iconSizeY, eilColourDepth depth) {
    return isImageSide(iconSizeX) && isImageSide(iconSizeY) && isKnownDepth(depth);
}

ImageListForm readImageListForm(const PropertyBag &bag) {
    ImageListForm form;
    // A monostate read means the entry was absent. This lets a size mismatch blame "images" rather
    // than "size" when no size was saved.
    const auto stored = [&bag](const char *name) {
        return !std::holds_alternative<std::monostate>(bag.read(QLatin1StringView(name)));
    };
    // Falls back both when the entry is absent and when its value cannot be turned into a 32-bit
    // integer.
    const auto readInt32 = [&bag](const char *name, std::int32_t fallback) {
        return toInt32(bag.read(QLatin1StringView(name), fallback)).value_or(fallback);
    };
    const auto fault = [&form](const char *entry, const QString &description,
                               std::optional<qint64> byte = std::nullopt) {
        form.faults.append({QString::fromLatin1(entry), byte, description});
    };

    form.iconSizeX = readInt32("iconsizex", 16);
    form.iconSizeY = readInt32("iconsizey", 16);
    // Cast without a range check; isImageListShape below decides whether the number is one of the
    // known depths.
    form.colourDepth = static_cast<eilColourDepth>(readInt32("colourdepth", 0));
    if (!isImageListShape(form.iconSizeX, form.iconSizeY, form.colourDepth)) {
        // Names the first entry that fails, in the order width, height, depth, so one bad shape
        // gives exactly one fault.
        const char *entry = !isImageSide(form.iconSizeX)   ? "iconsizex"
                            : !isImageSide(form.iconSizeY) ? "iconsizey"
                                                           : "colourdepth";
        fault(entry, QStringLiteral("no list of %1 by %2 pixels in colour depth %3 can be made, "
                                    "so its images are lost")
                         .arg(form.iconSizeX)
                         .arg(form.iconSizeY)
                         .arg(form.colourDepth));
        // With no usable shape the records are never read, so records and images stay empty.
        return form;
    }

    const PropertyValue images = bag.read(QStringLiteral("images"));
    // A stored value that is not a byte array leaves records empty, and the size check below then
    // reports the mismatch.
    if (const auto *bytes = std::get_if<QByteArray>(&images))
        form.records = *bytes;
    // Defaults to 0, so an absent size with no record bytes raises no fault.
    const std::int32_t size = readInt32("size", 0);
    if (size != form.records.size()) {
        fault(stored("size") ? "size" : "images",
              QStringLiteral("the size %1 disagrees with the %2 bytes of the images")
                  .arg(size)
                  .arg(form.records.size()));
    }

    // Absent or non-text keys give an empty string, which split turns into one empty key;
    // storedKeys below allows for this.
    const QString joinedKeys = toText(bag.read(QStringLiteral("keys"))).value_or(QString());
    const QStringList keys = joinedKeys.split(kKeySeparator);
    // Walks only up to the smaller of the stored size and the actual bytes, and never below zero.
    // For example, size 500 with 300 bytes walks 300, and size -5 walks none.
    const qint64 end = std::clamp<qint64>(size, 0, form.records.size());
    // Bytes of one image fitted to the list's size at 4 bytes per pixel, so 16 by 16 gives 1024.
    // Computed in 64 bits so that large sides cannot overflow.
    const qint64 fittedBytes = qint64(4) * form.iconSizeX * form.iconSizeY;
    qint64 recordCount = 0;
    bool leftOut = false;
    // recordCount counts every located record, including left-out and mismatched ones, so the key
    // checks compare against all records.
    for (qint64 offset = 0; offset < end; ++recordCount) {
        const auto record = locateIconRecord(form.records, offset);
        // The next record's offset comes from this one's end, so a record that cannot be located
        // ends the walk.
        if (!record) {
            fault("images", QStringLiteral("the icon record at byte %1 cannot be read").arg(offset),
                  offset);
            break;
        }
        // A record that overruns the stored size is still used; only a fault is noted.
        if (record->end > end) {
            fault("images",
                  QStringLiteral("the icon record at byte %1 runs past the size %2")
                      .arg(offset)
                      .arg(size),
                  offset);
        }
        // A mismatched record never becomes an image, but its key slot is still consumed, because
        // recordCount advances anyway.
        if (record->colourSize != record->maskSize) {
            fault("images",
                  QStringLiteral("the icon record at byte %1 has a colour bitmap of %2 by %3 "
                                 "pixels but a mask of %4 by %5")
                      .arg(offset)
                      .arg(record->colourSize.width())
                      .arg(record->colourSize.height())
                      .arg(record->maskSize.width())
                      .arg(record->maskSize.height()),
                  offset);
        } else if (!leftOut) {
            QString reason;
            // Once one record is refused, leftOut stays set and every later record is skipped,
            // with a single fault at the first one.
            if (form.images.size() >= cImageList::kMaxImages)
                reason =
                    QStringLiteral("a list holds at most %1 images").arg(cImageList::kMaxImages);
            else if ((form.images.size() + 1) * fittedBytes > kFittedBytesPerRecordByte * end)
                reason = QStringLiteral("fitted to %1 by %2 pixels, they would take more than %3 "
                                        "times their own bytes")
                             .arg(form.iconSizeX)
                             .arg(form.iconSizeY)
                             .arg(kFittedBytesPerRecordByte);
            if (reason.isEmpty()) {
                // keys.value gives an empty string when there are fewer keys than records.
                form.images.append({*record, keys.value(recordCount)});
            } else {
                fault(
                    "images",
                    QStringLiteral("the icon records from byte %1 on are left out: ").arg(offset) +
                        reason,
                    offset);
                leftOut = true;
            }
        }
        // Advances past this record whether or not it was used.
        offset = record->end;
    }

    const std::int32_t keyCount = readInt32("keycount", 0);
    if (keyCount != recordCount) {
        fault("keycount", QStringLiteral("the key count %1 disagrees with the %2 icon records")
                              .arg(keyCount)
                              .arg(recordCount));
    }
    // An empty joined string still splits into one key. It counts as zero only when there are no
    // records, so an empty list with no keys raises no fault.
    const qint64 storedKeys = recordCount == 0 && joinedKeys.isEmpty() ? 0 : keys.size();
    if (storedKeys != recordCount) {
        fault("keys", QStringLiteral("the %1 keys disagree with the %2 icon records")
                          .arg(storedKeys)
                          .arg(recordCount));
    }
    return form;
}

// The shape entries use the same defaults (16, 16 and 0) that readImageListForm falls back on.
void writeImageListForm(PropertyBag &bag, std::int32_t iconSizeX, std::int32_t iconSizeY,
                        eilColourDepth depth, const QList<QImage> &images,
                        const QStringList &keys) {
    bag.write(QStringLiteral("IconSizeX"), iconSizeX, 16);
    bag.write(QStringLiteral("IconSizeY"), iconSizeY, 16);
    bag.write(QStringLiteral("ColourDepth"), std::int32_t(depth), 0);
    // With no images, Size, Images, KeyCount and Keys are not written; the reader then sees size
    // 0, no records and no keys.
    if (images.isEmpty())
        return;
    QByteArray records;
    for (const QImage &image : images)
        appendIconRecord(records, image);
    bag.write(QStringLiteral("Size"), static_cast<std::int32_t>(records.size()));
    bag.write(QStringLiteral("Images"), records);
    // Written in 16 bits, and read back through readInt32 as a 32-bit number.
    bag.write(QStringLiteral("KeyCount"), static_cast<std::int16_t>(images.size()));
    bag.write(QStringLiteral("Keys"), keys.join(kKeySeparator));
}

} // namespace PathwellControls
