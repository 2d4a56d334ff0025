#pragma once

// Shared pieces of the drawing tests: small scenes, and a fixture with an off-screen
// OpenGL context that skips its tests where the platform gives none (a build without a
// display). The application object comes from GLTestEnvironment.cpp.

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <QImage>

#include "render/gl/CGLOffscreenContext.h"
#include "render/gl/GLPlatform.h"
#include "render/gl/GScViewState.h"
#include "render/texture/CTx.h"
#include "scene/CGOb.h"
#include "scene/CGOb_2D_Rect.h"
#include "scene/CGOb_3D_Box.h"
#include "scene/CGSc.h"

namespace korvel::test {

// Whether the test program's platform can make an OpenGL context (checked once).
bool GLAvailable();
// Why not, when it cannot.
std::string GLUnavailableReason();

// A flat dX x dY rectangle facing up, centred at (x, y, z).
inline CGOb* AddRect(CGSc& scene, double dX, double dY, double x, double y, double z) {
    const int i = scene.AddObject(std::make_unique<CGOb_2D_Rect>(dX, dY));
    CGOb* obj = scene.GetObjectAt(i);
    obj->SetOriginXYZ(0, x);
    obj->SetOriginXYZ(1, y);
    obj->SetOriginXYZ(2, z);
    obj->UpdateOwnCS();
    return obj;
}

// A box dX x dY x dZ standing on (x, y, z).
inline CGOb* AddBox(CGSc& scene, double dX, double dY, double dZ, double x, double y, double z) {
    const int i = scene.AddObject(std::make_unique<CGOb_3D_Box>(dX, dY, dZ));
    CGOb* obj = scene.GetObjectAt(i);
    obj->SetOriginXYZ(0, x);
    obj->SetOriginXYZ(1, y);
    obj->SetOriginXYZ(2, z);
    obj->UpdateOwnCS();
    return obj;
}

// A view looking straight down with north up, the sun due south at 45 degrees (latitude
// 45, day 80, solar noon).
inline GScViewState TopDownView() {
    GScViewState v;
    v.m_nAzimuth = 180;
    v.m_nElevation = 90;
    v.m_nZoom = 0;
    v.m_bLandscape = false;
    return v;
}

// A texture whose image is one colour (or that cannot build one).
class SolidTx : public CTx {
public:
    SolidTx(int dims, int expX, int expY, TxColor color) : CTx(dims, expX, expY), m_color(color) {}
    bool MakeImage() override {
        ++makeCount;
        if (failMake) {
            return false;
        }
        if (!AllocTexels()) {
            return false;
        }
        return FillTexels(m_color.r, m_color.g, m_color.b, m_color.a);
    }
    bool failMake = false;
    int makeCount = 0;

private:
    TxColor m_color;
};

// A context made current for each test; the test is skipped without OpenGL.
class GLTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!GLAvailable()) {
            GTEST_SKIP() << "no OpenGL here: " << GLUnavailableReason();
        }
        std::string error;
        if (!m_gl.Create(ViewSurfaceFormat(), &error)) {
            GTEST_SKIP() << "no OpenGL context: " << error;
        }
    }
    void TearDown() override { m_gl.DoneCurrent(); }

    CGLOffscreenContext m_gl;
};

// Colour of an image pixel as 0..255 grey (mean of the channels).
inline int Grey(const QImage& img, int x, int y) {
    const QRgb c = img.pixel(x, y);
    return (qRed(c) + qGreen(c) + qBlue(c)) / 3;
}

} // namespace korvel::test
