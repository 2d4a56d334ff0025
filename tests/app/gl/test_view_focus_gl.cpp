// The keyboard goes to the 3D view of a scene frame: when the frame opens and when the user
// comes back to it from another frame, so that its keys work and its commands are in the route
// without a click into the view first.

#include "app/AppHarness.h"

#include "framework/ui/CCmdUI.h"
#include "render/view/CGScView3D.h"
#include "res/CommandIds.h"

#include <QApplication>

namespace korvel::test {
namespace {

TEST(ViewFocus, TheThreeDViewHasTheKeyboardInEveryFrameThatComesUp) {
    if (!HasViewGL())
        GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
    InstallTree tree;
    AppRun run(tree);
    ASSERT_TRUE(run.Start());
    // Without a window manager the main window is made the active one by hand.
    QApplication::setActiveWindow(run.main());
    Pump();
    ASSERT_EQ(QApplication::activeWindow(), run.main());

    CGScDoc* house = run.Open(tree.ExamplePath(QStringLiteral("house.kv1")));
    ASSERT_TRUE(house);
    CGScView3D* houseView = AppRun::FrameOf(house)->GetView3D();
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), houseView);
    EXPECT_TRUE(run.main()->Router().QueryState(ID_SUN_MARKS).IsEnabled());

    CGScDoc* street = run.Open(tree.ExamplePath(QStringLiteral("street.kv1")));
    ASSERT_TRUE(street);
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), AppRun::FrameOf(street)->GetView3D());

    run.main()->MdiArea()->activatePreviousSubWindow();
    Pump();
    EXPECT_EQ(QApplication::focusWidget(), houseView);
    EXPECT_TRUE(run.main()->Router().QueryState(IDC_ZOOM_SPIN).IsEnabled());
}

} // namespace
} // namespace korvel::test
