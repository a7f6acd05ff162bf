#pragma once

#include "iconrecord.h"

#include <pathwell/enums.h>
#include <pathwell/propertybag.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace PathwellControls {

// Whether a list of images of this size and colour depth can be made.
bool isImageListShape(std::int32_t iconSizeX, std::int32_t iconSizeY, eilColourDepth depth);

// The saved form of an image list, as its property bag holds it: the image size and colour
// depth; when the list holds images, their icon records packed in "Images", the records'
// length in "Size", their number in "KeyCount" and their keys joined in "Keys".
struct ImageListForm {
    struct Image {
        IconRecordLayout record;
        QString key;
    };

    // A place where the parts of the form disagree.
    struct Fault {
        // The entry at fault, as stored: in lower case.
        QString entry;
        // Within "Images": the byte of the array where the faulty record starts.
        std::optional<qint64> byte;
        QString description;
    };

    std::int32_t iconSizeX = 16;
    std::int32_t iconSizeY = 16;
    eilColourDepth colourDepth = ILC_COLOR;
    QByteArray records;
    // The records that make images, in order, each with its key.
    QList<Image> images;
    QList<Fault> faults;
};

// Records of any image size are taken, to be fitted to the list's size; since fitting may
// enlarge them, the fitted images together may take no more than this many times the bytes
// of the records.
inline constexpr qint64 kFittedBytesPerRecordByte = 64;

// Reads the form without rebuilding any image: records are only located, so that checking
// a stream costs little.
ImageListForm readImageListForm(const PropertyBag &bag);

void writeImageListForm(PropertyBag &bag, std::int32_t iconSizeX, std::int32_t iconSizeY,
                        eilColourDepth depth, const QList<QImage> &images, const QStringList &keys);

} // namespace PathwellControls
