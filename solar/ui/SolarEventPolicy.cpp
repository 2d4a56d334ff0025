/*
 * Grades a scene event by the work it costs a window: each function tests the cheap cases first
 * and falls through to Rebuild, so an unknown code or a missing scene gets the full work.
 */
#include "solar/ui/SolarEventPolicy.h"

#include "solar/ui/SceneEvents.h"

namespace korvel {

namespace {

// The events after which the active scene frame or its view's day may be another.
bool IsFrameOrDayEvent(int code) {
    return code == SCEVT_SCENE_FRAME_CHANGED || code == SCEVT_VIEW_DAY_CHANGED ||
           code == SCEVT_SCENE_FRAME_CLOSED;
}

} // namespace

SolarEventAction SolarDayEventAction(int code, bool hasScene, bool sameScene, bool sameDay) {
    // A 195 with the same scene but another day fails this test and rebuilds.
    if (IsFrameOrDayEvent(code) && hasScene && sameScene && sameDay)
        return SolarEventAction::Repaint;
    if (code == SCEVT_SOLAR_DATA_CHANGED && hasScene && sameScene)
        return SolarEventAction::Efficiency;
    return SolarEventAction::Rebuild;
}

SolarEventAction SolarYearEventAction(int code, bool hasScene, bool sameScene) {
    if (code == SCEVT_REPAINT)
        return SolarEventAction::Repaint;
    if (IsFrameOrDayEvent(code) && hasScene && sameScene)
        return SolarEventAction::Repaint;
    if (code == SCEVT_SOLAR_DATA_CHANGED && hasScene && sameScene)
        return SolarEventAction::Efficiency;
    return SolarEventAction::Rebuild;
}

} // namespace korvel
