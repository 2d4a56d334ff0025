#pragma once

// The collector system of a scene: the active collector arrays of one kind that share the
// size of their rectangles and their orientation with the first active array in scene
// order. It keeps the system frame, the elements (one rectangle each, held as object and
// face index), their centres in the world and in the system frame, the area and the
// efficiency, and it moves the scene's sun for each time sample. Owned by the common base
// of the Solar Day and Solar Year windows (CWndFunc_SolRad); the shading engine and the
// day and year runs read it.

#include <string>
#include <vector>

#include "foundation/CCS.h"

namespace korvel {

class CGOb;
class CGSc;

// One element of the system: rectangle e of a member array is its front face 2e.
struct CCollectorElement {
    int object = -1; // scene index of the array
    int face = -1;   // face index of the front face
};

class CCollectorSystem {
public:
    // Tolerance of the membership tests (sizes and axis differences), with a little slack
    // so that a decimal difference of exactly 0.01 still counts as within it.
    static constexpr double kMemberTolerance = 0.01;

    CCollectorSystem() = default;

    // BuildCollectorSystem: rebuilds the system from the scene (null: no system). The
    // scene is not owned; it must outlive every later call until the next Build.
    void Build(CGSc* scene);
    // No scene, no system.
    void Clear();

    // SetSunDirection: moves the scene's sun (CGSc::SetSunDir), reads the system frame
    // again when some object follows the sun, and sets the sun, the local sun and the
    // element centres. Nothing without a scene or a system; result: whether it acted.
    bool SetSunDirection(const CUVec& sun);
    // SetSunDirection(SunVector(latitude, day, hoursFromNoon)).
    bool SetSunForTime(double latitude, int day, double hoursFromNoon);
    // The local sun's z when a system exists and both the world sun's z and the local
    // sun's z are >= 0; else 0.
    double GetCosIncidence() const;

    CGSc* GetScene() const { return m_pScene; }
    int GetSystemType() const { return m_nSystemType; }
    bool HasSystem() const { return m_nSystemType != 0; }
    // Scene index of the first active collector array, -1 without a system.
    int GetFirstArrayIndex() const { return m_nFirstArray; }
    const CCS& GetSystemCS() const { return m_systemCS; }
    const CUVec& GetSun() const { return m_sun; }
    const CUVec& GetLocalSun() const { return m_localSun; }
    double GetDX() const { return m_dX; }
    double GetDY() const { return m_dY; }
    int GetElementCount() const { return m_nElements; }
    // m_nElements * dY * dX, m2.
    double GetArea() const { return m_dArea; }
    double GetEfficiency() const { return m_dEfficiency; }
    // The efficiency the windows use (scene event 411 re-reads the scene's value).
    void SetEfficiency(double e) { m_dEfficiency = e; }
    // Takes the scene's efficiency again.
    void ReadEfficiency();
    // What EditEfficiency writes once its dialog ends with OK: without a scene or a
    // system, or when the value equals the scene's efficiency, nothing (false); else the
    // scene's efficiency and the system's := value (true). Whether the scene is still
    // the active one, and marking its document modified, are the window's.
    bool ApplyEfficiency(double value);

    // Per scene object (index at the last Build): 0 or the system type of an active
    // collector array; 0 or the system type for a member. 0 out of range.
    int GetObjectType(int i) const;
    int GetMembership(int i) const;
    bool IsMember(int i) const { return GetMembership(i) != 0; }
    // The member arrays in scene order (scene indexes) and their element counts.
    const std::vector<int>& GetMembers() const { return m_members; }
    const std::vector<int>& GetMemberElementCounts() const { return m_memberElements; }
    // The elements in order (members in scene order, e = nx * row + column within each).
    const std::vector<CCollectorElement>& GetElements() const { return m_elements; }
    // Element centres in the world and in the system frame, as of the last sun.
    const std::vector<CVec>& GetElementCenters() const { return m_centers; }
    const std::vector<CVec>& GetLocalCenters() const { return m_localCenters; }

    // Counts Build calls: a run started on one build is not valid for the next.
    unsigned GetBuildStamp() const { return m_nBuildStamp; }

private:
    void ReadSystemCS();
    void UpdateCenters();
    const CGOb* Object(int i) const;

    CGSc* m_pScene = nullptr;
    int m_nSystemType = 0;
    int m_nFirstArray = -1;
    CCS m_systemCS;
    CUVec m_sun;
    CUVec m_localSun;
    double m_dX = 0.0;
    double m_dY = 0.0;
    int m_nElements = 0;
    double m_dArea = 0.0;
    double m_dEfficiency = 0.0;
    std::vector<int> m_objectTypes;
    std::vector<int> m_membership;
    std::vector<int> m_members;
    std::vector<int> m_memberElements;
    std::vector<CCollectorElement> m_elements;
    std::vector<CVec> m_centers;
    std::vector<CVec> m_localCenters;
    unsigned m_nBuildStamp = 0;
};

// The collector system type of an object: COLLSYS_INCLINED for "Arr RectInc",
// COLLSYS_TRACKING for "Arr RectST", else COLLSYS_NONE.
int CollectorSystemTypeOf(const CGOb& obj);
// An array takes part while neither its surface nor its zone 0 (the user's zone 1) is
// hidden.
bool IsActiveCollectorArray(const CGOb& obj);

// The efficiency dialog's conversion: the typed percentage (atof) times 0.01, clamped
// into [0.01, 1.0]; a text that reads as NaN counts as 0 (0.01).
double EfficiencyFromPercentText(const std::string& text);
// The dialog's initial text: value * 100 as "%.1f".
std::string EfficiencyPercentText(double value);

} // namespace korvel
