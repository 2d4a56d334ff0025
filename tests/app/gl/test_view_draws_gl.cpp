// The 3D view of a scene frame draws its scene with the drawing core: an example scene shows
// up lit by the sun, its shadows show and go with the display option, and the off-screen frame
// is the frame the view shows.

#include "app/AppHarness.h"

#include "render/gl/QtDrawClock.h"
#include "render/view/CGScView3D.h"
#include "scene/GObDefs.h"

#include <QColor>
#include <QImage>
#include <QSet>

#include <cstdlib>
#include <string>

namespace korvel::test {
namespace {

// Pixels of two images of one size whose colours differ by more than tolerance in a channel.
int DifferingPixels(const QImage& a, const QImage& b, int tolerance = 2) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++n;
        }
    return n;
}

class ViewDraws : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
        run = std::make_unique<AppRun>(tree);
        const QString house = tree.ExamplePath(QStringLiteral("house.kv1"));
        ASSERT_TRUE(QFileInfo::exists(house));
        ASSERT_TRUE(run->Start({house}));
        doc = run->ActiveDoc();
        ASSERT_TRUE(doc);
        CGScChildFrm2* frame = AppRun::FrameOf(doc);
        ASSERT_TRUE(frame);
        view = frame->GetView3D();
        ASSERT_TRUE(view);
        ASSERT_GT(doc->GetScene().GetCount(), 0);
    }
    void TearDown() override { run.reset(); }

    QImage Frame() {
        view->RedrawNow();
        Pump();
        return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
    CGScDoc* doc = nullptr;
    CGScView3D* view = nullptr;
};

TEST_F(ViewDraws, TheExampleHouseIsDrawnInTheSun) {
    const QImage image = Frame();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(view->IsContextReady()) << view->ContextProblem().toStdString();
    ASSERT_GT(image.width(), 50);
    ASSERT_GT(image.height(), 50);
    QSet<QRgb> colours;
    int notBlack = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y) | 0xFF000000u;
            colours.insert(p);
            if (p != qRgb(0, 0, 0))
                ++notBlack;
        }
    // Not one flat colour, and more than a speck differs from the black of the clear.
    EXPECT_GT(colours.size(), 8);
    EXPECT_GT(notBlack, image.width() * image.height() / 100);
    EXPECT_TRUE(view->m_bReady);
}

TEST_F(ViewDraws, ShadowsShowAndGoWithTheDisplayOption) {
    CGSc& scene = doc->GetScene();
    const std::uint32_t options = scene.GetDisplayOptions();
    // A low afternoon sun casts long shadows.
    ASSERT_TRUE(view->ViewState().SetTimeMin(180));
    scene.StoreDisplayOptions(options | GSC_SHOW_SHADOWS);
    const QImage on = Frame();
    scene.StoreDisplayOptions(options & ~GSC_SHOW_SHADOWS);
    const QImage off = Frame();
    scene.StoreDisplayOptions(options);
    ASSERT_EQ(on.size(), off.size());
    EXPECT_GT(DifferingPixels(on, off), 20) << "the shadows change the picture";

    // Shadows on again: the same picture as before (every pass sets its own state).
    scene.StoreDisplayOptions(options | GSC_SHOW_SHADOWS);
    const QImage again = Frame();
    scene.StoreDisplayOptions(options);
    EXPECT_EQ(DifferingPixels(on, again, 0), 0);

    // Night: the shadows make no difference.
    ASSERT_TRUE(view->ViewState().SetTimeMin(-720));
    scene.StoreDisplayOptions(options | GSC_SHOW_SHADOWS);
    const QImage nightOn = Frame();
    scene.StoreDisplayOptions(options & ~GSC_SHOW_SHADOWS);
    const QImage nightOff = Frame();
    scene.StoreDisplayOptions(options);
    EXPECT_EQ(DifferingPixels(nightOn, nightOff), 0);
}

TEST_F(ViewDraws, DrawingsWithShadowsAreTimedForTheDocument) {
    CGSc& scene = doc->GetScene();
    const std::uint32_t options = scene.GetDisplayOptions();
    // A clock on which every reading is 600 ms after the one before: each drawing is slow.
    std::uint64_t now = 0;
    const CDrawTimer::Clock still = SetViewClock([&now] { return now += 600; });
    // Without shadows the flag is neither read nor changed.
    scene.StoreDisplayOptions(options & ~GSC_SHOW_SHADOWS);
    Frame();
    EXPECT_FALSE(doc->IsSlowDrawing());
    doc->SetSlowDrawing(true);
    Frame();
    EXPECT_TRUE(doc->IsSlowDrawing());
    // With them the drawing sets it: a slow one sets it, a quick one clears it.
    scene.StoreDisplayOptions(options | GSC_SHOW_SHADOWS);
    doc->SetSlowDrawing(false);
    Frame();
    EXPECT_TRUE(doc->IsSlowDrawing());
    SetViewClock(still);
    Frame();
    EXPECT_FALSE(doc->IsSlowDrawing());
    scene.StoreDisplayOptions(options);
}

TEST_F(ViewDraws, TheOffscreenFrameIsTheViewsFrame) {
    const QImage shown = Frame();
    ASSERT_FALSE(shown.isNull());
    std::string error;
    const QImage image = view->RenderToImage(shown.width(), shown.height(), &error)
                             .convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(image.isNull()) << error;
    ASSERT_EQ(image.size(), shown.size());
    EXPECT_LT(DifferingPixels(shown, image), shown.width() * shown.height() / 200);
    // The view still draws afterwards.
    EXPECT_EQ(DifferingPixels(shown, Frame(), 0), 0);
}

} // namespace
} // namespace korvel::test
