// Procedural textures drawn by the renderer: a box with a checkerboard on every face,
// seen from above.

#include <cstdlib>

#include <gtest/gtest.h>

#include <QImage>

#include "RendererTestSupport.h"
#include "render/texture/TextureTypeRegistry.h"

namespace korvel::test {
namespace {

constexpr int kChBoardType = 8;

bool IsBlue(QRgb c) {
    return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60;
}

bool IsYellowCell(QRgb c) {
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 60;
}

class CheckerBoxTest : public RendererTest {
protected:
    void SetUp() override {
        RendererTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        box = AddBox(scene, 2.0, 2.0, 2.0, 0.0, 0.0, 0.0);
        scene.UpdateExtent();
        for (int z = 0; z < box->GetZoneCount(); ++z) {
            std::unique_ptr<CTx> tx = CreateTextureOfType(kChBoardType);
            ASSERT_NE(tx, nullptr);
            ASSERT_TRUE(tx->SetIntParam(0, 1)); // 2 x 2 cells
            ASSERT_TRUE(tx->SetIntParam(1, 1));
            ASSERT_TRUE(tx->SetEMode(2)); // decal: the texture's colours as they are
            tx->SetAlphaByte(255);
            ASSERT_TRUE(box->SetZoneTexture(z, std::move(tx)));
        }
    }

    // The top face of the box, a little inside its edges.
    QRect TopFace() const {
        const QPoint a = PixelOfPoint(Cam(), CVec(-0.9, 0.9, 2.0));
        const QPoint b = PixelOfPoint(Cam(), CVec(0.9, -0.9, 2.0));
        return QRect(a, b).normalized();
    }

    CGOb* box = nullptr;
};

TEST_F(CheckerBoxTest, TopFaceShowsBothColoursOfTheCheckerboard) {
    const QImage img = Render(TopDownView());
    const QRect top = TopFace();
    ASSERT_GT(top.width(), 20);
    ASSERT_GT(top.height(), 20);
    const int area = top.width() * top.height();
    const int blue = CountPixels(img, top, IsBlue);
    const int yellow = CountPixels(img, top, IsYellowCell);
    // Two cells of each colour: about a quarter of the face each at the least.
    EXPECT_GT(blue, area / 4) << blue << " of " << area;
    EXPECT_GT(yellow, area / 4) << yellow << " of " << area;
    EXPECT_GT(blue + yellow, area * 9 / 10);

    // Diagonal quarters alike, neighbouring quarters different.
    const auto colourAt = [&](double x, double y) {
        const QPoint p = PixelOfPoint(Cam(), CVec(x, y, 2.0));
        const QRgb c = img.pixel(p);
        return IsBlue(c) ? 1 : (IsYellowCell(c) ? 2 : 0);
    };
    const int nw = colourAt(-0.5, 0.5);
    const int ne = colourAt(0.5, 0.5);
    const int sw = colourAt(-0.5, -0.5);
    const int se = colourAt(0.5, -0.5);
    EXPECT_NE(nw, 0);
    EXPECT_NE(ne, 0);
    EXPECT_EQ(nw, se);
    EXPECT_EQ(ne, sw);
    EXPECT_NE(nw, ne);
}

TEST_F(CheckerBoxTest, SteppedCellsAreUploadedAgainAndTexturesCanBeSwitchedOff) {
    Render(TopDownView());
    CTx* tx = box->GetZoneTexture(box->GetFaces()[0].GetZone());
    ASSERT_NE(tx, nullptr);
    EXPECT_EQ(tx->GetUploadState(), TXS_CURRENT);
    const std::uint32_t name = tx->GetGLName();
    // Eight columns and rows instead of two: many more colour changes across the face.
    for (int z = 0; z < box->GetZoneCount(); ++z) {
        CTx* t = box->GetZoneTexture(z);
        ASSERT_TRUE(t->StepParam(0, +1));
        ASSERT_TRUE(t->StepParam(0, +1));
        ASSERT_TRUE(t->StepParam(1, +1));
        ASSERT_TRUE(t->StepParam(1, +1));
        EXPECT_EQ(t->GetUploadState(), TXS_PARAM_CHANGED);
    }
    const QImage img = Render(TopDownView());
    EXPECT_EQ(tx->GetUploadState(), TXS_CURRENT);
    EXPECT_EQ(tx->GetGLName(), name); // new texels under the same name
    const QRect top = TopFace();
    const int y = top.center().y();
    int changes = 0;
    for (int x = top.left() + 1; x <= top.right(); ++x) {
        changes += IsBlue(img.pixel(x, y)) != IsBlue(img.pixel(x - 1, y)) ? 1 : 0;
    }
    EXPECT_GE(changes, 5) << changes;

    scene.SetDisplayOption(FlagBit(GSC_SHOW_TEXTURES), false);
    const QImage plain = Render(TopDownView());
    EXPECT_EQ(CountPixels(plain, top, IsBlue), 0);
    EXPECT_EQ(CountPixels(plain, top, IsYellowCell), 0);
}

TEST_F(CheckerBoxTest, TranslucentTexturesLeaveAnOpaquePicture) {
    // The default Alpha 0.80, modulating: the frame must not keep that alpha, or whoever
    // shows or prints the picture sees through it (or distorts its colours).
    for (int z = 0; z < box->GetZoneCount(); ++z) {
        CTx* t = box->GetZoneTexture(z);
        t->SetAlphaByte(204);
        ASSERT_TRUE(t->SetEMode(1));
    }
    const QImage img = Render(TopDownView());
    const QRect top = TopFace();
    const auto bluish = [](QRgb c) { return qBlue(c) > qRed(c) + 40 && qBlue(c) > qGreen(c) + 40; };
    EXPECT_GT(CountPixels(img, top, bluish), top.width() * top.height() / 4);
    EXPECT_EQ(CountPixels(img, img.rect(), [](QRgb c) { return qAlpha(c) != 255; }), 0);
}

} // namespace
} // namespace korvel::test
