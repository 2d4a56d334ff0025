#include "framework/ui/CCmdTarget.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CCommandRouter.h"
#include "framework/ui/CCommandTable.h"

#include "UiHarness.h"
#include "res/CommandIds.h"
#include "res/CommandTexts.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include <memory>

namespace korvel::test {
namespace {

// A target whose tables the test fills; every handler run is logged with the target's name.
class Target : public CCmdTarget {
public:
    Target(std::string name, Log& log) : m_name(std::move(name)), m_log(log) {}
    // Runs inside every command handler of this target, after the log entry.
    std::function<void()> hook;

    void Handles(int id) {
        OnCommand(id, [this, id] {
            m_log.push_back(m_name + " " + std::to_string(id));
            if (hook)
                hook();
        });
    }
    void PassesOn(int id) {
        OnCommandEx(id, [this](int id) {
            m_log.push_back(m_name + " " + std::to_string(id) + " passed");
            return false;
        });
    }
    void HandlesRange(int first, int last) {
        OnCommandRange(first, last,
                       [this](int id) { m_log.push_back(m_name + " " + std::to_string(id)); });
    }
    void States(int id, std::function<void(CCmdUI&)> fn) {
        OnUpdateCommand(id, [this, fn](CCmdUI& ui) {
            m_log.push_back(m_name + " state " + std::to_string(ui.Id()));
            fn(ui);
        });
    }

private:
    std::string m_name;
    Log& m_log;
};

// The six places of the main frame's route, in order.
struct RouteFixture : ::testing::Test {
    Log log;
    Target first{"first", log}, view{"view", log}, doc{"doc", log}, child{"child", log},
        main{"main", log}, app{"app", log};
    CCommandRouter router;
    void SetUp() override {
        router.SetRoute(
            [this] { return std::vector<CCmdTarget*>{&first, &view, &doc, &child, &main, &app}; });
    }
};

TEST_F(RouteFixture, EachCommandGoesToTheFirstTargetThatHandlesIt) {
    struct Case {
        int id;
        std::vector<Target*> handlers;
        bool handled;
        Log expected;
    };
    const std::vector<Case> cases = {
        {1, {&first, &view, &doc, &child, &main, &app}, true, {"first 1"}},
        {2, {&main, &view}, true, {"view 2"}},
        {3, {&app, &doc}, true, {"doc 3"}},
        {4, {&app, &child}, true, {"child 4"}},
        {5, {&main}, true, {"main 5"}},
        {6, {&app}, true, {"app 6"}},
        {7, {}, false, {}},
    };
    for (const Case& c : cases)
        for (Target* t : c.handlers)
            t->Handles(c.id);
    for (const Case& c : cases) {
        log.clear();
        EXPECT_EQ(router.Execute(c.id), c.handled) << "id " << c.id;
        EXPECT_EQ(log, c.expected) << "id " << c.id;
    }
}

TEST_F(RouteFixture, AHandlerCanLetTheCommandGoOn) {
    first.PassesOn(139);
    main.Handles(139);
    app.Handles(139);
    EXPECT_TRUE(router.Execute(139));
    EXPECT_EQ(log, (Log{"first 139 passed", "main 139"}));
}

TEST_F(RouteFixture, RangesAndSingleIdsOfOneTarget) {
    app.HandlesRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE1 + 3);
    view.Handles(ID_FILE_MRU_FILE1 + 2);
    EXPECT_TRUE(router.Execute(ID_FILE_MRU_FILE1 + 1));
    EXPECT_TRUE(router.Execute(ID_FILE_MRU_FILE1 + 2));
    EXPECT_FALSE(router.Execute(ID_FILE_MRU_FILE1 + 4));
    EXPECT_EQ(log, (Log{"app 57617", "view 57618"}));
}

TEST_F(RouteFixture, IdsNobodyHandlesAreDisabled) {
    main.Handles(10);                                      // command handler only
    first.States(11, [](CCmdUI& ui) { ui.SetCheck(1); });  // state without Enable
    first.Handles(12);                                     // handled first ...
    view.States(12, [](CCmdUI& ui) { ui.Enable(false); }); // ... but its state says no
    doc.States(13, [](CCmdUI& ui) { ui.ContinueRouting(); });
    main.States(13, [](CCmdUI& ui) { ui.Enable(true); });

    EXPECT_TRUE(router.QueryState(10).IsEnabled());
    EXPECT_FALSE(router.QueryState(11).IsEnabled()) << "a state handler alone enables nothing";
    EXPECT_TRUE(router.QueryState(11).Checked().value_or(false));
    EXPECT_FALSE(router.QueryState(12).IsEnabled());
    EXPECT_TRUE(router.QueryState(13).IsEnabled());
    EXPECT_FALSE(router.QueryState(99).IsEnabled());

    log.clear();
    EXPECT_FALSE(router.Execute(12)) << "a disabled command does not run";
    EXPECT_FALSE(router.Execute(99));
    EXPECT_EQ(log, (Log{"view state 12"}));
}

TEST_F(RouteFixture, UpdatePassRunsInBindingOrderThenIdleHandlers) {
    QWidget host;
    for (int id : {30, 10, 20, 40})
        main.States(id, [](CCmdUI& ui) { ui.Enable(true); });
    QAction* a30 = router.CreateAction(30, &host);
    QAction* a10 = router.CreateAction(10, &host);
    QAction* a20 = router.CreateAction(20, &host);
    auto* combo = new QLineEdit(&host);
    router.BindWidget(combo, 40);
    auto* orphan = new QToolButton(&host);
    router.BindWidget(orphan, 50); // nobody handles 50
    router.AddIdleHandler([this] { log.push_back("idle"); });

    log.clear();
    router.RunUpdatePass();
    EXPECT_EQ(log,
              (Log{"main state 30", "main state 10", "main state 20", "main state 40", "idle"}));
    EXPECT_TRUE(a30->isEnabled() && a10->isEnabled() && a20->isEnabled() && combo->isEnabled());
    EXPECT_FALSE(orphan->isEnabled());

    // A destroyed action leaves the pass.
    delete a10;
    log.clear();
    router.RunUpdatePass();
    EXPECT_EQ(log, (Log{"main state 30", "main state 20", "main state 40", "idle"}));
}

TEST_F(RouteFixture, ActionsExecuteAndFollowTheirState) {
    QWidget host;
    bool on = false;
    main.Handles(32818);
    main.States(32818, [&on](CCmdUI& ui) {
        ui.Enable(true);
        ui.SetCheck(on);
        ui.SetText(on ? QStringLiteral("Points (on)") : QStringLiteral("Points"));
    });
    QAction* action = router.CreateAction(32818, &host);
    router.RunUpdatePass();
    EXPECT_TRUE(action->isCheckable());
    EXPECT_FALSE(action->isChecked());

    // The command turns the option on; the pass after the command shows it.
    log.clear();
    on = true;
    action->trigger();
    EXPECT_EQ(log, (Log{"main state 32818", "main 32818", "main state 32818"}))
        << "the state is asked before the command and updated after it";
    EXPECT_TRUE(action->isChecked());
    EXPECT_EQ(action->text(), QStringLiteral("Points (on)"));

    // Triggering a disabled action does nothing.
    main.States(32818, [](CCmdUI& ui) { ui.Enable(false); });
    router.RunUpdatePass();
    log.clear();
    action->trigger();
    EXPECT_EQ(log, Log{}) << "a disabled action does not trigger";
}

TEST_F(RouteFixture, NoPassWhileACommandRunsAndOneAfterIt) {
    QWidget host;
    int passes = 0;
    router.AddIdleHandler([&passes] { ++passes; });
    main.Handles(5);
    // The handler asks for a pass, as input inside a modal dialog of the command would.
    first.hook = [this, &passes] {
        router.RunUpdatePass();
        EXPECT_EQ(passes, 0);
    };
    first.Handles(6);
    EXPECT_TRUE(router.Execute(6));
    EXPECT_EQ(passes, 1);
}

TEST_F(RouteFixture, InputSchedulesOnePass) {
    QWidget host;
    host.show();
    int passes = 0;
    router.AddIdleHandler([&passes] { ++passes; });
    router.SetUpdatesOnInput(true);
    Pump();
    passes = 0;
    for (int i = 0; i < 3; ++i) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QCoreApplication::sendEvent(&host, &press);
    }
    EXPECT_EQ(passes, 0) << "the pass waits for the event loop";
    QApplication::processEvents();
    EXPECT_EQ(passes, 1) << "several inputs give one pass";

    router.SetSuspended(true);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
    QCoreApplication::sendEvent(&host, &press);
    QApplication::processEvents();
    EXPECT_EQ(passes, 1) << "a suspended router runs no pass";
}

TEST(CommandTexts, ActionsAndControlsGetPromptAndTooltip) {
    CCommandTable texts(ProgramCommandTexts());
    CCommandRouter router;
    router.SetTexts(&texts);
    QWidget host;
    QAction* open = router.CreateAction(ID_OPEN_CLIMATE, &host);
    EXPECT_EQ(open->statusTip(), QStringLiteral("Open the 'Climate & Irradiance' window"));
    EXPECT_EQ(open->toolTip(), QStringLiteral("Climate & Irradiance"));
    QAction* file = router.CreateAction(ID_FILE_OPEN, &host);
    EXPECT_EQ(file->text(), QStringLiteral("Open Scene File..."));
    EXPECT_EQ(file->toolTip(), QStringLiteral("Open Doc"));
    auto* edit = new QLineEdit(&host);
    router.BindWidget(edit, IDC_PAR_EDIT);
    EXPECT_EQ(edit->statusTip(), QStringLiteral("Set a value of the selected parameter"));
    EXPECT_EQ(edit->toolTip(), QStringLiteral("Set Parameter"));
    // A prompt without a tooltip.
    QAction* copy = router.CreateAction(ID_COPY_VIEW3D, &host);
    EXPECT_EQ(copy->statusTip(),
              QStringLiteral("Copy the image of the active 3D View window to the clipboard"));
    EXPECT_EQ(copy->text(), QStringLiteral("3D View"));
}

} // namespace
} // namespace korvel::test
