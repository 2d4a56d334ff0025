#include "framework/ui/CMdiActivationAdapter.h"

#include "UiHarness.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMainWindow>

#include <memory>

namespace korvel::test {
namespace {

// An MDI area in a shown main window, its adapter, and frames that log their reports.
struct ActivationFixture : ::testing::Test {
    Log log;   // what the frames were told (CMDIChildFrame::OnMDIActivate, OnFrameDestroyed)
    Log heard; // what the listener heard
    QMainWindow window;
    QMdiArea* area = new QMdiArea;
    std::unique_ptr<CMdiActivationAdapter> adapter;

    void SetUp() override {
        window.setCentralWidget(area);
        window.resize(800, 600);
        window.show();
        adapter = std::make_unique<CMdiActivationAdapter>(area);
        adapter->SetListener([this](QMdiSubWindow* f, bool on, QMdiSubWindow* a, QMdiSubWindow* d) {
            heard.push_back(Name(f) + (on ? "+" : "-") + "(" + Name(a) + "," + Name(d) + ")");
        });
        Pump();
    }
    void TearDown() override {
        adapter.reset();
        for (QMdiSubWindow* w : area->subWindowList())
            delete w;
    }
    LogFrame* Open(const char* name) {
        auto* f = new LogFrame(&log);
        f->setObjectName(QString::fromLatin1(name));
        f->setWidget(new QLabel(QString::fromLatin1(name)));
        area->addSubWindow(f);
        f->show();
        Pump();
        return f;
    }
    Log Take() {
        Log l = std::move(log);
        log.clear();
        heard.clear();
        return l;
    }
};

TEST_F(ActivationFixture, SwitchingGivesDeactivateThenActivate) {
    struct Step {
        const char* what;
        std::function<void()> act;
        Log expected;
    };
    LogFrame* a = nullptr;
    LogFrame* b = nullptr;
    LogFrame* c = nullptr;
    const std::vector<Step> steps = {
        {"open A", [&] { a = Open("A"); }, {"A+(A,-)"}},
        {"open B", [&] { b = Open("B"); }, {"A-(B,A)", "B+(B,A)"}},
        {"activate A", [&] { a->ActivateFrame(); }, {"B-(A,B)", "A+(A,B)"}},
        {"activate A again", [&] { a->ActivateFrame(); }, {}},
        {"open C", [&] { c = Open("C"); }, {"A-(C,A)", "C+(C,A)"}},
        {"close B (inactive)", [&] { b->close(); }, {"destroyed B docs 0"}},
        {"close C (active)", [&] { c->close(); }, {"C-(A,C)", "A+(A,C)", "destroyed C docs 0"}},
        {"close A (last)", [&] { a->close(); }, {"A-(-,A)", "destroyed A docs 0"}},
    };
    // Frames outside an application: OnFrameDestroyed counts no documents.
    CUiApp app(QStringLiteral("Korvel"));
    for (const Step& s : steps) {
        s.act();
        Pump();
        const Log heardNow = heard;
        Log expectedHeard;
        for (const std::string& e : s.expected)
            if (e.rfind("destroyed", 0) != 0)
                expectedHeard.push_back(e);
        EXPECT_EQ(Take(), s.expected) << s.what;
        EXPECT_EQ(heardNow, expectedHeard) << s.what << " (listener)";
    }
    EXPECT_EQ(adapter->Current(), nullptr);
}

TEST_F(ActivationFixture, LosingTheApplicationFocusIsNoDeactivation) {
    LogFrame* a = Open("A");
    Open("B");
    a->ActivateFrame();
    Pump();
    Take();

    // Qt says "no active subwindow" while the whole application is inactive ...
    emit area->subWindowActivated(nullptr);
    // ... and reports the same frame again when the focus returns.
    emit area->subWindowActivated(a);
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(adapter->Current(), a);

    // The same through real window activation: another top-level window takes the focus.
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::setActiveWindow(&other);
    Pump();
    QApplication::setActiveWindow(nullptr);
    Pump();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    Pump();
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(adapter->Current(), a);

    // Switching after the focus came back is an ordinary pair.
    QMdiSubWindow* b = area->subWindowList().back();
    area->setActiveSubWindow(b);
    Pump();
    EXPECT_EQ(Take(), (Log{"A-(B,A)", "B+(B,A)"}));
}

TEST_F(ActivationFixture, OtherKindsOfSubwindowsAreReportedToTheListener) {
    LogFrame* a = Open("A");
    Take();
    auto* plain = new QMdiSubWindow;
    plain->setObjectName(QStringLiteral("S"));
    plain->setWidget(new QLabel(QStringLiteral("solar")));
    area->addSubWindow(plain);
    plain->show();
    Pump();
    EXPECT_EQ(heard, (Log{"A-(S,A)", "S+(S,A)"}));
    EXPECT_EQ(Take(), (Log{"A-(S,A)"})) << "only the frame of our class gets its hook";

    a->ActivateFrame();
    Pump();
    EXPECT_EQ(heard, (Log{"S-(A,S)", "A+(A,S)"}));
    EXPECT_EQ(Take(), (Log{"A+(A,S)"}));
}

TEST_F(ActivationFixture, SuspendedAdapterOnlyFollows) {
    LogFrame* a = Open("A");
    LogFrame* b = Open("B");
    Take();
    adapter->SetSuspended(true);
    a->ActivateFrame();
    Pump();
    EXPECT_EQ(Take(), Log{});
    EXPECT_EQ(adapter->Current(), a);
    adapter->SetSuspended(false);
    b->ActivateFrame();
    Pump();
    EXPECT_EQ(Take(), (Log{"A-(B,A)", "B+(B,A)"}));
}

TEST_F(ActivationFixture, AFrameDeletedWithoutClosingIsDropped) {
    LogFrame* a = Open("A");
    LogFrame* b = Open("B");
    Take();
    adapter->Forget(b);
    delete b;
    Pump();
    EXPECT_TRUE(adapter->Current() == a || adapter->Current() == nullptr);
    a->ActivateFrame();
    Pump();
    const Log l = Take();
    ASSERT_LE(l.size(), 1u);
    if (!l.empty()) {
        EXPECT_EQ(l.front(), "A+(A,-)");
    }
}

} // namespace
} // namespace korvel::test
