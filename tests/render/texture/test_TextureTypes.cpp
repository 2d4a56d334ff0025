#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TxTestSupport.h"
#include "framework/archive/CClassRegistry.h"
#include "render/texture/CTx.h"
#include "render/texture/CTx2_BMP.h"
#include "render/texture/TextureTypeRegistry.h"

namespace korvel {
namespace {

using test::TextureLimitTest;

struct Rec {
    int min, max, step, value;
};

struct TypeRow {
    int index;
    const char* name;
    const char* className;
    int dims;
    int width, height;
    const char* description;
    std::vector<const char*> params;
    std::vector<Rec> records;
    std::vector<TxColor> colors;
};

const char* const kBands1D =
    "1D texture: nBx bands with the constant or gradient color fields between nBx+1 control "
    "colors";
const char* const kBands2D =
    "2D texture: nBx bands with the constant or gradient color fields between nBx+1 control "
    "colors";
const Rec kQuota{5, 95, 5, 50};
const std::vector<TxColor> kGridColors{{128, 128, 128, 255}, {64, 64, 64, 255}};
const std::vector<TxColor> kBand4Colors{
    {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};
const std::vector<TxColor> kBand8Colors{
    {255, 0, 0, 255},   {255, 127, 0, 255},   {255, 255, 0, 255},
    {0, 255, 0, 255},   {0, 0, 255, 255},     {191, 0, 191, 255},
    {127, 0, 127, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}};
const std::vector<const char*> kBand4Params{"nBx", "bGrad", "bCycl", "q1", "q2", "q3"};
const std::vector<const char*> kBand8Params{"nBx", "bGrad", "bCycl", "q1", "q2",
                                            "q3",  "q4",    "q5",    "q6", "q7"};
const std::vector<Rec> kBand4Recs{{1, 4, 1, 3}, {0, 1, 1, 0}, {0, 1, 1, 0}, kQuota, kQuota, kQuota};
const std::vector<Rec> kBand8Recs{{1, 8, 1, 7}, {0, 1, 1, 0}, {0, 1, 1, 0}, kQuota, kQuota,
                                  kQuota,       kQuota,       kQuota,       kQuota, kQuota};

const std::vector<TypeRow>& Rows() {
    static const std::vector<TypeRow> rows = {
        {0,
         "1_Grid",
         "CTx1_Grid",
         1,
         128,
         1,
         "1D grid with the variable number of intervals nIx",
         {"nIx", "bTe"},
         {{1, 20, 1, 10}, {0, 1, 1, 1}},
         kGridColors},
        {1, "1Bands4", "CTx1_Bands4", 1, 64, 1, kBands1D, kBand4Params, kBand4Recs, kBand4Colors},
        {2, "1Bands8", "CTx1_Bands8", 1, 128, 1, kBands1D, kBand8Params, kBand8Recs, kBand8Colors},
        {3,
         "2_Grid",
         "CTx2_Grid",
         2,
         128,
         128,
         "2D grid with the variable numbers of intervals nIx, nIy",
         {"nIx", "nIy", "bTe"},
         {{1, 20, 1, 10}, {1, 20, 1, 10}, {0, 1, 1, 1}},
         kGridColors},
        {4, "Bands4", "CTx2_Bands4", 2, 64, 16, kBands2D, kBand4Params, kBand4Recs, kBand4Colors},
        {5, "Bands8", "CTx2_Bands8", 2, 128, 32, kBands2D, kBand8Params, kBand8Recs, kBand8Colors},
        {6,
         " File",
         "CTx2_BMP",
         2,
         64,
         64,
         "Load 2D texture from a file. Formats: BMP, JPEG, GIF, ICO, WMF (metafile).",
         {"link", "aspect"},
         {{0, 1, 0, 0}, {0, 1, 1, 1}},
         {}},
        {7,
         "Bricks",
         "CTx2_Brick",
         2,
         64,
         64,
         "Bricks with the variable numbers of bricks in a row Nb and rows Nr",
         {"eNb", "eNr", "tr %"},
         {{1, 7, 1, 2}, {1, 7, 1, 3}, {0, 100, 10, 0}},
         {{255, 0, 0, 255}, {128, 128, 128, 255}}},
        {8,
         "ChBoard",
         "CTx2_CBd",
         2,
         64,
         64,
         "The checkerboard with the variable numbers of columns Nc and rows Nr",
         {"eNc", "eNr"},
         {{1, 8, 1, 3}, {1, 8, 1, 3}},
         {{0, 0, 255, 255}, {255, 255, 0, 255}}},
        {9,
         "RndD",
         "CTx2_RndD",
         2,
         64,
         64,
         "Random dots",
         {"%_Dots", "q_C1", "q_C2", "q_C3", "dev_C1", "dev_C2", "dev_C3", "iStart"},
         {{0, 100, 5, 50},
          {0, 10, 1, 5},
          {0, 10, 1, 5},
          {0, 10, 1, 5},
          {0, 50, 5, 25},
          {0, 50, 5, 25},
          {0, 50, 5, 25},
          {1, 100, 1, 1}},
         {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}}},
    };
    return rows;
}

// The picture type needs a file choice; these tests install one and remove it.
class TextureTypeTest : public TextureLimitTest {
protected:
    void SetUp() override { SetLimitExp(10); }
    void TearDown() override {
        FreeTextureTypes();
        TextureLimitTest::TearDown();
    }
    static std::unique_ptr<CTx> Create(int t) {
        if (t == CTx2_BMP::kTypeIndex) {
            InitTextureTypes([] { return std::optional<std::string>("/pics/brick.bmp"); });
        }
        return CreateTextureOfType(t);
    }
};

TEST_F(TextureTypeTest, RegistryListsAllTenRows) {
    ASSERT_EQ(GetTextureTypeCount(), 10);
    for (const TypeRow& r : Rows()) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GetTextureTypeName(r.index), r.name);
        EXPECT_EQ(GetTextureTypeDescription(r.index), r.description);
        ASSERT_EQ(GetTextureTypeParamCount(r.index), static_cast<int>(r.params.size()));
        for (std::size_t k = 0; k < r.params.size(); ++k) {
            EXPECT_EQ(GetTextureTypeParamName(r.index, static_cast<int>(k)), r.params[k]);
        }
        const int n = static_cast<int>(r.params.size());
        EXPECT_EQ(GetTextureTypeParamName(r.index, n), "parameter index is out of range");
        EXPECT_EQ(GetTextureTypeParamName(r.index, -1), "parameter index is out of range");
        EXPECT_EQ(GetTextureTypeParamDescription(r.index, n), "parameter index is out of range");
        EXPECT_EQ(TextureTypes().GetRow(r.index)->className, r.className);
        EXPECT_EQ(TextureTypes().FindClass(r.className), r.index);
    }
}

TEST_F(TextureTypeTest, IndexesOutsideGiveFixedAnswers) {
    for (int t : {-1, 10, 1000}) {
        EXPECT_EQ(GetTextureTypeName(t), "type index is out of range");
        EXPECT_EQ(GetTextureTypeDescription(t), "type index is out of range");
        EXPECT_EQ(GetTextureTypeParamCount(t), 0);
        EXPECT_EQ(GetTextureTypeParamName(t, 0), "type index is out of range");
        EXPECT_EQ(GetTextureTypeParamDescription(t, 0), "type index is out of range");
        EXPECT_EQ(CreateTextureOfType(t), nullptr);
        EXPECT_EQ(TextureTypes().GetRow(t), nullptr);
    }
    EXPECT_EQ(GetTextureTypeParamName(9, 7), "iStart");
    EXPECT_EQ(GetTextureTypeParamName(9, 8), "parameter index is out of range");
    EXPECT_EQ(TextureTypes().FindClass("CTx"), -1);
    EXPECT_EQ(TextureTypes().FindClass("CTx2_Nothing"), -1);
}

TEST_F(TextureTypeTest, CreatedTexturesHaveTheirTypesDefaults) {
    for (const TypeRow& r : Rows()) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<CTx> tx = Create(r.index);
        ASSERT_NE(tx, nullptr);
        EXPECT_EQ(tx->GetTypeIndex(), r.index);
        EXPECT_EQ(tx->GetRuntimeClassName(), r.className);
        EXPECT_EQ(tx->GetName(), r.name);
        EXPECT_EQ(tx->GetDescription(), r.description);
        EXPECT_EQ(tx->Is2D(), r.dims == 2);
        EXPECT_EQ(tx->Is1D(), r.dims == 1);
        EXPECT_EQ(tx->GetWidth(), r.width);
        EXPECT_EQ(tx->GetHeight(), r.height);
        EXPECT_EQ(tx->GetUploadState(), TXS_NEW);
        EXPECT_EQ(tx->GetLinear(), r.index != 8);
        EXPECT_EQ(tx->GetAlphaByte(), 204);
        EXPECT_EQ(tx->GetEnvMode(), kTxModulate);
        EXPECT_EQ(tx->IsFromFile(), r.index == 6);
        EXPECT_EQ(tx->GetDblParamCount(), 0);

        ASSERT_EQ(tx->GetParamCount(), static_cast<int>(r.params.size()));
        for (int k = 0; k < tx->GetParamCount(); ++k) {
            const CParI* rec = tx->GetIntParamRecord(k);
            ASSERT_NE(rec, nullptr) << k;
            EXPECT_EQ(tx->GetParamName(k), r.params[static_cast<std::size_t>(k)]);
            const Rec& e = r.records[static_cast<std::size_t>(k)];
            EXPECT_EQ(rec->min, e.min) << r.params[static_cast<std::size_t>(k)];
            EXPECT_EQ(rec->max, e.max) << r.params[static_cast<std::size_t>(k)];
            EXPECT_EQ(rec->step, e.step) << r.params[static_cast<std::size_t>(k)];
            EXPECT_EQ(rec->value, e.value) << r.params[static_cast<std::size_t>(k)];
            EXPECT_EQ(tx->GetParamValueText(k), std::to_string(e.value));
            if (!(r.index == 6 && k == 0)) {
                EXPECT_EQ(tx->GetParamDescription(k), GetTextureTypeParamDescription(r.index, k));
                EXPECT_FALSE(tx->GetParamDescription(k).empty());
            }
        }
        EXPECT_EQ(tx->GetParamName(tx->GetParamCount()), "parameter index is out of range");
        EXPECT_EQ(tx->GetParamDescription(-1), "parameter index is out of range");

        ASSERT_EQ(tx->GetColorCount(), static_cast<int>(r.colors.size()));
        for (int k = 0; k < tx->GetColorCount(); ++k) {
            EXPECT_EQ(tx->GetColor(k), r.colors[static_cast<std::size_t>(k)]) << k;
            EXPECT_NE(tx->GetColorDescription(k), "color index is out of range");
        }
        EXPECT_EQ(tx->GetColorDescription(tx->GetColorCount()), "color index is out of range");
        EXPECT_EQ(tx->GetColorDescription(-1), "color index is out of range");
        if (r.index != 6) { // every procedural type makes its image
            EXPECT_TRUE(tx->MakeImage());
            EXPECT_EQ(tx->GetTexels().size(), static_cast<std::size_t>(tx->GetTexelCount()) * 4);
        }
    }
}

TEST_F(TextureTypeTest, TextsOfBandAndPictureTypes) {
    auto b4 = Create(1);
    auto b8 = Create(5);
    EXPECT_EQ(b4->GetParamDescription(1),
              "bGrad -- gradient: 0 -- the constant field of 'left' color; 1 -- the gradient "
              "field between 'left' and 'right' color");
    EXPECT_EQ(b8->GetParamDescription(1),
              "bGrad -- gradient: 0 -- the constant field of 'left' color; 1 -- the gradient "
              "field between 'left' and 'right' colors");
    EXPECT_EQ(b4->GetColorDescription(4), "C5 -- the right color of the band 4");
    EXPECT_EQ(b8->GetColorDescription(4),
              "C5 -- the left color of the band 5 -- the right color of the band 4");
    EXPECT_EQ(b8->GetColorDescription(8), "C9 -- the right color of the band 8");
    EXPECT_EQ(b8->GetParamDescription(9),
              "q7 in range [5,95] % -- the quota of the band 7 inside the 4th pair of bands "
              "(7,8), where X(C8) = q4 + (1-q4) * (q6 + (1-q6) * q7)");
    EXPECT_EQ(GetTextureTypeParamDescription(6, 0), "");
    auto bmp = Create(6);
    EXPECT_EQ(bmp->GetPath(), "/pics/brick.bmp");
    EXPECT_EQ(bmp->GetParamDescription(0), "/pics/brick.bmp");
    EXPECT_EQ(bmp->GetColorDescription(0), "color index is out of range");
}

TEST_F(TextureTypeTest, DefaultSizesAreLimitedBeforeAnyView) {
    SetMaxTextureSize(64);
    auto grid = CreateTextureOfType(3);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetWidth(), 64);
    EXPECT_EQ(grid->GetHeight(), 64);
}

TEST_F(TextureTypeTest, PictureTypeNeedsAChosenFile) {
    EXPECT_EQ(CreateTextureOfType(6), nullptr); // no file choice installed
    InitTextureTypes([] { return std::optional<std::string>(); });
    EXPECT_EQ(CreateTextureOfType(6), nullptr); // cancelled
    InitTextureTypes([] { return std::optional<std::string>("C:\\tex\\tx_roof.jpg"); });
    auto tx = CreateTextureOfType(6);
    ASSERT_NE(tx, nullptr);
    EXPECT_EQ(tx->GetPath(), "C:\\tex\\tx_roof.jpg");
    FreeTextureTypes();
    EXPECT_EQ(CreateTextureOfType(6), nullptr);
    // Its default (for copies) has no path.
    auto plain = TextureTypes().GetRow(6)->create();
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(plain->IsFromFile());
    EXPECT_TRUE(plain->GetPath().empty());
}

TEST_F(TextureTypeTest, ClonesEqualTheirOriginalAndAreIndependent) {
    for (const TypeRow& r : Rows()) {
        SCOPED_TRACE(r.name);
        std::unique_ptr<CTx> tx = Create(r.index);
        ASSERT_NE(tx, nullptr);
        for (int k = 0; k < tx->GetParamCount(); ++k) {
            tx->StepParam(k, k % 2 == 0 ? 1 : -1);
        }
        for (int k = 0; k < tx->GetColorCount(); ++k) {
            tx->SetColor(k, TxColor{static_cast<std::uint8_t>(10 * k), 1, 2,
                                    static_cast<std::uint8_t>(255 - k)});
        }
        for (int row : {0, 3, 4, 5, 6, 9, 11, 12}) {
            tx->StepBaseParam(row, -1);
        }
        std::unique_ptr<CTx> copy = tx->Clone();
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->GetRuntimeClassName(), r.className);
        EXPECT_EQ(copy->GetUploadState(), TXS_NEW);
        EXPECT_EQ(copy->GetPath(), tx->GetPath());
        ASSERT_EQ(copy->GetParamCount(), tx->GetParamCount());
        for (int k = 0; k < tx->GetParamCount(); ++k) {
            EXPECT_EQ(copy->GetIntParam(k), tx->GetIntParam(k)) << k;
        }
        ASSERT_EQ(copy->GetColorCount(), tx->GetColorCount());
        for (int k = 0; k < tx->GetColorCount(); ++k) {
            EXPECT_EQ(copy->GetColor(k), tx->GetColor(k)) << k;
        }
        for (int row = 0; row < kTxBaseParamCount; ++row) {
            EXPECT_EQ(copy->GetBaseParamValueText(row), tx->GetBaseParamValueText(row)) << row;
        }
        EXPECT_EQ(copy->GetRotCos(), tx->GetRotCos());
        EXPECT_EQ(copy->GetMagnXInv(), tx->GetMagnXInv());

        // Editing the copy leaves the original as it was.
        const std::string alpha = tx->GetBaseParamValueText(5);
        const int p0 = tx->GetIntParam(0);
        copy->StepBaseParam(5, 1);
        copy->SetIntParam(0, copy->GetIntParamRecord(0)->max);
        copy->SetIntParam(0, copy->GetIntParamRecord(0)->min);
        if (copy->GetColorCount() > 0) {
            copy->SetColor(0, TxColor{1, 1, 1, 1});
            EXPECT_NE(tx->GetColor(0), (TxColor{1, 1, 1, 1}));
        }
        EXPECT_EQ(tx->GetBaseParamValueText(5), alpha);
        EXPECT_EQ(tx->GetIntParam(0), p0);
    }
}

TEST_F(TextureTypeTest, ReaderCreatesEveryClassByName) {
    CClassRegistry classes;
    EXPECT_TRUE(TextureTypes().RegisterClasses(classes));
    EXPECT_EQ(classes.GetCount(), 11u);
    for (const TypeRow& r : Rows()) {
        SCOPED_TRACE(r.className);
        const CRuntimeClass* cls = classes.Find(r.className);
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->GetSchema(), 1);
        EXPECT_TRUE(cls->IsDerivedFrom(CTx::Class()));
        std::unique_ptr<CObject> obj = cls->CreateObject();
        ASSERT_NE(obj, nullptr);
        auto* tx = dynamic_cast<CTx*>(obj.get());
        ASSERT_NE(tx, nullptr);
        EXPECT_EQ(tx->GetRuntimeClassName(), r.className);
        // Reading starts from empty tables of the right target, then creates them.
        EXPECT_EQ(tx->GetParamCount(), 0);
        EXPECT_EQ(tx->Is2D(), r.dims == 2);
        EXPECT_EQ(tx->IsFromFile(), r.index == 6);
        EXPECT_EQ(tx->GetUploadState(), TXS_NEW);
        tx->CreateParams();
        tx->CreateParams(); // a second call keeps the tables
        ASSERT_EQ(tx->GetParamCount(), static_cast<int>(r.params.size()));
        EXPECT_EQ(tx->GetIntParam(0), r.records[0].value);
        ASSERT_EQ(tx->GetColorCount(), static_cast<int>(r.colors.size()));
    }
    const CRuntimeClass* base = classes.Find("CTx");
    ASSERT_NE(base, nullptr);
    EXPECT_NE(base->CreateObject(), nullptr);
}

} // namespace
} // namespace korvel
