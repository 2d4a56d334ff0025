// One QApplication for the tests of the program with its 3D views. The views need a window
// system that shows OpenGL widgets: with a display (xvfb-run) these tests run on X11 even when
// the caller asked for the offscreen platform, which cannot show them; without a display they
// run offscreen and every test that needs a 3D view skips. The settings go to a temporary
// folder; the 3D views' surface format is the default before the application object exists.

#include "framework/ui/NumberText.h"
#include "render/view/ViewGLProbe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <memory>

// The sanitizer reads its defaults here; the caller's ASAN_OPTIONS add to them and win.
extern "C" const char* __asan_default_options() {
    return "suppressions=" KORVEL_SOURCE_DIR "/tests/app/gl/asan.supp";
}

namespace {

// Mesa unloads its software driver before the leak check at exit, so that the driver's own
// leaks could not be told apart from ours; kept loaded, they meet the suppressions
// (tools/lsan.supp) by the driver's name.
void KeepSoftwareGLDriverLoaded() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib64/dri/swrast_dri.so", "/usr/lib/dri/swrast_dri.so"})
        if (dlopen(path, RTLD_NOW | RTLD_NODELETE))
            return;
}

class GLTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const bool display = !qgetenv("DISPLAY").isEmpty();
        if (platform.isEmpty() || platform == "offscreen")
            qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
        m_settings = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_settings->path().toUtf8());
        korvel::SetDefaultView3DFormat();
        KeepSoftwareGLDriverLoaded();
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        korvel::UseCNumericLocale();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings->path());
    }
    void TearDown() override {
        m_app.reset();
        m_settings.reset();
    }

private:
    int m_argc = 1;
    char m_name[16] = "app_gl_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QTemporaryDir> m_settings;
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new GLTestEnvironment);

} // namespace
