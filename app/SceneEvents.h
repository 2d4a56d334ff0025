#pragma once

#include "solar/ui/SceneEvents.h"

namespace korvel {

// Activation codes with which a scene frame tells the bar manager of its activation and
// deactivation (CGScCtrlBars::OnSceneFrameActivate).
enum SceneFrameActivation : int {
    SFACT_NONE = 0,                 // any other combination: nothing changes
    SFACT_ACTIVATED = 1,            // activated, no MDI child was deactivated
    SFACT_ACTIVATED_FROM_SCENE = 2, // activated, the deactivated child is a scene frame
    SFACT_DEACTIVATED_TO_SCENE = 3, // deactivated, the activated child is a scene frame
    SFACT_DEACTIVATED_TO_NONE = 4,  // deactivated, no child activated
    SFACT_ACTIVATED_FROM_OTHER = 5, // activated, the deactivated child is another kind of frame
    SFACT_DEACTIVATED_TO_OTHER = 6, // deactivated, the activated child is another kind of frame
};

} // namespace korvel
