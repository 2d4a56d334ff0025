/*
 * Moves the site fields between a scene and a plain value, and steps the latitude. Both writers
 * compare first, so their results tell the caller whether the scene changed.
 */
#include "scene/SceneSite.h"

#include <algorithm>

#include "scene/CGSc.h"

namespace korvel {

CSceneSite SiteOf(const CGSc& scene) {
    CSceneSite site;
    site.longitude = scene.GetLongitude();
    site.latitude = scene.GetLatitude();
    site.latitudeLocked = scene.GetLatitudeLocked() != 0;
    site.timeZone = scene.GetTimeZone();
    site.summerTime = scene.GetSummerTime() != 0;
    return site;
}

bool SetSceneSite(CGSc& scene, const CSceneSite& site) {
    if (SiteOf(scene) == site) {
        return false;
    }
    scene.SetLongitude(site.longitude);
    scene.SetLatitude(site.latitude);
    // A stored flag of 5 reads as true, so a site with the lock on leaves the 5 alone instead of
    // turning it into 1.
    if ((scene.GetLatitudeLocked() != 0) != site.latitudeLocked) {
        scene.SetLatitudeLocked(site.latitudeLocked ? 1 : 0);
    }
    scene.SetTimeZone(site.timeZone);
    if ((scene.GetSummerTime() != 0) != site.summerTime) {
        scene.SetSummerTime(site.summerTime ? 1 : 0);
    }
    return true;
}

LatitudeStep StepSceneLatitude(CGSc& scene, int sign) {
    if (scene.GetLatitudeLocked() != 0) {
        return LatitudeStep::Locked;
    }
    if (sign == 0) {
        return LatitudeStep::Unchanged;
    }
    const double old = scene.GetLatitude();
    const double next = std::clamp(old + (sign > 0 ? kLatitudeStep : -kLatitudeStep),
                                   -kSiteMaxLatitude, kSiteMaxLatitude);
    // From 89.5 a step north is cut to 90 and still counts as a change; the next one gives 90
    // again and ends here.
    if (next == old) {
        return LatitudeStep::Unchanged;
    }
    scene.SetLatitude(next);
    return LatitudeStep::Changed;
}

} // namespace korvel
