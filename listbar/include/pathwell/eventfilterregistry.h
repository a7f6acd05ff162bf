#pragma once

#include <pathwell/isubclass.h>
#include <pathwell/pathwell_export.h>

#include <QEvent>
#include <QObject>

namespace PathwellControls::EventFilterRegistry {

// Attaches a callback to a window for one event kind. A window may carry several
// callbacks, for the same kind or others; its event filter is installed with the first
// and removed with the last. Refuses (false) a missing window or callback and a callback
// already attached to that window for that kind. A callback detaches itself before it is
// destroyed.
PATHWELL_EXPORT bool attach(QObject *window, QEvent::Type kind, ISubclass *callback);

// False when the callback was not attached to that window for that kind.
PATHWELL_EXPORT bool detach(QObject *window, QEvent::Type kind, ISubclass *callback);

} // namespace PathwellControls::EventFilterRegistry
