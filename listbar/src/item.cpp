/*
 * Holds one listbar item's state behind a private pointer: text, key, flags, both images, layout
 * geometry and hover and press state. Setters of what is drawn (text, visibility, images, checked,
 * enabled) redraw the owning listbar while it exists. Setters of key, geometry and interaction
 * state only store the value. The owner is held as a QPointer and the painted group as a weak_ptr,
 * so the item keeps neither alive.
 */
#include <pathwell/item.h>

#include <pathwell/listbar.h>

#include "liveobjects.h"

#include <QPointer>

namespace PathwellControls {

struct Item::Private {
    QPointer<Listbar> m_owner;
    QString m_text;
    QString m_key;
    bool m_enabled = true;
    bool m_checked = false;
    bool m_visible = true;
    // Both images start as a 16-bit -1 held in the QVariant rather than as an empty QVariant.
    QVariant m_smallImage = QVariant::fromValue<qint16>(-1);
    QVariant m_largeImage = QVariant::fromValue<qint16>(-1);
    bool m_useSmallImages = false;
    PixelRect m_geometry;
    bool m_hot = false;
    bool m_pressed = false;
    // Weak, so PaintedGroup returns null once the group has been destroyed.
    std::weak_ptr<Group> m_paintedGroup;
};

// Paired with objectDestroyed in the destructor.
Item::Item() : d(std::make_unique<Private>()) {
    objectCreated();
}

Item::~Item() {
    objectDestroyed();
}

// The QPointer becomes null when the listbar is destroyed, so an item that outlives it just stores
// the value. It redraws even when the value did not change.
template <typename T> void Item::assignAndRepaint(T &field, const T &value) {
    field = value;
    if (d->m_owner)
        d->m_owner->Redraw();
}

void Item::setVisible(bool visible) {
    assignAndRepaint(d->m_visible, visible);
}

void Item::setSmallImage(const QVariant &image) {
    assignAndRepaint(d->m_smallImage, image);
}

void Item::setLargeImage(const QVariant &image) {
    assignAndRepaint(d->m_largeImage, image);
}

void Item::setChecked(bool checked) {
    assignAndRepaint(d->m_checked, checked);
}

void Item::setEnabled(bool enabled) {
    assignAndRepaint(d->m_enabled, enabled);
}

void Item::setText(const QString &text) {
    assignAndRepaint(d->m_text, text);
}

Listbar *Item::owner() const {
    return d->m_owner;
}

// Storing the owner does not redraw.
void Item::setOwner(Listbar *owner) {
    d->m_owner = owner;
}

bool Item::Visible() const {
    return d->m_visible;
}

QVariant Item::SmallImage() const {
    return d->m_smallImage;
}

QVariant Item::LargeImage() const {
    return d->m_largeImage;
}

bool Item::Checked() const {
    return d->m_checked;
}

bool Item::Enabled() const {
    return d->m_enabled;
}

QString Item::Key() const {
    return d->m_key;
}

// No uniqueness check here; duplicate keys are refused only when a collection appends the item.
void Item::setKey(const QString &key) {
    d->m_key = key;
}

QString Item::Text() const {
    return d->m_text;
}

bool Item::UseSmallImages() const {
    return d->m_useSmallImages;
}

void Item::setUseSmallImages(bool useSmallImages) {
    d->m_useSmallImages = useSmallImages;
}

PixelRect Item::Geometry() const {
    return d->m_geometry;
}

void Item::setGeometry(const PixelRect &geometry) {
    d->m_geometry = geometry;
}

bool Item::Hot() const {
    return d->m_hot;
}

void Item::setHot(bool hot) {
    d->m_hot = hot;
}

bool Item::Pressed() const {
    return d->m_pressed;
}

void Item::setPressed(bool pressed) {
    d->m_pressed = pressed;
}

// Null once the group the item was last painted in has been destroyed.
std::shared_ptr<Group> Item::PaintedGroup() const {
    return d->m_paintedGroup.lock();
}

void Item::setPaintedGroup(const std::shared_ptr<Group> &group) {
    d->m_paintedGroup = group;
}

} // namespace PathwellControls
