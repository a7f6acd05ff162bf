/*
 * Keeps the display state of one listbar group in a private struct and asks the owning listbar to
 * redraw when that state changes. Most setters go through assignAndRepaint, which stores the value
 * and then calls repaint(); key, scroll position, geometry and hot state are stored without a
 * redraw. The item collection is made on first use by Items() and handed the group's owner, and
 * setOwner passes a new owner on to it.
 */
#include <pathwell/group.h>

#include <pathwell/listbar.h>

#include "liveobjects.h"

#include <QPointer>

namespace PathwellControls {

// Field values are what a new group starts with; colour fields keep the raw int32 values the
// setters are given, with no translation here.
struct Group::Private {
    // A guarded pointer, so once the listbar is destroyed owner() returns null and repaint() does
    // nothing.
    QPointer<Listbar> m_owner;
    // Null until Items() first runs; shared, so callers of Items() hold the same collection the
    // group uses.
    std::shared_ptr<PathwellControls::Items> m_items;
    QString m_text;
    QString m_key;
    GroupTextAlignment m_textAlign = gtaCenter;
    bool m_enabled = true;
    bool m_useSmallImages = false;
    bool m_itemButtonStyle = false;
    bool m_itemFlatStyle = true;
    std::int32_t m_itemFlatBorderColor = 0xC56A31;
    std::int32_t m_itemForeColor = 0;
    std::int32_t m_itemHotForeColor = 0;
    std::int32_t m_itemHotBackColor = 0xEED2C1;
    std::int32_t m_itemSelectedBackColor = 0xE2B598;
    std::int32_t m_foreColor = 0;
    std::int32_t m_hotForeColor = 0x800000;
    std::int32_t m_groupBackColor = 0xE0E0E0;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontUnderline = false;
    std::int16_t m_fontSize = 8;
    bool m_hotFontBold = false;
    bool m_hotFontItalic = false;
    bool m_hotFontUnderline = true;
    // Offset in pixels, reset to 0 when the image size setting changes.
    std::int16_t m_scrollPos = 0;
    PixelRect m_geometry;
    bool m_hot = false;
};

Group::Group() : d(std::make_unique<Private>()) {
    // Paired with objectDestroyed() in the destructor.
    objectCreated();
}

Group::~Group() {
    objectDestroyed();
}

// Assigns and redraws even when the value is unchanged, so each call costs one call to the owner's
// Redraw() when an owner is set.
template <typename T> void Group::assignAndRepaint(T &field, const T &value) {
    field = value;
    repaint();
}

void Group::setEnabled(bool enabled) {
    assignAndRepaint(d->m_enabled, enabled);
}

void Group::setGroupBackColor(std::int32_t colour) {
    assignAndRepaint(d->m_groupBackColor, colour);
}

void Group::setHotFontUnderline(bool underline) {
    assignAndRepaint(d->m_hotFontUnderline, underline);
}

void Group::setHotFontItalic(bool italic) {
    assignAndRepaint(d->m_hotFontItalic, italic);
}

void Group::setHotFontBold(bool bold) {
    assignAndRepaint(d->m_hotFontBold, bold);
}

void Group::setFontSize(std::int16_t points) {
    assignAndRepaint(d->m_fontSize, points);
}

void Group::setFontUnderline(bool underline) {
    assignAndRepaint(d->m_fontUnderline, underline);
}

void Group::setFontItalic(bool italic) {
    assignAndRepaint(d->m_fontItalic, italic);
}

void Group::setFontBold(bool bold) {
    assignAndRepaint(d->m_fontBold, bold);
}

void Group::setForeColor(std::int32_t colour) {
    assignAndRepaint(d->m_foreColor, colour);
}

void Group::setHotForeColor(std::int32_t colour) {
    assignAndRepaint(d->m_hotForeColor, colour);
}

void Group::setItemSelectedBackColor(std::int32_t colour) {
    assignAndRepaint(d->m_itemSelectedBackColor, colour);
}

void Group::setItemHotForeColor(std::int32_t colour) {
    assignAndRepaint(d->m_itemHotForeColor, colour);
}

void Group::setItemHotBackColor(std::int32_t colour) {
    assignAndRepaint(d->m_itemHotBackColor, colour);
}

void Group::setItemForeColor(std::int32_t colour) {
    assignAndRepaint(d->m_itemForeColor, colour);
}

void Group::setItemFlatBorderColor(std::int32_t colour) {
    assignAndRepaint(d->m_itemFlatBorderColor, colour);
}

void Group::setItemButtonStyle(bool buttonStyle) {
    assignAndRepaint(d->m_itemButtonStyle, buttonStyle);
}

void Group::setItemFlatStyle(bool flatStyle) {
    assignAndRepaint(d->m_itemFlatStyle, flatStyle);
}

void Group::setUseSmallImages(bool useSmallImages) {
    // Only a real change of setting resets the scroll offset; setting the same value keeps it.
    if (useSmallImages != d->m_useSmallImages)
        d->m_scrollPos = 0;
    d->m_useSmallImages = useSmallImages;
    // Items() creates the collection if needed, so the setting is passed to the collection and to
    // every item already in it, followed by one redraw.
    const auto items = Items();
    items->setUseSmallImages(useSmallImages);
    for (const auto &item : items->NewEnum())
        item->setUseSmallImages(useSmallImages);
    repaint();
}

std::shared_ptr<Items> Group::Items() {
    // Created lazily and handed the current owner, which may still be null; setOwner later updates
    // it.
    if (!d->m_items) {
        d->m_items = std::make_shared<PathwellControls::Items>();
        d->m_items->setOwner(d->m_owner);
    }
    return d->m_items;
}

void Group::setItems(std::shared_ptr<PathwellControls::Items> items) {
    // Stores the collection as given and does not redraw; passing null makes the next Items() call
    // create a fresh, empty one.
    d->m_items = std::move(items);
}

void Group::setTextAlign(GroupTextAlignment alignment) {
    assignAndRepaint(d->m_textAlign, alignment);
}

void Group::setText(const QString &text) {
    assignAndRepaint(d->m_text, text);
}

Listbar *Group::owner() const {
    return d->m_owner;
}

void Group::setOwner(Listbar *owner) {
    d->m_owner = owner;
    // Goes through Items(), so setting an owner also creates the collection if there was none.
    Items()->setOwner(owner);
}

void Group::repaint() const {
    // With no owner, or one already destroyed, changes are only stored.
    if (d->m_owner)
        d->m_owner->Redraw();
}

bool Group::Enabled() const {
    return d->m_enabled;
}

std::int32_t Group::GroupBackColor() const {
    return d->m_groupBackColor;
}

bool Group::HotFontUnderline() const {
    return d->m_hotFontUnderline;
}

bool Group::HotFontItalic() const {
    return d->m_hotFontItalic;
}

bool Group::HotFontBold() const {
    return d->m_hotFontBold;
}

std::int16_t Group::FontSize() const {
    return d->m_fontSize;
}

bool Group::FontUnderline() const {
    return d->m_fontUnderline;
}

bool Group::FontItalic() const {
    return d->m_fontItalic;
}

bool Group::FontBold() const {
    return d->m_fontBold;
}

std::int32_t Group::ForeColor() const {
    return d->m_foreColor;
}

std::int32_t Group::HotForeColor() const {
    return d->m_hotForeColor;
}

std::int32_t Group::ItemSelectedBackColor() const {
    return d->m_itemSelectedBackColor;
}

std::int32_t Group::ItemHotForeColor() const {
    return d->m_itemHotForeColor;
}

std::int32_t Group::ItemHotBackColor() const {
    return d->m_itemHotBackColor;
}

std::int32_t Group::ItemForeColor() const {
    return d->m_itemForeColor;
}

std::int32_t Group::ItemFlatBorderColor() const {
    return d->m_itemFlatBorderColor;
}

bool Group::ItemButtonStyle() const {
    return d->m_itemButtonStyle;
}

bool Group::ItemFlatStyle() const {
    return d->m_itemFlatStyle;
}

bool Group::UseSmallImages() const {
    return d->m_useSmallImages;
}

QString Group::Key() const {
    return d->m_key;
}

void Group::setKey(const QString &key) {
    d->m_key = key;
}

GroupTextAlignment Group::TextAlign() const {
    return d->m_textAlign;
}

QString Group::Text() const {
    return d->m_text;
}

std::int16_t Group::ScrollPos() const {
    return d->m_scrollPos;
}

void Group::setScrollPos(std::int16_t pixels) {
    // No range check and no redraw; the value is kept as given.
    d->m_scrollPos = pixels;
}

PixelRect Group::Geometry() const {
    return d->m_geometry;
}

void Group::setGeometry(const PixelRect &geometry) {
    // Stored as given; the group does not compute its own geometry.
    d->m_geometry = geometry;
}

bool Group::Hot() const {
    return d->m_hot;
}

void Group::setHot(bool hot) {
    d->m_hot = hot;
}

} // namespace PathwellControls
