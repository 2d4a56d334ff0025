// The test program's application: the program with its 3D views, which need a window system
// that shows OpenGL widgets (X11 under xvfb-run); without a display every test that needs a 3D
// view skips.

#include "framework/ui/NumberText.h"
#include "render/view/ViewGLProbe.h"
#include "support/TestApplication.h"

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    korvel::test::AddTestApplication({.programName = "app_gl_tests",
                                      .bNeedsOpenGL = true,
                                      .beforeApplication = &korvel::SetDefaultView3DFormat,
                                      .afterApplication = &korvel::UseCNumericLocale});

} // namespace
