// The proportions of a scene frame's panes: the 3D view takes what the frame gains or loses,
// the tree and the table keep a modest share with a minimum, the first frame is large enough.

#include "app/AppHarness.h"

#include "app/CGScViewTb.h"
#include "render/view/CGScView3D.h"

#include <QComboBox>

#include <QScrollBar>
#include <QSplitter>

namespace korvel::test {
namespace {

class ShellFramePanes : public ::testing::Test {
protected:
    void SetUp() override {
        KV_REQUIRE_GL();
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start());
        doc = run->ActiveDoc();
        ASSERT_TRUE(doc);
        frame = AppRun::FrameOf(doc);
        ASSERT_TRUE(frame);
    }
    void TearDown() override { run.reset(); }

    int LeftWidth() const { return frame->OuterSplitter()->sizes().value(0); }
    int ViewWidth() const { return frame->GetView3D()->width(); }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
    CGScDoc* doc = nullptr;
    CGScChildFrm2* frame = nullptr;
};

TEST_F(ShellFramePanes, TheFirstFrameIsLargeEnoughToShowTheScene) {
    EXPECT_GE(frame->width(),
              std::min(CGScChildFrm2::kFirstSize.width(), run->area()->viewport()->width()));
    EXPECT_GE(frame->height(),
              std::min(CGScChildFrm2::kFirstSize.height(), run->area()->viewport()->height()));
    EXPECT_GT(ViewWidth(), LeftWidth()) << "the 3D view has the larger part";
    EXPECT_GE(LeftWidth(), CGScChildFrm2::kMinLeftWidth);
    EXPECT_LE(LeftWidth(), CGScChildFrm2::kMaxFirstLeftWidth);
}

TEST_F(ShellFramePanes, The3DViewTakesWhatTheFrameGainsOrLoses) {
    struct Case {
        int width;
        bool leftKept; // the left column keeps its first width
    };
    frame->resize(1000, 700);
    Pump();
    const int left = LeftWidth();
    const Case cases[] = {{1200, true}, {900, true},  {1000, true},
                          {500, false}, {300, false}, {1000, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        frame->resize(c.width, 600);
        Pump();
        if (c.leftKept) {
            EXPECT_EQ(LeftWidth(), left);
        }
        EXPECT_GE(LeftWidth(), std::min(CGScChildFrm2::kMinLeftWidth, frame->width() / 2));
        // The 3D view keeps the larger part or at least its minimum, never a few pixels.
        EXPECT_GE(ViewWidth(), std::min(LeftWidth(), frame->width() / 3));
        EXPECT_GE(ViewWidth(), CGScChildFrm2::kMin3DWidth);
    }
}

TEST_F(ShellFramePanes, TiledFramesKeepTheir3DViewsUsable) {
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(run->main()->Router().Execute(ID_WINDOW_NEW));
        Pump();
    }
    ASSERT_EQ(doc->GetFrames().size(), 4u);
    run->area()->tileSubWindows();
    Pump();
    for (CMDIChildFrame* f : doc->GetFrames()) {
        auto* scene = dynamic_cast<CGScChildFrm2*>(f);
        ASSERT_TRUE(scene);
        const int left = scene->OuterSplitter()->sizes().value(0);
        EXPECT_GE(scene->GetView3D()->width(), left) << scene->width();
    }
}

// The parameter table uses its pane: the Value column reaches the pane's right edge (never
// narrower than its texts) and every row is as high as the style makes a line of an item view,
// so that a frame of the first size shows all rows of an object with many parameters.
TEST_F(ShellFramePanes, TheParameterTableFillsItsPane) {
    CCommandRouter& router = run->main()->Router();
    QComboBox* type = run->bars().TypeCombo();
    type->setCurrentIndex(type->findText(QStringLiteral("Arr RectST")));
    emit type->activated(type->currentIndex());
    Pump();
    router.RunUpdatePass();
    ASSERT_TRUE(router.Execute(ID_NEW_OBJECT));
    Pump();
    CGScViewTb* table = frame->GetParamView();
    QAbstractItemView* view = table;
    ASSERT_EQ(table->rowCount(), 10) << "nine parameters and the name";

    struct Case {
        int frameWidth; // 0: the first size
        bool infoRows;
    };
    const Case cases[] = {{0, false}, {0, true}, {1000, false}, {300, true}, {200, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frameWidth);
        if (c.frameWidth > 0)
            frame->resize(c.frameWidth, frame->height());
        if (table->InfoRowsShown() != c.infoRows)
            table->ToggleInfoRows();
        Pump();
        const int rows = table->rowCount();
        ASSERT_EQ(rows, c.infoRows ? 14 : 10);
        const int line = view->sizeHintForRow(0);
        ASSERT_GT(line, 0);
        for (int r = 0; r < rows; ++r)
            EXPECT_EQ(table->rowHeight(r), line) << r;
        if (c.frameWidth == 0 && !c.infoRows) {
            // The first frame shows every row.
            EXPECT_LE(table->rowViewportPosition(rows - 1) + line, table->viewport()->height());
            EXPECT_FALSE(table->verticalScrollBar()->isVisible());
        }
        const int needed = view->sizeHintForColumn(1);
        EXPECT_GE(table->columnWidth(1), needed);
        const int right = table->columnViewportPosition(1) + table->columnWidth(1);
        if (table->columnWidth(0) + needed <= table->viewport()->width()) {
            EXPECT_EQ(right, table->viewport()->width());
            EXPECT_FALSE(table->horizontalScrollBar()->isVisible());
        }
    }
}

} // namespace
} // namespace korvel::test
