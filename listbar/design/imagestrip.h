#pragma once

#include <QFrame>
#include <QImage>

#include <cstdint>
#include <memory>

class QScrollBar;

namespace PathwellControls {

class cImageList;

// An image list shown as a strip: the images side by side in cells two pixels wider than an
// image, on the window colour, the current image inside a raised edge (only its outer part
// while the strip lacks the focus). A horizontal scroll bar along the bottom appears when not
// every cell fits. The mouse, the keys Left, Right, Home and End and assistive technology
// select an image.
class ImageStrip : public QFrame {
    Q_OBJECT

public:
    explicit ImageStrip(QWidget *parent = nullptr);
    ~ImageStrip() override;

    void setImageList(std::shared_ptr<cImageList> list);
    const std::shared_ptr<cImageList> &imageList() const;
    // 0-based; -1 once an empty list was shown.
    int current() const;
    void setCurrent(int index);
    // Keeps the current image within the list, sets up the scroll bar and repaints.
    void refresh();
    // One image on or back, scrolling it into view.
    void moveOn();
    void moveBack();
    // The first or last image, scrolled to the start or the end.
    void moveToFirst();
    void moveToLast();
    // Makes the image current as a click on it does.
    void select(int index);
    // The cell of an image in widget coordinates.
    QRect cellRect(int index) const;

signals:
    // The user made another image current.
    void selected();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool hasImages() const;
    QSize imageSize() const;
    int cellWidth() const;
    // The scroll value, 0 while the bar is hidden.
    int scrollOffset() const;
    void paintStrip();

    std::shared_ptr<cImageList> m_list;
    int m_current = 0;
    QScrollBar *m_scrollBar;
    QImage m_surface;
    std::int32_t m_surfaceHandle;
};

} // namespace PathwellControls
