#pragma once

#include <string>

#include "foundation/CUVec.h"

// Sun position, solar time and the 365-day calendar (no leap years).
// DOY 1..365; HFN = solar hours from noon (negative in the morning); latitude in
// degrees north, longitude in degrees east, time zone in hours ahead of GMT.

namespace korvel {

constexpr double kPi = 3.14159265358979323846;

double DegToRad(const double& degrees);
double RadToDeg(const double& radians);

// Cooper's declination: sin(23.45 deg) sin(2 pi (DOY - 80) / 365).
double SinDeclination(const int& doy);
double SinAltitude(const double& latitude, const int& doy, const double& hfn);
double AltitudeRad(const double& latitude, const int& doy, const double& hfn);
double AltitudeDeg(const double& latitude, const int& doy, const double& hfn);
// Unit vector toward the sun in the world frame.
CUVec SunVector(const double& latitude, const int& doy, const double& hfn);
// Hours from noon until the sun's altitude drops to h0 degrees: 12 when it never
// does, 0 when it never rises to h0.
double HalfDayLengthAt(const double& latitude, const int& doy, const double& h0);
double HalfDayLength(const double& latitude, const int& doy);
double DayLength(const double& latitude, const int& doy);
// Normal irradiance above the atmosphere, kW/m2 (solar constant 1.367, Spencer's series).
double ExtraterrestrialIrradiance(const int& doy);
// Equation of time in minutes.
double EquationOfTime(const int& doy);
// Clock time in hours from 12:00 for a solar time at a site.
double ClockTime(const int& doy, const double& hfn, const double& longitude,
                 const double& timeZone, const bool& summerTime, const int& summerStartDay);

int DaysInMonth(const int& month);
int FirstDoyOfMonth(const int& month);
int LastDoyOfMonth(const int& month);
// The DOY of a month and day; 1 for an invalid pair.
int DayOfYear(const int& month, const int& day);

struct CMonthDay {
    int month = 1;
    int day = 1;
    friend bool operator==(const CMonthDay&, const CMonthDay&) = default;
};
// (1, 1) for a DOY outside 1..365.
CMonthDay MonthDayOfDoy(const int& doy);
// month - 1; 0 for a DOY outside 1..365.
int MonthIndexOfDoy(const int& doy);
// "%02i/%02i" of month and day, or "DOY?".
std::string MonthDayText(const int& doy);

struct CClockHM {
    int hour = 12;
    int minute = 0;
    friend bool operator==(const CClockHM&, const CClockHM&) = default;
};
CClockHM SolarHourToClock(const double& hoursFromNoon);
// "%02i:%02i" of SolarHourToClock.
std::string ClockText(const double& hoursFromNoon);

} // namespace korvel
