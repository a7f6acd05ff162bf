/*
 * Loads a picture from a file, and draws a stored pixmap scaled to fit the widget with its
 * proportions kept and centred; setPicture stores the pixmap and asks for a new layout and a
 * repaint.
 */
#include "widgets/PictureBox.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

namespace widgets {

QPixmap pictureFromFile(const QString &path) {
    QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
    // With detection off, the suffix alone picks the format, so a file whose contents are in
    // another format reads as a null image and a null pixmap.
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImage(reader.read());
}

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
}

void PictureBox::setPicture(const QPixmap &picture) {
    picture_ = picture;
    updateGeometry();
    update();
}

void PictureBox::paintEvent(QPaintEvent *) {
    if (picture_.isNull())
        return;
    const QSize size = picture_.size().scaled(this->size(), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(target, picture_);
}

} // namespace widgets
