#pragma once

// What a scene event asks of the Solar Day and Solar Year windows. Both re-read the active
// scene first; then an event either only repaints, only takes the scene's new collector
// efficiency, or rebuilds the collector system and runs the shading again. The actions are
// ordered: several events merge into the largest of their actions.

namespace korvel {

enum class SolarEventAction : int {
    Repaint = 0,    // invalidate only
    Efficiency = 1, // take the scene's efficiency, recompute the curves (no shading run)
    Rebuild = 2,    // rebuild the collector system, run the shading, recompute
};

// The Solar Day window: 190, 195 and 200 with the same scene and a 3D view showing the
// window's day only repaint; 411 takes the efficiency while a scene is there; every other code, and
// every code that leaves no scene behind, rebuilds (without a scene the system is cleared).
SolarEventAction SolarDayEventAction(int code, bool hasScene, bool sameScene, bool sameDay);

// The Solar Year window: 190, 195 and 200 with the same scene, and 320 always, only repaint; 411
// takes the efficiency while a scene is there; every other code rebuilds, and so does any
// code but 320 that leaves no scene behind.
SolarEventAction SolarYearEventAction(int code, bool hasScene, bool sameScene);

inline SolarEventAction MergeSolarEventActions(SolarEventAction a, SolarEventAction b) {
    return static_cast<int>(a) >= static_cast<int>(b) ? a : b;
}

} // namespace korvel
