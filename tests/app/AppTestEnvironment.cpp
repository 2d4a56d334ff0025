// The test program's application: the program's widgets on the offscreen platform, with the
// program's C numeric locale and the 3D views' default surface format, as in the program.

#include "framework/ui/NumberText.h"
#include "render/gl/WmfPicture.h"
#include "render/view/ViewGLProbe.h"
#include "support/TestApplication.h"

namespace {

// Metafiles play to their end, without the deadline of the steady clock: no outcome depends on
// the machine's speed.
void AfterApplication() {
    korvel::UseCNumericLocale();
    korvel::SetWmfDeadlineMaker([] { return korvel::WmfDeadline(); });
}

[[maybe_unused]] ::testing::Environment* const g_environment =
    korvel::test::AddTestApplication({.programName = "app_tests",
                                      .beforeApplication = &korvel::SetDefaultView3DFormat,
                                      .afterApplication = &AfterApplication});

} // namespace
