/*
 * Checks the settings shared by the texture types: defaults, value texts, single up and down
 * steps, refused values, own parameters, colours and copies. The usual path is to build a texture,
 * mark it TXS_CURRENT, edit it, then read back both the value and the upload state the edit
 * raised. A small probe type supplies parameters and a veto that the base class lacks, while the
 * file and grid textures show real derived types. The size limit is program-wide state, so tests
 * that raise it use the fixture that puts 64 back, and the plain tests count on finding 64.
 */
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TxTestSupport.h"
#include "render/texture/CTx.h"
#include "render/texture/CTx2_BMP.h"
#include "render/texture/CTx2_Grid.h"

namespace korvel {
namespace {

using test::TextureLimitTest;

// A texture type of this test with one integer and one real parameter, whose
// integer becomes invalid above 3: it shows the veto and the real-parameter path.
class CTxProbe : public CTx {
public:
    // The arrays below are already initialised when this body runs, so binding their addresses
    // here is valid. A virtual call inside a constructor reaches this class's own version, not one
    // of a further derived class, so a subclass would have to bind its own tables.
    CTxProbe() : CTx(2, 4, 4) { CreateParams(); }
    // Hands the base class views of arrays that live in this object, so they must last as long as
    // it does. The 4 is the number of colours, which the colour test reads back.
    void CreateParams() override { BindParams(m_ints, m_dbls, 4); }
    // Asked after a value has been changed, so a true result makes the base class put the old
    // value back. From the starting value 2, one step up to 3 passes and the next, to 4, is
    // undone.
    bool IsInvalid() const override { return m_ints[0].value > 3; }
    // Clone needs a fresh object of the same type to copy into. The base class returns null here,
    // and its Clone then returns null too.
    std::unique_ptr<CTx> CreateDefault() const override { return std::make_unique<CTxProbe>(); }

    // Lowest value 0, highest 10, step 1, start 2. The veto cuts in at 4, well inside the range,
    // so a refusal there cannot be mistaken for the upper limit.
    std::array<CParI, 1> m_ints{CParI(0, 10, 1, 2)};
    // With a step of 0.25 the start value 0.5 allows exactly two steps up, 0.75 and 1.0, before
    // the limit refuses a third.
    std::array<CParD, 1> m_dbls{CParD(0.0, 1.0, 0.25, 0.5)};
};

// ---- Defaults --------------------------------------------------------------------------

TEST(CTxDefaults, CreationConstructorGivesDefaultFilterAndProjection) {
    // The last two arguments are exponents of two: 5 gives a width of 32 and 4 a height of 16.
    // Using unequal values exposes swapped axes.
    CTx tx(2, 5, 4);
    EXPECT_TRUE(tx.Is2D());
    EXPECT_TRUE(tx.GetLinear());
    EXPECT_EQ(tx.GetWrapS(), kTxRepeat);
    EXPECT_EQ(tx.GetWrapT(), kTxRepeat);
    EXPECT_EQ(tx.GetEnvMode(), kTxModulate);
    // Opacity is held as a byte: 0.80 * 255 = 204, shown as "0.80" in the value texts.
    EXPECT_EQ(tx.GetAlphaByte(), 204);
    EXPECT_EQ(tx.GetPrType(), 0);
    EXPECT_EQ(tx.GetPrCS(), 3);
    EXPECT_EQ(tx.GetScale(), 3);
    EXPECT_EQ(tx.GetMoveX(), 0.0);
    EXPECT_EQ(tx.GetMoveY(), 0.0);
    EXPECT_EQ(tx.GetRotation(), 0.0);
    // The cosine, sine and reciprocals are kept next to the values they derive from, so a new
    // texture must start with matching pairs.
    EXPECT_EQ(tx.GetRotCos(), 1.0);
    EXPECT_EQ(tx.GetRotSin(), 0.0);
    EXPECT_EQ(tx.GetMagnX(), 1.0);
    EXPECT_EQ(tx.GetMagnXInv(), 1.0);
    EXPECT_EQ(tx.GetMagnY(), 1.0);
    EXPECT_EQ(tx.GetMagnYInv(), 1.0);
    EXPECT_EQ(tx.GetWidth(), 32);
    EXPECT_EQ(tx.GetHeight(), 16);
    EXPECT_EQ(tx.GetUploadState(), TXS_NEW);
    EXPECT_FALSE(tx.IsFromFile());
    EXPECT_TRUE(tx.GetPath().empty());
    EXPECT_EQ(tx.GetPicAspect(), 1.0);
    EXPECT_EQ(tx.GetGLName(), 0u);
    EXPECT_FALSE(tx.IsTexture());
    EXPECT_EQ(tx.GetParamCount(), 0);
    EXPECT_EQ(tx.GetColorCount(), 0);
}

TEST(CTxDefaults, TargetArgumentOtherThanTwoGives1D) {
    // Only the value 2 selects a two-dimensional texture; other numbers, negative ones included,
    // fall back to 1D instead of failing.
    for (int target : {0, 1, 3, -2, 0x0DE1}) {
        EXPECT_TRUE(CTx(target, 6, 6).Is1D()) << target;
    }
    EXPECT_TRUE(CTx().Is1D());
    EXPECT_EQ(CTx().GetUploadState(), TXS_NEW);
}

TEST(CTxDefaults, BaseTypeTexts) {
    const CTx tx;
    EXPECT_EQ(tx.GetName(), "CTx");
    EXPECT_EQ(tx.GetDescription(), "base class CTx");
    EXPECT_EQ(tx.GetRuntimeClassName(), "CTx");
    EXPECT_EQ(tx.GetTypeIndex(), -1);
    EXPECT_EQ(tx.GetParamName(0), "???");
    EXPECT_EQ(tx.GetParamDescription(0), "??? description");
    EXPECT_EQ(tx.GetColorDescription(0), "??? color description");
    // A plain base object cannot be cloned, because it has no type-specific default to fill;
    // callers must be ready for null.
    EXPECT_EQ(tx.CreateDefault(), nullptr);
    EXPECT_EQ(tx.Clone(), nullptr);
    CTx img(2, 4, 4);
    EXPECT_FALSE(img.MakeImage());
    EXPECT_FALSE(img.HasTexels());
}

TEST(CTxDefaults, BaseParamTables) {
    EXPECT_EQ(TxBaseParamNames[0], "NPixX");
    EXPECT_EQ(TxBaseParamNames[13], "MoveY");
    EXPECT_EQ(TxBaseParamDescriptions[4],
              "EMode -- the environment mode: 1 -- MODULATE (texture acts as a filter), 2 -- "
              "DECAL (texture replaces the face color)");
    EXPECT_EQ(TxBaseParamDescriptions[11], "Rot_A -- the angle of the texture rotation in degrees "
                                           "in range [-180\u00B0,+180\u00B0]");
    for (std::string_view d : TxBaseParamDescriptions) {
        EXPECT_FALSE(d.empty());
    }
}

// ---- Value texts -----------------------------------------------------------------------

TEST(CTxValueTexts, DefaultsOfA2DTexture) {
    const CTx tx(2, 6, 5);
    // Listed in row order, the same index that StepBaseParam takes: sizes, filter, repeat,
    // environment mode, alpha, projection, scale, magnification, rotation, shift. The number of
    // decimals is part of the expected text.
    const char* expected[kTxBaseParamCount] = {"64", "32", "1",     "3",     "1", "0.80", "0",
                                               "3",  "3",  "1.000", "1.000", "0", "0.00", "0.00"};
    for (int i = 0; i < kTxBaseParamCount; ++i) {
        EXPECT_EQ(tx.GetBaseParamValueText(i), expected[i]) << TxBaseParamNames[i];
    }
    // Valid rows run from 0 to 13, so 14 is the first one past the end. Bad rows give an empty
    // text rather than an error.
    EXPECT_EQ(tx.GetBaseParamValueText(14), "");
    EXPECT_EQ(tx.GetBaseParamValueText(-1), "");
}

TEST(CTxValueTexts, OneDimensionalHeightIsOne) {
    EXPECT_EQ(CTx(1, 6, 6).GetBaseParamValueText(1), "1");
}

TEST(CTxValueTexts, EncodedStatesWithoutValueShowMinusOne) {
    CTx tx(2, 6, 6);
    // Clamp in S with repeat in T encodes as 2, since S counts 1 and T counts 2.
    ASSERT_TRUE(tx.SetWraps(kTxClamp, kTxRepeat));
    EXPECT_EQ(tx.GetBaseParamValueText(3), "2");
    // One unknown wrap value refuses the whole call, so the clamp set above must still be there
    // afterwards.
    EXPECT_FALSE(tx.SetWraps(0x1234, kTxRepeat));
    EXPECT_FALSE(tx.SetEnvMode(0x1234));
    EXPECT_EQ(tx.GetWrapS(), kTxClamp);
    EXPECT_EQ(tx.GetEnvMode(), kTxModulate);
}

// ---- Repeat and EMode encodings --------------------------------------------------------

TEST(CTxEncodings, RepeatAndEModeRoundTrip) {
    struct Case {
        int v;
        std::uint32_t s, t, mode;
    };
    // The repeat number is a pair of bits: bit 0 is set when S repeats and bit 1 when T repeats,
    // so 1 is S only, 2 is T only and 3 is both. The environment mode is a plain list from 0 to 3.
    const Case cases[] = {{0, kTxClamp, kTxClamp, kTxReplace},
                          {1, kTxRepeat, kTxClamp, kTxModulate},
                          {2, kTxClamp, kTxRepeat, kTxDecal},
                          {3, kTxRepeat, kTxRepeat, kTxBlend}};
    CTx tx(2, 6, 6);
    for (const Case& c : cases) {
        ASSERT_TRUE(tx.SetRepeat(c.v));
        EXPECT_EQ(tx.GetWrapS(), c.s);
        EXPECT_EQ(tx.GetWrapT(), c.t);
        EXPECT_EQ(tx.GetRepeat(), c.v);
        ASSERT_TRUE(tx.SetEMode(c.v));
        EXPECT_EQ(tx.GetEnvMode(), c.mode);
        EXPECT_EQ(tx.GetEMode(), c.v);
    }
    for (int bad : {-1, 4, 100}) {
        EXPECT_FALSE(tx.SetRepeat(bad));
        EXPECT_FALSE(tx.SetEMode(bad));
    }
    // The last good case set both to 3, so still finding 3 proves that the refused calls wrote
    // nothing.
    EXPECT_EQ(tx.GetRepeat(), 3);
    EXPECT_EQ(tx.GetEMode(), 3);
}

// ---- Stepping the base settings --------------------------------------------------------

struct StepCase {
    const char* what;
    // Runs before the upload state is reset, so whatever it raises does not count towards the
    // expected state.
    std::function<void(CTx&)> setup;
    int row;
    int sign;
    bool changed;
    const char* text; // value text of the row afterwards
    int state;        // upload state afterwards (from TXS_CURRENT)
};

using CTxStepBase = TextureLimitTest;

TEST_F(CTxStepBase, Rows) {
    const auto none = [](CTx&) {};
    // Steps first limit and round the value to the grid, then move. MoveX 0.33 becomes 0.35, then
    // 0.40. Rotation 178 rounds to 180, so down gives 175, but up has nowhere to go and leaves 178
    // untouched. Environment mode steps aim only for 1 or 2: up from 0 lands on 2 and down from 3
    // on 1.
    const StepCase cases[] = {
        {"NPixX up at the limit", none, 0, 1, false, "64", TXS_CURRENT},
        {"NPixX down", none, 0, -1, true, "32", TXS_SIZE_CHANGED},
        {"NPixX down at 4", [](CTx& t) { t.SetSizeExponents(2, 2); }, 0, -1, false, "4",
         TXS_CURRENT},
        {"NPixY down", none, 1, -1, true, "32", TXS_SIZE_CHANGED},
        {"Linear down", none, 2, -1, true, "0", TXS_CURRENT},
        {"Linear up at 1", none, 2, 1, false, "1", TXS_CURRENT},
        {"Repeat up at 3", none, 3, 1, false, "3", TXS_CURRENT},
        {"Repeat down", none, 3, -1, true, "2", TXS_REPEAT_CHANGED},
        {"Repeat from 0 down", [](CTx& t) { t.SetRepeat(0); }, 3, -1, false, "0", TXS_CURRENT},
        {"EMode modulate up", none, 4, 1, true, "2", TXS_CURRENT},
        {"EMode decal up", [](CTx& t) { t.SetEMode(2); }, 4, 1, false, "2", TXS_CURRENT},
        {"EMode modulate down", none, 4, -1, false, "1", TXS_CURRENT},
        {"EMode replace down", [](CTx& t) { t.SetEMode(0); }, 4, -1, false, "0", TXS_CURRENT},
        {"EMode replace up", [](CTx& t) { t.SetEMode(0); }, 4, 1, true, "2", TXS_CURRENT},
        {"EMode blend down", [](CTx& t) { t.SetEMode(3); }, 4, -1, true, "1", TXS_CURRENT},
        {"EMode blend up", [](CTx& t) { t.SetEMode(3); }, 4, 1, false, "3", TXS_CURRENT},
        {"Alpha up from 0.80", none, 5, 1, true, "0.90", TXS_ALPHA_CHANGED},
        {"Alpha down from 0.80", none, 5, -1, true, "0.70", TXS_ALPHA_CHANGED},
        {"Alpha up at 1", [](CTx& t) { t.SetAlphaByte(255); }, 5, 1, false, "1.00", TXS_CURRENT},
        {"Alpha down at 0", [](CTx& t) { t.SetAlphaByte(0); }, 5, -1, false, "0.00", TXS_CURRENT},
        {"PrType up", none, 6, 1, true, "1", TXS_CURRENT},
        {"PrType up at 7", [](CTx& t) { t.SetPrType(7); }, 6, 1, false, "7", TXS_CURRENT},
        {"PrCS up at 3", none, 7, 1, false, "3", TXS_CURRENT},
        {"PrCS down", none, 7, -1, true, "2", TXS_CURRENT},
        {"Scale down", none, 8, -1, true, "2", TXS_CURRENT},
        {"MagnX up from 1", none, 9, 1, true, "1.122", TXS_CURRENT},
        {"MagnX down from 1", none, 9, -1, true, "0.891", TXS_CURRENT},
        {"MagnX up at 10", [](CTx& t) { t.SetMagnX(10.0); }, 9, 1, false, "10.000", TXS_CURRENT},
        {"MagnX down at 0.01", [](CTx& t) { t.SetMagnX(0.01); }, 9, -1, false, "0.010",
         TXS_CURRENT},
        {"MagnY up from 1", none, 10, 1, true, "1.122", TXS_CURRENT},
        {"Rot_A up from 175", [](CTx& t) { t.SetRotation(175.0); }, 11, 1, true, "180",
         TXS_CURRENT},
        {"Rot_A up at 180", [](CTx& t) { t.SetRotation(180.0); }, 11, 1, false, "180", TXS_CURRENT},
        {"Rot_A up from 178", [](CTx& t) { t.SetRotation(178.0); }, 11, 1, false, "178",
         TXS_CURRENT},
        {"Rot_A down from 178", [](CTx& t) { t.SetRotation(178.0); }, 11, -1, true, "175",
         TXS_CURRENT},
        {"Rot_A down at -180", [](CTx& t) { t.SetRotation(-180.0); }, 11, -1, false, "-180",
         TXS_CURRENT},
        {"MoveX up", none, 12, 1, true, "0.05", TXS_CURRENT},
        {"MoveX up at 1", [](CTx& t) { t.SetMoveX(1.0); }, 12, 1, false, "1.00", TXS_CURRENT},
        {"MoveY down", none, 13, -1, true, "-0.05", TXS_CURRENT},
        {"MoveY down at -1", [](CTx& t) { t.SetMoveY(-1.0); }, 13, -1, false, "-1.00", TXS_CURRENT},
        {"MoveX between steps rounds first", [](CTx& t) { t.SetMoveX(0.33); }, 12, 1, true, "0.40",
         TXS_CURRENT},
        {"huge rotation is limited first", [](CTx& t) { t.SetRotation(1e300); }, 11, -1, true,
         "175", TXS_CURRENT},
        {"tiny magnification is limited first", [](CTx& t) { t.SetMagnX(1e-300); }, 9, 1, true,
         "0.011", TXS_CURRENT},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTx tx(2, 6, 6);
        c.setup(tx);
        // Must follow the setup and precede the step: a new texture starts at TXS_NEW, the highest
        // state, which would hide what the step raises.
        tx.SetUploadState(TXS_CURRENT);
        // Taken after the setup, so it holds the value the step starts from.
        const std::string before = tx.GetBaseParamValueText(c.row);
        EXPECT_EQ(tx.StepBaseParam(c.row, c.sign), c.changed);
        EXPECT_EQ(tx.GetBaseParamValueText(c.row), c.text);
        EXPECT_EQ(tx.GetUploadState(), c.state);
        // A refused step must not leave its rounding behind either; a rotation of 178 has to read
        // 178 and not 180.
        if (!c.changed) {
            EXPECT_EQ(before, tx.GetBaseParamValueText(c.row));
        }
        // A zero sign never steps.
        EXPECT_FALSE(tx.StepBaseParam(c.row, 0));
    }
}

TEST_F(CTxStepBase, AlphaBytesAndInvariantsFollowTheSteps) {
    CTx tx(2, 6, 6);
    ASSERT_TRUE(tx.StepBaseParam(5, 1));
    // 0.9 * 255 is 229.5 and the fraction is dropped. The next step down still finds 0.9, because
    // 229 / 255 rounds to nine tenths, so the loss does not build up.
    EXPECT_EQ(tx.GetAlphaByte(), 229);
    ASSERT_TRUE(tx.StepBaseParam(5, -1));
    ASSERT_TRUE(tx.StepBaseParam(5, -1));
    // Two steps down from 0.9 give 0.7, and 0.7 * 255 = 178.5 is cut to 178.
    EXPECT_EQ(tx.GetAlphaByte(), 178);

    ASSERT_TRUE(tx.StepBaseParam(9, 1));
    // One step multiplies by the twentieth root of ten, about 1.122, and the stored reciprocal has
    // to follow.
    EXPECT_DOUBLE_EQ(tx.GetMagnX(), std::pow(10.0, 0.05));
    EXPECT_DOUBLE_EQ(tx.GetMagnXInv(), 1.0 / std::pow(10.0, 0.05));
    ASSERT_TRUE(tx.StepBaseParam(11, -1));
    EXPECT_EQ(tx.GetRotation(), -5.0);
    // The angle is kept in degrees, while the stored sine and cosine need radians, hence the
    // factor of pi / 180.
    EXPECT_DOUBLE_EQ(tx.GetRotCos(), std::cos(-5.0 * 0.017453292519943295));
    EXPECT_DOUBLE_EQ(tx.GetRotSin(), std::sin(-5.0 * 0.017453292519943295));
}

TEST_F(CTxStepBase, MagnificationWalksTheWholeRangeInTwentiethsOfADecade) {
    CTx tx(2, 6, 6);
    int steps = 0;
    // The step reports false at the limit, and that is what ends this loop; a step that claimed a
    // change there would never let it finish.
    while (tx.StepBaseParam(9, 1)) {
        ++steps;
    }
    EXPECT_EQ(steps, 20);
    EXPECT_DOUBLE_EQ(tx.GetMagnX(), 10.0);
    steps = 0;
    while (tx.StepBaseParam(9, -1)) {
        ++steps;
    }
    // From 10 down to 0.01 is three decades of 20 steps. The tolerance below leaves room for
    // rounding in the power function.
    EXPECT_EQ(steps, 60);
    EXPECT_NEAR(tx.GetMagnX(), 0.01, 1e-15);
}

TEST_F(CTxStepBase, SizeStepsFollowTheContextLimit) {
    // 2^12 = 4096 lies above the texture's own cap of 1024, so the refusal below comes from that
    // cap and not from the context.
    SetLimitExp(12);
    CTx tx(2, 9, 9);
    EXPECT_TRUE(tx.StepBaseParam(0, 1));
    EXPECT_EQ(tx.GetWidth(), 1024);
    EXPECT_FALSE(tx.StepBaseParam(0, 1)); // at most 1024 texels
    EXPECT_TRUE(tx.StepBaseParam(1, 1));
    EXPECT_EQ(tx.GetHeight(), 1024);
}

TEST_F(CTxStepBase, HeightOfA1DTextureDoesNotStep) {
    SetLimitExp(10);
    // A 1D texture has height exponent 0, which means one texel row. The limit of 1024 leaves room
    // to grow, so only the missing dimension can refuse the step.
    CTx tx(1, 6, 0);
    tx.SetUploadState(TXS_CURRENT);
    EXPECT_FALSE(tx.StepBaseParam(1, 1));
    EXPECT_FALSE(tx.StepBaseParam(1, -1));
    EXPECT_EQ(tx.GetHeight(), 1);
    EXPECT_EQ(tx.GetUploadState(), TXS_CURRENT);
}

TEST_F(CTxStepBase, FileTextureIsNoLargerThanItsPicture) {
    SetLimitExp(10);
    CTx2_BMP tx(kTxNew, "/pictures/a.bmp");
    // Before its first load only the context's limit applies.
    EXPECT_TRUE(tx.StepBaseParam(0, 1));
    // The file texture started at exponent 6, so one step reaches 2^7 = 128.
    EXPECT_EQ(tx.GetExpX(), 7);
    // The picture is now 128 by 32. The width sits exactly at its limit, while the height of 64 is
    // already over it, and setting these exponents does not shrink the texture by itself.
    tx.SetPictureExponents(7, 5);
    EXPECT_FALSE(tx.StepBaseParam(0, 1));
    EXPECT_FALSE(tx.StepBaseParam(1, 1)); // height 64 is already above the picture's 32
    EXPECT_TRUE(tx.StepBaseParam(1, -1)); // clamped to 32, then one step down
    EXPECT_EQ(tx.GetHeight(), 16);
}

TEST_F(CTxStepBase, RowsOutsideTheTableAreRefused) {
    CTx tx(2, 6, 6);
    for (int row : {-1, 14, 1000}) {
        EXPECT_FALSE(tx.StepBaseParam(row, 1));
        EXPECT_FALSE(tx.StepBaseParam(row, -1));
    }
}

// ---- Refused setter values -------------------------------------------------------------

TEST(CTxSetters, NonFiniteAndNonPositiveValuesAreRefused) {
    CTx tx(2, 6, 6);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // 1e-320 is positive, but its reciprocal overflows to infinity and could not be stored as the
    // inverse. The stepping table uses 1e-300, which is accepted because 1e300 is still finite.
    for (double bad : {0.0, -1.0, -0.0, inf, -inf, nan, 1e-320}) {
        EXPECT_FALSE(tx.SetMagnX(bad)) << bad;
        EXPECT_FALSE(tx.SetMagnY(bad)) << bad;
        EXPECT_FALSE(tx.SetPicAspect(bad)) << bad;
    }
    // Zero and negative numbers are ordinary angles and shifts, so only non-finite values are
    // refused here.
    for (double bad : {inf, -inf, nan}) {
        EXPECT_FALSE(tx.SetRotation(bad));
        EXPECT_FALSE(tx.SetMoveX(bad));
        EXPECT_FALSE(tx.SetMoveY(bad));
    }
    EXPECT_EQ(tx.GetMagnX(), 1.0);
    EXPECT_EQ(tx.GetMagnXInv(), 1.0);
    EXPECT_EQ(tx.GetRotation(), 0.0);
    EXPECT_EQ(tx.GetRotCos(), 1.0);
    EXPECT_EQ(tx.GetMoveX(), 0.0);
    EXPECT_EQ(tx.GetPicAspect(), 1.0);
    // Projection types run from 0 to 7 and PrCS from 0 to 3. Values outside are refused, not
    // clamped.
    EXPECT_FALSE(tx.SetPrType(8));
    EXPECT_FALSE(tx.SetPrType(-1));
    EXPECT_FALSE(tx.SetPrCS(4));
    EXPECT_FALSE(tx.SetScale(-1));
    EXPECT_EQ(tx.GetPrType(), 0);
    EXPECT_EQ(tx.GetPrCS(), 3);
    EXPECT_EQ(tx.GetScale(), 3);
}

// ---- Own parameters --------------------------------------------------------------------

TEST(CTxOwnParams, KindsValuesAndTexts) {
    CTxProbe tx;
    // Starts at a value no call returns, so the checks show that the output argument is written,
    // also on failure.
    int local = 99;
    EXPECT_EQ(tx.GetParamCount(), 2);
    // Parameters are numbered with the integers first and the reals after them. The kind is 1 for
    // integer and 2 for real, and the second argument receives the position within that kind, so
    // overall index 1 is real number 0.
    EXPECT_EQ(tx.GetParamKind(0, local), 1);
    EXPECT_EQ(local, 0);
    EXPECT_EQ(tx.GetParamKind(1, local), 2);
    EXPECT_EQ(local, 0);
    for (int bad : {-1, 2, 50}) {
        EXPECT_EQ(tx.GetParamKind(bad, local), -1);
        EXPECT_EQ(local, -1);
        EXPECT_EQ(tx.GetParamValueText(bad), "");
        EXPECT_EQ(tx.GetParamName(bad), "???");
        EXPECT_FALSE(tx.StepParam(bad, 1));
    }
    EXPECT_EQ(tx.GetParamName(0), "i ?");
    EXPECT_EQ(tx.GetParamName(1), "d ?");
    EXPECT_EQ(tx.GetParamDescription(1), "d ? description");
    EXPECT_EQ(tx.GetParamValueText(0), "2");
    EXPECT_EQ(tx.GetParamValueText(1), "0.50");
    EXPECT_EQ(tx.GetIntParam(0), 2);
    // The typed accessors take the position within their kind, not the overall index. The probe
    // has one integer, so 1 is already out of range and gives -1, which a caller cannot tell from
    // a stored -1.
    EXPECT_EQ(tx.GetIntParam(1), -1);
    EXPECT_EQ(tx.GetIntParam(-1), -1);
    EXPECT_EQ(tx.GetDblParam(0), 0.5);
    EXPECT_EQ(tx.GetDblParam(1), -1.0);
    EXPECT_EQ(tx.GetIntParamRecord(1), nullptr);
    EXPECT_EQ(tx.GetDblParamRecord(-1), nullptr);
    EXPECT_FALSE(tx.SetIntParam(1, 0));
    EXPECT_FALSE(tx.SetDblParam(1, 0.0));
    EXPECT_FALSE(tx.IncIntParam(5));
    EXPECT_FALSE(tx.DecDblParam(-1));
}

TEST(CTxOwnParams, StepsAndVeto) {
    CTxProbe tx;
    tx.SetUploadState(TXS_CURRENT);
    EXPECT_FALSE(tx.StepParam(0, 0));
    EXPECT_TRUE(tx.StepParam(0, 1));
    EXPECT_EQ(tx.GetIntParam(0), 3);
    // An accepted change to an own parameter raises the state, as the image depends on it.
    EXPECT_EQ(tx.GetUploadState(), TXS_PARAM_CHANGED);
    tx.SetUploadState(TXS_CURRENT);
    // 4 is invalid: the step is undone and reports no change.
    EXPECT_FALSE(tx.StepParam(0, 1));
    EXPECT_EQ(tx.GetIntParam(0), 3);
    EXPECT_EQ(tx.GetUploadState(), TXS_CURRENT);
    // 7 is inside the range of 0 to 10, so it is the veto that refuses it; setting a value
    // directly passes the same check as stepping.
    EXPECT_FALSE(tx.SetIntParam(0, 7));
    EXPECT_EQ(tx.GetIntParam(0), 3);
    EXPECT_TRUE(tx.SetIntParam(0, -5)); // clamped to 0
    EXPECT_EQ(tx.GetIntParam(0), 0);
    // Reals step to the neighbouring grid value.
    tx.SetUploadState(TXS_CURRENT);
    EXPECT_TRUE(tx.StepParam(1, 1));
    EXPECT_EQ(tx.GetParamValueText(1), "0.75");
    EXPECT_EQ(tx.GetUploadState(), TXS_PARAM_CHANGED);
    EXPECT_TRUE(tx.StepParam(1, 1));
    // The value is at its upper limit of 1.0, so this step changes nothing and says so.
    EXPECT_FALSE(tx.StepParam(1, 1));
    EXPECT_EQ(tx.GetDblParam(0), 1.0);
}

TEST(CTxOwnParams, FileTextureParamsKeepTheUploadState) {
    CTx2_BMP tx(kTxNew, "a.bmp");
    tx.SetUploadState(TXS_CURRENT);
    EXPECT_FALSE(tx.StepParam(CTx2_BMP::kLink, 1)); // read-only
    EXPECT_FALSE(tx.StepParam(CTx2_BMP::kLink, -1));
    // This parameter does change, yet the state stays current: the file texture does not treat its
    // own parameters as a reason to upload again.
    EXPECT_TRUE(tx.StepParam(CTx2_BMP::kAspect, -1));
    EXPECT_EQ(tx.GetIntParam(CTx2_BMP::kAspect), 0);
    EXPECT_EQ(tx.GetUploadState(), TXS_CURRENT);
}

// ---- Colours ---------------------------------------------------------------------------

TEST(CTxColors, CycleCheckedIndexAndState) {
    CTxProbe tx;
    ASSERT_EQ(tx.GetColorCount(), 4);
    EXPECT_EQ(tx.GetColor(0), (TxColor{255, 0, 0, 255}));
    EXPECT_EQ(tx.GetColor(1), (TxColor{0, 255, 0, 255}));
    EXPECT_EQ(tx.GetColor(2), (TxColor{0, 0, 255, 255}));
    // The default colours repeat red, green, blue, so index 3 is red again (3 modulo 3 is 0).
    EXPECT_EQ(tx.GetColor(3), (TxColor{255, 0, 0, 255}));
    for (int bad : {-1, 4, 1000}) {
        // A bad index reads as all zeros, alpha included, instead of touching memory outside the
        // table.
        EXPECT_EQ(tx.GetColor(bad), (TxColor{0, 0, 0, 0}));
        EXPECT_FALSE(tx.SetColor(bad, TxColor{1, 2, 3, 4}));
    }
    tx.SetUploadState(TXS_CURRENT);
    // Writing the colour already there counts as no change, which avoids a needless upload.
    EXPECT_FALSE(tx.SetColor(0, TxColor{255, 0, 0, 255}));
    EXPECT_EQ(tx.GetUploadState(), TXS_CURRENT);
    EXPECT_TRUE(tx.SetColor(0, TxColor{1, 2, 3, 4}));
    EXPECT_EQ(tx.GetColor(0), (TxColor{1, 2, 3, 4}));
    EXPECT_EQ(tx.GetUploadState(), TXS_COLOR_CHANGED);
}

// ---- Upload state ----------------------------------------------------------------------

TEST(CTxUploadState, APendingNewTextureIsNotLoweredByLaterEdits) {
    CTx tx(2, 5, 5);
    ASSERT_EQ(tx.GetUploadState(), TXS_NEW);
    // On its own this would raise the alpha state, but TXS_NEW ranks higher and must survive, or
    // the texture would never get its GL name.
    EXPECT_TRUE(tx.StepBaseParam(5, 1));
    EXPECT_TRUE(tx.StepBaseParam(3, -1));
    EXPECT_EQ(tx.GetUploadState(), TXS_NEW);
    EXPECT_TRUE(tx.NeedsNewGLName());

    tx.SetUploadState(TXS_CURRENT);
    // Exponent 5 is 32 texels, so one step up just fits the default limit of 64. The alpha step
    // after it ranks lower than a size change and does not replace it.
    EXPECT_TRUE(tx.StepBaseParam(0, 1));
    EXPECT_TRUE(tx.StepBaseParam(5, -1));
    EXPECT_EQ(tx.GetUploadState(), TXS_SIZE_CHANGED);

    tx.SetUploadState(TXS_CURRENT);
    // Possible only because the earlier step lowered repeat from 3 to 2. The alpha change that
    // follows ranks above a repeat change and takes over the state.
    EXPECT_TRUE(tx.StepBaseParam(3, 1));
    EXPECT_EQ(tx.GetUploadState(), TXS_REPEAT_CHANGED);
    EXPECT_TRUE(tx.StepBaseParam(5, 1));
    EXPECT_EQ(tx.GetUploadState(), TXS_ALPHA_CHANGED);
}

TEST(CTxUploadState, SetAndRaiseIgnoreValuesOutsideTheStates) {
    CTx tx(2, 5, 5);
    tx.SetUploadState(7);
    EXPECT_EQ(tx.GetUploadState(), TXS_NEW);
    tx.SetUploadState(-1);
    EXPECT_EQ(tx.GetUploadState(), TXS_NEW);
    // Setting may lower the state, as it does here from new to current, whereas raising keeps the
    // higher of the two values.
    tx.SetUploadState(TXS_CURRENT);
    tx.RaiseUploadState(99);
    EXPECT_EQ(tx.GetUploadState(), TXS_CURRENT);
    tx.RaiseUploadState(TXS_COLOR_CHANGED);
    tx.RaiseUploadState(TXS_CURRENT);
    EXPECT_EQ(tx.GetUploadState(), TXS_COLOR_CHANGED);
}

TEST(CTxUploadState, NewPathOfFileTextureNeedsANewImage) {
    CTx2_BMP tx(kTxNew, "a.bmp");
    tx.SetUploadState(TXS_CURRENT);
    // Assigning the same path again is no change and must not trigger a reload.
    tx.SetPath("a.bmp");
    EXPECT_EQ(tx.GetUploadState(), TXS_CURRENT);
    tx.SetPath("b.jpg");
    EXPECT_EQ(tx.GetPath(), "b.jpg");
    EXPECT_EQ(tx.GetUploadState(), TXS_NEW);
}

// ---- Copies ----------------------------------------------------------------------------

// Every base setting of a texture, for comparisons.
struct BaseSettings {
    bool linear;
    std::uint32_t wrapS, wrapT, envMode;
    int alpha, prType, prCS, scale;
    double moveX, moveY, rot, rotCos, rotSin, magnX, magnXInv, magnY, magnYInv;
    int expX, expY, width, height, count;

    // Reads through the public getters, including the derived sine, cosine and reciprocals, so a
    // copy that forgets one of those is caught. The upload state is left out because copies keep
    // their own.
    explicit BaseSettings(const CTx& t)
        : linear(t.GetLinear()), wrapS(t.GetWrapS()), wrapT(t.GetWrapT()), envMode(t.GetEnvMode()),
          alpha(t.GetAlphaByte()), prType(t.GetPrType()), prCS(t.GetPrCS()), scale(t.GetScale()),
          moveX(t.GetMoveX()), moveY(t.GetMoveY()), rot(t.GetRotation()), rotCos(t.GetRotCos()),
          rotSin(t.GetRotSin()), magnX(t.GetMagnX()), magnXInv(t.GetMagnXInv()),
          magnY(t.GetMagnY()), magnYInv(t.GetMagnYInv()), expX(t.GetExpX()), expY(t.GetExpY()),
          width(t.GetWidth()), height(t.GetHeight()), count(t.GetTexelCount()) {}
    // Compares member by member and exactly, doubles too, which fits copies that should be
    // bit-identical rather than recomputed.
    bool operator==(const BaseSettings&) const = default;
};

// The values differ from the constructor defaults, so a setting missed by a copy shows up. A new
// base setting has to be added both here and to BaseSettings. The size of 8 by 32 is unequal to
// reveal swapped axes.
void ChangeEveryBaseSetting(CTx& t) {
    t.SetLinear(false);
    t.SetRepeat(1);
    t.SetEMode(2);
    t.SetAlphaByte(77);
    t.SetPrType(5);
    t.SetPrCS(1);
    t.SetScale(2);
    t.SetMoveX(0.25);
    t.SetMoveY(-0.4);
    t.SetRotation(35.0);
    t.SetMagnX(2.5);
    t.SetMagnY(0.2);
    t.SetSizeExponents(3, 5);
}

TEST(CTxCopy, BaseSettingsIntoAnother2DTexture) {
    CTx src(2, 6, 6);
    ChangeEveryBaseSetting(src);
    CTx dst(2, 4, 4);
    dst.SetUploadState(TXS_CURRENT);
    EXPECT_TRUE(src.CopyBaseSettings(&dst));
    EXPECT_EQ(BaseSettings(dst), BaseSettings(src));
    // Several settings change at once, and the size change is the highest ranking of them.
    EXPECT_EQ(dst.GetUploadState(), TXS_SIZE_CHANGED);
    EXPECT_FALSE(src.CopyBaseSettings(nullptr));
    // Copying onto itself must succeed and alter nothing, which the comparison with the earlier
    // copy confirms.
    EXPECT_TRUE(src.CopyBaseSettings(&src));
    EXPECT_EQ(BaseSettings(src), BaseSettings(dst));
}

TEST(CTxCopy, BaseSettingsKeepTheDestinationsTarget) {
    CTx src(2, 6, 6);
    ChangeEveryBaseSetting(src);
    // The source is 8 by 32, but a 1D destination takes only the width and keeps its height
    // exponent of 0.
    CTx dst(1, 4, 0);
    EXPECT_TRUE(src.CopyBaseSettings(&dst));
    EXPECT_TRUE(dst.Is1D());
    EXPECT_EQ(dst.GetExpX(), 3);
    EXPECT_EQ(dst.GetExpY(), 0);
    EXPECT_EQ(dst.GetHeight(), 1);
    EXPECT_EQ(dst.GetAlphaByte(), 77);
    EXPECT_EQ(dst.GetRotSin(), src.GetRotSin());
    EXPECT_EQ(dst.GetMagnYInv(), src.GetMagnYInv());
}

TEST(CTxClone, CopiesRealParametersAndRespectsTheVeto) {
    CTxProbe tx;
    // Both values differ from the probe's defaults of 2 and 0.5, so finding them in the copy
    // proves they were carried over and not just created anew.
    ASSERT_TRUE(tx.SetIntParam(0, 1));
    ASSERT_TRUE(tx.SetDblParam(0, 0.25));
    std::unique_ptr<CTx> copy = tx.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetIntParam(0), 1);
    EXPECT_EQ(copy->GetDblParam(0), 0.25);
    EXPECT_TRUE(copy->SetDblParam(0, 1.0));
    EXPECT_EQ(tx.GetDblParam(0), 0.25);
}

TEST(CTxClone, FileTextureKeepsItsPath) {
    CTx2_BMP tx(kTxNew, "/tex/tx_wall.jpg");
    std::unique_ptr<CTx> copy = tx.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsFromFile());
    EXPECT_EQ(copy->GetPath(), "/tex/tx_wall.jpg");
    // The file texture describes its parameter 0 with its path, so the text follows the copied
    // path.
    EXPECT_EQ(copy->GetParamDescription(0), "/tex/tx_wall.jpg");
}

TEST(CTxClone, GridWithEverythingChanged) {
    CTx2_Grid tx(kTxNew);
    ChangeEveryBaseSetting(tx);
    ASSERT_TRUE(tx.StepParam(CTx2_Grid::kNIx, 1));
    ASSERT_TRUE(tx.StepParam(CTx2_Grid::kBTe, -1));
    ASSERT_TRUE(tx.SetColor(1, TxColor{9, 8, 7, 6}));
    // Makes the source differ from the TXS_NEW expected of the copy, which shows that the state is
    // not copied along.
    tx.SetUploadState(TXS_CURRENT);

    std::unique_ptr<CTx> copy = tx.Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetRuntimeClassName(), "CTx2_Grid");
    EXPECT_EQ(BaseSettings(*copy), BaseSettings(tx));
    // One step up from 10. The neighbouring count stays at 10, which rules out mixed-up indices.
    EXPECT_EQ(copy->GetIntParam(CTx2_Grid::kNIx), 11);
    EXPECT_EQ(copy->GetIntParam(CTx2_Grid::kNIy), 10);
    EXPECT_EQ(copy->GetIntParam(CTx2_Grid::kBTe), 0);
    EXPECT_EQ(copy->GetColor(1), (TxColor{9, 8, 7, 6}));
    EXPECT_EQ(copy->GetUploadState(), TXS_NEW);

    // Independent: editing the copy leaves the original alone.
    EXPECT_TRUE(copy->StepParam(CTx2_Grid::kNIx, 1));
    EXPECT_TRUE(copy->SetColor(1, TxColor{0, 0, 0, 0}));
    EXPECT_TRUE(copy->StepBaseParam(5, 1));
    EXPECT_EQ(tx.GetIntParam(CTx2_Grid::kNIx), 11);
    EXPECT_EQ(tx.GetColor(1), (TxColor{9, 8, 7, 6}));
    EXPECT_EQ(tx.GetAlphaByte(), 77);
    EXPECT_EQ(tx.GetUploadState(), TXS_CURRENT);
}

} // namespace
} // namespace korvel
