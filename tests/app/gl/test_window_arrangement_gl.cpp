// The arrangement of the MDI children: Tile and Cascade give every frame a usable size, and a
// 'solar' window at the size the program gives it shows its texts apart.

#include "app/AppHarness.h"
#include "solar/ui/SolarWindowState.h"
#include "support/WaitFor.h"

#include "framework/ui/CCmdUI.h"
#include "res/ToolbarPictures.h"
#include "solar/ui/CWndFunc.h"

#include <QImage>
#include <QScrollBar>
#include <QStyle>

#include <map>

namespace korvel::test {
namespace {

using SolarWnd = CGScCtrlBars::SolarWnd;

std::string Describe(const std::vector<QRect>& texts) {
    std::string s;
    for (const QRect& r : texts)
        s += " (" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " +
             std::to_string(r.width()) + "x" + std::to_string(r.height()) + ")";
    return s;
}

class WindowArrangementGL : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
        ResetSolarWndState();
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({tree.FirstExample()}));
        ASSERT_TRUE(run->ActiveDoc());
        run->dialogs->Clear();
    }
    void TearDown() override {
        run.reset();
        ResetSolarWndState();
    }
    bool Execute(int id) {
        const bool done = run->main()->Router().Execute(id);
        Settle();
        return done;
    }
    // The scene and the five 'solar' windows, as the user opens them.
    void OpenAllSolarWindows(int frames) {
        for (int id : {ID_OPEN_BIRD_MODEL, ID_OPEN_CLIMATE, ID_OPEN_SOLAR_DAY, ID_OPEN_SOLAR_YEAR,
                       ID_OPEN_SOLAR_TABLE})
            ASSERT_TRUE(Execute(id)) << id;
        ASSERT_EQ(run->FrameCount(), frames);
    }
    QMdiSubWindow* Frame(SolarWnd which) const { return run->bars().GetSolarFrame(which); }
    CWndFunc* Plot(SolarWnd which) const {
        return dynamic_cast<CWndFunc*>(run->bars().GetSolarWindow(which));
    }
    // Paints the window at its size now; the texts of that painting.
    static std::vector<QRect> PaintedTexts(CWndFunc* plot) {
        QImage image(plot->size(), QImage::Format_RGB32);
        plot->PaintInto(image);
        return plot->TextRects();
    }
    InstallTree tree;
    std::unique_ptr<AppRun> run;
};

// Every page of every plot window, at the size the opener's tile gave it, for a scene with
// collectors (the example) and one without.
TEST_F(WindowArrangementGL, SolarTextsLieApartAtTheTiledSize) {
    const QString plain = tree.File(QStringLiteral("plain.kv1"));
    ASSERT_TRUE(WriteTestScene(plain, 2));
    ASSERT_TRUE(run->Open(plain));
    OpenAllSolarWindows(7);
    for (SolarWnd which :
         {SolarWnd::Bird, SolarWnd::Climate, SolarWnd::SolarDay, SolarWnd::SolarYear}) {
        CWndFunc* plot = Plot(which);
        ASSERT_TRUE(plot);
        SCOPED_TRACE(plot->GetFrameTitle().toStdString());
        for (int page : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) {
            SendKey(plot, page);
            Settle();
            const std::vector<QRect> texts = PaintedTexts(plot);
            EXPECT_FALSE(texts.empty());
            EXPECT_TRUE(TextsFit(texts, plot->rect()))
                << "page " << page - Qt::Key_0 << " at " << plot->width() << "x" << plot->height()
                << ":" << Describe(texts);
        }
    }
}

// Solar Day and Solar Year turn to the pages of a scene without collectors too.
TEST_F(WindowArrangementGL, SolarTextsLieApartWithoutCollectors) {
    run->main()->Router().Execute(ID_FILE_NEW);
    Settle();
    ASSERT_EQ(run->FrameCount(), 2);
    for (int id : {ID_OPEN_SOLAR_DAY, ID_OPEN_SOLAR_YEAR})
        ASSERT_TRUE(Execute(id));
    for (SolarWnd which : {SolarWnd::SolarDay, SolarWnd::SolarYear}) {
        CWndFunc* plot = Plot(which);
        ASSERT_TRUE(plot);
        for (int page : {Qt::Key_1, Qt::Key_2, Qt::Key_3}) {
            SendKey(plot, page);
            Settle();
            const std::vector<QRect> texts = PaintedTexts(plot);
            EXPECT_TRUE(TextsFit(texts, plot->rect()))
                << plot->GetFrameTitle().toStdString() << " page " << page - Qt::Key_0 << ":"
                << Describe(texts);
        }
    }
}

// Texts that share pixels, or leave the window, do not fit.
TEST(SolarTexts, FitOnlyApartAndInside) {
    const QRect client(0, 0, 200, 100);
    struct Case {
        std::vector<QRect> texts;
        bool fit;
    } cases[] = {
        {{}, true},
        {{QRect(10, 10, 50, 14), QRect(10, 24, 50, 14)}, true},  // lines one under the other
        {{QRect(10, 10, 50, 14), QRect(59, 10, 30, 14)}, true},  // runs sharing one column
        {{QRect(10, 10, 50, 14), QRect(10, 23, 50, 14)}, false}, // one row shared
        {{QRect(10, 10, 50, 14), QRect(40, 15, 50, 14)}, false}, // one over the other
        {{QRect(-1, 10, 50, 14)}, false},                        // beyond the left edge
        {{QRect(150, 90, 50, 14)}, false},                       // below the bottom
        {{QRect(10, 10, 50, 14), QRect()}, true},                // an empty text takes no room
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextsFit(c.texts, client), c.fit) << Describe(c.texts);
}

// Window > Cascade keeps every frame at a usable size, one title bar further on each, the
// active one on top; Tile gives the 'solar' frames their least sizes and the area scrolls.
TEST_F(WindowArrangementGL, CascadeAndTileKeepUsableSizes) {
    for (int id : {ID_OPEN_SOLAR_DAY, ID_OPEN_SOLAR_YEAR, ID_OPEN_SOLAR_TABLE})
        ASSERT_TRUE(Execute(id));
    ASSERT_EQ(run->FrameCount(), 4);
    const QList<QMdiSubWindow*> frames = run->area()->subWindowList();
    std::map<QMdiSubWindow*, QSize> before;
    for (QMdiSubWindow* f : frames)
        before[f] = f->size();
    QMdiSubWindow* active = run->area()->activeSubWindow();
    ASSERT_TRUE(active);

    run->main()->Cascade();
    Settle();
    const QList<QMdiSubWindow*> stacked = run->area()->subWindowList(QMdiArea::StackingOrder);
    EXPECT_EQ(stacked.back(), active) << "the active frame stays on top";
    for (int i = 0; i < int(stacked.size()); ++i) {
        QMdiSubWindow* f = stacked[i];
        SCOPED_TRACE(f->windowTitle().toStdString());
        EXPECT_FALSE(f->isMinimized());
        EXPECT_GE(f->width(), before[f].width());
        EXPECT_GE(f->height(), before[f].height());
        EXPECT_GT(f->widget()->height(), 100) << "more than a title bar";
        if (i > 0) {
            EXPECT_GT(f->x(), stacked[i - 1]->x());
            EXPECT_GT(f->y(), stacked[i - 1]->y());
        }
        const QSize least = run->main()->LeastFrameSize(f);
        EXPECT_GE(f->width(), least.width());
        EXPECT_GE(f->height(), least.height());
    }
    // The texts of both plot windows still lie apart.
    for (SolarWnd which : {SolarWnd::SolarDay, SolarWnd::SolarYear}) {
        CWndFunc* plot = Plot(which);
        EXPECT_TRUE(TextsFit(PaintedTexts(plot), plot->rect()))
            << plot->width() << "x" << plot->height();
    }

    // A main window too small for the least sizes: Tile keeps them, and the area scrolls.
    run->main()->resize(700, 500);
    ASSERT_TRUE(WaitFor([&] { return run->area()->viewport()->height() < 500; }));
    run->main()->TileVertically();
    Settle();
    for (SolarWnd which : {SolarWnd::SolarDay, SolarWnd::SolarYear}) {
        QMdiSubWindow* f = Frame(which);
        const QSize least = run->main()->LeastFrameSize(f);
        ASSERT_FALSE(least.isEmpty());
        EXPECT_GE(f->width(), least.width());
        EXPECT_GE(f->height(), least.height());
    }
    QRect all;
    for (QMdiSubWindow* f : run->area()->subWindowList())
        all |= f->geometry();
    ASSERT_GT(all.height(), run->area()->viewport()->height());
    EXPECT_TRUE(WaitFor([&] { return run->area()->verticalScrollBar()->maximum() > 0; }));
}

// A maximised scene frame: the main window's title names the scene once, in brackets; back
// to normal, the usual "program - scene". Scene frames show the scene icon.
TEST_F(WindowArrangementGL, TheTitleNamesAMaximisedSceneOnceAndFramesShowTheSceneIcon) {
    CGScChildFrm2* frame = AppRun::FrameOf(run->ActiveDoc());
    ASSERT_TRUE(frame);
    const QString app = run->app->AppTitle();
    const QString scene = run->ActiveDoc()->GetTitle();
    EXPECT_EQ(run->main()->windowTitle(), app + QStringLiteral(" - ") + scene);
    frame->showMaximized();
    Settle();
    EXPECT_EQ(run->main()->windowTitle(),
              app + QStringLiteral(" - [") + scene + QStringLiteral("]"));
    frame->showNormal();
    Settle();
    EXPECT_EQ(run->main()->windowTitle(), app + QStringLiteral(" - ") + scene);

    const QImage ours = SceneIcon().pixmap(16, 16).toImage();
    ASSERT_FALSE(ours.isNull());
    EXPECT_EQ(frame->windowIcon().pixmap(16, 16).toImage(), ours);
    EXPECT_NE(ours, QApplication::style()
                        ->standardIcon(QStyle::SP_TitleBarMenuButton)
                        .pixmap(16, 16)
                        .toImage());
    run->main()->Router().Execute(ID_WINDOW_NEW);
    Settle();
    CGScChildFrm2* second = AppRun::FrameOf(run->ActiveDoc(), 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->windowIcon().pixmap(16, 16).toImage(), ours);
}

} // namespace
} // namespace korvel::test
