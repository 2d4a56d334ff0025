#include "solar/ui/SolarEventPolicy.h"

#include "solar/ui/SceneEvents.h"

namespace korvel {

SolarEventAction SolarDayEventAction(int code, bool hasScene, bool sameScene, bool sameDay) {
    if ((code == SCEVT_SCENE_FRAME_CHANGED || code == SCEVT_SCENE_FRAME_CLOSED) && hasScene &&
        sameScene && sameDay)
        return SolarEventAction::Repaint;
    if (code == SCEVT_SOLAR_DATA_CHANGED && hasScene && sameScene)
        return SolarEventAction::Efficiency;
    return SolarEventAction::Rebuild;
}

SolarEventAction SolarYearEventAction(int code, bool hasScene, bool sameScene) {
    if (code == SCEVT_REPAINT)
        return SolarEventAction::Repaint;
    if ((code == SCEVT_SCENE_FRAME_CHANGED || code == SCEVT_SCENE_FRAME_CLOSED) && hasScene &&
        sameScene)
        return SolarEventAction::Repaint;
    if (code == SCEVT_SOLAR_DATA_CHANGED && hasScene && sameScene)
        return SolarEventAction::Efficiency;
    return SolarEventAction::Rebuild;
}

} // namespace korvel
