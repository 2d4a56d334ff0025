#pragma once

// The one application object of a Qt test program, made when its tests start (not when they are
// only listed) and destroyed when they end. Every Qt test program registers one with
// AddTestApplication from a file of its own, giving only what differs between the programs.
//
// What every program gets:
// - the platform: Qt's offscreen one unless the caller chose another; for the programs that
//   need OpenGL, the X platform whenever a display exists (xvfb-run), since the offscreen one
//   gives no OpenGL here; without a display they stay offscreen and their GL tests skip;
// - the program's settings in a temporary folder, never the user's own;
// - leak checking of our code with the system's libraries kept loaded to the end (see
//   TestApplication.cpp).

#include <gtest/gtest.h>

namespace korvel::test {

struct TestApplicationSetup {
    const char* programName = "tests";
    // The program draws with OpenGL (see above).
    bool bNeedsOpenGL = false;
    // Called before the application object exists (default surface formats, attributes) and
    // right after it was made (locale, probes).
    void (*beforeApplication)() = nullptr;
    void (*afterApplication)() = nullptr;
};

// Registers the program's application with GoogleTest; the result is owned by GoogleTest.
::testing::Environment* AddTestApplication(const TestApplicationSetup& setup);

} // namespace korvel::test
