// The object-type registry: its 27 rows, the fixed out-of-range texts, creators and
// the class-name map of the scene file.

#include <string>

#include <gtest/gtest.h>

#include "MeshHarness.h"
#include "framework/archive/CClassRegistry.h"
#include "scene/CGOb.h"
#include "scene/ObjectTypeRegistry.h"

namespace korvel {
namespace {

// Holds the registry to a hand-written table in which a row's position is the type index. The
// tests follow that index through names, parameter texts, creators and runtime classes, then probe
// the answers just outside the valid range. The last test hands the classes over to a
// CClassRegistry and makes an object from a class name alone. Every test builds its own const
// registry, so nothing carries over and their order is free.
struct RowCase {
    const char* name;
    const char* className;
    int params;
};

// Row order matters: index 0 is 2D_3 and index 26 is Arr RectST. A row inserted in the middle
// shifts the index of the rows after it, and the fixed indices used further down (2, 12, 15, 26)
// would then point at other types.
constexpr RowCase kRows[] = {
    {"2D_3", "CGOb_2D_3", 4},           {"2D_4", "CGOb_2D_4", 6},
    {"2D_5", "CGOb_2D_5", 8},           {"2D_Circ", "CGOb_2D_C", 2},
    {"2D_Ell", "CGOb_2D_E", 3},         {"2D_GrR", "CGOb_2D_GrR", 5},
    {"2D_Sec", "CGOb_2D_Sec", 3},       {"2D_Seg", "CGOb_2D_Seg", 3},
    {"2D_Rect", "CGOb_2D_Rect", 2},     {"3D_Box", "CGOb_3D_Box", 4},
    {"3D_Cone", "CGOb_3D_Cone", 3},     {"3D_Cyl", "CGOb_3D_Cyl", 4},
    {"3D_Cyl_nH", "CGOb_3D_Cyl_nH", 5}, {"3D_CylE", "CGOb_3D_CylE", 8},
    {"3D_CylSg", "CGOb_3D_CylSg", 5},   {"3D_Ell", "CGOb_3D_Ell", 6},
    {"3D_EllSg", "CGOb_3D_EllSg", 7},   {"3D_Sph", "CGOb_3D_Sph", 4},
    {"3D_SphSg", "CGOb_3D_SphSg", 5},   {"Bld_41", "CGOb_Bld_41", 7},
    {"Bld_42", "CGOb_Bld_42", 7},       {"Bld_43", "CGOb_Bld_43", 7},
    {"Bld_44", "CGOb_Bld_44", 6},       {"BlF_Oriel", "CGOb_BlF_Orl", 6},
    {"Arr Rect1s", "CGOb_RArr", 7},     {"Arr RectInc", "CGOb_RArrI", 8},
    {"Arr RectST", "CGOb_RArrT", 9},
};

TEST(ObjectTypeRegistry, AllRowsInIndexOrder) {
    const ObjectTypeRegistry reg;
    // Stops the test on a wrong count, because the loop reads kRows up to index 26.
    ASSERT_EQ(reg.GetObjectTypeCount(), 27);
    for (int t = 0; t < 27; ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(reg.GetObjectTypeName(t), kRows[t].name);
        EXPECT_EQ(reg.GetObjectTypeClassName(t), kRows[t].className);
        EXPECT_EQ(reg.GetObjectTypeParamCount(t), kRows[t].params);
        // The way back from class name to index, which works only while no two rows share a class
        // name.
        EXPECT_EQ(reg.FindClass(kRows[t].className), t);
        EXPECT_FALSE(reg.GetObjectTypeDescription(t).empty());
        // The object name sits one index past a type's own parameters. 2D_3 has 4 parameters at 0
        // to 3, so index 4 answers "Name".
        EXPECT_EQ(reg.GetObjectTypeParamName(t, kRows[t].params), "Name");
        EXPECT_EQ(reg.GetObjectTypeParamDescription(t, kRows[t].params),
                  "The editable Name of this particular object. It appears in the Tree View pane");
        for (int k = 0; k < kRows[t].params; ++k)
            EXPECT_NE(reg.GetObjectTypeParamName(t, k), "The parameter index is out of range");
    }
    EXPECT_EQ(reg.GetObjectTypeDescription(12),
              "Cylinder is built on a circular polygon that is centered on the XY-plane of its own "
              "CS. Refined reflection appearance.");
    EXPECT_EQ(reg.GetObjectTypeParamName(26, 2), "ST");
    EXPECT_EQ(reg.GetObjectTypeParamName(15, 2), "mapT");
}

TEST(ObjectTypeRegistry, OutOfRangeTexts) {
    const ObjectTypeRegistry reg;
    // The nearest misses on both sides of 0 to 26, and one far out.
    for (int t : {-1, 27, 1000}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(reg.GetObjectTypeName(t), "type index is out of range");
        EXPECT_EQ(reg.GetObjectTypeDescription(t), "type index is out of range");
        EXPECT_EQ(reg.GetObjectTypeParamName(t, 0), "type index is out of range");
        EXPECT_EQ(reg.GetObjectTypeParamCount(t), 0);
        EXPECT_EQ(reg.CreateObjectOfType(t), nullptr);
        EXPECT_EQ(reg.GetRuntimeClass(t), nullptr);
        EXPECT_TRUE(reg.GetObjectTypeClassName(t).empty());
    }
    EXPECT_EQ(reg.GetObjectTypeParamName(0, 4), "Name");
    // Type 0 has 4 parameters, so 4 is the last index that answers and 5 the first refused.
    EXPECT_EQ(reg.GetObjectTypeParamName(0, 5), "The parameter index is out of range");
    // The base class has no row of its own, although RegisterClasses does hand it over.
    EXPECT_EQ(reg.FindClass("CGOb"), -1);
    EXPECT_EQ(reg.FindClass("cgob_2d_3"), -1);
    EXPECT_EQ(reg.CreateShellOfClass("NoSuchClass"), nullptr);
}

TEST(ObjectTypeRegistry, EveryBuiltTypeMatchesItsRow) {
    const ObjectTypeRegistry reg;
    int built = 0;
    for (int t = 0; t < reg.GetObjectTypeCount(); ++t) {
        // A row may stand without a creator; asking for its object must then give null.
        if (!reg.HasCreator(t)) {
            EXPECT_EQ(reg.CreateObjectOfType(t), nullptr);
            continue;
        }
        ++built;
        test::ExpectRegistryRowMatches(reg, t);
        // Every object a creator makes is complete and valid.
        auto obj = reg.CreateObjectOfType(t);
        test::MeshCheckOptions opt;
        opt.planarFaces = true;
        const auto problems = test::MeshProblems(*obj, opt);
        EXPECT_TRUE(problems.empty())
            << reg.GetObjectTypeName(t) << ": " << problems.size()
            << " mesh problems, first: " << (problems.empty() ? "" : problems.front());
        ASSERT_NE(reg.GetRuntimeClass(t), nullptr);
        EXPECT_TRUE(reg.GetRuntimeClass(t)->IsDerivedFrom(CGOb::Class()));
        EXPECT_EQ(reg.GetRuntimeClass(t)->GetSchema(), 1);
    }
    // Without a lower bound the test would also pass if the loop skipped every row.
    EXPECT_GE(built, 3);
    EXPECT_EQ(reg.GetObjectTypeParamName(0, 0), "C*");
    EXPECT_EQ(reg.GetObjectTypeParamDescription(2, 7), "y5 -- y-coordinate of vertex 5 ( > 0 )");
}

TEST(ObjectTypeRegistry, RegistersClassesForTheFileReader) {
    const ObjectTypeRegistry reg;
    CClassRegistry classes;
    EXPECT_TRUE(reg.RegisterClasses(classes));
    const CRuntimeClass* base = classes.Find("CGOb");
    ASSERT_NE(base, nullptr);
    // The base class carries schema 3, while the types with a creator carry schema 1.
    EXPECT_EQ(base->GetSchema(), 3);
    const CRuntimeClass* tri = classes.Find("CGOb_2D_3");
    ASSERT_NE(tri, nullptr);
    std::unique_ptr<CObject> shell = tri->CreateObject();
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(shell->IsKindOf(CGOb::Class()));
}

} // namespace
} // namespace korvel
