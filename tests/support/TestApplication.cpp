#include "support/TestApplication.h"

#include <QApplication>
#include <QByteArray>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>
#include <string>

// The leak check runs when the program exits. System libraries that load and unload themselves
// meanwhile (the GL driver that Mesa loads when a platform probes GLX, Qt's plugins, input
// method modules) would by then be gone: what their globals still held looks leaked, and the
// stacks of those allocations name no library any more, so no suppression can tell them from
// ours. The test programs therefore keep every library loaded until exit: this dlclose, which
// the linker exports from the program (see tests/CMakeLists.txt) so that it takes the place of
// the C library's for every module, leaves the library where it is. Memory the libraries hold
// stays reachable through their globals; a leak of our own code is reported as before.
extern "C" int dlclose(void*) {
    return 0;
}

// The sanitizer reads its defaults here; the caller's ASAN_OPTIONS add to them and win.
// The sanitizer is told not to track the dynamic thread-local storage of libraries (its
// __tls_get_addr interception): in the GL test programs it sometimes recorded a block of one
// of the system's libraries that starts near address 0, and the leak checker's tracer then
// crashed on it at exit ("Tracer caught signal 11 ... DTLS"), in the process and in its rerun
// alike. That storage belongs to the system's libraries; the thread-local storage of our code,
// in the program itself, is static and is still scanned.
extern "C" const char* __asan_default_options() {
    return "suppressions=" KORVEL_SOURCE_DIR "/tests/support/asan.supp"
           ":intercept_tls_get_addr=0";
}

namespace korvel::test {

namespace {

class TestApplicationEnvironment : public ::testing::Environment {
public:
    explicit TestApplicationEnvironment(const TestApplicationSetup& setup)
        : m_setup(setup), m_name(setup.programName) {}

    void SetUp() override {
        ChoosePlatform();
        if (m_setup.bNeedsOpenGL && !qEnvironmentVariableIsSet("LP_NUM_THREADS")) {
            // Mesa's software rasterizer draws alone: the same pixels on any number of cores,
            // no oversubscription while ctest runs many programs, and no rasterizer threads
            // for the leak check to stop at exit.
            qputenv("LP_NUM_THREADS", "0");
        }
        m_settings = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_settings->path().toUtf8());
        if (m_setup.beforeApplication)
            m_setup.beforeApplication();
        m_argv[0] = m_name.data();
        m_app = std::make_unique<QApplication>(m_argc, m_argv);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settings->path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settings->path());
        if (m_setup.afterApplication)
            m_setup.afterApplication();
    }

    void TearDown() override {
        m_app.reset();
        m_settings.reset();
    }

private:
    void ChoosePlatform() const {
        const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
        const bool offscreen = platform.isEmpty() || platform == "offscreen";
        if (m_setup.bNeedsOpenGL && offscreen)
            qputenv("QT_QPA_PLATFORM",
                    qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
        else if (platform.isEmpty())
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }

    TestApplicationSetup m_setup;
    std::string m_name;
    int m_argc = 1;
    char* m_argv[2] = {nullptr, nullptr};
    std::unique_ptr<QTemporaryDir> m_settings;
    std::unique_ptr<QApplication> m_app;
};

} // namespace

::testing::Environment* AddTestApplication(const TestApplicationSetup& setup) {
    return ::testing::AddGlobalTestEnvironment(new TestApplicationEnvironment(setup));
}

} // namespace korvel::test
