/*
 * Shows a picture in a fixed 480 by 360 pixel box with a border. The picture is either stretched
 * over the whole box or drawn at its own pixel size from the top left corner, and pictureArea
 * gives the rectangle that paintEvent and the border both use. naturalSize and stretchesToBox
 * decide, outside the box, whether a picture should be stretched.
 */
#include "ImageBox.h"

#include <QPainter>

namespace records {

namespace {
constexpr int boxWidth = 7200;  // twips, and the stretch limit in hundredths of a millimetre
constexpr int boxHeight = 5400; // likewise
constexpr int twipsPerPixel = 15;
constexpr int hundredthsOfMillimetrePerInch = 2540;
constexpr int pixelsPerInch = 96;
} // namespace

QSize naturalSize(const QImage &picture) {
    // Pixels become hundredths of a millimetre at 96 to the inch: 300 pixels give 300 * 2540 / 96
    // = 7937, truncated.
    return QSize(picture.width() * hundredthsOfMillimetrePerInch / pixelsPerInch,
                 picture.height() * hundredthsOfMillimetrePerInch / pixelsPerInch);
}

bool stretchesToBox(QSize natural) {
    bool stretch = true;
    if (natural.height() < boxHeight || natural.width() < boxWidth)
        stretch = false;
    // This test overrides the first one: a picture 5000 by 6000 is narrower than the limit but
    // taller, so it still stretches.
    if (natural.width() > boxWidth || natural.height() > boxHeight)
        stretch = true;
    return stretch;
}

ImageBox::ImageBox(QWidget *parent) : QFrame(parent) {
    setFixedSize(boxSize());
}

QSize ImageBox::boxSize() {
    return QSize(boxWidth / twipsPerPixel, boxHeight / twipsPerPixel);
}

void ImageBox::setPicture(const QImage &picture) {
    picture_ = picture;
    update();
}

void ImageBox::setStretch(bool stretch) {
    stretch_ = stretch;
    update();
}

QRect ImageBox::pictureArea() const {
    if (stretch_ || picture_.isNull())
        return rect();
    return QRect(QPoint(0, 0), picture_.size().boundedTo(size()));
}

void ImageBox::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QRect area = pictureArea();
    if (!picture_.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        if (stretch_)
            painter.drawImage(area, picture_);
        else
            painter.drawImage(area.topLeft(), picture_);
    }
    painter.setPen(palette().color(QPalette::Dark));
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

} // namespace records
