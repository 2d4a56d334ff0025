// The toolbar combo's drop-down and close-up reports, however its list closes.

#include "app/CToolCombo.h"
#include "support/TestApplication.h"
#include "support/WaitFor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace korvel {
namespace {

// Called after every step, so that pending window events are handled before the state is checked.
void Pump() {
    test::Settle();
}

TEST(ToolCombo, EveryWayTheListClosesReportsOneCloseUpAndTheListOpensAgain) {
    struct Case {
        const char* name;
        std::function<void(CToolCombo&)> close;
    };
    const Case cases[] = {
        {"the combo hides its list (a row clicked, Escape)", [](CToolCombo& c) { c.hidePopup(); }},
        // As when the program closes every open popup, e.g. on losing the activation.
        {"the list's window closes by itself", [](CToolCombo& c) { c.view()->window()->close(); }},
        {"the list's window is hidden", [](CToolCombo& c) { c.view()->window()->hide(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget top;
        // The parent widget owns the combo and deletes it, so the test must not.
        auto* combo = new CToolCombo(&top);
        combo->addItems({QStringLiteral("TITLE"), QStringLiteral("one"), QStringLiteral("two")});
        int drops = 0;
        int closes = 0;
        combo->SetDropDownHandler([&drops] { ++drops; });
        combo->SetCloseUpHandler([&closes] { ++closes; });
        top.show();
        Pump();
        // The second round shows that the combo is ready to open again after each way of closing.
        // The counters are compared with the round number, so a report that comes twice, giving 2
        // in round 1, fails as surely as a missing one.
        for (int round = 1; round <= 2; ++round) {
            combo->showPopup();
            Pump();
            ASSERT_TRUE(combo->IsDroppedDown());
            ASSERT_TRUE(combo->view()->window()->isVisible());
            EXPECT_EQ(drops, round);
            c.close(*combo);
            Pump();
            // The state must be reset along with the report, even when the list's window was
            // closed without the combo's own hidePopup.
            EXPECT_FALSE(combo->IsDroppedDown()) << round;
            EXPECT_EQ(closes, round);
        }
    }
}

} // namespace
} // namespace korvel
