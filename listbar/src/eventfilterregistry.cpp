#include <pathwell/eventfilterregistry.h>

#include <QList>

namespace PathwellControls::EventFilterRegistry {

namespace {

// The callbacks of one window. It lives as the window's child, so the bookkeeping goes
// with the window, and filters the window's events while it holds a callback.
class AttachedCallbacks : public QObject {
    Q_OBJECT

public:
    explicit AttachedCallbacks(QObject *window) : QObject(window) {
        window->installEventFilter(this);
    }

    static AttachedCallbacks *of(QObject *window) {
        return window->findChild<AttachedCallbacks *>(QString(), Qt::FindDirectChildrenOnly);
    }

    bool holds(QEvent::Type kind, ISubclass *callback) const {
        return m_entries.contains(Entry{kind, callback});
    }

    void add(QEvent::Type kind, ISubclass *callback) { m_entries.append(Entry{kind, callback}); }

    // Deletes the filter with its last callback; while a dispatch is running that waits
    // until the dispatch has finished with it.
    bool remove(QEvent::Type kind, ISubclass *callback) {
        if (!m_entries.removeOne(Entry{kind, callback}))
            return false;
        if (m_entries.isEmpty()) {
            parent()->removeEventFilter(this);
            setParent(nullptr);
            if (m_dispatching)
                m_deleteAfterDispatch = true;
            else
                delete this;
        }
        return true;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (watched != parent())
            return false;
        QList<ISubclass *> callbacks;
        bool windowFirst = false;
        bool consumed = false;
        for (const Entry &entry : std::as_const(m_entries)) {
            if (entry.kind != event->type())
                continue;
            callbacks.append(entry.callback);
            windowFirst |= entry.callback->MsgResponse() == emrPreprocess;
            consumed |= entry.callback->MsgResponse() == emrConsume;
        }
        if (callbacks.isEmpty())
            return false;

        // The window handles the event here, ahead of the callbacks, and the filter then
        // keeps it from being handled a second time.
        if (windowFirst)
            watched->event(event);
        m_dispatching = true;
        for (ISubclass *callback : std::as_const(callbacks)) {
            // An earlier callback may have detached a later one.
            if (holds(event->type(), callback))
                callback->WindowProc(watched, event);
        }
        m_dispatching = false;
        if (m_deleteAfterDispatch)
            delete this;
        return windowFirst || consumed;
    }

private:
    struct Entry {
        QEvent::Type kind;
        ISubclass *callback;
        bool operator==(const Entry &) const = default;
    };
    QList<Entry> m_entries;
    bool m_dispatching = false;
    bool m_deleteAfterDispatch = false;
};

} // namespace

bool attach(QObject *window, QEvent::Type kind, ISubclass *callback) {
    if (!window || !callback)
        return false;
    AttachedCallbacks *callbacks = AttachedCallbacks::of(window);
    if (!callbacks)
        callbacks = new AttachedCallbacks(window);
    else if (callbacks->holds(kind, callback))
        return false;
    callbacks->add(kind, callback);
    return true;
}

bool detach(QObject *window, QEvent::Type kind, ISubclass *callback) {
    if (!window)
        return false;
    AttachedCallbacks *callbacks = AttachedCallbacks::of(window);
    return callbacks && callbacks->remove(kind, callback);
}

} // namespace PathwellControls::EventFilterRegistry

#include "eventfilterregistry.moc"
