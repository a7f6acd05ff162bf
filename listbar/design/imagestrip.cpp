/*
 * A horizontal strip that shows the images of a cImageList and outlines the current one.
 * paintStrip draws into m_surface, which HandleTable has registered so that DrawImage can reach it
 * by handle, and paintEvent copies the surface onto the widget. refresh keeps m_current in range
 * and shows the scroll bar only when the cells do not fit, with scrollOffset zero while it is
 * hidden. Clicks, keys and accessibility actions change m_current and then emit selected. An
 * accessibility factory, installed once, answers for the strip, and each image is a cached cell
 * interface.
 */
#include "imagestrip.h"

#include <pathwell/cimagelist.h>
#include <pathwell/handletable.h>

#include "src/frame3d.h"
#include "src/paintedaccessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace PathwellControls {

namespace {

// Images stand 4 pixels below the top of the strip; the edge around the current one reaches 2
// pixels further on every side.
constexpr int kImageTop = 4;
constexpr int kEdgeMargin = 2;

// One image of the strip: no widget of its own, so it answers from the strip's list.
class ImageCellAccessible : public PartAccessible<ImageStrip> {
public:
    ImageCellAccessible(ImageStrip *strip, int index) : PartAccessible(strip), m_index(index) {}

    bool isValid() const override {
        // Only the upper bound is checked; after the list shrinks, a cell past the new count turns
        // invalid.
        return m_widget && m_widget->imageList() && m_index < m_widget->imageList()->ImageCount();
    }

    QString text(QAccessible::Text kind) const override {
        if (!isValid())
            return {};
        const cImageList &list = *m_widget->imageList();
        if (kind == QAccessible::Name)
            return QObject::tr("Image %1 of %2").arg(m_index + 1).arg(list.ImageCount());
        if (kind == QAccessible::Description)
            return list.ItemKey(m_index + 1).toString();
        return {};
    }

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect cell = m_widget->cellRect(m_index);
        // cellRect is in widget coordinates; accessibility wants screen coordinates.
        return QRect(m_widget->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invalid = !isValid();
        state.selectable = true;
        state.selected = isValid() && m_widget->current() == m_index;
        return state;
    }

    QStringList actionNames() const override {
        return isValid() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString &actionName) override {
        if (actionName == pressAction() && isValid())
            m_widget->select(m_index);
    }

private:
    int m_index;
};

// The strip: one child per image, then its scroll bar.
class ImageStripAccessible : public WalkedAccessible {
public:
    explicit ImageStripAccessible(ImageStrip *strip) : WalkedAccessible(strip, QAccessible::List) {}

    ~ImageStripAccessible() override {
        for (const QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Images come first, then the widget's own children, such as the scroll bar.
    int childCount() const override { return imageCount() + QAccessibleWidget::childCount(); }

    QAccessibleInterface *child(int index) const override {
        if (index < 0)
            return nullptr;
        // Example: with 5 images, index 5 is the widget's first child.
        if (index >= imageCount())
            return QAccessibleWidget::child(index - imageCount());
        if (const auto found = m_cells.constFind(index); found != m_cells.cend())
            return QAccessible::accessibleInterface(*found);
        auto *cell = new ImageCellAccessible(strip(), index);
        // The registered id is cached, so later calls return the same interface, and the
        // destructor deletes each one.
        m_cells.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

private:
    ImageStrip *strip() const { return static_cast<ImageStrip *>(widget()); }
    int imageCount() const {
        const auto &list = strip()->imageList();
        return list ? list->ImageCount() : 0;
    }

    // A cell stays one interface while the strip lives; it answers for whatever image is at
    // its position.
    mutable QHash<int, QAccessible::Id> m_cells;
};

QAccessibleInterface *imageStripFactory(const QString &className, QObject *object) {
    // Qt calls the factory for every class that wants an interface; only this strip gets one here.
    if (className == QLatin1String("PathwellControls::ImageStrip") && object &&
        object->isWidgetType())
        return new ImageStripAccessible(static_cast<ImageStrip *>(object));
    return nullptr;
}

void installImageStripAccessibility() {
    // A static initialiser runs once, so the factory is installed once however many strips are
    // made.
    static const bool installed = [] {
        QAccessible::installFactory(imageStripFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

ImageStrip::ImageStrip(QWidget *parent)
    : QFrame(parent), m_scrollBar(new QScrollBar(Qt::Horizontal, this)),
      m_surfaceHandle(HandleTable::addSurface(&m_surface)) {
    installImageStripAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    m_scrollBar->setObjectName(QStringLiteral("hsbImages"));
    m_scrollBar->setAccessibleName(tr("Scroll the images"));
    m_scrollBar->hide();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(m_scrollBar);
    // Scrolling only repaints; the offset is read again by paintStrip.
    connect(m_scrollBar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

ImageStrip::~ImageStrip() {
    HandleTable::release(m_surfaceHandle);
}

void ImageStrip::setImageList(std::shared_ptr<cImageList> list) {
    m_list = std::move(list);
    const int frame = 2 * frameWidth();
    // Example: frame width 1, icons 16 high, scroll bar 17 high: 2 + 16 + 8 + 17 = 43 pixels.
    setMinimumHeight(frame + imageSize().height() + 2 * kImageTop +
                     m_scrollBar->sizeHint().height());
}

const std::shared_ptr<cImageList> &ImageStrip::imageList() const {
    return m_list;
}

int ImageStrip::current() const {
    return m_current;
}

void ImageStrip::setCurrent(int index) {
    // Neither clamps nor repaints; refresh does both.
    m_current = index;
}

void ImageStrip::refresh() {
    if (m_list && m_list->hIml()) {
        const int count = m_list->ImageCount();
        // Example: 3 images and m_current 7 give 2; an empty list gives -1.
        m_current = count > 0 ? std::clamp(m_current, 0, count - 1) : -1;
        const int cell = cellWidth();
        // Example: 100 pixels with 16-pixel icons (cell 18) fit 5; with 8 images the maximum is (8
        // - 5) * 18 = 54.
        const int fitting = contentsRect().width() / cell;
        if (fitting < count) {
            m_scrollBar->setMaximum((count - fitting) * cell);
            m_scrollBar->setSingleStep(cell);
            m_scrollBar->setPageStep(8 * imageSize().width() + 16);
            m_scrollBar->show();
        } else {
            // Once everything fits, the offset goes back to 0 so no image stays scrolled out of
            // view.
            m_scrollBar->setValue(0);
            m_scrollBar->hide();
        }
    }
    update();
}

void ImageStrip::moveOn() {
    ++m_current;
    // Example: cell 18 and m_current now 6 put the right edge at 126 minus the offset; past the
    // contents width it scrolls by one icon plus 4, up to the maximum.
    const int rightEdge = cellWidth() * (m_current + 1) - scrollOffset();
    if (rightEdge > contentsRect().width()) {
        m_scrollBar->setValue(
            std::min(m_scrollBar->value() + imageSize().width() + 4, m_scrollBar->maximum()));
    }
}

void ImageStrip::moveBack() {
    // keyPressEvent checks the bounds before calling this.
    --m_current;
    const int leftEdge = cellWidth() * m_current - scrollOffset();
    if (leftEdge < 0)
        m_scrollBar->setValue(std::max(m_scrollBar->value() - imageSize().width() - 4, 0));
}

void ImageStrip::moveToFirst() {
    m_current = 0;
    m_scrollBar->setValue(0);
}

void ImageStrip::moveToLast() {
    m_current = m_list ? m_list->ImageCount() - 1 : 0;
    m_scrollBar->setValue(m_scrollBar->maximum());
}

void ImageStrip::select(int index) {
    m_current = index;
    refresh();
    // refresh runs first, so listeners see the clamped index.
    emit selected();
}

QRect ImageStrip::cellRect(int index) const {
    const QPoint origin = contentsRect().topLeft();
    // The x matches where paintStrip draws the image on the surface, shifted by the contents
    // origin.
    return QRect(origin.x() - scrollOffset() + index * cellWidth(), origin.y() + kImageTop,
                 imageSize().width(), imageSize().height());
}

void ImageStrip::paintEvent(QPaintEvent *event) {
    QFrame::paintEvent(event);
    paintStrip();
    // The whole strip is drawn again on every paint event.
    QPainter(this).drawImage(contentsRect().topLeft(), m_surface);
}

void ImageStrip::mousePressEvent(QMouseEvent *event) {
    QFrame::mousePressEvent(event);
    const QRect strip = contentsRect();
    const QPoint point = event->position().toPoint();
    if (!m_list || !m_list->hIml() || !strip.contains(point))
        return;
    // The cell under the click, counting the scrolled-off part.
    const int index = (point.x() - strip.left() + scrollOffset()) / cellWidth();
    if (index >= 0 && index <= m_list->ImageCount())
        select(index);
}

void ImageStrip::keyPressEvent(QKeyEvent *event) {
    if (!hasImages()) {
        QFrame::keyPressEvent(event);
        return;
    }
    const int last = m_list->ImageCount() - 1;
    switch (event->key()) {
    case Qt::Key_Left:
        // At the first image Left is swallowed: not passed on, no refresh and no signal; Right at
        // the last image is handled the same way.
        if (m_current <= 0)
            return;
        moveBack();
        break;
    case Qt::Key_Right:
        if (m_current >= last)
            return;
        moveOn();
        break;
    case Qt::Key_Home:
        moveToFirst();
        break;
    case Qt::Key_End:
        moveToLast();
        break;
    default:
        QFrame::keyPressEvent(event);
        return;
    }
    // Each handled key clamps, repaints and notifies, as select does.
    refresh();
    emit selected();
}

void ImageStrip::focusInEvent(QFocusEvent *event) {
    QFrame::focusInEvent(event);
    // The inner edge of the outline depends on focus, so focus changes repaint.
    update();
}

void ImageStrip::focusOutEvent(QFocusEvent *event) {
    QFrame::focusOutEvent(event);
    update();
}

void ImageStrip::resizeEvent(QResizeEvent *event) {
    QFrame::resizeEvent(event);
    // A new width changes how many cells fit.
    refresh();
}

bool ImageStrip::hasImages() const {
    return m_list && m_list->ImageCount() > 0;
}

QSize ImageStrip::imageSize() const {
    return m_list ? QSize(m_list->IconSizeX(), m_list->IconSizeY()) : QSize(0, 0);
}

int ImageStrip::cellWidth() const {
    // Each image is followed by a 2-pixel gap.
    return imageSize().width() + 2;
}

int ImageStrip::scrollOffset() const {
    return m_scrollBar->isHidden() ? 0 : m_scrollBar->value();
}

void ImageStrip::paintStrip() {
    const QSize size = contentsRect().size();
    // The surface is made again only when the contents change size.
    if (m_surface.size() != size)
        m_surface = QImage(size, QImage::Format_RGB32);
    m_surface.fill(palette().color(QPalette::Base));
    if (!m_list || !m_list->hIml())
        return;

    const QSize image = imageSize();
    const int count = m_list->ImageCount();
    for (int i = 0; i < count; ++i) {
        // Images past the right edge end the loop; those wholly left of the view are skipped.
        const int x = i * cellWidth() - scrollOffset();
        if (x > size.width())
            break;
        if (x + image.width() < 0)
            continue;
        // Surface coordinates, with the list counting from 1.
        m_list->DrawImage(i + 1, m_surfaceHandle, static_cast<std::int16_t>(x),
                          static_cast<std::int16_t>(kImageTop));
    }
    if (m_current < 0 || m_current >= count)
        return;
    const int x = m_current * cellWidth() - scrollOffset();
    const QRect edge(x - kEdgeMargin, kImageTop - kEdgeMargin, image.width() + 2 * kEdgeMargin,
                     image.height() + 2 * kEdgeMargin);
    QPainter painter(&m_surface);
    const QPalette &colours = palette();
    drawFrame3D(painter, edge, colours.color(QPalette::Midlight), colours.color(QPalette::Shadow),
                std::nullopt);
    // A focused strip adds a second, inner edge inside the first.
    if (hasFocus()) {
        drawFrame3D(painter, edge.adjusted(1, 1, -1, -1), colours.color(QPalette::Light),
                    colours.color(QPalette::Dark), std::nullopt);
    }
}

} // namespace PathwellControls
