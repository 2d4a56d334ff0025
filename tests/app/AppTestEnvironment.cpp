// The test program's application: the program's widgets on the offscreen platform, with the
// program's C numeric locale and the 3D views' default surface format, as in the program.

#include "framework/ui/NumberText.h"
#include "render/view/ViewGLProbe.h"
#include "support/TestApplication.h"

namespace {

[[maybe_unused]] ::testing::Environment* const g_environment =
    korvel::test::AddTestApplication({.programName = "app_tests",
                                      .beforeApplication = &korvel::SetDefaultView3DFormat,
                                      .afterApplication = &korvel::UseCNumericLocale});

} // namespace
