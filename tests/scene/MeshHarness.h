/*
 * Recomputes normals, flatness, edge matching and enclosed volume from an object's vertex
 * positions and face loops, and holds the results against what the object itself stores.
 * MeshProblems collects its findings in a list instead of stopping at the first, and
 * ExpectValidMesh turns that list into a single gtest failure. Snapshot copies an object's state
 * into independent vectors, so one taken before an edit can be compared with one taken after it.
 * The registry check stands apart and creates its own objects. Objects are passed in by const
 * reference.
 */
#pragma once

// Reusable checks of the meshes that scene object types build.
//
//   korvel::test::MeshCheckOptions opts;
//   opts.closedSolid = true;                       // solids only
//   opts.frontBackPairs = {{0, 1}};                // flat sheets: back reverses front
//   korvel::test::ExpectValidMesh(*obj, opts);     // gtest failures with the reasons
//
// MeshProblems returns the same findings as strings. Snapshot / SameBits compare two
// states of an object bit by bit (a vetoed edit must leave it untouched).
// ExpectRegistryRowMatches checks a type against its registry row.

#include <cmath>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scene/CGOb.h"
#include "scene/ObjectTypeRegistry.h"

namespace korvel::test {

// closedSolid and frontBackPairs are off by default because they hold only for some shapes. A flat
// sheet with a front and a back face has matching edges too, but it encloses no volume and would
// fail closedSolid.
struct MeshCheckOptions {
    // Every directed face edge (a, b) is matched by exactly one (b, a), and the signed
    // volume is positive (outward normals).
    bool closedSolid = false;
    // Pairs (front, back) of faces where the back face lists the front face's
    // vertices in reverse cyclic order.
    std::vector<std::pair<int, int>> frontBackPairs;
    // Check that every vertex of a face lies in the face's plane.
    bool planarFaces = true;
    // Tolerance relative to the object's size (bounding radius, at least 1).
    double relTol = 1e-9;
    // Every edge slot and face slot filled.
    bool requireFilled = true;
};

// Newell's normal of a polygon (not normalised; zero for a degenerate one).
inline CVec PolygonNormal(const std::vector<CVec>& pts) {
    CVec n;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const CVec& a = pts[i];
        // The modulo joins the last vertex to the first. The length of the sum is twice the
        // polygon's area: a counter-clockwise unit square in the xy-plane gives (0, 0, 2).
        const CVec& b = pts[(i + 1) % pts.size()];
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

// True when b lists a's vertices in reverse cyclic order (any starting vertex).
inline bool IsReverseOf(const std::vector<int>& a, const std::vector<int>& b) {
    const std::size_t n = a.size();
    if (n != b.size() || n == 0)
        return false;
    // Each s is tried as the position in a where b starts, and a is then read backwards. For a = 0
    // 1 2 3 and b = 2 1 0 3, s = 2 matches. Adding n before subtracting k keeps the unsigned index
    // from wrapping below zero.
    for (std::size_t s = 0; s < n; ++s) {
        bool all = true;
        for (std::size_t k = 0; k < n && all; ++k)
            all = b[k] == a[(s + n - k) % n];
        if (all)
            return true;
    }
    return false;
}

// Signed volume enclosed by the faces (positive for outward normals of a closed mesh).
inline double SignedVolume(const CGOb& obj) {
    const auto& v = obj.GetVertices();
    double vol = 0.0;
    for (const CGObFace& f : obj.GetFaces()) {
        const auto& idx = f.GetVertices();
        // A face is cut into triangles that share its first vertex, and each adds six times the
        // signed volume of the tetrahedron it forms with the origin. The sum is independent of
        // where the origin lies only if the mesh is closed. Writing k + 1 < size() instead of
        // size() - 1 avoids unsigned wrap on an empty face.
        for (std::size_t k = 1; k + 1 < idx.size(); ++k)
            vol += Dot(v[idx[0]], Cross(v[idx[k]], v[idx[k + 1]]));
    }
    return vol / 6.0;
}

inline std::vector<std::string> MeshProblems(const CGOb& obj, const MeshCheckOptions& opt = {}) {
    std::vector<std::string> out;
    const auto report = [&out](const std::string& s) { out.push_back(s); };
    const int nV = obj.GetVertexCount();
    const auto& verts = obj.GetVertices();
    // The floor of 1 keeps the tolerance from shrinking to nothing for tiny objects. With the
    // default relTol, a radius of 50 gives 5e-8.
    const double scale = std::max(1.0, obj.GetBoundRadius());
    const double tol = opt.relTol * scale;

    if (opt.requireFilled) {
        if (obj.GetEdgeFillCount() != obj.GetEdgeCount())
            report("edge slots filled " + std::to_string(obj.GetEdgeFillCount()) + " of " +
                   std::to_string(obj.GetEdgeCount()));
        if (obj.GetFaceFillCount() != obj.GetFaceCount())
            report("face slots filled " + std::to_string(obj.GetFaceFillCount()) + " of " +
                   std::to_string(obj.GetFaceCount()));
    }
    for (int i = 0; i < nV; ++i)
        if (!std::isfinite(verts[i].x) || !std::isfinite(verts[i].y) || !std::isfinite(verts[i].z))
            report("vertex " + std::to_string(i) + " is not finite");
    // Only the filled slots are visited; slots still empty are reported by the count check above,
    // if that is asked for.
    for (int e = 0; e < obj.GetEdgeFillCount(); ++e) {
        const CGObEdge& ed = obj.GetEdges()[e];
        if (ed.v0 < 0 || ed.v0 >= nV || ed.v1 < 0 || ed.v1 >= nV || ed.v0 == ed.v1)
            report("edge " + std::to_string(e) + " has bad indices");
    }
    if (obj.GetRefCSCount() < 0 || obj.GetRefCSCount() > GOB_MAX_REFCS)
        report("reference CS count out of range");

    // Converted to int so that it compares correctly with corner indices, which may be -1.
    const int nNormals = static_cast<int>(obj.GetVertexNormals().size());
    for (int k = 0; k < obj.GetFaceFillCount(); ++k) {
        const CGObFace& f = obj.GetFaces()[k];
        const std::string fk = "face " + std::to_string(k) + ": ";
        const auto& idx = f.GetVertices();
        if (idx.size() < 3) {
            report(fk + "fewer than 3 vertices");
            continue;
        }
        bool indicesOk = true;
        for (std::size_t a = 0; a < idx.size(); ++a) {
            if (idx[a] < 0 || idx[a] >= nV)
                indicesOk = false;
            // Each pair of corners is compared once; a vertex used twice in a face counts as an
            // error.
            for (std::size_t b = a + 1; b < idx.size(); ++b)
                if (idx[a] == idx[b])
                    indicesOk = false;
        }
        if (!indicesOk) {
            // The face is skipped here because the next step looks up verts with these indices.
            report(fk + "vertex index out of range or repeated");
            continue;
        }
        std::vector<CVec> pts;
        for (int i : idx)
            pts.push_back(verts[i]);
        const CVec nw = PolygonNormal(pts);
        const double len = nw.Length();
        // Written as a negation so that a NaN length is caught as well. It also guards the
        // division below.
        if (!(len > 0.0)) {
            report(fk + "degenerate (no area)");
            continue;
        }
        const CVec own = nw / len;
        const CUVec& stored = f.GetNormal();
        // For unit vectors the dot product is the cosine of the angle between them, so this allows
        // about 4.5e-5 radians. A face whose vertices run the wrong way round gives about -1 and
        // is reported.
        if (Dot(own, stored) < 1.0 - 1e-9)
            report(fk + "stored normal disagrees with the polygon's own normal");
        if (opt.planarFaces) {
            // Distances are measured from the mean of the corners, so that no single corner is
            // taken as exact.
            CVec c;
            for (const CVec& p : pts)
                c = c + p;
            c = c / static_cast<double>(pts.size());
            for (std::size_t a = 0; a < pts.size(); ++a)
                if (std::fabs(Dot(pts[a] - c, own)) > tol) {
                    report(fk + "not planar");
                    // One report per face is enough, however many corners are off.
                    break;
                }
        }
        for (int corner = 0; corner < f.GetVertexCount(); ++corner) {
            // -1 is accepted besides the real indices 0 to nNormals - 1.
            const int ni = f.GetVertexNormalIndex(corner);
            if (ni < -1 || ni >= nNormals)
                report(fk + "vertex normal index out of range");
        }
        if (obj.HasZoneMap()) {
            const int z = obj.GetFaceZone(k);
            if (z < 0 || z >= obj.GetZoneCount())
                report(fk + "zone out of range");
            else if (f.GetZone() != z)
                report(fk + "zone colours not applied");
        }
    }

    for (const auto& [front, back] : opt.frontBackPairs) {
        // A face number that does not exist yields null and is reported like a wrong order. The
        // vertex order and the stored normals are checked separately, since one can be right while
        // the other is not.
        const CGObFace* a = obj.GetFace(front);
        const CGObFace* b = obj.GetFace(back);
        if (!a || !b || !IsReverseOf(a->GetVertices(), b->GetVertices()))
            report("face " + std::to_string(back) + " does not reverse face " +
                   std::to_string(front));
        else if (Dot(a->GetNormal(), b->GetNormal()) > -1.0 + 1e-9)
            report("faces " + std::to_string(front) + " and " + std::to_string(back) +
                   " do not face opposite ways");
    }

    if (opt.closedSolid) {
        // In a closed mesh with consistent orientation, neighbouring faces run along their common
        // edge in opposite directions. A cube has 6 x 4 = 24 directed edges, each used once and
        // forming 12 pairs. If one face is flipped, its edges are used twice and their reverses
        // are missing.
        std::map<std::pair<int, int>, int> directed;
        for (const CGObFace& f : obj.GetFaces()) {
            const auto& idx = f.GetVertices();
            for (std::size_t a = 0; a < idx.size(); ++a)
                ++directed[{idx[a], idx[(a + 1) % idx.size()]}];
        }
        for (const auto& [edge, count] : directed) {
            if (count != 1) {
                report("directed edge " + std::to_string(edge.first) + "->" +
                       std::to_string(edge.second) + " used " + std::to_string(count) + " times");
                // A wrong count is already reported, so the search for the reverse would only add
                // a second message for the same edge.
                continue;
            }
            const auto rev = directed.find({edge.second, edge.first});
            if (rev == directed.end() || rev->second != 1)
                report("directed edge " + std::to_string(edge.first) + "->" +
                       std::to_string(edge.second) + " has no single reverse");
        }
        // A mesh with all its faces turned inside out passes the edge test; only the sign of the
        // volume reveals it. The negated form also catches NaN.
        if (!(SignedVolume(obj) > 0.0))
            report("signed volume is not positive (normals point inward?)");
    }
    return out;
}

inline void ExpectValidMesh(const CGOb& obj, const MeshCheckOptions& opt = {}) {
    const std::vector<std::string> problems = MeshProblems(obj, opt);
    std::ostringstream all;
    for (const auto& p : problems)
        all << "\n  " << p;
    // EXPECT rather than ASSERT lets the calling test go on to further objects after a bad mesh.
    EXPECT_TRUE(problems.empty()) << obj.GetTypeName() << " mesh:" << all.str();
}

// Everything an edit may touch, for bit-identical comparisons.
struct ObjectSnapshot {
    // The three lists follow the object's n, i and d parameters, in index order.
    std::vector<int> paramN;
    std::vector<int> paramI;
    std::vector<double> paramD;
    std::vector<CVec> vertices;
    std::vector<std::vector<int>> faces;
    std::vector<CVec> faceCenters;
    std::vector<CVec> faceNormals;
    std::vector<CGObEdge> edges;
    CVec boundCenter;
    double boundRadius = 0.0;
    int refCSCount = 0;
};

inline ObjectSnapshot Snapshot(const CGOb& obj) {
    ObjectSnapshot s;
    for (int k = 0; k < obj.GetCountN(); ++k)
        s.paramN.push_back(obj.GetParamN(k));
    for (int k = 0; k < obj.GetCountI(); ++k)
        s.paramI.push_back(obj.GetParamI(k));
    for (int k = 0; k < obj.GetCountD(); ++k)
        s.paramD.push_back(obj.GetParamD(k));
    // The assignment copies the elements, so later edits of the object do not reach the snapshot.
    s.vertices = obj.GetVertices();
    for (const CGObFace& f : obj.GetFaces()) {
        s.faces.push_back(f.GetVertices());
        s.faceCenters.push_back(f.GetCenter());
        s.faceNormals.push_back(f.GetNormal());
    }
    s.edges = obj.GetEdges();
    s.boundCenter = obj.GetBoundCenter();
    s.boundRadius = obj.GetBoundRadius();
    s.refCSCount = obj.GetRefCSCount();
    return s;
}

// Comparing bytes differs from == on reals: 0.0 and -0.0 count as different, and a NaN equals
// itself when its bits agree. T must therefore be trivially copyable and free of padding, whose
// bytes would be compared too. The sizes are compared first because memcmp reads a.size() elements
// from both sides, and empty vectors are handled apart since their data() may be null.
template <class T> bool SameBitsVec(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Integers, index lists and edges use ==, while the real values outside the edges go through
// memcmp.
inline bool SameBits(const ObjectSnapshot& a, const ObjectSnapshot& b) {
    return a.paramN == b.paramN && a.paramI == b.paramI && SameBitsVec(a.paramD, b.paramD) &&
           SameBitsVec(a.vertices, b.vertices) && a.faces == b.faces &&
           SameBitsVec(a.faceCenters, b.faceCenters) && SameBitsVec(a.faceNormals, b.faceNormals) &&
           a.edges == b.edges && std::memcmp(&a.boundCenter, &b.boundCenter, sizeof(CVec)) == 0 &&
           std::memcmp(&a.boundRadius, &b.boundRadius, sizeof(double)) == 0 &&
           a.refCSCount == b.refCSCount;
}

// A type's registry row agrees with the objects it creates: names, counts, texts,
// class name, CreateDefault, the empty shell and the out-of-range texts.
inline void ExpectRegistryRowMatches(const ObjectTypeRegistry& reg, int t) {
    SCOPED_TRACE("type " + std::to_string(t) + " " + reg.GetObjectTypeName(t));
    // ASSERT ends this function early, since the following lines would otherwise work on a null
    // object.
    ASSERT_TRUE(reg.HasCreator(t));
    std::unique_ptr<CGOb> obj = reg.CreateObjectOfType(t);
    ASSERT_NE(obj, nullptr);
    // Indices 0 to n - 1 are the type's own parameters, n stands for the object's name, and n + 1
    // and -1 must give the out-of-range text.
    const int n = reg.GetObjectTypeParamCount(t);
    EXPECT_EQ(obj->GetParamCount(), n);
    EXPECT_EQ(obj->GetTypeName(), reg.GetObjectTypeName(t));
    EXPECT_EQ(obj->GetTypeDescription(), reg.GetObjectTypeDescription(t));
    EXPECT_EQ(std::string(obj->GetClassName()), reg.GetObjectTypeClassName(t));
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(obj->GetParamName(k), reg.GetObjectTypeParamName(t, k)) << "k " << k;
        EXPECT_EQ(obj->GetParamDescription(k), reg.GetObjectTypeParamDescription(t, k))
            << "k " << k;
        // Object and registry could both return the out-of-range text and still agree, which the
        // equality above would not notice.
        EXPECT_NE(obj->GetParamDescription(k), std::string(kGObParamOutOfRange));
    }
    EXPECT_EQ(obj->GetParamName(n), std::string(kGObNameParamName));
    EXPECT_EQ(obj->GetParamName(n + 1), std::string(kGObParamOutOfRange));
    EXPECT_EQ(obj->GetParamDescription(n), std::string(kGObNameParamDescription));
    EXPECT_EQ(reg.GetObjectTypeParamName(t, n), std::string(kGObNameParamName));
    EXPECT_EQ(reg.GetObjectTypeParamName(t, n + 1), std::string(kGObParamOutOfRange));
    EXPECT_EQ(reg.GetObjectTypeParamName(t, -1), std::string(kGObParamOutOfRange));
    EXPECT_FALSE(obj->IsInvalid());

    std::unique_ptr<CGOb> again = obj->CreateDefault();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetClassName(), obj->GetClassName());

    // A shell is created from the class name alone: it has the right class but no vertices and no
    // parameters yet.
    std::unique_ptr<CGOb> shell = reg.CreateShellOfClass(reg.GetObjectTypeClassName(t));
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->GetClassName(), obj->GetClassName());
    EXPECT_EQ(shell->GetVertexCount(), 0);
    EXPECT_EQ(shell->GetParamCount(), 0) << "a shell binds no tables";
    // The lookup must lead back to t, so two types sharing one class name could not both pass.
    EXPECT_EQ(reg.FindClass(reg.GetObjectTypeClassName(t)), t);
}

} // namespace korvel::test
