#include "foundation/SunTime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace korvel {

namespace {

constexpr std::array<int, 12> kDaysInMonth = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<int, 12> kFirstDoy = {1, 32, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
constexpr std::array<int, 12> kLastDoy = {31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};

bool ValidMonth(int month) {
    return month >= 1 && month <= 12;
}
bool ValidDoy(int doy) {
    return doy >= 1 && doy <= 365;
}

// Index of the month that holds a valid DOY.
int MonthIndex(int doy) {
    int m = 0;
    while (doy > kLastDoy[static_cast<std::size_t>(m)]) {
        ++m;
    }
    return m;
}

} // namespace

double DegToRad(const double& degrees) {
    return degrees * 0.017453292519943295;
}

double RadToDeg(const double& radians) {
    return radians * 57.29577951308232;
}

double SinDeclination(const int& doy) {
    // Cooper (1969), in the form of the sine of the declination. The day is taken
    // as a double so that no int arithmetic can overflow.
    return std::sin(DegToRad(23.45)) *
           std::sin(2.0 * kPi * (static_cast<double>(doy) - 80.0) / 365.0);
}

double SinAltitude(const double& latitude, const int& doy, const double& hfn) {
    const double phi = DegToRad(latitude);
    const double sd = SinDeclination(doy);
    const double cd = std::sqrt(1.0 - sd * sd);
    const double w = kPi * hfn / 12.0;
    return cd * std::cos(w) * std::cos(phi) + std::sin(phi) * sd;
}

double AltitudeRad(const double& latitude, const int& doy, const double& hfn) {
    // Rounding can push the sine just past +-1 (sun in the zenith or nadir).
    return std::asin(std::clamp(SinAltitude(latitude, doy, hfn), -1.0, 1.0));
}

double AltitudeDeg(const double& latitude, const int& doy, const double& hfn) {
    return RadToDeg(AltitudeRad(latitude, doy, hfn));
}

CUVec SunVector(const double& latitude, const int& doy, const double& hfn) {
    const double phi = DegToRad(latitude);
    const double sd = SinDeclination(doy);
    const double cd = std::sqrt(1.0 - sd * sd);
    const double w = kPi * hfn / 12.0;
    const double sphi = std::sin(phi);
    const double cphi = std::cos(phi);
    const double cw = std::cos(w);
    return CUVec(CVec(-cd * std::sin(w), sd * cphi - cd * cw * sphi, cd * cw * cphi + sd * sphi));
}

double HalfDayLengthAt(const double& latitude, const int& doy, const double& h0) {
    const double phi = DegToRad(latitude);
    const double sd = SinDeclination(doy);
    const double cd = std::sqrt(1.0 - sd * sd);
    const double n = std::sin(DegToRad(h0)) - std::sin(phi) * sd;
    const double m = cd * std::cos(phi);
    if (n < -m) {
        return 12.0; // the sun stays above h0 all day
    }
    if (n <= m) {
        // |n| <= m keeps the quotient in [-1, 1]; the clamp only catches m = 0.
        return std::acos(std::clamp(n / m, -1.0, 1.0)) / (kPi / 12.0);
    }
    return 0.0; // the sun never reaches h0
}

double HalfDayLength(const double& latitude, const int& doy) {
    return HalfDayLengthAt(latitude, doy, 0.0);
}

double DayLength(const double& latitude, const int& doy) {
    return 2.0 * HalfDayLength(latitude, doy);
}

double ExtraterrestrialIrradiance(const int& doy) {
    // Spencer (1971) series for the squared ratio of the mean to the actual
    // sun-earth distance, times the solar constant 1.367 kW/m2.
    const double g = 2.0 * kPi * (static_cast<double>(doy) - 1.0) / 365.0;
    return 1.367 * (1.00011 + 0.034221 * std::cos(g) + 0.00128 * std::sin(g) +
                    0.000719 * std::cos(2.0 * g) + 0.000077 * std::sin(2.0 * g));
}

double EquationOfTime(const int& doy) {
    // Two-term approximation in minutes; positive when the sun is ahead of the
    // mean clock.
    const double d = static_cast<double>(doy);
    return 10.2 * std::sin(4.0 * kPi * (d - 80.0) / 373.0) -
           7.74 * std::sin(2.0 * kPi * (d - 8.0) / 355.0);
}

double ClockTime(const int& doy, const double& hfn, const double& longitude, const double& timeZone,
                 const bool& summerTime, const int& summerStartDay) {
    double summer = 0.0;
    if (summerTime) {
        // From the given day in March for whole weeks, up to the end of October.
        const int start = DayOfYear(3, summerStartDay);
        const int weeks = (DayOfYear(10, 31) - start) / 7;
        if (doy >= start && doy <= start + 7 * weeks - 1) {
            summer = 1.0;
        }
    }
    return hfn - longitude / 15.0 + timeZone - EquationOfTime(doy) / 60.0 + summer;
}

int DaysInMonth(const int& month) {
    return ValidMonth(month) ? kDaysInMonth[static_cast<std::size_t>(month - 1)] : 30;
}

int FirstDoyOfMonth(const int& month) {
    return ValidMonth(month) ? kFirstDoy[static_cast<std::size_t>(month - 1)] : 1;
}

int LastDoyOfMonth(const int& month) {
    return ValidMonth(month) ? kLastDoy[static_cast<std::size_t>(month - 1)] : 30;
}

int DayOfYear(const int& month, const int& day) {
    if (!ValidMonth(month) || day < 1 || day > DaysInMonth(month)) {
        return 1;
    }
    return FirstDoyOfMonth(month) + day - 1;
}

CMonthDay MonthDayOfDoy(const int& doy) {
    if (!ValidDoy(doy)) {
        return {};
    }
    const int m = MonthIndex(doy);
    return {m + 1, doy - kFirstDoy[static_cast<std::size_t>(m)] + 1};
}

int MonthIndexOfDoy(const int& doy) {
    return ValidDoy(doy) ? MonthIndex(doy) : 0;
}

std::string MonthDayText(const int& doy) {
    if (!ValidDoy(doy)) {
        return "DOY?";
    }
    const CMonthDay md = MonthDayOfDoy(doy);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02i/%02i", md.month, md.day);
    return buf;
}

CClockHM SolarHourToClock(const double& hoursFromNoon) {
    double v = hoursFromNoon + 12.0;
    if (std::isnan(v)) {
        v = 0.0; // no clock reading exists; show midnight rather than convert NaN
    }
    if (v < 0.0) {
        v += 24.0;
        if (v < 0.0) {
            v = 0.0;
        }
    } else if (v > 24.0) {
        v -= 24.0;
        if (v > 24.0) {
            v = 24.0;
        }
    }
    const double h = std::floor(v);
    CClockHM hm{static_cast<int>(h), static_cast<int>((v - h) * 60.0 + 0.5)};
    if (hm.minute == 60) {
        hm.minute = 0;
        ++hm.hour;
    }
    return hm;
}

std::string ClockText(const double& hoursFromNoon) {
    const CClockHM hm = SolarHourToClock(hoursFromNoon);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02i:%02i", hm.hour, hm.minute);
    return buf;
}

} // namespace korvel
