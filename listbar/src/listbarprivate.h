/*
 * Holds a Listbar's state behind its d pointer; these starting values, such as the bsSoft3D
 * border, are a newly placed control's and differ from the saved-form defaults ReadProperties uses
 * for missing names, such as bsNone.
 */
#pragma once

#include <pathwell/listbar.h>

#include "colours.h"

namespace PathwellControls {

struct Listbar::Private {
    std::shared_ptr<PathwellControls::Groups> m_groups;
    std::shared_ptr<cImageList> m_largeImages;
    std::shared_ptr<cImageList> m_smallImages;
    ListbarBorderStyles m_borderStyle = bsSoft3D;
    std::int32_t m_borderColor = 0x808080;
    std::int16_t m_activeGroupIndex = 0;
    std::int16_t m_groupHeight = 22;
    bool m_useXPThemes = false;
    PropertyChangedCallback m_propertyChanged;
    std::unique_ptr<ScrollButton> m_upButton;
    std::unique_ptr<ScrollButton> m_downButton;
    std::int32_t m_backColour = kButtonFace;
    QImage m_surface;
    std::int32_t m_hdc = 0;
    // Whether the control waits for the pointer to leave it.
    bool m_tracking = false;
    bool m_rightPressed = false;
};

} // namespace PathwellControls
