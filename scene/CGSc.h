#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/CCS.h"
#include "foundation/CClimate.h"
#include "scene/GObDefs.h"
#include "scene/SceneLight.h"

namespace korvel {

class CGOb;
class ObjectTypeRegistry;
class CArchive;
class CRuntimeClass;

// Camera state a 3D view hands to the scene before drawing.
struct GScCamera {
    CCS cs;
    CVec eye;
    CUVec viewDir;
    double eyeDistance = 0.0;
    double nearHalfWidth = 0.0;
    double nearHalfHeight = 0.0;
    int viewportWidth = 0;
    int viewportHeight = 0;
};

// The scene: objects addressed by index (the scene owns them), the site, the climate
// table, the collector efficiency, display options, selection marks, landscape
// appearance, the current sun direction, the light levels and the extent.
class CGSc {
public:
    static constexpr int kInitialCapacity = 16;
    static constexpr int kCapacityStep = 16;

    CGSc();
    ~CGSc();
    CGSc(const CGSc&) = delete;
    CGSc& operator=(const CGSc&) = delete;

    // The run-time class "CGSc" (schema 5) whose tag stands before the scene body.
    static const CRuntimeClass& Class();
    // The scene body of the scene file, right after the tag of CGSc (whose schema
    // the archive gives). Reading fills a new scene and places the objects; values
    // that are not finite or out of range get the defaults (with a warning).
    void Serialize(CArchive& ar);

    // ----- objects -------------------------------------------------------------------
    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return static_cast<int>(m_objects.size()); }
    // Null for an index out of range.
    CGOb* GetObjectAt(int i) const;
    // Index of obj in this scene, -1 when it is not here.
    int IndexOf(const CGOb* obj) const;
    // Appends the object (owner scene set, not placed); -1 for null. No limit here.
    int AddObject(std::unique_ptr<CGOb> obj);
    // AddObject of a new object of registry type t; -1 for a bad type.
    int NewObject(const ObjectTypeRegistry& registry, int t);
    // Takes object i out: its children take its parent and reference frame and are
    // placed again; later indexes and parent links move down by one. Null out of range.
    std::unique_ptr<CGOb> RemoveObject(int i);
    // RemoveObject, remove every zone texture, delete. False when out of range.
    bool DeleteObject(int i);
    // When full: capacity + 16. When capacity - count > 32: capacity - 16.
    void GrowArray();
    void ShrinkArray();

    // Places every object whose parent index is negative, and its descendants (after
    // a file is read). Objects whose parent chain does not reach such a root stay
    // where they are.
    void PlaceRoots();
    // Places again every descendant of obj, each at most once, parents before
    // children (CGOb::UpdateChildren).
    void PlaceDescendants(const CGOb& obj);
    // Objects whose parent index names object i, in index order (empty out of range).
    const std::vector<int>& GetChildren(int i) const;
    // The topmost ancestor of object i whose parent is not an object of the scene
    // (i itself for a root); -1 when i is out of range or its chain runs into a cycle.
    int GetRootIndex(int i) const;
    // Invalid parent links, including every object on a cycle of parents; with
    // repair they are reset (p := -1 / r := -1). Objects are not placed again.
    int CheckParentLinks(bool repair);
    // Called by objects whose parent index changed.
    void MarkLinksChanged() { m_bChildrenDirty = true; }

    // ----- selection marks -----------------------------------------------------------
    int GetSelected() const { return m_nSelected; }
    void SetSelected(int i) { m_nSelected = i; }
    int GetMarkedParent() const { return m_nMarkedParent; }
    void SetMarkedParent(int i) { m_nMarkedParent = i; }
    int GetMarkedRefCS() const { return m_nMarkedRefCS; }
    void SetMarkedRefCS(int i) { m_nMarkedRefCS = i; }

    // ----- site, climate, efficiency -------------------------------------------------
    std::uint32_t GetFileStamp() const { return m_nFileStamp; }
    void SetFileStamp(std::uint32_t s) { m_nFileStamp = s; }
    double GetLongitude() const { return m_dLongitude; }
    void SetLongitude(double deg) { m_dLongitude = deg; }
    double GetLatitude() const { return m_dLatitude; }
    void SetLatitude(double deg) { m_dLatitude = deg; }
    int GetLatitudeLocked() const { return m_nLatitudeLocked; }
    void SetLatitudeLocked(int v) { m_nLatitudeLocked = v; }
    double GetTimeZone() const { return m_dTimeZone; }
    void SetTimeZone(double h) { m_dTimeZone = h; }
    int GetSummerTime() const { return m_nSummerTime; }
    void SetSummerTime(int v) { m_nSummerTime = v; }
    int GetSummerStartDay() const { return m_nSummerStartDay; }
    void SetSummerStartDay(int d) { m_nSummerStartDay = d; }
    CClimate& Climate() { return *m_climate; }
    const CClimate& Climate() const { return *m_climate; }
    double GetEfficiency() const { return m_dEfficiency; }
    void SetEfficiency(double e) { m_dEfficiency = e; }

    // ----- display options -----------------------------------------------------------
    std::uint32_t GetDisplayOptions() const { return m_nDisplayOptions; }
    bool HasDisplayOption(std::uint32_t mask) const { return (m_nDisplayOptions & mask) != 0; }
    // Bit number b (modulo 32); true when the word changed.
    bool SetDisplayOption(int bit, bool on);
    bool ToggleDisplayOption(int bit);
    void StoreDisplayOptions(std::uint32_t options) { m_nDisplayOptions = options; }

    // ----- landscape -----------------------------------------------------------------
    bool GetLandscapeShown() const { return m_bLandscapeShown; }
    void SetLandscapeShown(bool on) { m_bLandscapeShown = on; }
    int GetLandscapeReflection() const { return m_nLandscapeReflection; }
    void SetLandscapeReflection(int on) { m_nLandscapeReflection = on; }
    const std::array<float, 3>& GetLandscapeColor() const { return m_landscapeColor; }
    void SetLandscapeColor(const std::array<float, 3>& rgb) { m_landscapeColor = rgb; }
    const std::array<float, 3>& GetSpotColor() const { return m_spotColor; }
    void SetSpotColor(const std::array<float, 3>& rgb) { m_spotColor = rgb; }
    double GetSpotWidth() const { return m_dSpotWidth; }
    void SetSpotWidth(double deg) { m_dSpotWidth = deg; }
    double GetSpotStrength() const { return m_dSpotStrength; }
    void SetSpotStrength(double s) { m_dSpotStrength = s; }

    // ----- sun, lights, camera -------------------------------------------------------
    const CUVec& GetSunDir() const { return m_sunDir; }
    const CCS& GetSunCS() const { return m_sunCS; }
    // Sun direction and sun CS, then UpdateSunDependent; result: whether any object
    // follows the sun.
    bool SetSunDir(const CUVec& dir);
    // Recomputes the objects that follow the sun (skipping those whose ancestor also
    // follows it); true when at least one object has GOB_FOLLOWS_SUN.
    bool UpdateSunDependent();
    // Light values for the current sun; the levels are kept in the scene.
    SunLight SetSunLight();
    ViewLight SetViewLight() const;
    double GetAmbientLevel() const { return m_dAmbient; }
    double GetDiffuseLevel() const { return m_dDiffuse; }
    double GetSpecularLevel() const { return m_dSpecular; }
    GScCamera& Camera() { return m_camera; }
    const GScCamera& Camera() const { return m_camera; }

    // ----- extent and appearance -----------------------------------------------------
    void UpdateExtent();
    const CVec& GetCenter() const { return m_center; }
    double GetNearRadius() const { return m_dNearRadius; }
    double GetFarRadius() const { return m_dFarRadius; }
    double GetFullRadius() const { return m_dFullRadius; }
    // Display options to the default; every object: flags and zone flags cleared,
    // its default scheme, ApplyZoneColors.
    void ResetAppearance();

    // Working lists of texture-file paths of the texture-link commands.
    std::vector<std::string>& ValidLinks() { return m_lstValidLinks; }
    std::vector<std::string>& BrokenLinks() { return m_lstBrokenLinks; }
    const std::vector<std::string>& ValidLinks() const { return m_lstValidLinks; }
    const std::vector<std::string>& BrokenLinks() const { return m_lstBrokenLinks; }

private:
    void RefreshChildren() const;

    std::uint32_t m_nFileStamp = 0;
    double m_dLongitude = 0.0;
    double m_dLatitude = 45.0;
    int m_nLatitudeLocked = 0;
    double m_dTimeZone = 0.0;
    int m_nSummerTime = 1;
    int m_nSummerStartDay = 28;
    std::unique_ptr<CClimate> m_climate; // large tables: kept on the heap
    double m_dEfficiency = 0.135;
    std::uint32_t m_nDisplayOptions = GSC_DEFAULT_OPTIONS;
    int m_nSelected = -1;
    int m_nMarkedParent = -2;
    int m_nMarkedRefCS = -1;
    int m_nCount = 0;
    std::vector<std::unique_ptr<CGOb>> m_objects; // capacity slots, null beyond count
    CUVec m_sunDir;
    CCS m_sunCS;
    bool m_bLandscapeShown = true;
    GScCamera m_camera;
    int m_nLandscapeReflection = 0;
    std::array<float, 3> m_landscapeColor{0.0f, 1.0f, 0.0f};
    std::array<float, 3> m_spotColor{0.0f, 1.0f, 0.0f};
    double m_dSpotWidth = 10.0;
    double m_dSpotStrength = 0.4;
    double m_dAmbient = 0.0;
    double m_dDiffuse = 0.0;
    double m_dSpecular = 0.0;
    CVec m_center;
    double m_dNearRadius = 1.0;
    double m_dFarRadius = 1.0;
    double m_dFullRadius = 1.0;
    std::vector<std::string> m_lstValidLinks;
    std::vector<std::string> m_lstBrokenLinks;

    mutable std::vector<std::vector<int>> m_children;
    mutable bool m_bChildrenDirty = true;
    // Work lists of PlaceDescendants, kept so that repeated placing allocates nothing.
    std::vector<char> m_placeVisited;
    std::vector<int> m_placeStack;
    bool m_bPlacing = false;
};

} // namespace korvel
