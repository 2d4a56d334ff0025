#pragma once

// The site of a scene as the Geography dialog and the latitude controls edit it: longitude,
// latitude, the latitude lock, the time zone and the summer-time switch. The summer-time start
// day is part of the scene's site but not of what they edit; it stays as stored.

namespace korvel {

class CGSc;

// The ranges of the site fields; a scene file brings nothing beyond them either.
inline constexpr double kSiteMaxLongitude = 180.0; // degrees, east positive
inline constexpr double kSiteMaxLatitude = 90.0;   // degrees, north positive
inline constexpr double kSiteMaxTimeZone = 24.0;   // hours ahead of GMT in winter
// The latitude controls step by one degree.
inline constexpr double kLatitudeStep = 1.0;

struct CSceneSite {
    double longitude = 0.0;
    double latitude = 45.0;
    bool latitudeLocked = false;
    double timeZone = 0.0;
    bool summerTime = true;
    friend bool operator==(const CSceneSite&, const CSceneSite&) = default;
};

CSceneSite SiteOf(const CGSc& scene);
// Writes the site into the scene. The two switches are compared as switches: a stored flag
// word other than 0 and 1 stays as it is while its switch keeps its state. True when anything
// changed. The values are taken as they are (the callers check the ranges above).
bool SetSceneSite(CGSc& scene, const CSceneSite& site);

enum class LatitudeStep {
    Changed,
    Unchanged, // at the end of the range
    Locked,    // the scene's latitude lock refuses it
};
// The latitude by kLatitudeStep north (sign > 0) or south (sign < 0), within
// -kSiteMaxLatitude .. kSiteMaxLatitude; nothing while the latitude is locked or for a zero
// sign.
LatitudeStep StepSceneLatitude(CGSc& scene, int sign);

} // namespace korvel
