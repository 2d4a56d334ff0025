/*
 * Answers questions about the object types and creates their objects, by type index or by class
 * name. The constructor joins two parallel arrays, texts and creators, into m_rows and records
 * each class name's index in m_byClass; the other functions only read them. Queries by index go
 * through RowAt, which turns a bad index into a null row, and each query then gives its own
 * fallback: a text, 0, an empty string, false or a null pointer. The two arrays must keep the same
 * order, because the position in them is the type index.
 */
#include "scene/ObjectTypeRegistry.h"

#include <array>

#include "framework/archive/CClassRegistry.h"
#include "scene/CGOb.h"
#include "scene/GObDefs.h"

namespace korvel {

namespace {

using Names = std::span<const std::string_view>;

// Position in an array is the parameter index and the array's length is the type's parameter
// count. Name is not listed; it is answered at the index just past the end, so for 2D_3 index 3 is
// "y3" and index 4 is Name. The rows keep only spans of these arrays, which is sound because the
// arrays live as long as the program.
constexpr std::string_view kP_2D_3[] = {"C*", "dX", "x3", "y3"};
constexpr std::string_view kP_2D_4[] = {"C*", "dX", "x3", "y3", "x4", "y4"};
constexpr std::string_view kP_2D_5[] = {"C*", "dX", "x3", "y3", "x4", "y4", "x5", "y5"};
constexpr std::string_view kP_2D_Circ[] = {"n", "r"};
constexpr std::string_view kP_2D_Ell[] = {"n", "rx", "ry"};
constexpr std::string_view kP_2D_GrR[] = {"nx", "ny", "dX", "dY", "hZ"};
constexpr std::string_view kP_2D_Sec[] = {"n", "r", "A"};
constexpr std::string_view kP_2D_Seg[] = {"n", "r", "A"};
constexpr std::string_view kP_2D_Rect[] = {"dX", "dY"};
constexpr std::string_view kP_3D_Box[] = {"mapT", "dX", "dY", "dZ"};
constexpr std::string_view kP_3D_Cone[] = {"n", "r", "h"};
constexpr std::string_view kP_3D_Cyl[] = {"n", "rt", "rb", "h"};
constexpr std::string_view kP_3D_Cyl_nH[] = {"n", "nh", "rt", "rb", "h"};
constexpr std::string_view kP_3D_CylE[] = {"n", "rxt", "ryt", "xt", "yt", "rxb", "ryb", "h"};
constexpr std::string_view kP_3D_CylSg[] = {"n", "rt", "rb", "h", "A"};
constexpr std::string_view kP_3D_Ell[] = {"nm", "ne", "mapT", "rx", "ry", "rz"};
constexpr std::string_view kP_3D_EllSg[] = {"nm", "ne", "mapT", "rx", "ry", "rz", "A"};
constexpr std::string_view kP_3D_Sph[] = {"nm", "ne", "mapT", "r"};
constexpr std::string_view kP_3D_SphSg[] = {"nm", "ne", "mapT", "r", "A"};
constexpr std::string_view kP_Bld_41[] = {"dX", "dY", "hf", "hb", "ex", "ef", "eb"};
constexpr std::string_view kP_Bld_42[] = {"dX", "dY", "hw", "xt", "hr", "ex", "ey"};
constexpr std::string_view kP_Bld_43[] = {"dX", "dY", "hw", "ft", "hr", "ex", "eb"};
constexpr std::string_view kP_Bld_44[] = {"dX", "dY", "hw", "ft", "hr", "ex"};
constexpr std::string_view kP_BlF_Oriel[] = {"nw", "rwp", "hw", "hr", "ex", "ey"};
constexpr std::string_view kP_Arr_Rect1s[] = {"nx", "ny", "dX", "dY", "gX", "gY", "hZ"};
constexpr std::string_view kP_Arr_RectInc[] = {"nx", "ny", "dX", "dY", "gX", "gY", "hZ", "iA"};
constexpr std::string_view kP_Arr_RectST[] = {"nx", "ny", "ST", "dX", "dY", "gX", "gY", "hC", "Ex"};

// One row of fixed texts, held as views so that the table can be constexpr. A table with fewer
// rows than kTypeCount still compiles and ends in empty rows, so the count and the rows must
// change together.
struct RowText {
    std::string_view typeName;
    std::string_view className;
    std::string_view description;
    Names paramNames;
};

// Texts of the 27 types in type-index order.
constexpr std::array<RowText, ObjectTypeRegistry::kTypeCount> kRowTexts{{
    {"2D_3", "CGOb_2D_3", "Triangle on the XY-plane of its own CS", kP_2D_3},
    {"2D_4", "CGOb_2D_4", "Convex quad with 4 vertices on the XY-plane of its own CS", kP_2D_4},
    {"2D_5", "CGOb_2D_5", "Convex polygon with 5 vertices on the XY-plane of its own CS", kP_2D_5},
    {"2D_Circ", "CGOb_2D_C", "Circular polygon on the XY-plane of its own CS", kP_2D_Circ},
    {"2D_Ell", "CGOb_2D_E", "Elliptical polygon on the XY-plane of its own CS", kP_2D_Ell},
    {"2D_GrR", "CGOb_2D_GrR", "Rectangular centered Grid above the XY-plane of its own CS",
     kP_2D_GrR},
    {"2D_Sec", "CGOb_2D_Sec", "Circular sector on the XY-plane of its own CS (CCW from X-axis)",
     kP_2D_Sec},
    {"2D_Seg", "CGOb_2D_Seg", "Circular segment on the XY-plane of its own CS", kP_2D_Seg},
    {"2D_Rect", "CGOb_2D_Rect", "Rectangle on the XY-plane of its own CS", kP_2D_Rect},
    {"3D_Box", "CGOb_3D_Box", "Box is centered on the XY-plane of its own CS", kP_3D_Box},
    {"3D_Cone", "CGOb_3D_Cone",
     "Cone is built on a circular polygon that is centered on the XY-plane of its own CS",
     kP_3D_Cone},
    {"3D_Cyl", "CGOb_3D_Cyl",
     "Cylinder is built on a circular polygon that is centered on the XY-plane of its own CS",
     kP_3D_Cyl},
    {"3D_Cyl_nH", "CGOb_3D_Cyl_nH",
     "Cylinder is built on a circular polygon that is centered on the XY-plane of its own CS. "
     "Refined reflection appearance.",
     kP_3D_Cyl_nH},
    {"3D_CylE", "CGOb_3D_CylE",
     "Cylinder is built on an elliptical polygon that is centered on the XY-plane of its own CS",
     kP_3D_CylE},
    {"3D_CylSg", "CGOb_3D_CylSg",
     "Cylindrical segment is built on a circular segment that is centered on the XY-plane of its "
     "own CS",
     kP_3D_CylSg},
    {"3D_Ell", "CGOb_3D_Ell",
     "Ellipsoid is centered in its own CS. The surface has 6 color zones along meridians",
     kP_3D_Ell},
    {"3D_EllSg", "CGOb_3D_EllSg",
     "Ellipsoidal segment is centered on the XY-plane of its own CS. The surface has 6 color "
     "zones along meridians",
     kP_3D_EllSg},
    {"3D_Sph", "CGOb_3D_Sph",
     "Sphere is centered in its own CS. The surface has 6 color zones along meridians", kP_3D_Sph},
    {"3D_SphSg", "CGOb_3D_SphSg",
     "Spherical segment is centered on the XY-plane of its own CS. The surface has 6 color zones "
     "along meridians",
     kP_3D_SphSg},
    {"Bld_41", "CGOb_Bld_41",
     "Building (4 walls, 1 roof plane) is centered on the XY-plane of its own CS", kP_Bld_41},
    {"Bld_42", "CGOb_Bld_42",
     "Building (4 walls, 2 roof planes) is centered on the XY-plane of its own CS", kP_Bld_42},
    {"Bld_43", "CGOb_Bld_43",
     "Building (4 walls, 3 roof planes) is centered on the XY-plane of its own CS", kP_Bld_43},
    {"Bld_44", "CGOb_Bld_44",
     "Building (4 walls, 4 roof planes) is centered on the XY-plane of its own CS", kP_Bld_44},
    {"BlF_Oriel", "CGOb_BlF_Orl",
     "Building fragment: Oriel (2 roof planes) is built on a polygon on the XY-plane of its own CS",
     kP_BlF_Oriel},
    {"Arr Rect1s", "CGOb_RArr",
     "Array (a rectangular matrix) of one-side parallel rectangles above the XY-plane of its own "
     "CS (initially not a shadower)",
     kP_Arr_Rect1s},
    {"Arr RectInc", "CGOb_RArrI", "Array (a rectangular matrix) of inclined rectangles",
     kP_Arr_RectInc},
    {"Arr RectST", "CGOb_RArrT", "Array (a rectangular matrix) of suntracking-2-axes rectangles",
     kP_Arr_RectST},
}};

using CreatorFn = ObjectTypeCreator (*)();

// The creator of each type, in type-index order; nullptr for a type not built yet.
// Plug a new type in by replacing its nullptr with &Creator_<class name>.
constexpr std::array<CreatorFn, ObjectTypeRegistry::kTypeCount> kCreators{
    &Creator_CGOb_2D_3,      // 0 2D_3
    &Creator_CGOb_2D_4,      // 1 2D_4
    &Creator_CGOb_2D_5,      // 2 2D_5
    &Creator_CGOb_2D_C,      // 3 2D_Circ     CGOb_2D_C
    &Creator_CGOb_2D_E,      // 4 2D_Ell      CGOb_2D_E
    &Creator_CGOb_2D_GrR,    // 5 2D_GrR      CGOb_2D_GrR
    &Creator_CGOb_2D_Sec,    // 6 2D_Sec      CGOb_2D_Sec
    &Creator_CGOb_2D_Seg,    // 7 2D_Seg      CGOb_2D_Seg
    &Creator_CGOb_2D_Rect,   // 8 2D_Rect     CGOb_2D_Rect
    &Creator_CGOb_3D_Box,    // 9 3D_Box
    &Creator_CGOb_3D_Cone,   // 10 3D_Cone
    &Creator_CGOb_3D_Cyl,    // 11 3D_Cyl
    &Creator_CGOb_3D_Cyl_nH, // 12 3D_Cyl_nH
    &Creator_CGOb_3D_CylE,   // 13 3D_CylE
    &Creator_CGOb_3D_CylSg,  // 14 3D_CylSg
    &Creator_CGOb_3D_Ell,    // 15 3D_Ell
    &Creator_CGOb_3D_EllSg,  // 16 3D_EllSg
    &Creator_CGOb_3D_Sph,    // 17 3D_Sph
    &Creator_CGOb_3D_SphSg,  // 18 3D_SphSg
    &Creator_CGOb_Bld_41,    // 19 Bld_41
    &Creator_CGOb_Bld_42,    // 20 Bld_42
    &Creator_CGOb_Bld_43,    // 21 Bld_43
    &Creator_CGOb_Bld_44,    // 22 Bld_44
    &Creator_CGOb_BlF_Orl,   // 23 BlF_Oriel
    &Creator_CGOb_RArr,      // 24 Arr Rect1s
    &Creator_CGOb_RArrI,     // 25 Arr RectInc
    &Creator_CGOb_RArrT,     // 26 Arr RectST
};

// Gives the text for parameter k, with nameText standing just past the list. For 2D_Rect, 0 and 1
// give "dX" and "dY", 2 gives nameText, and -1 or 3 the out-of-range text.
std::string ParamTextOf(Names names, int k, std::string_view nameText) {
    const int count = static_cast<int>(names.size());
    if (k >= 0 && k < count)
        return std::string(names[static_cast<std::size_t>(k)]);
    if (k == count)
        return std::string(nameText);
    return std::string(kGObParamOutOfRange);
}

} // namespace

ObjectTypeRegistry::ObjectTypeRegistry() {
    m_rows.reserve(kRowTexts.size());
    for (std::size_t t = 0; t < kRowTexts.size(); ++t) {
        const RowText& text = kRowTexts[t];
        // The empty braces leave all creator pointers null, which the queries below test before
        // calling through them.
        Row row{text.typeName, text.className, text.description, text.paramNames, {}};
        // This call only fetches the type's function pointers; an object is made later, when
        // create or createShell is called.
        if (kCreators[t])
            row.creator = kCreators[t]();
        m_rows.push_back(row);
        // The key is the class name, not the type name: index 3 is found as "CGOb_2D_C", not as
        // "2D_Circ". Class names must therefore be unique in the table.
        m_byClass.emplace(std::string(text.className), static_cast<int>(t));
    }
}

// The one range check for type indexes. It comes before the cast, which would turn -1 into a huge
// position, so the -1 of FindClass can be passed in directly.
const ObjectTypeRegistry::Row* ObjectTypeRegistry::RowAt(int t) const {
    return (t >= 0 && t < GetObjectTypeCount()) ? &m_rows[static_cast<std::size_t>(t)] : nullptr;
}

// Null means either a bad index or a type without a creator, so callers must test the result,
// which they own.
std::unique_ptr<CGOb> ObjectTypeRegistry::CreateObjectOfType(int t) const {
    const Row* row = RowAt(t);
    return (row && row->creator.create) ? row->creator.create() : nullptr;
}

// A bad index gives a readable message, not an empty string, so the result cannot serve as a
// validity test.
std::string ObjectTypeRegistry::GetObjectTypeName(int t) const {
    const Row* row = RowAt(t);
    return std::string(row ? row->typeName : kGObTypeOutOfRange);
}

std::string ObjectTypeRegistry::GetObjectTypeDescription(int t) const {
    const Row* row = RowAt(t);
    return std::string(row ? row->description : kGObTypeOutOfRange);
}

// Name is not counted: 2D_Rect gives 2, although index 2 is still answered by the name and
// description queries.
int ObjectTypeRegistry::GetObjectTypeParamCount(int t) const {
    const Row* row = RowAt(t);
    return row ? static_cast<int>(row->paramNames.size()) : 0;
}

// Reads the names from the table and not through creator.paramName, so it also works for a type
// without a creator.
std::string ObjectTypeRegistry::GetObjectTypeParamName(int t, int k) const {
    const Row* row = RowAt(t);
    if (!row)
        return std::string(kGObTypeOutOfRange);
    return ParamTextOf(row->paramNames, k, kGObNameParamName);
}

std::string ObjectTypeRegistry::GetObjectTypeParamDescription(int t, int k) const {
    const Row* row = RowAt(t);
    if (!row)
        return std::string(kGObTypeOutOfRange);
    const int count = static_cast<int>(row->paramNames.size());
    // Tested before the creator, so that Name has a description even for a type without one.
    if (k == count)
        return std::string(kGObNameParamDescription);
    // Any other k, negative or too large included, is handed on unchecked; the type's own function
    // has to deal with the range.
    if (row->creator.paramDescription)
        return row->creator.paramDescription(k);
    return std::string(kGObParamOutOfRange);
}

// Unlike the type name, a bad index gives an empty string here, so no message can be taken for a
// class name.
std::string ObjectTypeRegistry::GetObjectTypeClassName(int t) const {
    const Row* row = RowAt(t);
    return row ? std::string(row->className) : std::string();
}

// Both ways of making an object are required; a type with only one of them counts as having no
// creator.
bool ObjectTypeRegistry::HasCreator(int t) const {
    const Row* row = RowAt(t);
    return row && row->creator.create && row->creator.createShell;
}

int ObjectTypeRegistry::FindClass(std::string_view className) const {
    const auto it = m_byClass.find(className);
    return it == m_byClass.end() ? -1 : it->second;
}

// An unknown name passes through as -1, then a null row, then a null result. "CGOb_3D_Box" leads
// to index 9 and its createShell.
std::unique_ptr<CGOb> ObjectTypeRegistry::CreateShellOfClass(std::string_view className) const {
    const Row* row = RowAt(FindClass(className));
    return (row && row->creator.createShell) ? row->creator.createShell() : nullptr;
}

// Points at the record that runtimeClass returns by reference, so the caller must not delete it.
const CRuntimeClass* ObjectTypeRegistry::GetRuntimeClass(int t) const {
    const Row* row = RowAt(t);
    return (row && row->creator.runtimeClass) ? &row->creator.runtimeClass() : nullptr;
}

bool ObjectTypeRegistry::RegisterClasses(CClassRegistry& classes) const {
    // The base class has no row in the table, so it is registered separately.
    bool ok = classes.Register(CGOb::Class());
    // Register stands left of && so that it runs even when ok is already false; the other way
    // round, the first failure would skip all later types. Types without a class record are passed
    // over and do not count as failures.
    for (int t = 0; t < GetObjectTypeCount(); ++t)
        if (const CRuntimeClass* cls = GetRuntimeClass(t))
            ok = classes.Register(*cls) && ok;
    return ok;
}

} // namespace korvel
