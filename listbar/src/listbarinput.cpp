/*
 * Turns pointer, button, keyboard and focus input into the hot and pressed states of group
 * headers, the two scroll buttons and the open group's items, and repaints on each change. Pointer
 * moves run a per-group step that checks the header, then the scroll buttons, then the items.
 * Presses mark what is lit as pressed, and releases turn those presses into scrolls, item clicks
 * or a RightClick signal. The first move starts a Leave watch; a leave or a focus loss runs the
 * same steps at kNowhere to clear what is hot. Keys move a highlight through keyboardStops using
 * the same hot state.
 */
#include <pathwell/eventfilterregistry.h>
#include <pathwell/listbar.h>

#include "listbarprivate.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>

namespace PathwellControls {

namespace {

// A point outside every rectangle of the control.
const QPointF kNowhere(-1, -1);

bool contains(const PixelRect &rect, QPointF point) {
    return rect.contains(point.x(), point.y());
}

} // namespace

void Listbar::mouseMoveEvent(QMouseEvent *event) {
    pointerMoved(event->position());
}

void Listbar::mousePressEvent(QMouseEvent *event) {
    buttonPressed(event->button());
}

void Listbar::mouseReleaseEvent(QMouseEvent *event) {
    // Every release, of any button, runs the release step before the repaint check.
    buttonReleased();
    // A release over the control completes a click, whose repaint shows a scroll step.
    if (rect().contains(event->position().toPoint()))
        Redraw();
}

void Listbar::pointerMoved(QPointF point) {
    // The flag keeps the Leave watch attached once per stay over the control; pointerLeft detaches
    // it and clears the flag, so the next move attaches it again.
    if (!d->m_tracking) {
        EventFilterRegistry::attach(this, QEvent::Leave, this);
        d->m_tracking = true;
    }
    for (const auto &group : Groups()->NewEnum())
        groupMoveStep(group, point);
}

// Each change of a hot state repaints at once; a header that lights up or goes dark ends
// the step for its group.
void Listbar::groupMoveStep(const std::shared_ptr<Group> &group, QPointF point) {
    // A disabled group changes nothing, not even the scroll buttons or its items.
    if (!group->Enabled())
        return;
    const bool onHeader = contains(group->Geometry(), point);
    // When the header changes, its scroll buttons and items wait for the next move.
    if (onHeader != group->Hot()) {
        group->setHot(onHeader);
        Redraw();
        return;
    }
    scrollButtonMoveStep(DownButton(), point);
    scrollButtonMoveStep(UpButton(), point);
    for (const auto &item : group->Items()->NewEnum()) {
        if (item->Visible())
            itemMoveStep(*item, point);
    }
}

void Listbar::scrollButtonMoveStep(ScrollButton &button, QPointF point) {
    // A hidden button loses both states, so neither is still set when the button shows again.
    if (!button.Visible) {
        button.Hot = false;
        button.Pressed = false;
        return;
    }
    const bool onButton = contains(button.Geometry, point);
    if (onButton != button.Hot) {
        button.Hot = onButton;
        Redraw();
    }
}

void Listbar::itemMoveStep(Item &item, QPointF point) {
    const auto open = openGroup();
    // Only items last drawn in the open group, as recorded by the painter, take the hot state.
    if (!item.Enabled() || !open || !open->Enabled() || item.PaintedGroup() != open)
        return;
    // A lit header or scroll button takes precedence, so no item lights under it, and the item
    // keeps any press.
    const bool otherLit = anyHeaderHot() || UpButton().Hot || DownButton().Hot;
    const bool lit = !otherLit && contains(item.Geometry(), point);
    // Moving off the item, with nothing else lit, gives up its press: a release elsewhere
    // clicks nothing. The press goes before the repaint so that the item is drawn raised.
    if (!lit && !otherLit)
        item.setPressed(false);
    if (lit != item.Hot()) {
        item.setHot(lit);
        Redraw();
    }
}

bool Listbar::anyHeaderHot() {
    const auto groups = Groups()->NewEnum();
    return std::any_of(groups.begin(), groups.end(),
                       [](const std::shared_ptr<Group> &group) { return group->Hot(); });
}

void Listbar::buttonPressed(Qt::MouseButton button) {
    const bool left = button == Qt::LeftButton;
    // A right press only sets the flag that the release turns into RightClick.
    if (button == Qt::RightButton)
        d->m_rightPressed = true;
    for (const auto &group : Groups()->NewEnum()) {
        if (group->Hot() && group->Enabled() && left)
            OpenGroupAsClicked(group);
        // Scroll buttons take a press from any mouse button, not only the left.
        for (ScrollButton *scroll : {&DownButton(), &UpButton()}) {
            if (scroll->Hot && !scroll->Pressed) {
                scroll->Pressed = true;
                Redraw();
            }
        }
        for (const auto &item : group->Items()->NewEnum()) {
            if (left && item->Visible() && item->Enabled() && item->Hot() &&
                item->PaintedGroup() == openGroup()) {
                item->setPressed(true);
                Redraw();
            }
        }
    }
}

void Listbar::buttonReleased() {
    // Cleared once raised, so that a later release of another button, before the pointer
    // leaves, raises nothing.
    if (d->m_rightPressed) {
        d->m_rightPressed = false;
        emit RightClick();
    }
    for (const auto &group : Groups()->NewEnum()) {
        for (ScrollButton *scroll : {&DownButton(), &UpButton()}) {
            if (scroll->Pressed && scroll->Visible) {
                scroll->Pressed = false;
                scrollOpenGroup(*scroll);
            }
        }
        for (const auto &item : group->Items()->NewEnum()) {
            // An item that lost its press in itemMoveStep clicks nothing here.
            if (item->Visible() && item->Pressed() && item->PaintedGroup() == openGroup()) {
                item->setPressed(false);
                ClickItem(item);
            }
        }
    }
}

EMsgResponse Listbar::MsgResponse() const {
    // Always reports emrPreprocess; the setter below ignores its argument.
    return emrPreprocess;
}

void Listbar::setMsgResponse(EMsgResponse) {}

std::int32_t Listbar::WindowProc(QObject *, QEvent *event) {
    // Only Leave has an effect; every event returns 0.
    if (event->type() == QEvent::Leave)
        pointerLeft();
    return 0;
}

void Listbar::pointerLeft() {
    // Clearing the right press means a release after leaving raises no RightClick.
    d->m_rightPressed = false;
    d->m_tracking = false;
    EventFilterRegistry::detach(this, QEvent::Leave, this);
    for (const auto &group : Groups()->NewEnum())
        groupMoveStep(group, kNowhere);
}

// Stops run in header order, with the open group's visible, enabled items after its header; groups
// A (open, items x and y) and B give A, x, y, B. A stop with a group is a header and one with an
// item is an item.
QList<Listbar::KeyboardStop> Listbar::keyboardStops() {
    QList<KeyboardStop> stops;
    const auto open = openGroup();
    for (const auto &group : Groups()->NewEnum()) {
        if (!group->Enabled())
            continue;
        stops.append({group, nullptr});
        if (group != open)
            continue;
        for (const auto &item : group->Items()->NewEnum()) {
            if (item->Visible() && item->Enabled() && item->PaintedGroup() == open)
                stops.append({nullptr, item});
        }
    }
    return stops;
}

// The highlight is the hot state, the same the pointer sets, so that the two never show
// two places at once.
void Listbar::highlight(const KeyboardStop &stop) {
    for (const auto &group : Groups()->NewEnum()) {
        group->setHot(group == stop.group);
        for (const auto &item : group->Items()->NewEnum())
            item->setHot(item == stop.item);
    }
    Redraw();
}

void Listbar::activate(const KeyboardStop &stop) {
    if (stop.group)
        OpenGroupAsClicked(stop.group);
    else
        ClickItem(stop.item);
}

void Listbar::keyPressEvent(QKeyEvent *event) {
    const QList<KeyboardStop> stops = keyboardStops();
    const auto lit = std::ranges::find_if(stops, &KeyboardStop::lit);
    // With nothing lit, current is -1: Up does nothing, Down lights stop 0, and Enter does
    // nothing.
    const qsizetype current = lit == stops.end() ? -1 : lit - stops.begin();
    switch (event->key()) {
    case Qt::Key_Up:
        if (current > 0)
            highlight(stops[current - 1]);
        break;
    case Qt::Key_Down:
        if (current + 1 < stops.size())
            highlight(stops[current + 1]);
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (current >= 0)
            activate(stops[current]);
        break;
    default:
        // Other keys go to QWidget and are not accepted here.
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void Listbar::focusInEvent(QFocusEvent *event) {
    QWidget::focusInEvent(event);
    // Only a focus taken with the keyboard shows where the keyboard is.
    if (event->reason() != Qt::TabFocusReason && event->reason() != Qt::BacktabFocusReason)
        return;
    const QList<KeyboardStop> stops = keyboardStops();
    // A stop the pointer already lit stays lit.
    if (!stops.isEmpty() && std::ranges::none_of(stops, &KeyboardStop::lit))
        highlight(stops.first());
}

void Listbar::focusOutEvent(QFocusEvent *event) {
    QWidget::focusOutEvent(event);
    // The move steps at kNowhere take the hot states away, as a pointer leave does.
    for (const auto &group : Groups()->NewEnum())
        groupMoveStep(group, kNowhere);
}

} // namespace PathwellControls
