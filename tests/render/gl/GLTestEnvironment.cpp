// The test program's application: the drawing tests need OpenGL (X11 under xvfb-run); without
// a display the pure tests run and the GL tests skip. Whether a context of the views' format
// can be made is probed once, right after the application was made.

#include <string>

#include <QCoreApplication>

#include "GLTestSupport.h"
#include "render/gl/CGLOffscreenContext.h"
#include "render/gl/GLPlatform.h"
#include "render/gl/WmfPicture.h"
#include "support/TestApplication.h"

namespace korvel::test {

namespace {

struct GLState {
    bool checked = false;
    bool available = false;
    std::string reason = "the tests' application object was not made";
};

GLState& State() {
    static GLState state;
    return state;
}

void SetViewFormat() {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    SetDefaultViewSurfaceFormat();
}

void ProbeGL() {
    // Metafiles play to their end: no outcome depends on how fast the machine draws them
    // (the deadline's own test gives its clock).
    SetWmfDeadlineMaker([] { return WmfDeadline(); });
    GLState& s = State();
    s.checked = true;
    CGLOffscreenContext probe;
    std::string error;
    s.available = probe.Create(ViewSurfaceFormat(), &error);
    s.reason = s.available ? std::string() : error;
    probe.DoneCurrent();
}

[[maybe_unused]] ::testing::Environment* const g_environment =
    AddTestApplication({.programName = "render_gl_tests",
                        .bNeedsOpenGL = true,
                        .beforeApplication = &SetViewFormat,
                        .afterApplication = &ProbeGL});

} // namespace

bool GLAvailable() {
    return State().available;
}

std::string GLUnavailableReason() {
    return State().reason;
}

} // namespace korvel::test
