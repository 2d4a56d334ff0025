#pragma once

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

// Scene events that the bar manager passes to the open Solar Day and Solar Year windows
// (CGScCtrlBars::NotifySolarWnds).
enum SceneEvent : int {
    SCEVT_NO_ACTIVE_SCENE = 100,
    SCEVT_OBJECTS_PASTED = 111,
    SCEVT_OBJECT_CREATED = 112,
    SCEVT_OBJECT_DELETED = 113,
    SCEVT_PARAM_APPLIED = 120,
    SCEVT_COORD_APPLIED = 130,
    SCEVT_PARENT_APPLIED = 140,
    SCEVT_PARAM_STEPPED = 150,
    SCEVT_COORD_STEPPED = 160,
    SCEVT_VISIBILITY_CHANGED = 171,
    SCEVT_SHADOWER_CHANGED = 172,
    SCEVT_SCENE_FRAME_CHANGED = 190,
    SCEVT_SCENE_FRAME_CLOSED = 200,
    SCEVT_REPAINT = 320,
    SCEVT_SOLAR_DATA_CHANGED = 411,
};

// A 'solar' window that takes scene events (the Solar Day and Solar Year windows).
class ISceneEventSink {
public:
    virtual ~ISceneEventSink() = default;
    virtual void OnSceneEvent(int code) = 0;
};

} // namespace korvel
