/*
 * Gathers the matching collector arrays of a scene into one system and keeps its frame, sun and
 * element centres in step. Build classifies the objects, takes the first active array as the
 * reference, picks the members and lists their elements. SetSunDirection then refreshes the frame,
 * local sun and centres for each new sun without testing membership again. m_elements, m_centers
 * and m_localCenters run in parallel, as do m_members and m_memberElements, and their indexes
 * refer to the scene as it stood at the last Build.
 */
#include "solar/engine/CCollectorSystem.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "foundation/SunTime.h"
#include "scene/CGOb.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGOb_RArrT.h"
#include "scene/CGSc.h"
#include "solar/engine/SolarEngineDefs.h"

namespace korvel {

namespace {

// |a - b| <= 0.01, where a decimal difference of exactly 0.01 (which rounds to a hair
// above it) still counts.
bool WithinMemberTolerance(double d) {
    return std::fabs(d) <= CCollectorSystem::kMemberTolerance + 1e-9;
}

} // namespace

int CollectorSystemTypeOf(const CGOb& obj) {
    // The dynamic type decides, so an object of a class derived from one of these arrays counts as
    // that kind.
    if (dynamic_cast<const CGOb_RArrI*>(&obj))
        return COLLSYS_INCLINED;
    if (dynamic_cast<const CGOb_RArrT*>(&obj))
        return COLLSYS_TRACKING;
    return COLLSYS_NONE;
}

bool IsActiveCollectorArray(const CGOb& obj) {
    return (obj.GetFlags() & GOB_HIDE_SURFACE) == 0 && (obj.GetZoneFlags(0) & GOBZ_HIDDEN) == 0;
}

void CCollectorSystem::Clear() {
    m_pScene = nullptr;
    m_nSystemType = COLLSYS_NONE;
    m_nFirstArray = -1;
    m_systemCS = CCS{};
    m_sun = CUVec{};
    m_localSun = CUVec{};
    m_dX = 0.0;
    m_dY = 0.0;
    m_nElements = 0;
    m_dArea = 0.0;
    m_dEfficiency = 0.0;
    m_objectTypes.clear();
    m_membership.clear();
    m_members.clear();
    m_memberElements.clear();
    m_elements.clear();
    m_centers.clear();
    m_localCenters.clear();
    // The stamp rises instead of being reset, so a run that remembers an older value can tell that
    // its element lists are gone.
    ++m_nBuildStamp;
}

const CGOb* CCollectorSystem::Object(int i) const {
    return m_pScene ? m_pScene->GetObjectAt(i) : nullptr;
}

void CCollectorSystem::Build(CGSc* scene) {
    Clear();
    m_pScene = scene;
    if (!scene)
        return;
    m_dEfficiency = scene->GetEfficiency();
    const int count = scene->GetCount();
    if (count <= 0)
        return;

    // Classification: the active arrays of the two kinds; the first sets the system type.
    m_objectTypes.assign(static_cast<std::size_t>(count), COLLSYS_NONE);
    m_membership.assign(static_cast<std::size_t>(count), COLLSYS_NONE);
    for (int i = 0; i < count; ++i) {
        const CGOb* obj = scene->GetObjectAt(i);
        if (!obj)
            continue;
        const int type = CollectorSystemTypeOf(*obj);
        if (type == COLLSYS_NONE || !IsActiveCollectorArray(*obj))
            continue;
        // Active arrays of the other kind are recorded too, so GetObjectType can be nonzero where
        // GetMembership is 0.
        m_objectTypes[static_cast<std::size_t>(i)] = type;
        if (m_nSystemType == COLLSYS_NONE) {
            m_nSystemType = type;
            m_nFirstArray = i;
        }
    }
    if (m_nSystemType == COLLSYS_NONE)
        return;

    const CGOb* first = scene->GetObjectAt(m_nFirstArray);
    ReadSystemCS();
    m_dX = first->GetParamD(0);
    m_dY = first->GetParamD(1);

    // Membership: the same kind, size and orientation as the first array.
    const CUVec X = m_systemCS.AxisX();
    const CUVec Y = m_systemCS.AxisY();
    for (int i = 0; i < count; ++i) {
        if (m_objectTypes[static_cast<std::size_t>(i)] != m_nSystemType)
            continue;
        const CGOb* obj = scene->GetObjectAt(i);
        const CCS F = obj->GetFaceCS(0);
        // The axis tests measure the length of the difference of two unit vectors, so 0.01 allows
        // a turn of about 0.57 degrees.
        const bool member = WithinMemberTolerance(obj->GetParamD(0) - m_dX) &&
                            WithinMemberTolerance(obj->GetParamD(1) - m_dY) &&
                            WithinMemberTolerance((F.AxisX() - X).Length()) &&
                            WithinMemberTolerance((F.AxisY() - Y).Length());
        // The first array stays a member even when its own test fails, as it would with a NaN
        // size.
        if (!member && i != m_nFirstArray)
            continue;
        m_membership[static_cast<std::size_t>(i)] = m_nSystemType;
        const int n = obj->GetParamN(0) * obj->GetParamN(1);
        m_members.push_back(i);
        m_memberElements.push_back(n);
        m_nElements += n;
    }
    // The first array's sizes stand for all members, although theirs may differ within the
    // tolerance: 20 elements of 1 by 2 give 40.
    m_dArea = m_nElements * m_dY * m_dX;

    // Elements in scene order of the members, e = nx * row + column within each.
    m_elements.reserve(static_cast<std::size_t>(m_nElements));
    // Only even face indexes are listed: a member with 3 rectangles yields faces 0, 2 and 4.
    for (std::size_t a = 0; a < m_members.size(); ++a)
        for (int e = 0; e < m_memberElements[a]; ++e)
            m_elements.push_back({m_members[a], 2 * e});
    // UpdateCenters writes by index and never grows these lists, so they must have their full size
    // before it runs.
    m_centers.assign(m_elements.size(), CVec{});
    m_localCenters.assign(m_elements.size(), CVec{});

    m_sun = scene->GetSunDir();
    m_localSun = m_systemCS.ToLocalUnit(m_sun);
    UpdateCenters();
}

void CCollectorSystem::ReadSystemCS() {
    const CGOb* first = Object(m_nFirstArray);
    if (!first)
        return;
    m_systemCS = first->GetFaceCS(0);
    // Only the axes come from the array; with the origin at zero, the local centres do not depend
    // on where the first array stands.
    m_systemCS.SetOrigin(CVec{});
}

// The running index k relies on m_elements being grouped by member in the order of m_members, as
// Build leaves it. A face index beyond the object's current faces gives a zero centre instead of
// an out-of-range read.
void CCollectorSystem::UpdateCenters() {
    std::size_t k = 0;
    for (std::size_t a = 0; a < m_members.size(); ++a) {
        const CGOb* obj = Object(m_members[a]);
        const int faces = obj ? obj->GetFaceCount() : 0;
        for (int e = 0; e < m_memberElements[a]; ++e, ++k) {
            const int f = m_elements[k].face;
            m_centers[k] =
                f < faces ? obj->GetFaces()[static_cast<std::size_t>(f)].GetCenter() : CVec{};
            m_localCenters[k] = m_systemCS.ToLocal(m_centers[k]);
        }
    }
}

void CCollectorSystem::ReadEfficiency() {
    if (m_pScene)
        m_dEfficiency = m_pScene->GetEfficiency();
}

bool CCollectorSystem::SetSunDirection(const CUVec& sun) {
    if (!m_pScene || m_nSystemType == COLLSYS_NONE)
        return false;
    // The frame has to be current before the next steps, because the local sun and the local
    // centres are both expressed in it.
    if (m_pScene->SetSunDir(sun))
        ReadSystemCS(); // tracking fronts now face the new sun
    m_sun = sun;
    m_localSun = m_systemCS.ToLocalUnit(sun);
    UpdateCenters();
    return true;
}

bool CCollectorSystem::SetSunForTime(double latitude, int day, double hoursFromNoon) {
    return SetSunDirection(SunVector(latitude, day, hoursFromNoon));
}

bool CCollectorSystem::ApplyEfficiency(double value) {
    // The comparison is exact, so even a tiny change is written and reported as true.
    if (!m_pScene || m_nSystemType == COLLSYS_NONE || value == m_pScene->GetEfficiency())
        return false;
    m_pScene->SetEfficiency(value);
    m_dEfficiency = value;
    return true;
}

double CCollectorSystem::GetCosIncidence() const {
    // The local sun is a unit vector, so its z is the cosine of its angle to the frame's Z axis:
    // (0, 0.6, 0.8) gives 0.8. Testing the world z as well gives 0 for a sun below the horizon,
    // even if a tilted array faces it.
    if (m_nSystemType != COLLSYS_NONE && m_sun.z >= 0.0 && m_localSun.z >= 0.0)
        return m_localSun.z;
    return 0.0;
}

int CCollectorSystem::GetObjectType(int i) const {
    return (i >= 0 && i < static_cast<int>(m_objectTypes.size()))
               ? m_objectTypes[static_cast<std::size_t>(i)]
               : 0;
}

int CCollectorSystem::GetMembership(int i) const {
    return (i >= 0 && i < static_cast<int>(m_membership.size()))
               ? m_membership[static_cast<std::size_t>(i)]
               : 0;
}

double EfficiencyFromPercentText(const std::string& text) {
    double v = std::atof(text.c_str()) * 0.01;
    // NaN must be replaced first, since both clamps below compare false on it. Text without a
    // number reads as 0 and ends at 0.01, while "85" gives 0.85 and "250" gives 1.
    if (std::isnan(v))
        v = 0.0;
    if (v < 0.01)
        v = 0.01;
    if (v > 1.0)
        v = 1.0;
    return v;
}

std::string EfficiencyPercentText(double value) {
    char buf[64];
    // One decimal is kept, so a round trip can change the value: 0.8567 shows as 85.7 and reads
    // back as 0.857.
    std::snprintf(buf, sizeof buf, "%.1f", value * 100);
    return buf;
}

} // namespace korvel
