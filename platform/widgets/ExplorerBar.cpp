/*
 * Draws a vertical pane of titled groups, each title opening or closing its group's list of
 * clickable items, and emits itemClick when an item is pressed. layoutEntries turns groups_, the
 * two fonts and the widget width into titleRects_ and itemRects_. Painting, hit testing, focus
 * moves and the accessible rectangles all read those rectangles, so layoutEntries runs after every
 * change to any of its inputs. Mouse clicks, keys and accessibility actions all end in press. An
 * entry is a group index plus an item index, where -1 means the group's title; a negative group
 * means no entry.
 */
#include "widgets/ExplorerBar.h"

#include <QAccessibleWidget>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <cmath>
#include <utility>

namespace widgets {

namespace {

// All values are pixels. layoutEntries, sizeHint and paintEvent share them, so the hinted size and
// the painted rows agree.
constexpr int margin = 8;        // around the groups
constexpr int groupSpacing = 12; // between one group's box and the next title
constexpr int boxPadding = 6;    // above the first and below the last item
constexpr int itemSpacing = 2;
constexpr int itemIndent = 10;
constexpr int pictureSize = 16;
constexpr int pictureGap = 6;
constexpr int chevronSize = 16;
constexpr int cornerRadius = 4;

// An item row holds its picture and then its text, indented on both sides.
QRect pictureRect(const QRect &row) {
    // Example: for a row with top 100 and height 24, the picture sits at x = left + 10 and y = 100
    // + (24 - 16) / 2 = 104.
    return QRect(row.left() + itemIndent, row.top() + (row.height() - pictureSize) / 2, pictureSize,
                 pictureSize);
}

QRect textRect(const QRect &row) {
    // The text starts 10 + 16 + 6 = 32 pixels in from the row's left edge and ends 10 pixels
    // before its right edge.
    return row.adjusted(itemIndent + pictureSize + pictureGap, 0, -itemIndent, 0);
}

QColor orElse(const QColor &colour, const QColor &fallback) {
    // A Group colour left invalid, meaning unset, takes the given fallback.
    return colour.isValid() ? colour : fallback;
}

// The round button at the right of a title band: a chevron pointing up while
// the group is open, down while it is closed.
void paintChevron(QPainter &painter, const QRect &band, bool expanded, const QColor &colour) {
    // The circle's right edge is margin pixels inside the band, and it is centred vertically. The
    // half-pixel offsets and the one-pixel-smaller size put the 1-pixel outline on pixel centres.
    const QRectF circle(band.right() - margin - chevronSize + 0.5,
                        band.center().y() - chevronSize / 2.0 + 0.5, chevronSize - 1,
                        chevronSize - 1);
    painter.setPen(QPen(colour, 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(circle);
    const QPointF centre = circle.center();
    // Example, expanded, so tip is -1.5: the points are centre + (-3.5, 1.5), (0, -1.5) and (3.5,
    // 1.5). Because y grows downwards, the middle point is the highest and the chevron points up.
    const double half = 3.5, tip = expanded ? -1.5 : 1.5;
    painter.setPen(QPen(colour, 1.5));
    painter.drawPolyline(QPolygonF{centre + QPointF(-half, -tip), centre + QPointF(0, tip),
                                   centre + QPointF(half, -tip)});
}

} // namespace

// What assistive technology sees of one title or item.
class ExplorerBarEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The bar is held through a QPointer, so once the bar is destroyed the interface reports
    // itself invalid instead of reaching a dead widget.
    ExplorerBarEntryAccessible(ExplorerBar *bar, ExplorerBar::Entry entry)
        : bar_(bar), entry_(entry) {}

    // entries() includes the items of collapsed groups, so those stay valid but are reported
    // invisible by state.
    bool isValid() const override { return bar_ && bar_->entries().contains(entry_); }
    QObject *object() const override { return nullptr; }
    // Entries are not QObjects, so they take their window from the pane's interface.
    QWindow *window() const override { return parent() ? parent()->window() : nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override {
        return bar_ ? QAccessible::queryAccessibleInterface(bar_.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text kind) const override {
        // Only the accessible name is answered; it is the title or item text.
        return kind == QAccessible::Name && isValid() ? bar_->entryText(entry_) : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override {
        if (!isValid())
            return {};
        const QRect local = bar_->entryRect(entry_);
        // entryRect is in the bar's coordinates, and accessibility works in screen coordinates, so
        // the top-left corner is mapped to global.
        return QRect(bar_->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override {
        // Titles open and close their group, so they are buttons; items act as links.
        return entry_.item < 0 ? QAccessible::Button : QAccessible::Link;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        // Reports focus only while the bar itself holds keyboard focus and focus_ is this entry.
        state.focused = bar_->hasFocus() && bar_->focus_ == entry_;
        state.hotTracked = bar_->hot_ == entry_;
        // Covers a hidden bar as well as an item inside a collapsed group.
        state.invisible = !bar_->isVisible() || !bar_->shown(entry_);
        if (entry_.item < 0) {
            // isValid above has already placed entry_.group within groups_.
            const bool expanded = bar_->groups_[entry_.group].expanded;
            state.expandable = true;
            state.expanded = expanded;
            state.collapsed = !expanded;
        }
        return state;
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override {
        // The action runs the same press as a click: a title toggles its group, and an item emits
        // itemClick.
        if (action == pressAction() && isValid())
            bar_->press(entry_);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    const ExplorerBar::Entry &entry() const { return entry_; }

private:
    QPointer<ExplorerBar> bar_;
    ExplorerBar::Entry entry_;
};

// The pane itself, with one child per title and item.
class ExplorerBarAccessible : public QAccessibleWidget {
public:
    explicit ExplorerBarAccessible(ExplorerBar *bar) : QAccessibleWidget(bar, QAccessible::Pane) {}
    // Child interfaces are registered with QAccessible by id, so they are deleted through that
    // registry.
    ~ExplorerBarAccessible() override {
        for (const QAccessible::Id id : std::as_const(children_))
            QAccessible::deleteAccessibleInterface(id);
    }

    // Counts the same list as entries(), including items that a collapsed group hides.
    int childCount() const override { return int(bar()->entries().size()); }

    QAccessibleInterface *child(int index) const override {
        const auto entries = bar()->entries();
        if (index < 0 || index >= entries.size())
            return nullptr;
        const ExplorerBar::Entry entry = entries[index];
        // Children are cached by their (group, item) pair rather than by index, so repeated
        // queries return the same object, and indexOfChild compares by identity. Hiding a group
        // shifts indices without changing the pairs.
        const auto key = std::make_pair(entry.group, entry.item);
        if (const auto found = children_.constFind(key); found != children_.cend())
            return QAccessible::accessibleInterface(*found);
        // Each child is created on first request and registered; the id kept in children_ lets the
        // destructor delete it.
        auto *created = new ExplorerBarEntryAccessible(bar(), entry);
        children_.insert(key, QAccessible::registerAccessibleInterface(created));
        return created;
    }

    int indexOfChild(const QAccessibleInterface *child) const override {
        // This linear search creates any child that has not yet been asked for along the way.
        for (int index = 0; index < childCount(); ++index) {
            if (this->child(index) == child)
                return index;
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override {
        // Accessibility passes screen coordinates; entryAt needs the bar's own coordinates and
        // finds only shown entries.
        const ExplorerBar::Entry entry = bar()->entryAt(bar()->mapFromGlobal(QPoint(x, y)));
        const int index = int(bar()->entries().indexOf(entry));
        // A point over a margin, gap or padding finds no entry and so gives no child.
        return entry.group >= 0 ? child(index) : nullptr;
    }

private:
    ExplorerBar *bar() const { return static_cast<ExplorerBar *>(widget()); }

    mutable QMap<std::pair<int, int>, QAccessible::Id> children_;
};

namespace {

// Answers only for ExplorerBar, returning nullptr for other objects so that other factories can
// serve them.
QAccessibleInterface *accessibleFactory(const QString &, QObject *object) {
    if (auto *bar = qobject_cast<ExplorerBar *>(object))
        return new ExplorerBarAccessible(bar);
    return nullptr;
}

} // namespace

ExplorerBar::ExplorerBar(QWidget *parent) : QWidget(parent) {
    // The function-local static is initialised once, so the factory is installed once per process
    // however many bars are built.
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    // Mouse tracking delivers mouseMoveEvent without a button held, which the hot entry and the
    // hand cursor rely on.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The pane's background is filled with the palette's Button colour, which also ends the title
    // gradient by default.
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    titleFont_ = font();
    titleFont_.setBold(true);
    itemFont_ = font();
}

void ExplorerBar::setPictures(const QList<QPixmap> &pictures) {
    // Item::picture refers to this list counting from 1; see paintEvent.
    pictures_ = pictures;
    update();
}

void ExplorerBar::addGroup(const Group &group) {
    // The rectangle lists must have one slot per group before anything paints or hit-tests, so the
    // layout is redone at once.
    groups_.append(group);
    layoutEntries();
}

void ExplorerBar::setTitleFont(const QFont &font) {
    titleFont_ = font;
    layoutEntries();
}

void ExplorerBar::setItemFont(const QFont &font) {
    itemFont_ = font;
    layoutEntries();
}

void ExplorerBar::clickItem(int group, int item) {
    // An out-of-range group or item is ignored. There is no shown check, so an item in a closed or
    // hidden group still emits.
    if (group >= 0 && group < groups_.size() && item >= 0 && item < groups_[group].items.size())
        press({group, item});
}

void ExplorerBar::toggleGroup(int group) {
    if (group < 0 || group >= groups_.size())
        return;
    groups_[group].expanded = !groups_[group].expanded;
    // Closing a group can hide the focused item; focus then falls back to this group's title. With
    // no focused entry, focus_ also becomes this title.
    if (!shown(focus_))
        focus_ = {group, -1};
    layoutEntries();
}

QRect ExplorerBar::titleRect(int group) const {
    return entryRect({group, -1});
}

QRect ExplorerBar::itemRect(int group, int item) const {
    return entryRect({group, item});
}

// The list is in display order and covers only visible groups, but it includes the items of
// collapsed ones. Its positions are the child indices used for accessibility.
QList<ExplorerBar::Entry> ExplorerBar::entries() const {
    QList<Entry> result;
    for (int group = 0; group < groups_.size(); ++group) {
        if (!groups_[group].visible)
            continue;
        result.append({group, -1});
        for (int item = 0; item < groups_[group].items.size(); ++item)
            result.append({group, item});
    }
    return result;
}

bool ExplorerBar::shown(const Entry &entry) const {
    if (entry.group < 0 || entry.group >= groups_.size() || !groups_[entry.group].visible)
        return false;
    const Group &group = groups_[entry.group];
    // A title shows whenever its group is visible; an item shows only while its group is open.
    return entry.item < 0 || (group.expanded && entry.item < group.items.size());
}

QRect ExplorerBar::entryRect(const Entry &entry) const {
    if (!shown(entry))
        return {};
    // Relies on layoutEntries having run since groups_ last changed, so that the rectangle lists
    // are indexed by group.
    return entry.item < 0 ? titleRects_[entry.group] : itemRects_[entry.group][entry.item];
}

QString ExplorerBar::entryText(const Entry &entry) const {
    if (entry.group < 0 || entry.group >= groups_.size())
        return {};
    const Group &group = groups_[entry.group];
    if (entry.item < 0)
        return group.title;
    return entry.item < group.items.size() ? group.items[entry.item].text : QString();
}

// Takes a widget position and returns the first shown entry containing it, or no entry over
// margins, gaps and box padding.
ExplorerBar::Entry ExplorerBar::entryAt(const QPoint &position) const {
    for (const Entry &entry : entries()) {
        if (entryRect(entry).contains(position))
            return entry;
    }
    return {};
}

void ExplorerBar::press(const Entry &entry) {
    if (entry.item < 0) {
        toggleGroup(entry.group);
        return;
    }
    // A copy: a handler may change the pane while the signal runs.
    const Item item = groups_[entry.group].items[entry.item];
    emit itemClick(item);
}

void ExplorerBar::setHot(const Entry &entry) {
    // Moving within one entry repeats no work. The hand cursor shows over any entry, and the
    // normal cursor comes back off them.
    if (hot_ == entry)
        return;
    hot_ = entry;
    if (hot_.group >= 0)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void ExplorerBar::setFocusEntry(const Entry &entry) {
    focus_ = entry;
    update();
    // The Focus event is sent only while the bar holds focus and assistive technology is active.
    // The child index is the entry's position in entries(), matching ExplorerBarAccessible::child.
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(int(entries().indexOf(entry)));
        QAccessible::updateAccessibility(&event);
    }
}

bool ExplorerBar::moveFocus(bool forward) {
    // Only shown entries can take focus, so items of closed groups are skipped.
    QList<Entry> reachable;
    for (const Entry &entry : entries()) {
        if (shown(entry))
            reachable.append(entry);
    }
    const qsizetype at = reachable.indexOf(focus_);
    // Example with 5 reachable entries: when focus_ is not among them, forward goes to 0 and
    // backward to 4. From 4, forward gives 5, which returns false, so focus stays where it is and
    // focusNextPrevChild passes Tab on.
    const qsizetype next = at < 0 ? (forward ? 0 : reachable.size() - 1) : at + (forward ? 1 : -1);
    if (next < 0 || next >= reachable.size())
        return false;
    setFocusEntry(reachable[next]);
    return true;
}

int ExplorerBar::titleHeight() const {
    // Example: with a title font 16 pixels high, the title is max(16 + 10, 16 + 8) = 26 pixels.
    return std::max(QFontMetrics(titleFont_).height() + 10, chevronSize + 8);
}

int ExplorerBar::itemHeight() const {
    // Example: with an item font 13 pixels high, the item is max(13, 16) + 4 = 20 pixels.
    return std::max(QFontMetrics(itemFont_).height(), pictureSize) + 4;
}

// Rebuilds every rectangle from scratch, top to bottom. addGroup, the font setters, toggleGroup
// and resizeEvent each call it.
void ExplorerBar::layoutEntries() {
    titleRects_.clear();
    itemRects_.clear();
    // Subtracts the side margins, floored at 0 for a very narrow widget.
    const int width = std::max(this->width() - 2 * margin, 0);
    int y = margin;
    for (const Group &group : std::as_const(groups_)) {
        QList<QRect> items;
        if (!group.visible) {
            // A hidden group keeps empty slots, so the rectangle lists stay indexed by group
            // number.
            titleRects_.append(QRect());
            itemRects_.append(items);
            continue;
        }
        titleRects_.append(QRect(margin, y, width, titleHeight()));
        y += titleHeight();
        if (group.expanded) {
            y += boxPadding;
            for (qsizetype item = 0; item < group.items.size(); ++item) {
                // Rows are inset 1 pixel on each side so they sit inside the box outline drawn in
                // paintEvent.
                items.append(QRect(margin + 1, y, width - 2, itemHeight()));
                y += itemHeight() + itemSpacing;
            }
            // Replaces the last item's spacing with the bottom padding. Example: two 20-pixel
            // items take 6 + 22 + 22 - 2 + 6 = 54 pixels below the title.
            y += boxPadding - itemSpacing;
        }
        itemRects_.append(items);
        y += groupSpacing;
    }
    // The hot entry may have gone, hidden by a closed group or a hidden group; clearing it also
    // resets the cursor.
    if (!shown(hot_))
        setHot({});
    // sizeHint depends on which groups are open, so layouts are told to ask again.
    updateGeometry();
    update();
}

QSize ExplorerBar::sizeHint() const {
    // Whole pixels rounded up, so that no text is elided at the hinted size.
    const auto textWidth = [](const QFont &font, const QString &text) {
        return int(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    };
    // What an item row needs besides its text: the box's edges, indents and picture.
    const int itemChrome = 2 + 2 * itemIndent + pictureSize + pictureGap;
    int width = 0;
    // Starting at margin minus groupSpacing means the spacing added for the first group leaves it
    // margin pixels from the top.
    int height = margin - groupSpacing;
    for (const Group &group : groups_) {
        if (!group.visible)
            continue;
        // The title needs its text plus the chevron and three margins, the same amount paintEvent
        // takes off for the title's text rectangle.
        width = std::max(width, textWidth(titleFont_, group.title) + chevronSize + 3 * margin);
        height += groupSpacing + titleHeight();
        // The box is counted only for an open group with items, using the same padding and spacing
        // sums as layoutEntries.
        if (group.expanded && !group.items.isEmpty())
            height += 2 * boxPadding + int(group.items.size()) * (itemHeight() + itemSpacing) -
                      itemSpacing;
        // Items of closed groups count too, so the hinted width does not change when a group opens
        // or closes.
        for (const Item &item : group.items)
            width = std::max(width, textWidth(itemFont_, item.text) + itemChrome);
    }
    // Example with no visible groups: height is 8 - 12 = -4, floored to 0, plus 8 gives 8, and the
    // width is 0 + 16 = 16.
    return {width + 2 * margin, std::max(height, 0) + margin};
}

QSize ExplorerBar::minimumSizeHint() const {
    // The minimum equals the full hint, so layouts are asked for room enough to show every title
    // and item unelided.
    return sizeHint();
}

void ExplorerBar::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // Every rectangle depends on the width.
    layoutEntries();
}

void ExplorerBar::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (int index = 0; index < groups_.size(); ++index) {
        const Group &group = groups_[index];
        if (!group.visible)
            continue;
        const QRect band = titleRects_[index];

        // The box under the title, then the band over its top edge.
        if (group.expanded && !group.items.isEmpty()) {
            // The box runs from the band's bottom edge to the last item's bottom plus padding. The
            // band painted next covers its top edge.
            const QRect box(band.left(), band.bottom(), band.width(),
                            itemRects_[index].last().bottom() + boxPadding - band.bottom());
            painter.setPen(QPen(group.boxOutline, 1));
            painter.setBrush(group.boxFill);
            // The half-pixel inset keeps the 1-pixel outline inside the box's pixels.
            painter.drawRect(QRectF(box).adjusted(0.5, 0.5, -0.5, -0.5));
        }
        // Rounded at the top only, where it does not meet the box.
        const QRectF outline(band);
        // arcTo takes the bounding square of the arc, so its side is twice the radius.
        const double corner = 2 * cornerRadius;
        QPainterPath bandShape(outline.bottomLeft());
        // The path starts at the bottom-left corner, arcs from 180 to 90 degrees at the top-left
        // and from 90 to 0 at the top-right, then runs straight down, so the bottom corners stay
        // square.
        bandShape.arcTo(QRectF(outline.topLeft(), QSizeF(corner, corner)), 180, -90);
        bandShape.arcTo(QRectF(outline.right() - corner, outline.top(), corner, corner), 90, -90);
        bandShape.lineTo(outline.bottomRight());
        bandShape.closeSubpath();
        // The gradient runs left to right; an unset start falls back to the box fill and an unset
        // end to the palette's Button colour.
        QLinearGradient gradient(band.topLeft(), band.topRight());
        gradient.setColorAt(0, orElse(group.gradientStart, group.boxFill));
        gradient.setColorAt(1, orElse(group.gradientEnd, palette().color(QPalette::Button)));
        painter.fillPath(bandShape, gradient);

        const bool titleHot = hot_ == Entry{index, -1};
        const QColor titleColour =
            titleHot ? orElse(group.hotTitleText, group.titleText) : group.titleText;
        // The text gets the band less one margin on the left and two margins plus the chevron on
        // the right, so it never runs under the chevron.
        const QRect titleText = band.adjusted(margin, 0, -(2 * margin + chevronSize), 0);
        painter.setFont(titleFont_);
        painter.setPen(titleColour);
        painter.drawText(
            titleText, Qt::AlignLeft | Qt::AlignVCenter,
            QFontMetrics(titleFont_).elidedText(group.title, Qt::ElideRight, titleText.width()));
        paintChevron(painter, band, group.expanded, titleColour);

        if (!group.expanded)
            continue;
        for (int item = 0; item < group.items.size(); ++item) {
            const Item &entry = group.items[item];
            const QRect row = itemRects_[index][item];
            // Pictures count from 1. A value of 0 or past the list draws nothing, but the text
            // keeps its indent.
            if (entry.picture >= 1 && entry.picture <= pictures_.size())
                painter.drawPixmap(pictureRect(row), pictures_[entry.picture - 1]);

            const bool hot = hot_ == Entry{index, item};
            QFont font = itemFont_;
            // Whether a hot item is underlined or bold comes from its group's flags.
            if (hot) {
                font.setUnderline(group.hotItemUnderline);
                font.setBold(group.hotItemBold);
            }
            const QRect text = textRect(row);
            painter.setFont(font);
            painter.setPen(hot ? orElse(group.hotItemText, group.itemText) : group.itemText);
            const QString visibleText =
                QFontMetrics(font).elidedText(entry.text, Qt::ElideRight, text.width());
            painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, visibleText);
        }
    }

    // The focus frame is drawn only while the pane has focus and the focused entry is shown. It is
    // inset 2 pixels sideways and 1 pixel vertically.
    if (hasFocus() && shown(focus_)) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = entryRect(focus_).adjusted(2, 1, -2, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}

void ExplorerBar::mouseMoveEvent(QMouseEvent *event) {
    setHot(entryAt(event->position().toPoint()));
    QWidget::mouseMoveEvent(event);
}

void ExplorerBar::mousePressEvent(QMouseEvent *event) {
    // Only the left button records a press; any other button clears it.
    pressed_ = event->button() == Qt::LeftButton ? entryAt(event->position().toPoint()) : Entry{};
    if (pressed_.group >= 0)
        setFocusEntry(pressed_);
    QWidget::mousePressEvent(event);
}

void ExplorerBar::mouseReleaseEvent(QMouseEvent *event) {
    // pressed_ is cleared on every release. A press fires only when the release lands on the same
    // entry, so dragging off an entry cancels it.
    const Entry pressed = std::exchange(pressed_, Entry{});
    if (event->button() == Qt::LeftButton && pressed.group >= 0 &&
        entryAt(event->position().toPoint()) == pressed)
        press(pressed);
    QWidget::mouseReleaseEvent(event);
}

void ExplorerBar::leaveEvent(QEvent *event) {
    setHot({});
    QWidget::leaveEvent(event);
}

void ExplorerBar::keyPressEvent(QKeyEvent *event) {
    switch (event->key()) {
    // The entries form one column, so left and right move focus like up and down.
    case Qt::Key_Up:
    case Qt::Key_Left:
        moveFocus(false);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        moveFocus(true);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Enter, Return and Space press the focused entry, as a click would.
        if (shown(focus_))
            press(focus_);
        break;
    default:
        // Other keys go to the base class so that they reach the parent.
        QWidget::keyPressEvent(event);
    }
}

void ExplorerBar::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    // Tab enters at the first title or item, Backtab at the last; other ways
    // in keep the one the pane had.
    const bool backwards = event->reason() == Qt::BacktabFocusReason;
    // Clearing focus_ makes moveFocus start from an end: forward goes to index 0, backward to the
    // last shown entry.
    if (backwards || event->reason() == Qt::TabFocusReason || !shown(focus_)) {
        focus_ = {};
        moveFocus(!backwards);
    }
    update();
}

void ExplorerBar::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    // Repaints to remove the focus frame.
    update();
}

bool ExplorerBar::focusNextPrevChild(bool next) {
    // Tab walks through the titles and items before it leaves the pane.
    if (hasFocus() && moveFocus(next))
        return true;
    // At the first or last entry moveFocus fails, and the base class moves focus to the
    // neighbouring widget.
    return QWidget::focusNextPrevChild(next);
}

QColor windowsColor(int value) {
    // The lowest byte is red, the next green and the third blue; higher bits are ignored. Example:
    // 0xFF8040 gives red 0x40, green 0x80 and blue 0xFF.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

} // namespace widgets
