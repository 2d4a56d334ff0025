// One QApplication for the whole test program, made when the tests start. Widget tests run on
// the offscreen platform unless the caller chose another; with a display (xvfb-run) that
// platform also gives OpenGL contexts, without one the tests that need GL skip. The 3D views'
// surface format is the default before the application object exists, as in the program.

#include "framework/ui/NumberText.h"
#include "render/view/ViewGLProbe.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

namespace {

class AppTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        m_settings = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_settings->path().toUtf8());
        korvel::SetDefaultView3DFormat();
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
    char m_name[16] = "app_tests";
    char* m_argv[2] = {m_name, nullptr};
    std::unique_ptr<QTemporaryDir> m_settings;
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] ::testing::Environment* const g_environment =
    ::testing::AddGlobalTestEnvironment(new AppTestEnvironment);

} // namespace
