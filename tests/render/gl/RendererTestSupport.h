#pragma once

// A renderer with its scene for the pixel probes of whole frames drawn off-screen, and
// the small readings of an image they share: the pixel of a world point, yellow text
// pixels, the direction a pixel sees.

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QRect>

#include "GLTestSupport.h"
#include "render/gl/CGLFrameTarget.h"
#include "render/gl/CView3DRenderer.h"

namespace korvel::test {

// The pixel of a world point in the camera's last frame (top row 0).
inline QPoint PixelOfPoint(const CViewCamera& cam, const CVec& world) {
    const CVec ndc = cam.ToDevice(world);
    return QPoint(static_cast<int>(std::floor((ndc.x + 1.0) * 0.5 * cam.ViewportWidth())),
                  static_cast<int>(std::floor((1.0 - ndc.y) * 0.5 * cam.ViewportHeight())));
}

// The unit world direction from the eye through the centre of pixel (x, y), perspective.
inline CVec PixelDirection(const CViewCamera& cam, int x, int y) {
    const double hw = cam.HalfWidth();
    const double hh = cam.HalfHeight();
    const double cx = -hw + (x + 0.5) * 2.0 * hw / cam.ViewportWidth();
    const double cy = hh - (y + 0.5) * 2.0 * hh / cam.ViewportHeight();
    const CVec v = cam.Frame().ToGlobal(CVec(cx, cy, -cam.EyeDistance())) - cam.Eye();
    return v / v.Length();
}

// The overlays' text colour (1, 1, 0).
inline bool IsYellow(QRgb c) {
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 60;
}

// Pixels of the image inside the rectangle (clipped to the image) that pass the test.
inline int CountPixels(const QImage& img, const QRect& area, const std::function<bool(QRgb)>& f) {
    const QRect r = area.intersected(img.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            n += f(img.pixel(x, y)) ? 1 : 0;
        }
    }
    return n;
}

inline int YellowPixels(const QImage& img, const QRect& area) {
    return CountPixels(img, area, IsYellow);
}

// Mean grey of the 5 x 5 pixels around a pixel.
inline double GreyAround(const QImage& img, QPoint p) {
    double sum = 0.0;
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QPoint q(p.x() + dx, p.y() + dy);
            if (img.rect().contains(q)) {
                sum += Grey(img, q.x(), q.y());
                ++n;
            }
        }
    }
    return n ? sum / n : -1.0;
}

// A renderer initialised with the application's font at w x h, and a scene.
class RendererTest : public GLTest {
protected:
    static constexpr int kW = 240;
    static constexpr int kH = 180;
    static constexpr int kHorzRes = 1280;

    void SetUp() override {
        GLTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        std::string error;
        ASSERT_TRUE(renderer.InitializeGL(QGuiApplication::font(), &error)) << error;
        renderer.Resize(kW, kH);
    }
    void TearDown() override {
        if (renderer.Initialized()) {
            renderer.ShutdownGL(&scene, true);
        }
        GLTest::TearDown();
    }

    QImage Render(const GScViewState& view) {
        std::string error;
        QImage img = renderer.RenderToImage(scene, view, kW, kH, kHorzRes, &error);
        EXPECT_FALSE(img.isNull()) << error;
        return img;
    }
    const CViewCamera& Cam() const { return renderer.Camera(); }
    double GreyAt(const QImage& img, const CVec& world) const {
        return GreyAround(img, PixelOfPoint(Cam(), world));
    }

    CGSc scene;
    CView3DRenderer renderer;
};

} // namespace korvel::test
