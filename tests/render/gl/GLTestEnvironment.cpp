// One application object for the whole test program, made when the tests start. The
// drawing tests need OpenGL, which Qt's offscreen platform does not give here: with a
// display (xvfb-run) the X platform is used even when the offscreen one was asked for;
// without one the offscreen platform lets the pure tests run and the GL tests skip.

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QGuiApplication>

#include "GLTestSupport.h"
#include "render/gl/CGLOffscreenContext.h"
#include "render/gl/GLPlatform.h"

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

// The graphics driver is unloaded when the display closes at exit, and what its globals
// still hold then looks leaked to the leak checker. Keeping the driver's modules loaded
// to the end leaves that memory reachable.
int CollectDriverModule(dl_phdr_info* info, size_t, void* data) {
    const char* name = info->dlpi_name;
    if (name && (std::strstr(name, "/dri/") || std::strstr(name, "gallium") ||
                 std::strstr(name, "libLLVM"))) {
        static_cast<std::vector<std::string>*>(data)->emplace_back(name);
    }
    return 0;
}

void KeepDriverLoaded() {
    std::vector<std::string> modules;
    dl_iterate_phdr(&CollectDriverModule, &modules);
    for (const std::string& m : modules) {
        dlopen(m.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

class GLAppEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const bool display = !qgetenv("DISPLAY").isEmpty();
        if (display && (platform.isEmpty() || platform == "offscreen")) {
            qputenv("QT_QPA_PLATFORM", "xcb");
        } else if (!display && platform.isEmpty()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        SetDefaultViewSurfaceFormat();
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);

        GLState& s = State();
        s.checked = true;
        CGLOffscreenContext probe;
        std::string error;
        s.available = probe.Create(ViewSurfaceFormat(), &error);
        s.reason = s.available ? std::string() : error;
        if (s.available) {
            KeepDriverLoaded();
        }
        probe.DoneCurrent();
    }
    void TearDown() override { m_app.reset(); }

private:
    int m_argc = 1;
    char m_name[32] = "render_gl_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new GLAppEnvironment);

} // namespace

bool GLAvailable() {
    return State().available;
}

std::string GLUnavailableReason() {
    return State().reason;
}

} // namespace korvel::test
