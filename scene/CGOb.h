#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/CCS.h"
#include "foundation/CParD.h"
#include "foundation/CParI.h"
#include "foundation/CParN.h"
#include "framework/archive/CObject.h"
#include "framework/archive/CRuntimeClass.h"
#include "scene/CGObEdge.h"
#include "scene/CGObFace.h"
#include "scene/CGObZone.h"
#include "scene/GObDefs.h"

namespace korvel {

class CGSc;
class CTx;
class TextureTypeRegistry;

// Makes the texture a zone is to receive; may give null (e.g. a cancelled file choice).
using TextureMaker = std::function<std::unique_ptr<CTx>()>;

// Kind and index within the kind of a flat parameter index.
struct GObParamKind {
    int kind = -1;  // GOBPAR_N, GOBPAR_I, GOBPAR_D, GOBPAR_NAME or -1
    int index = -1; // index within the kind (0 for the name), -1 outside
};

// Work fields of the shadow drawing kept with each object.
struct GObShadowWork {
    int n = 0;
    std::array<double, 6> v{};
};

// The base of the parametric scene object types. An object owns its parameter
// tables (the records are members of the derived type), its mesh (world vertices,
// edges, faces), its colour zones and their textures. It is placed in its own
// coordinate system, which hangs from a frame of its parent object (or the world).
//
// An object type derives from CGOb, binds its parameter records in BindParamsN /
// BindParams, and builds its mesh in BuildTopology with AllocMesh, AddEdge and
// AddFace(N); ComputeVertices writes the world vertices through LocalToWorld.
class CGOb : public CObject {
public:
    // The run-time class "CGOb" (schema 3); every type class has its own record whose
    // base is this one.
    static const CRuntimeClass& Class();

    CGOb();
    virtual ~CGOb();
    CGOb(const CGOb&) = delete;
    CGOb& operator=(const CGOb&) = delete;

    // ----- virtual operations --------------------------------------------------------
    const CRuntimeClass& GetRuntimeClass() const override;
    // The object record of the scene file (every type shares it): the tag of CGOb,
    // then the body. Reading fills an empty shell: values through the clamping
    // setters, the overlap of stored and own counts, zone textures; an invalid
    // shape gets the type's defaults (with a warning). Vertices are not computed.
    void Serialize(CArchive& ar) override;
    // Name of the run-time class ("CGOb" for the base), used by the scene file.
    std::string_view GetClassName() const { return GetRuntimeClass().GetName(); }
    virtual std::string GetTypeName() const;
    virtual std::string GetTypeDescription() const;
    virtual std::string GetParamName(int i) const;
    virtual std::string GetParamDescription(int i) const;
    // A complete new object of the same type with its default parameters (base: null).
    virtual std::unique_ptr<CGOb> CreateDefault() const;
    // Frees type data such as extra index arrays (called first by FreeTopology).
    virtual void FreeTypeData();
    virtual void BindParamsN();
    virtual void BindParams();
    // True when the current parameter values give no valid shape.
    virtual bool IsInvalid() const;
    virtual void BuildTopology();
    // Allocates the zone arrays for the current zone count and clears the face-to-zone
    // map. Result: whether zones exist. Types set the zone count first and fill the map
    // after calling it.
    virtual bool SetupZones();
    // The zone whose texture zone z shows (base: z).
    virtual int GetTextureZone(int z) const;
    virtual void ComputeVertices();
    virtual void ComputeNormals();
    // Numbers of values an old (first-schema) file holds for this type.
    virtual int GetStoredCountN() const;
    virtual int GetStoredCountI() const;
    virtual int GetStoredCountD() const;
    virtual int GetStoredZoneCount() const;
    // Texture coordinates (u, v) of the face's vertices in order; uv is cleared and
    // stays empty for a face out of range.
    virtual void GetTexCoords(int face, std::vector<double>& uv) const;
    // Frame of a face: origin at the face centre, X along its first edge, Z along its
    // normal; the own CS moved by the shift for a face out of range or degenerate.
    virtual CCS GetFaceCS(int face) const;
    // Frame offered to children: face frame k for 0 <= k < reference CS count, else
    // the own CS moved by the shift.
    virtual CCS GetRefCS(int k) const;
    // flags := 0, points colour white, edges colour grey; types add their bits.
    virtual void SetDefaultScheme();

    // ----- structure and placement ---------------------------------------------------
    CGSc* GetScene() const { return m_pScene; }
    int GetParentIndex() const { return m_nParent; }
    int GetRefCSIndex() const { return m_nRefCS; }
    int GetRefCSCount() const { return m_nRefCSCount; }
    // Accepted only for -1 <= i < GOB_MAX_REFCS (the result says whether it was); nothing is
    // recomputed.
    bool SetParentIndex(int i);
    bool SetRefCSIndex(int i);

    const CVec& GetShift() const { return m_shift; }
    const CVec& GetEuler() const { return m_euler; }
    const CVec& GetOrigin() const { return m_origin; }
    const CCS& GetOwnCS() const { return m_ownCS; }
    const CVec& GetRefPoint() const { return m_refPoint; }
    const CCS& GetObjectCS() const { return m_objectCS; }
    // The own CS moved by the shift (the frame of reference index -1).
    CCS GetShiftedOwnCS() const;

    // k in 0..2; other k and values that are not finite are ignored. True when the value
    // changed (the object and its descendants are then placed again).
    bool SetOwnXYZ(int k, double value);
    bool SetEulerAngle(int k, double radians);
    bool SetOriginXYZ(int k, double value);

    // Rebuilds the own CS from the parent's reference frame (or the world), then
    // UpdateGeometry and UpdateChildren.
    void UpdateOwnCS();
    // Places again every descendant in the owner scene (bounded: each object once).
    void UpdateChildren();
    // ComputeVertices, UpdateBounds, ComputeNormals.
    void UpdateGeometry();
    // With an n table: FreeTopology, BuildTopology, SetupZones (+ApplyZoneColors),
    // UpdateGeometry, UpdateChildren.
    void RebuildTopology();
    void UpdateIfFollowsSun();

    // ----- parameters ----------------------------------------------------------------
    int GetParamCount() const { return GetCountN() + GetCountI() + GetCountD(); }
    GObParamKind GetParamKind(int i) const;
    int GetCountN() const { return static_cast<int>(m_tableN.size()); }
    int GetCountI() const { return static_cast<int>(m_tableI.size()); }
    int GetCountD() const { return static_cast<int>(m_tableD.size()); }
    bool HasTableN() const { return !m_tableN.empty(); }

    int GetParamN(int k) const;
    int GetParamI(int k) const;
    double GetParamD(int k) const;
    // Value text of flat parameter i and its kind (-1 and an empty text beyond).
    std::string GetParamText(int i, int decimals, int& kind) const;

    // Edits with the validity veto: true when the value changed and was accepted.
    bool SetParamN(int k, int value);
    bool DecParamN(int k);
    bool IncParamN(int k);
    bool SetParamI(int k, int value);
    bool DecParamI(int k);
    bool IncParamI(int k);
    bool SetParamD(int k, double value);
    bool DecParamD(int k);
    bool IncParamD(int k);

    // Direct access to the bound records (null out of range): for the file reader and
    // copies, which write values without the veto.
    CParN* ParN(int k);
    CParI* ParI(int k);
    CParD* ParD(int k);
    const CParN* ParN(int k) const;
    const CParI* ParI(int k) const;
    const CParD* ParD(int k) const;

    const std::string& GetName() const { return m_name; }
    // True when the name changed.
    bool SetName(std::string name);

    // ----- mesh ----------------------------------------------------------------------
    // Only while the vertex count is 0 and nV > 0: nV vertices; nE edge slots (nV >= 2);
    // nF face slots (nV >= 3), reference CS count := min(nF, GOB_MAX_REFCS).
    void AllocMesh(int nV, int nE, int nF);
    // Fills the next edge slot; refused silently when it does not fit.
    void AddEdge(int i, int j);
    // Next face of 3 to 6 vertices (d, e, f extend it while valid; -1 ends the list).
    // Result: the face index, or -1 when refused.
    int AddFace(int a, int b, int c, int d = -1, int e = -1, int f = -1);
    int AddFaceN(int n, const int* indices);
    int AddFaceN(std::span<const int> indices);
    // FreeTypeData, then mesh and vertex normals are freed; the reference CS count and
    // the zone arrays remain.
    void FreeTopology();
    // Own CS applied to p + shift.
    CVec LocalToWorld(const CVec& p) const;
    // Face planes, then the bounding sphere of the vertices.
    void UpdateBounds();

    int GetVertexCount() const { return static_cast<int>(m_vertices.size()); }
    int GetEdgeCount() const { return static_cast<int>(m_edges.size()); }
    int GetFaceCount() const { return static_cast<int>(m_faces.size()); }
    int GetEdgeFillCount() const { return m_nEdgesFilled; }
    int GetFaceFillCount() const { return m_nFacesFilled; }
    const std::vector<CVec>& GetVertices() const { return m_vertices; }
    const std::vector<CGObEdge>& GetEdges() const { return m_edges; }
    const std::vector<CGObFace>& GetFaces() const { return m_faces; }
    std::vector<CGObFace>& GetFaces() { return m_faces; }
    const CGObFace* GetFace(int k) const;
    const CVec& GetBoundCenter() const { return m_boundCenter; }
    double GetBoundRadius() const { return m_boundRadius; }

    // Per-vertex normals for smooth shading: an array owned by the object, freed with
    // the topology. Faces point at entries by index (CGObFace::SetVertexNormalIndex).
    void AllocVertexNormals(int n);
    bool SetVertexNormal(int i, const CUVec& n);
    const std::vector<CUVec>& GetVertexNormals() const { return m_vertexNormals; }
    bool SetFaceVertexNormal(int face, int corner, int normalIndex);
    // The normal of a corner: its vertex normal, or the face normal.
    CUVec GetFaceVertexNormal(int face, int corner) const;

    // ----- appearance ----------------------------------------------------------------
    std::uint32_t GetFlags() const { return m_flags; }
    bool SetFlag(int bit, bool on);
    bool ToggleFlag(int bit);
    bool HasFlag(std::uint32_t mask) const { return (m_flags & mask) != 0; }
    bool SetPointsColor(float r, float g, float b);
    bool SetEdgesColor(float r, float g, float b);
    // Copy the colour into the caller's array; true when the caller's values differed.
    bool GetPointsColor(float (&rgb)[3]) const;
    bool GetEdgesColor(float (&rgb)[3]) const;
    const std::array<float, 3>& PointsColor() const { return m_pointsColor; }
    const std::array<float, 3>& EdgesColor() const { return m_edgesColor; }

    // A copy for Copy Object: same type, parameters, name, flags, colours, zones and
    // cloned zone textures; parent and reference CS -1; geometry not computed.
    std::unique_ptr<CGOb> Clone() const;

    // ----- colour zones --------------------------------------------------------------
    int GetZoneCount() const { return m_nZones; }
    bool HasZoneArrays() const { return !m_zones.empty(); }
    bool HasZoneMap() const { return !m_faceZone.empty(); }
    const CGObZone* GetZone(int z) const;
    // Zone of face f in the face-to-zone map; -1 when out of range or no map.
    int GetFaceZone(int face) const;
    // Every face: a copy of its zone's flags and its zone index.
    void ApplyZoneColors();
    std::uint32_t GetZoneFlags(int z) const;
    bool SetZoneFlag(int z, int bit, bool on);
    bool ToggleZoneFlag(int z, int bit);
    bool GetZoneColor(int z, float (&rgba)[4]) const;
    bool SetZoneColor(int z, float r, float g, float b, float a);
    // RGBA of the face's zone, or null.
    const float* GetFaceColor(int face) const;
    CTx* GetZoneTexture(int z) const;
    // Gives zone z the texture that make() returns (make is called only once the zone
    // is known to take a texture). An old texture's base settings survive (its size
    // exponents only when the dimensionality stays). False for a bad zone, no zones,
    // or no texture made.
    bool SetZoneTexture(int z, const TextureMaker& make);
    // Same with a texture made beforehand.
    bool SetZoneTexture(int z, std::unique_ptr<CTx> texture);
    // Same with a new texture of registry type t (false for t out of range).
    bool SetZoneTexture(int z, const TextureTypeRegistry& types, int t);
    // Deletes the zone's texture (which gives its GL name back itself).
    bool RemoveZoneTexture(int z);

    // ----- direct stores for the scene file and copies (no recomputation) ------------
    void StoreParentIndex(int i);
    void StoreRefCSIndex(int i) { m_nRefCS = i; }
    void StoreShift(const CVec& v) { m_shift = v; }
    void StoreEuler(const CVec& v) { m_euler = v; }
    void StoreOrigin(const CVec& v) { m_origin = v; }
    void StoreFlags(std::uint32_t flags) { m_flags = flags; }
    void StorePointsColor(const std::array<float, 3>& rgb) { m_pointsColor = rgb; }
    void StoreEdgesColor(const std::array<float, 3>& rgb) { m_edgesColor = rgb; }
    bool StoreZoneFlags(int z, std::uint32_t flags);
    bool StoreZoneColor(int z, const std::array<float, 4>& rgba);
    // Takes a texture into zone z as it is (the old one is deleted).
    bool StoreZoneTexture(int z, std::unique_ptr<CTx> texture);

    GObShadowWork& ShadowWork() { return m_shadowWork; }
    const GObShadowWork& ShadowWork() const { return m_shadowWork; }

    // ----- for the object types ------------------------------------------------------
    // The last steps of a type's value constructor: BindParamsN, BindParams,
    // BuildTopology, SetupZones, SetDefaultScheme, ApplyZoneColors, UpdateGeometry.
    // Call it from the constructor of the final type class.
    void FinishConstruction();
    // Allocate the parameter tables once (only while the count is 0 and n > 0).
    void AllocParamsN(int n);
    void AllocParams(int nI, int nD);
    bool SetParamRef(int k, CParN* rec);
    bool SetParamRef(int k, CParI* rec);
    bool SetParamRef(int k, CParD* rec);
    // AllocParamsN / AllocParams and the entries in one step (binding again keeps
    // the first tables).
    void BindTableN(std::initializer_list<CParN*> recs);
    void BindTables(std::initializer_list<CParI*> recsI, std::initializer_list<CParD*> recsD);

    // World vertex i (ignored out of range).
    void SetVertex(int i, const CVec& world);
    // Reference point (world) and the object CS: own axes with that origin.
    void SetReferencePoint(const CVec& world);
    void SetRefCSCount(int n);
    // Zone count the type uses; set before calling the base SetupZones.
    void SetZoneCount(int n);
    // Face-to-zone map entry; false when face or zone is out of range or no map exists.
    bool SetFaceZone(int face, int zone);
    // The base face frame of face k (three-point frame at the face centre), whatever
    // a type's GetFaceCS does; ok false when k is out of range or degenerate.
    CCS BaseFaceCS(int k, bool& ok) const;

private:
    friend class CGSc;

    // Own CS from the parent's reference frame (or the world), then UpdateGeometry.
    void PlaceSelf();
    bool ZoneOk(int z) const;
    template <class Rec, class Op> bool EditWithVeto(Rec* rec, Op op, bool rebuild);

    CGSc* m_pScene = nullptr;
    int m_nParent = -1;
    int m_nRefCS = -1;
    int m_nRefCSCount = 0;
    CVec m_shift;
    CVec m_euler;
    CVec m_origin;
    CCS m_ownCS;
    CVec m_refPoint;
    CCS m_objectCS;
    std::vector<CParN*> m_tableN;
    std::vector<CParI*> m_tableI;
    std::vector<CParD*> m_tableD;
    std::string m_name;
    int m_nEdgesFilled = 0;
    int m_nFacesFilled = 0;
    std::vector<CVec> m_vertices;
    CVec m_boundCenter;
    double m_boundRadius = 0.0;
    std::vector<CGObEdge> m_edges;
    std::vector<CGObFace> m_faces;
    std::vector<CUVec> m_vertexNormals;
    std::uint32_t m_flags = 0;
    std::array<float, 3> m_pointsColor{1.0f, 1.0f, 1.0f};
    std::array<float, 3> m_edgesColor{0.502f, 0.502f, 0.502f};
    int m_nZones = 0;
    std::vector<int> m_faceZone;
    std::vector<CGObZone> m_zones;
    GObShadowWork m_shadowWork;
};

} // namespace korvel
