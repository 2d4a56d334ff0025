#pragma once

namespace korvel {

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
    // The site of the scene (Geography dialog, latitude key and spin): the windows rebuild.
    SCEVT_SITE_CHANGED = 180,
    SCEVT_SCENE_FRAME_CHANGED = 190,
    // The day of the active 3D view (day and month keys and spins): read like a change of
    // the scene frame, so the Solar Day window rebuilds for the new day and the Solar Year
    // window takes the view's new day for setting the scene's sun back.
    SCEVT_VIEW_DAY_CHANGED = 195,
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
