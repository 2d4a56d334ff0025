// The test program's application: widgets on the offscreen platform.

#include "support/TestApplication.h"

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    korvel::test::AddTestApplication({.programName = "solar_ui_tests"});

} // namespace
