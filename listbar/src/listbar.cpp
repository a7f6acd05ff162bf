/*
 * A control that paints its groups and items into an off-screen image and copies that image to the
 * widget on each paint event. Setters store the value, report the property name through the
 * callback when one is set, and call Redraw. Redraw repaints the surface through paintListbar and
 * schedules an update. The open group is stored 0-based and exposed 1-based through ActiveGroup;
 * openGroup resolves it through Groups.
 */
#include <pathwell/listbar.h>

#include <pathwell/eventfilterregistry.h>
#include <pathwell/handletable.h>

#include "colours.h"
#include "design/frmabout.h"
#include "listbaraccessible.h"
#include "listbarpainter.h"
#include "listbarprivate.h"
#include "liveobjects.h"

#include <QPainter>

#include <limits>

namespace PathwellControls {

Listbar::Listbar(QWidget *parent) : QWidget(parent), d(std::make_unique<Private>()) {
    // The surface is registered by address, so the handle stays valid while Redraw reassigns the
    // QImage; the destructor releases it.
    d->m_hdc = HandleTable::addSurface(&d->m_surface);
    objectCreated();
    installListbarAccessibility();
    setMouseTracking(true);
    setFocusPolicy(Qt::TabFocus);
    // Groups() creates the collection on first use.
    Groups()->setOwner(this);
    // A control that is never loaded from saved data needs its buttons all the same.
    bindScrollButtons();
}

Listbar::~Listbar() {
    // Detaches only when tracking was started.
    if (d->m_tracking)
        EventFilterRegistry::detach(this, QEvent::Leave, this);
    HandleTable::release(d->m_hdc);
    objectDestroyed();
}

// Created on first use, then the same shared list is returned on each call.
std::shared_ptr<cImageList> Listbar::LargeImages() {
    if (!d->m_largeImages)
        d->m_largeImages = std::make_shared<cImageList>();
    return d->m_largeImages;
}

// A null list is accepted; the next LargeImages call then creates a new empty one.
void Listbar::setLargeImages(std::shared_ptr<cImageList> images) {
    d->m_largeImages = std::move(images);
    markChanged(QStringLiteral("LargeImages"));
}

std::shared_ptr<cImageList> Listbar::SmallImages() {
    if (!d->m_smallImages)
        d->m_smallImages = std::make_shared<cImageList>();
    return d->m_smallImages;
}

void Listbar::setSmallImages(std::shared_ptr<cImageList> images) {
    d->m_smallImages = std::move(images);
    markChanged(QStringLiteral("SmallImages"));
}

void Listbar::setUseXPThemes(bool useThemes) {
    d->m_useXPThemes = useThemes;
    markChanged(QStringLiteral("UseXPThemes"));
    Redraw();
}

// Unlike the other setters, this reports no property change.
void Listbar::setGroupheight(std::int16_t pixels) {
    d->m_groupHeight = pixels;
    Redraw();
}

void Listbar::setBorderColor(std::int32_t colour) {
    d->m_borderColor = colour;
    markChanged(QStringLiteral("BorderColor"));
    Redraw();
}

void Listbar::setBorderStyle(ListbarBorderStyles style) {
    d->m_borderStyle = style;
    markChanged(QStringLiteral("BorderStyle"));
    Redraw();
}

// For example, position 1 stores index 0, and position 0 stores -1, which ActiveGroup reports back
// as 0 and for which openGroup finds no group.
void Listbar::setActiveGroup(std::int16_t position) {
    // The open group is kept 0-based in 16 bits, which has no room below the lowest position.
    if (position == std::numeric_limits<std::int16_t>::min())
        return;
    d->m_activeGroupIndex = static_cast<std::int16_t>(position - 1);
    Redraw();
}

std::shared_ptr<Groups> Listbar::Groups() {
    if (!d->m_groups)
        d->m_groups = std::make_shared<PathwellControls::Groups>();
    return d->m_groups;
}

// Does not set the owner; showEvent does so for whichever collection is current.
void Listbar::setGroups(std::shared_ptr<PathwellControls::Groups> groups) {
    d->m_groups = std::move(groups);
}

void Listbar::About() {
    frmAbout about(this);
    about.exec();
}

void Listbar::setFont(const QFont &font) {
    QWidget::setFont(font);
    markChanged(QStringLiteral("Font"));
}

void Listbar::setEnabled(bool enabled) {
    QWidget::setEnabled(enabled);
    markChanged(QStringLiteral("Enabled"));
    Redraw();
}

void Listbar::PropChanged() {
    markChanged(QStringLiteral("Groups"));
}

void Listbar::Redraw() {
    // A control larger than any screen gets no off-screen image rather than a huge one.
    constexpr qint64 kMaxSurfacePixels = 64 * 1024 * 1024;
    // 8192 by 8192 (67,108,864 pixels) is still allowed; any larger area empties the surface, and
    // paintEvent then draws a null image.
    if (qint64(width()) * height() > kMaxSurfacePixels)
        d->m_surface = QImage();
    else if (d->m_surface.size() != size())
        d->m_surface = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    paintListbar(*this, d->m_surface, d->m_backColour);
    update();
    emit Redrawn();
}

void Listbar::setPropertyChangedCallback(PropertyChangedCallback callback) {
    d->m_propertyChanged = std::move(callback);
}

void Listbar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.drawImage(0, 0, d->m_surface);
}

void Listbar::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // The open group goes back to its top on every resize.
    if (const auto open = openGroup())
        open->setScrollPos(0);
    Redraw();
}

void Listbar::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Sets the owner again, so a collection replaced through setGroups gets this control as owner.
    Groups()->setOwner(this);
}

ScrollButton &Listbar::UpButton() {
    if (!d->m_upButton)
        d->m_upButton = std::make_unique<ScrollButton>();
    return *d->m_upButton;
}

ScrollButton &Listbar::DownButton() {
    if (!d->m_downButton)
        d->m_downButton = std::make_unique<ScrollButton>();
    return *d->m_downButton;
}

void Listbar::bindScrollButtons() {
    // scrollOpenGroup adds a step for Direction true and subtracts one for false.
    UpButton().Direction = true;
    DownButton().Direction = false;
}

void Listbar::ScrollButtonClicked(const ScrollButton &button) {
    if (!openGroup())
        return;
    scrollOpenGroup(button);
    Redraw();
}

void Listbar::scrollOpenGroup(const ScrollButton &button) {
    const auto open = openGroup();
    if (!open)
        return;
    if (const auto first = open->Items()->Item(QVariant::fromValue<qint16>(1))) {
        // One step is the first item's height. For example, with 24-pixel items the up button adds
        // 24 and the down button subtracts 24; there is no clamping here.
        const int step = first->Geometry().height;
        open->setScrollPos(
            static_cast<std::int16_t>(open->ScrollPos() + (button.Direction ? step : -step)));
    }
}

void Listbar::OpenGroupAsClicked(const std::shared_ptr<Group> &group) {
    const std::int16_t position = Groups()->IndexOf(group);
    const auto open = openGroup();
    // Position 0 means the group is not in the collection; clicking the already-open group does
    // nothing.
    if (position == 0 || group == open)
        return;
    if (open)
        open->setScrollPos(0);
    d->m_activeGroupIndex = static_cast<std::int16_t>(position - 1);
    Redraw();
    // The new group's scroll is reset after Redraw, and ClickedGroup is emitted last.
    group->setScrollPos(0);
    emit ClickedGroup(group);
}

void Listbar::ClickItem(const std::shared_ptr<Item> &item) {
    emit ItemClicked(item);
    Redraw();
}

std::shared_ptr<Group> Listbar::openGroup() {
    // Null when ActiveGroup is 0 or lies past the last group.
    return Groups()->Item(QVariant::fromValue<qint16>(ActiveGroup()));
}

void Listbar::markChanged(const QString &propertyName) {
    if (d->m_propertyChanged)
        d->m_propertyChanged(propertyName);
}

bool Listbar::UseXPThemes() const {
    return d->m_useXPThemes;
}

std::int16_t Listbar::Groupheight() const {
    return d->m_groupHeight;
}

std::int32_t Listbar::BorderColor() const {
    return d->m_borderColor;
}

ListbarBorderStyles Listbar::BorderStyle() const {
    return d->m_borderStyle;
}

std::int16_t Listbar::ActiveGroup() const {
    return static_cast<std::int16_t>(d->m_activeGroupIndex + 1);
}

QFont Listbar::Font() const {
    return font();
}

bool Listbar::Enabled() const {
    return isEnabled();
}

std::int32_t Listbar::hdc() const {
    return d->m_hdc;
}

} // namespace PathwellControls
