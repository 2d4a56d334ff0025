#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "foundation/CAtmPars.h"
#include "framework/archive/CArchive.h"
#include "framework/archive/CRuntimeClass.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/SceneSite.h"

namespace korvel {

namespace {

// The newest schema of the scene body.
constexpr int kSceneSchema = 5;

// The fewest bytes an object record can take: two class tags that are later uses,
// parent and reference frame, shift, angles and origin, flags and two colours.
constexpr std::size_t kMinObjectRecordBytes = 2 + 2 + 4 + 4 + 9 * 8 + 4 + 6 * 4;

// Ranges of the site that a scene file may bring: those of the site controls.
constexpr double kMaxLatitude = kSiteMaxLatitude;
constexpr double kMaxLongitude = kSiteMaxLongitude;
constexpr double kMaxTimeZone = kSiteMaxTimeZone;
constexpr int kFirstMarchDay = 1;
constexpr int kLastMarchDay = 31;
// The collector efficiency, as the efficiency dialog bounds it.
constexpr double kMinEfficiency = 0.01;
constexpr double kMaxEfficiency = 1.0;

// Reads a real of the scene body: not finite gives the default, outside [lo, hi] is
// clamped; either is noted in a warning naming the field.
double ReadReal(CArchive& ar, const char* field, double fallback, double lo, double hi) {
    const std::size_t at = ar.GetOffset();
    const double v = ar.ReadF64();
    if (!ar.IsOk()) {
        return fallback;
    }
    if (!std::isfinite(v)) {
        ar.WarnAt(std::string("the scene's ") + field + " is not a finite number; the default " +
                      std::to_string(fallback) + " is used",
                  at);
        return fallback;
    }
    if (v < lo || v > hi) {
        const double c = std::clamp(v, lo, hi);
        ar.WarnAt(std::string("the scene's ") + field + " " + std::to_string(v) +
                      " is out of range; " + std::to_string(c) + " is used",
                  at);
        return c;
    }
    return v;
}

double ReadReal(CArchive& ar, const char* field, double fallback) {
    return ReadReal(ar, field, fallback, -HUGE_VAL, HUGE_VAL);
}

std::array<float, 3> ReadColor(CArchive& ar, const char* field,
                               const std::array<float, 3>& fallback) {
    const std::size_t at = ar.GetOffset();
    std::array<float, 3> rgb = fallback;
    bool fixed = false;
    for (std::size_t c = 0; c < 3; ++c) {
        const float v = ar.ReadF32();
        if (!ar.IsOk()) {
            return fallback;
        }
        if (!std::isfinite(v)) {
            fixed = true;
            continue;
        }
        rgb[c] = Clamp01(v);
        fixed = fixed || rgb[c] != v;
    }
    if (fixed) {
        ar.WarnAt(std::string("the scene's ") + field +
                      " has components that are not in [0, 1]; they were corrected",
                  at);
    }
    return rgb;
}

void WriteColor(CArchive& ar, const std::array<float, 3>& rgb) {
    ar << rgb[0] << rgb[1] << rgb[2];
}

} // namespace

const CRuntimeClass& CGSc::Class() {
    static const CRuntimeClass record("CGSc", kSceneSchema, &CObject::Class());
    return record;
}

void CGSc::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << m_dLongitude << m_dLatitude << m_nDisplayOptions;
        int n = 0;
        for (int i = 0; i < m_nCount; ++i) {
            n += m_objects[static_cast<std::size_t>(i)] ? 1 : 0;
        }
        ar.WriteI32(n);
        for (int i = 0; i < m_nCount && ar.IsOk(); ++i) {
            if (CGOb* obj = m_objects[static_cast<std::size_t>(i)].get()) {
                ar.WriteObject(*obj);
            }
        }
        ar << static_cast<std::int32_t>(m_nLandscapeReflection);
        WriteColor(ar, m_landscapeColor);
        WriteColor(ar, m_spotColor);
        ar << m_dSpotWidth << m_dSpotStrength;
        for (int m = 0; m < CClimate::kMonths; ++m) {
            for (int p = 0; p < kAtmParCount; ++p) {
                ar.WriteF64(m_climate->GetMonthly(m, p));
            }
        }
        ar << m_dEfficiency;
        ar << static_cast<std::int32_t>(m_nLatitudeLocked) << m_dTimeZone
           << static_cast<std::int32_t>(m_nSummerTime)
           << static_cast<std::int32_t>(m_nSummerStartDay);
        return;
    }

    const int stored = ar.GetObjectSchema();
    if (stored < 1) {
        ar.Fail("the scene body is not preceded by the tag of class 'CGSc'");
        return;
    }
    // A newer schema is read as our own (the archive notes that it was newer).
    const int schema = std::min(stored, kSceneSchema);

    m_dLongitude = ReadReal(ar, "longitude", m_dLongitude, -kMaxLongitude, kMaxLongitude);
    m_dLatitude = ReadReal(ar, "latitude", m_dLatitude, -kMaxLatitude, kMaxLatitude);
    ar >> m_nDisplayOptions;
    const std::int32_t n = ar.ReadCount(kMinObjectRecordBytes);
    for (std::int32_t i = 0; i < n && ar.IsOk(); ++i) {
        std::unique_ptr<CGOb> obj = ar.ReadObject<CGOb>();
        if (obj) {
            AddObject(std::move(obj));
        }
    }
    if (!ar.IsOk()) {
        return;
    }

    if (schema >= 2) {
        std::int32_t reflection = 0;
        ar >> reflection;
        m_nLandscapeReflection = reflection;
        m_landscapeColor = ReadColor(ar, "landscape colour", m_landscapeColor);
        m_spotColor = ReadColor(ar, "spot colour", m_spotColor);
        m_dSpotWidth = ReadReal(ar, "spot width", m_dSpotWidth);
        m_dSpotStrength = ReadReal(ar, "spot strength", m_dSpotStrength);
    }
    if (schema >= 3) {
        // Every value is held in the range of the program's default set.
        const std::size_t at = ar.GetOffset();
        int corrected = 0;
        for (int m = 0; m < CClimate::kMonths; ++m) {
            for (int p = 0; p < kAtmParCount; ++p) {
                const double v = ar.ReadF64();
                if (!ar.IsOk()) {
                    return;
                }
                const double def = g_AtmDefaults().GetValue(p);
                const double use = std::isfinite(v) ? g_AtmDefaults().Clamp(p, v) : def;
                corrected += use != v ? 1 : 0;
                m_climate->SetMonthly(m, p, use);
            }
        }
        m_climate->Recompute();
        if (corrected > 0) {
            ar.WarnAt("the scene's climate table: " + std::to_string(corrected) +
                          (corrected == 1 ? " value was" : " values were") +
                          " not finite or out of range and " + (corrected == 1 ? "was" : "were") +
                          " corrected",
                      at);
        }
    }
    if (schema >= 4) {
        m_dEfficiency =
            ReadReal(ar, "collector efficiency", m_dEfficiency, kMinEfficiency, kMaxEfficiency);
    }
    if (schema >= 5) {
        std::int32_t locked = 0;
        ar >> locked;
        m_nLatitudeLocked = locked;
        m_dTimeZone = ReadReal(ar, "time zone", m_dTimeZone, -kMaxTimeZone, kMaxTimeZone);
        std::int32_t summer = 0;
        ar >> summer;
        m_nSummerTime = summer;
        const std::size_t at = ar.GetOffset();
        std::int32_t day = 0;
        ar >> day;
        if (ar.IsOk()) {
            if (day < kFirstMarchDay || day > kLastMarchDay) {
                ar.WarnAt("the scene's summer-time start day " + std::to_string(day) +
                              " is not a day of March; " + std::to_string(m_nSummerStartDay) +
                              " is used",
                          at);
            } else {
                m_nSummerStartDay = day;
            }
        }
    }
    if (!ar.IsOk()) {
        return;
    }

    // Objects whose parent chain reaches no root (a missing parent or a cycle) stay
    // unplaced; placing visits every object at most once per root.
    PlaceRoots();
}

} // namespace korvel
