// The test program's application: the program with its 3D views, which need a window system
// that shows OpenGL widgets (X11, an X server of each test's own); without a display every test
// that needs a 3D view skips.
//
// The views' drawing clock stands still here: every drawing takes no time, so no outcome
// depends on how fast the machine draws. The tests of the slow-drawing rule drive the clock.
// Metafiles likewise play to their end, without the deadline of the steady clock.

#include "framework/ui/NumberText.h"
#include "render/gl/QtDrawClock.h"
#include "render/gl/WmfPicture.h"
#include "render/view/ViewGLProbe.h"
#include "support/TestApplication.h"

namespace {

void AfterApplication() {
    korvel::UseCNumericLocale();
    korvel::SetViewClock([] { return std::uint64_t{0}; });
    korvel::SetWmfDeadlineMaker([] { return korvel::WmfDeadline(); });
}

[[maybe_unused]] ::testing::Environment* const g_environment =
    korvel::test::AddTestApplication({.programName = "app_gl_tests",
                                      .bNeedsOpenGL = true,
                                      .beforeApplication = &korvel::SetDefaultView3DFormat,
                                      .afterApplication = &AfterApplication});

} // namespace
