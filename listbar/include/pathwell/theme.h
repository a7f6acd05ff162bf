#pragma once

#include <pathwell/pathwell_export.h>

#include <optional>

namespace PathwellControls {

// Whether controls that ask for themed drawing get it: true when the application's style
// draws a look of its own rather than the classic Windows one. Asked afresh at each use.
PATHWELL_EXPORT bool themeUsable();

// Makes themeUsable answer the given value, or decide again with std::nullopt.
PATHWELL_EXPORT void forceThemeUsable(std::optional<bool> usable);

} // namespace PathwellControls
