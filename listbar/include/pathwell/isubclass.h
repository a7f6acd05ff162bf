#pragma once

#include <pathwell/enums.h>

#include <QEvent>
#include <QObject>

#include <cstdint>

namespace PathwellControls {

// A callback for events that one window receives, attached through the event-filter
// registry for one event kind at a time.
class ISubclass {
public:
    virtual ~ISubclass() = default;

    // When the window's own handling of an attached event runs: before the callback, after
    // it, or not at all.
    virtual EMsgResponse MsgResponse() const = 0;
    virtual void setMsgResponse(EMsgResponse response) = 0;
    // Called for each attached event the window receives. The result is the callback's
    // answer to the event.
    virtual std::int32_t WindowProc(QObject *window, QEvent *event) = 0;
};

} // namespace PathwellControls
