#pragma once

#include <QFrame>
#include <QImage>

namespace records {

// A picture's natural size in hundredths of a millimetre, its pixels taken at
// the screen's 96 pixels to the inch.
QSize naturalSize(const QImage &picture);

// Whether a picture of this natural size is stretched to the image box: one
// at least 7200 by 5400 units, or larger than that either way. A smaller one
// is shown at its natural size.
bool stretchesToBox(QSize natural);

// The bordered image box of the picture viewer, 7200 by 5400 twips. Stretching,
// it draws its picture over the whole box; otherwise the box takes the
// picture's natural size, anchored at the top left corner of that area.
class ImageBox : public QFrame {
    Q_OBJECT
public:
    explicit ImageBox(QWidget *parent = nullptr);

    const QImage &picture() const { return picture_; }
    void setPicture(const QImage &picture);
    bool stretch() const { return stretch_; }
    void setStretch(bool stretch);
    // Where the picture is drawn, in the box's own pixels.
    QRect pictureArea() const;

    QSize sizeHint() const override { return boxSize(); }
    QSize minimumSizeHint() const override { return boxSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static QSize boxSize();

    QImage picture_;
    bool stretch_ = true;
};

} // namespace records
