/*
 * Tests mouse, keyboard and leave handling of the Listbar control by loading a saved navigation
 * bar from a property stream and sending synthetic Qt events straight to it. Each test then checks
 * the hot, pressed and active state of groups, items and the down button and counts the control's
 * signals with spies. The second part tests EventFilterRegistry on its own: callbacks attached to
 * a plain QObject for one event type log their calls alongside the object's own event handling.
 * That log shows refused attachments, the order each response mode gives, and callbacks that
 * detach while their event is being dispatched.
 */
#include <pathwell/bagstream.h>
#include <pathwell/eventfilterregistry.h>
#include <pathwell/listbar.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "streamfixtures.h"

using namespace PathwellControls;

namespace {

// The navigation bar at its saved size: "Menu" open with five items, "More" at the bottom.
struct NavigationBar {
    // Resizing and then Redraw lays out groups and items so Geometry() is meaningful; clearing the
    // spy leaves each test counting only its own repaints.
    explicit NavigationBar(int height = 405) {
        control.ReadProperties(BagStream::fromBytes(navigationStream()));
        control.resize(101, height);
        control.Redraw();
        redrawn.clear();
    }
    std::shared_ptr<Group> group(int position) { return control.Groups()->Item(position); }
    std::shared_ptr<Item> item(int group, int position) {
        return this->group(group)->Items()->Item(position);
    }

    void mouse(QEvent::Type type, QPointF point, Qt::MouseButton button = Qt::NoButton) {
        // Only a press carries its button in the held set; moves and releases report no button
        // held.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        // The event needs both positions, so the global one is mapped from the control.
        QMouseEvent event(type, point, control.mapToGlobal(point), button, held, Qt::NoModifier);
        QApplication::sendEvent(&control, &event);
    }
    void move(QPointF point) { mouse(QEvent::MouseMove, point); }
    void press(QPointF point, Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseButtonPress, point, button);
    }
    void release(QPointF point, Qt::MouseButton button = Qt::LeftButton) {
        mouse(QEvent::MouseButtonRelease, point, button);
    }
    void leave() {
        QEvent event(QEvent::Leave);
        QApplication::sendEvent(&control, &event);
    }
    void key(int key) {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&control, &event);
    }

    Listbar control;
    // The spies are declared after control, so they are built once the control exists and can
    // connect to it.
    QSignalSpy redrawn{&control, &Listbar::Redrawn};
    QSignalSpy itemClicked{&control, &Listbar::ItemClicked};
    QSignalSpy clickedGroup{&control, &Listbar::ClickedGroup};
    QSignalSpy rightClick{&control, &Listbar::RightClick};
};

// Centre of a rect in floating point; a rect with left 0 and width 101 gives x = 50.5.
QPointF centre(const PixelRect &rect) {
    return QPointF(rect.left + rect.width / 2.0, rect.top + rect.height / 2.0);
}

// First argument of the index-th recorded signal, unpacked as an item pointer.
std::shared_ptr<Item> clickedItem(const QSignalSpy &spy, int index) {
    return spy.at(index).at(0).value<std::shared_ptr<Item>>();
}

} // namespace

// A move into a header lights it and repaints once, and further moves inside it cause no repaint;
// the header's top row counts as outside, so a move there puts it out and repaints again.
TEST(ListbarInput, EnteringAHeaderRepaintsOnceAndMovingWithinItRepaintsNoMore) {
    NavigationBar bar;
    const PixelRect more = bar.group(2)->Geometry();
    bar.move(QPointF(more.left + 3, more.top + 3));
    EXPECT_TRUE(bar.group(2)->Hot());
    EXPECT_EQ(bar.redrawn.count(), 1);
    bar.move(QPointF(more.left + 20, more.top + 10));
    bar.move(centre(more));
    EXPECT_EQ(bar.redrawn.count(), 1);

    // The header's first row is outside it.
    bar.move(QPointF(more.left + 3, more.top));
    EXPECT_FALSE(bar.group(2)->Hot());
    EXPECT_EQ(bar.redrawn.count(), 2);
}

// Disabled groups and items ignore hover, press and release, so nothing lights, nothing opens and
// no signal fires; setActiveGroup from code still opens a disabled group.
TEST(ListbarInput, DisabledGroupsAndItemsNeverLightPressOrClick) {
    NavigationBar bar;
    bar.group(2)->setEnabled(false);
    bar.item(1, 2)->setEnabled(false);
    // Drops any repaints caused by the setup above.
    bar.redrawn.clear();

    for (const QPointF point :
         {centre(bar.group(2)->Geometry()), centre(bar.item(1, 2)->Geometry())}) {
        bar.move(point);
        bar.press(point);
        bar.release(point);
    }
    EXPECT_FALSE(bar.group(2)->Hot());
    EXPECT_FALSE(bar.item(1, 2)->Hot());
    EXPECT_FALSE(bar.item(1, 2)->Pressed());
    EXPECT_EQ(bar.control.ActiveGroup(), 1);
    EXPECT_EQ(bar.itemClicked.count(), 0);
    EXPECT_EQ(bar.clickedGroup.count(), 0);

    bar.control.setActiveGroup(2);
    EXPECT_EQ(bar.control.ActiveGroup(), 2);
}

// A left press opens another group at once, without waiting for the release, resets the scroll of
// both groups to 0 and emits ClickedGroup with the opened group.
TEST(ListbarInput, LeftPressOnAnotherHeaderOpensItAtOnceScrolledToTheTop) {
    NavigationBar bar;
    bar.group(1)->setScrollPos(-30);
    bar.group(2)->setScrollPos(-12);
    const QPointF more = centre(bar.group(2)->Geometry());
    bar.move(more);
    bar.press(more);

    EXPECT_EQ(bar.control.ActiveGroup(), 2);
    EXPECT_EQ(bar.group(1)->ScrollPos(), 0);
    EXPECT_EQ(bar.group(2)->ScrollPos(), 0);
    ASSERT_EQ(bar.clickedGroup.count(), 1);
    EXPECT_EQ(bar.clickedGroup.at(0).at(0).value<std::shared_ptr<Group>>(), bar.group(2));

    // The header of the open group, now at the top, opens nothing more.
    bar.release(more);
    // The header moved when its group opened, so its geometry is read again.
    const QPointF opened = centre(bar.group(2)->Geometry());
    bar.move(opened);
    bar.press(opened);
    bar.release(opened);
    EXPECT_EQ(bar.clickedGroup.count(), 1);
    EXPECT_EQ(bar.itemClicked.count(), 0);
}

// The right button never opens a group, and RightClick fires only on release.
TEST(ListbarInput, RightButtonOpensNothingAndRaisesRightClickOnceOnRelease) {
    NavigationBar bar;
    const QPointF more = centre(bar.group(2)->Geometry());
    bar.move(more);
    bar.press(more, Qt::RightButton);
    EXPECT_EQ(bar.control.ActiveGroup(), 1);
    EXPECT_EQ(bar.rightClick.count(), 0);
    bar.release(more, Qt::RightButton);
    EXPECT_EQ(bar.rightClick.count(), 1);
    EXPECT_EQ(bar.clickedGroup.count(), 0);

    // A later click of the left button is not taken for a second right click. The first move
    // puts out the header, the second lights the item.
    const QPointF members = centre(bar.item(1, 1)->Geometry());
    bar.move(members);
    bar.move(members);
    bar.press(members);
    bar.release(members);
    EXPECT_EQ(bar.rightClick.count(), 1);
    EXPECT_EQ(bar.itemClicked.count(), 1);
}

// Moving off the pressed item and back loses the click, so the release emits nothing; in both
// cases the item ends hot and no longer pressed.
TEST(ListbarInput, AnItemIsClickedOnlyWhenReleasedWithoutMovingOffIt) {
    struct Case {
        const char *name;
        bool moveOffAndBack;
        int clicks;
    };
    for (const Case &test : {Case{"press and release", false, 1},
                             Case{"press, move off, move back, release", true, 0}}) {
        NavigationBar bar;
        const std::shared_ptr<Item> calendar = bar.item(1, 3);
        const QPointF on = centre(calendar->Geometry());
        bar.move(on);
        bar.press(on);
        EXPECT_TRUE(calendar->Pressed()) << test.name;
        if (test.moveOffAndBack) {
            bar.move(centre(bar.item(1, 4)->Geometry()));
            bar.move(on);
        }
        bar.release(on);
        ASSERT_EQ(bar.itemClicked.count(), test.clicks) << test.name;
        if (test.clicks) {
            EXPECT_EQ(clickedItem(bar.itemClicked, 0), calendar);
        }
        EXPECT_TRUE(calendar->Hot()) << test.name;
        EXPECT_FALSE(calendar->Pressed()) << test.name;
    }
}

// Leaving clears hot state, and a right press followed by leaving and releasing outside raises no
// RightClick.
TEST(ListbarInput, LeavingClearsEveryHotStateAndTheRightPressOncePerDeparture) {
    NavigationBar bar;
    const std::shared_ptr<Item> members = bar.item(1, 1);
    bar.move(centre(members->Geometry()));
    bar.press(centre(members->Geometry()), Qt::RightButton);
    bar.leave();
    EXPECT_FALSE(members->Hot());
    bar.release(QPointF(-5, -5), Qt::RightButton);
    EXPECT_EQ(bar.rightClick.count(), 0);

    // Without a move in between, a second leave is not heard; the next move listens again.
    members->setHot(true);
    bar.leave();
    EXPECT_TRUE(members->Hot());
    // This move re-arms leave handling and goes onto the More header.
    bar.move(centre(bar.group(2)->Geometry()));
    bar.leave();
    EXPECT_FALSE(members->Hot());
    EXPECT_FALSE(bar.group(2)->Hot());

    // The window's own handling always runs first; the choice cannot be changed.
    bar.control.setMsgResponse(emrConsume);
    EXPECT_EQ(bar.control.MsgResponse(), emrPreprocess);
}

// At 250 pixels the items overflow and the down button shows. The scroll happens on release, by
// one item's height, not on press; a second release without a press changes nothing.
TEST(ListbarInput, DownButtonScrollsOnceAndTheClickRepaintShowsIt) {
    NavigationBar bar(250);
    ASSERT_TRUE(bar.control.DownButton().Visible);
    const std::shared_ptr<Item> first = bar.item(1, 1);
    const PixelRect before = first->Geometry();
    const QPointF button = centre(bar.control.DownButton().Geometry);
    bar.move(button);
    EXPECT_TRUE(bar.control.DownButton().Hot);
    bar.press(button);
    EXPECT_TRUE(bar.control.DownButton().Pressed);
    EXPECT_EQ(first->Geometry(), before);

    bar.release(button);
    EXPECT_FALSE(bar.control.DownButton().Pressed);
    EXPECT_EQ(bar.group(1)->ScrollPos(), -before.height);
    EXPECT_EQ(first->Geometry().top, before.top - before.height);
    bar.release(button);
    EXPECT_EQ(bar.group(1)->ScrollPos(), -before.height);
    EXPECT_EQ(bar.itemClicked.count(), 0);
}

// The bar takes focus only by Tab. Down steps through headers and the open group's items, and
// Return, Enter and Space act like a click on the current stop.
TEST(ListbarInput, KeyboardMovesOverHeadersAndOpenItemsAndActivatesLikeAClick) {
    NavigationBar bar;
    EXPECT_EQ(bar.control.focusPolicy(), Qt::TabFocus);
    bar.key(Qt::Key_Up);
    bar.key(Qt::Key_Down);
    EXPECT_TRUE(bar.group(1)->Hot());
    bar.key(Qt::Key_Down);
    bar.key(Qt::Key_Down);
    EXPECT_FALSE(bar.group(1)->Hot());
    EXPECT_TRUE(bar.item(1, 2)->Hot());
    bar.key(Qt::Key_Return);
    ASSERT_EQ(bar.itemClicked.count(), 1);
    EXPECT_EQ(clickedItem(bar.itemClicked, 0), bar.item(1, 2));

    for (int step = 0; step < 4; ++step)
        bar.key(Qt::Key_Down);
    EXPECT_TRUE(bar.group(2)->Hot());
    bar.key(Qt::Key_Space);
    EXPECT_EQ(bar.control.ActiveGroup(), 2);
    EXPECT_EQ(bar.clickedGroup.count(), 1);

    // Now the items of "More" follow its header, and the last stop holds.
    for (int step = 0; step < 5; ++step)
        bar.key(Qt::Key_Down);
    // More has three items, so five Down presses from its header stop on the third.
    EXPECT_TRUE(bar.item(2, 3)->Hot());
    bar.key(Qt::Key_Enter);
    ASSERT_EQ(bar.itemClicked.count(), 2);
    EXPECT_EQ(clickedItem(bar.itemClicked, 1)->Text(), "Help");
}

namespace {

// A window that notes when its own handling of an event runs.
class RecordingWindow : public QObject {
public:
    // Set before any event is sent; the handler appends to it without a check.
    QStringList *log = nullptr;
    // Logs 'window' from the object's own handling of Leave, so the log shows where it runs
    // relative to the callbacks.
    bool event(QEvent *event) override {
        if (event->type() == QEvent::Leave)
            log->append("window");
        return QObject::event(event);
    }
};

// An ISubclass that logs its name on each call and can detach itself from the window's Leave from
// inside WindowProc.
class RecordingCallback : public ISubclass {
public:
    RecordingCallback(QString name, QStringList *log, EMsgResponse response = emrPreprocess)
        : m_name(std::move(name)), m_log(log), m_response(response) {}
    EMsgResponse MsgResponse() const override { return m_response; }
    void setMsgResponse(EMsgResponse response) override { m_response = response; }
    // Returns 0; these tests check only the order of calls.
    std::int32_t WindowProc(QObject *window, QEvent *) override {
        m_log->append(m_name);
        if (detachWhenCalled)
            EventFilterRegistry::detach(window, QEvent::Leave, this);
        return 0;
    }
    bool detachWhenCalled = false;

private:
    QString m_name;
    QStringList *m_log;
    EMsgResponse m_response;
};

// sendEvent is synchronous, so filters and the handler have run before this returns.
void sendLeave(QObject &window) {
    QEvent event(QEvent::Leave);
    QCoreApplication::sendEvent(&window, &event);
}

} // namespace

// A null window, a null callback and detaching what was never attached all return false; a second
// attach for the same event is refused, while another event type is accepted.
TEST(EventFilterRegistry, RefusesAMissingWindowOrCallbackAndASecondAttachment) {
    QStringList log;
    RecordingWindow window;
    window.log = &log;
    RecordingCallback callback("callback", &log);
    EXPECT_FALSE(EventFilterRegistry::attach(nullptr, QEvent::Leave, &callback));
    EXPECT_FALSE(EventFilterRegistry::attach(&window, QEvent::Leave, nullptr));
    EXPECT_FALSE(EventFilterRegistry::detach(&window, QEvent::Leave, &callback));

    EXPECT_TRUE(EventFilterRegistry::attach(&window, QEvent::Leave, &callback));
    EXPECT_FALSE(EventFilterRegistry::attach(&window, QEvent::Leave, &callback));
    EXPECT_TRUE(EventFilterRegistry::attach(&window, QEvent::Enter, &callback));
    sendLeave(window);
    EXPECT_EQ(log, (QStringList{"window", "callback"}));

    // The filter goes with the last callback, and the window is left as it was.
    EXPECT_TRUE(EventFilterRegistry::detach(&window, QEvent::Leave, &callback));
    // The registry's filter is a child of the window; it stays while the Enter attachment remains
    // and goes with the last one.
    EXPECT_FALSE(window.children().isEmpty());
    EXPECT_TRUE(EventFilterRegistry::detach(&window, QEvent::Enter, &callback));
    EXPECT_TRUE(window.children().isEmpty());
    log.clear();
    sendLeave(window);
    EXPECT_EQ(log, QStringList{"window"});
}

// Preprocess runs the window's handling first, postprocess runs it after the callback, and consume
// skips it.
TEST(EventFilterRegistry, TheResponseModeOrdersTheWindowsOwnHandling) {
    struct Case {
        EMsgResponse response;
        QStringList order;
    };
    for (const Case &test :
         {Case{emrPreprocess, {"window", "callback"}}, Case{emrPostProcess, {"callback", "window"}},
          Case{emrConsume, {"callback"}}}) {
        QStringList log;
        RecordingWindow window;
        window.log = &log;
        RecordingCallback callback("callback", &log, test.response);
        EventFilterRegistry::attach(&window, QEvent::Leave, &callback);
        sendLeave(window);
        EXPECT_EQ(log, test.order) << test.response;
        // Each iteration detaches before its window and callback are destroyed.
        EventFilterRegistry::detach(&window, QEvent::Leave, &callback);
    }
}

// Both callbacks still run for the event during which they detach, the filter goes with the last
// of them, and the next Leave reaches only the window.
TEST(EventFilterRegistry, CallbacksMayDetachThemselvesWhileTheEventIsDispatched) {
    QStringList log;
    RecordingWindow window;
    window.log = &log;
    RecordingCallback first("first", &log);
    RecordingCallback second("second", &log);
    first.detachWhenCalled = true;
    second.detachWhenCalled = true;
    EventFilterRegistry::attach(&window, QEvent::Leave, &first);
    EventFilterRegistry::attach(&window, QEvent::Leave, &second);
    sendLeave(window);
    EXPECT_EQ(log, (QStringList{"window", "first", "second"}));
    EXPECT_TRUE(window.children().isEmpty());

    log.clear();
    sendLeave(window);
    EXPECT_EQ(log, QStringList{"window"});
}
