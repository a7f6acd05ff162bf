#pragma once

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>

class QImageReader;

namespace PathwellControls {

// Icon and cursor files may hold several pictures: the one of the wanted size, else the
// largest.
QImage readIconFile(QImageReader &reader, QSize wanted);

// The image in premultiplied form, scaled to the size when it has another.
QImage fittedToSize(const QImage &image, QSize size);

// The frames of an animated cursor file, a RIFF "ACON" file whose "fram" list holds one icon
// or cursor file per frame, in stored order and fitted to the size. Reading stops at the
// first frame that cannot be read and after maxFrames; a file that is not an animated cursor
// gives none.
QList<QImage> readAnimatedCursorFrames(const QString &fileName, QSize size, qsizetype maxFrames);

} // namespace PathwellControls
