// The main frame's toolbars, their controls and the status bar, without any scene frame (the
// offscreen platform cannot show 3D views: opening a scene is refused with a message there).

#include "AppHarness.h"

#include "app/CGScStatusBar.h"
#include "app/CSpinButton.h"
#include "app/CoordTexts.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/ControlMetrics.h"
#include "render/texture/CTx.h"
#include "render/texture/TextureTypeRegistry.h"
#include "res/CommandTexts.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

namespace korvel::test {
namespace {

class ShellBars : public ::testing::Test {
protected:
    void SetUp() override {
        run = std::make_unique<AppRun>(tree);
        ASSERT_TRUE(run->Start({QStringLiteral("-nothing")}));
        run->dialogs->Clear();
    }
    CGScCtrlBars& bars() const { return run->bars(); }

    // What a toolbar holds, in order: "btn <id>", "sep", "gap <width>", "ctl <id> <width>".
    std::vector<std::string> Layout(QToolBar* bar) const {
        std::vector<std::string> items;
        for (QAction* a : bar->actions()) {
            if (a->isSeparator()) {
                items.push_back("sep");
                continue;
            }
            QWidget* w = bar->widgetForAction(a);
            if (w && w->property("korvelGap").isValid()) {
                items.push_back("gap " + std::to_string(w->property("korvelGap").toInt()));
                continue;
            }
            if (auto* button = qobject_cast<QToolButton*>(w); button && button->defaultAction()) {
                const int id = FindId(button->defaultAction());
                items.push_back("btn " + std::to_string(id));
                continue;
            }
            // A control, alone or on a separator of its own width.
            QWidget* control = w;
            if (w && !w->property("korvelId").isValid())
                for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                    if (child->property("korvelId").isValid())
                        control = child;
            items.push_back("ctl " + std::to_string(control->property("korvelId").toInt()) + " " +
                            std::to_string(w->width() > 0 ? w->maximumWidth() : 0));
        }
        return items;
    }
    int FindId(QAction* action) const {
        for (int id = 1; id < 65536; ++id)
            if (run->main()->Router().FindAction(id) == action)
                return id;
        return -1;
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
};

TEST_F(ShellBars, TenToolbarsStandInBandOrder) {
    const char* titles[CGScCtrlBars::BAND_COUNT] = {"Document", "Factory", "Scene",   "Location",
                                                    "Parent",   "Color",   "Texture", "Show",
                                                    "3D View",  "Sun"};
    const int ids[CGScCtrlBars::BAND_COUNT] = {130, 139, 140, 144, 146, 148, 149, 150, 181, 155};
    const QList<QToolBar*> inWindow = run->main()->findChildren<QToolBar*>();
    EXPECT_EQ(inWindow.size(), CGScCtrlBars::BAND_COUNT);
    for (int band = 0; band < CGScCtrlBars::BAND_COUNT; ++band) {
        QToolBar* bar = bars().GetToolBar(band);
        ASSERT_TRUE(bar);
        EXPECT_EQ(bar->windowTitle(), QLatin1String(titles[band]));
        EXPECT_EQ(bar->property("korvelId").toInt(), ids[band]);
        EXPECT_EQ(run->main()->toolBarArea(bar), Qt::TopToolBarArea);
    }
}

TEST_F(ShellBars, EveryToolbarHoldsItsControlsInOrder) {
    const int edge = CGScCtrlBars::kEdgeWidth;
    const int scroll = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    auto ctl = [](int id, int width) {
        return "ctl " + std::to_string(id) + " " + std::to_string(width);
    };
    auto combo = [&](QComboBox* c) { return c->width(); };
    using V = std::vector<std::string>;
    const std::vector<V> expected = {
        {"btn 57600", "btn 57601", "sep", "btn 221", "btn 222", "sep", "btn 57607", "btn 57609"},
        {ctl(101, combo(bars().TypeCombo())), "gap 12", "btn 32803", "btn 32804"},
        {ctl(102, combo(bars().SceneCombo())), "gap 6", "btn 32883", "gap 6",
         ctl(103, combo(bars().ParCombo())), "gap 12", ctl(104, bars().ParEdit()->width()),
         ctl(116, 20), "gap 12", "btn 32811", "gap 12", "btn 126", "btn 129", "btn 127", "btn 128"},
        {ctl(109, combo(bars().CoordCombo())), "gap 12", ctl(108, bars().CoordEdit()->width()),
         ctl(117, 20), "gap 12", "btn 32814", "gap 12", "btn 32851"},
        {ctl(118, bars().ParentStatic()->width()), "gap 12", ctl(119, combo(bars().RefCombo())),
         "gap 12", "btn 32815"},
        {ctl(120, combo(bars().ColorCombo())), "gap 12", ctl(121, 42), "gap 12", "btn 32816",
         "btn 32817", "btn 32828", "btn 32829", "btn 32827"},
        {ctl(240, bars().TextureStatic()->width()), "gap 12", ctl(241, combo(bars().TexCombo())),
         "gap 12", "btn 32878", "gap 12", ctl(242, combo(bars().TParCombo())), "gap 12",
         ctl(243, bars().TParEdit()->width()), ctl(244, 23), "gap 8",
         ctl(245, combo(bars().TColCombo())), "gap 12", ctl(246, 22), "gap 12", "btn 32831"},
        {"btn 32818", "btn 32819", "btn 32820", "btn 32821", "btn 32822", "btn 32896", "btn 32823",
         "btn 32824", "btn 32825", "btn 32826"},
        {ctl(157, 23), "gap 12", ctl(158, 36), "gap 12", ctl(159, 36), "gap 12", ctl(160, 36),
         "gap 12", "btn 156", "gap 12", ctl(161, 23), "gap 12", ctl(162, 36), "gap 12", "btn 32874",
         "btn 32875", "gap 12", ctl(163, 23)},
        {"btn 32841", "btn 32842", "btn 32843", "btn 32844", "btn 32845", "gap 12", "btn 1101"},
    };
    for (int band = 0; band < CGScCtrlBars::BAND_COUNT; ++band) {
        SCOPED_TRACE("band " + std::to_string(band));
        EXPECT_EQ(Layout(bars().GetToolBar(band)), expected[band]);
    }

    // The widths come from the widest sample in the toolbar font: the drop-down list's width,
    // or wider where the combo's style needs more room to show the widest sample unclipped.
    const QFontMetrics fm(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    auto comboWidth = [&](QComboBox* c, const QStringList& samples) {
        int widest = 0;
        for (const QString& s : samples)
            widest = std::max(widest, fm.horizontalAdvance(s));
        return std::max(widest + scroll + 2 * edge + 6, ComboWidthForTexts(*c, samples));
    };
    auto textWidth = [&](const QString& s) { return fm.horizontalAdvance(s) + 2 * edge + 2; };
    const ObjectTypeRegistry& types = run->main()->GetObjectTypes();
    QStringList typeNames{QStringLiteral(" NEW")}, sceneSamples, parSamples{QStringLiteral("PAR")};
    for (int t = 0; t < types.GetObjectTypeCount(); ++t) {
        typeNames.push_back(QString::fromStdString(types.GetObjectTypeName(t)));
        sceneSamples.push_back(QStringLiteral("999. ") + typeNames.back());
        for (int k = 0; k < types.GetObjectTypeParamCount(t); ++k)
            parSamples.push_back(QString::fromStdString(types.GetObjectTypeParamName(t, k)));
    }
    parSamples.push_back(QStringLiteral("Name"));
    EXPECT_EQ(bars().TypeCombo()->width(), comboWidth(bars().TypeCombo(), typeNames));
    EXPECT_EQ(bars().SceneCombo()->width(), comboWidth(bars().SceneCombo(), sceneSamples));
    EXPECT_EQ(bars().ParCombo()->width(), comboWidth(bars().ParCombo(), parSamples));
    EXPECT_EQ(
        bars().RefCombo()->width(),
        comboWidth(bars().RefCombo(), {QStringLiteral("REF CS"), QStringLiteral("999, 999")}));
    EXPECT_EQ(bars().ColorCombo()->width(),
              comboWidth(bars().ColorCombo(), {"COLOR", "points", "edges", "surface", "zone 00"}));
    EXPECT_EQ(bars().TColCombo()->width(),
              comboWidth(bars().TColCombo(), {QStringLiteral("TCOL"), QStringLiteral("C99")}));
    EXPECT_EQ(bars().ParEdit()->width(), textWidth(QStringLiteral("00000000NAME")));
    EXPECT_EQ(bars().CoordEdit()->width(), textWidth(QStringLiteral("00000000")));
    EXPECT_EQ(bars().TParEdit()->width(), textWidth(QStringLiteral("+00.000")));
    EXPECT_EQ(bars().ParentStatic()->width(), textWidth(QStringLiteral("999, +999")));
    EXPECT_GT(bars().SceneCombo()->width(), bars().TypeCombo()->width());

    // Spins: 16 x 22 upright, 32 x 18 lying.
    for (CSpinButton* spin : {bars().ParSpin(), bars().CoordSpin(), bars().TParSpin(),
                              bars().LatitudeSpin(), bars().ElevationSpin(), bars().ZoomSpin()})
        EXPECT_EQ(spin->size(), QSize(16, 22));
    for (CSpinButton* spin :
         {bars().MonthSpin(), bars().DaySpin(), bars().TimeSpin(), bars().AzimuthSpin()})
        EXPECT_EQ(spin->size(), QSize(32, 18));
}

std::vector<std::pair<QString, int>> Rows(const QComboBox* c) {
    std::vector<std::pair<QString, int>> rows;
    for (int i = 0; i < c->count(); ++i)
        rows.emplace_back(c->itemText(i), c->itemData(i).toInt());
    return rows;
}

TEST_F(ShellBars, CombosStartWithTheirTitleRowsAndItemData) {
    using R = std::vector<std::pair<QString, int>>;
    // Type combo: sorted, " NEW" first, every type once with its index.
    const R types = Rows(bars().TypeCombo());
    const ObjectTypeRegistry& registry = run->main()->GetObjectTypes();
    ASSERT_EQ(int(types.size()), registry.GetObjectTypeCount() + 1);
    EXPECT_EQ(types[0], (std::pair<QString, int>{QStringLiteral(" NEW"), -1}));
    for (std::size_t i = 1; i < types.size(); ++i) {
        EXPECT_EQ(types[i].first,
                  QString::fromStdString(registry.GetObjectTypeName(types[i].second)));
        EXPECT_LE(QString::compare(types[i - 1].first, types[i].first, Qt::CaseInsensitive), 0);
    }
    EXPECT_EQ(Rows(bars().SceneCombo()), (R{{" SCENE", -1}}));
    EXPECT_EQ(Rows(bars().ParCombo()), (R{{"PAR", -1}}));
    EXPECT_EQ(Rows(bars().CoordCombo()), (R{{"CS", -1},
                                            {"x", 0},
                                            {"y", 1},
                                            {"z", 2},
                                            {"E1", 3},
                                            {"E2", 4},
                                            {"E3", 5},
                                            {"X", 6},
                                            {"Y", 7},
                                            {"Z", 8}}));
    EXPECT_EQ(Rows(bars().RefCombo()), (R{{"REF CS", -1}}));
    EXPECT_EQ(Rows(bars().ColorCombo()), (R{{"COLOR", 0}}));
    EXPECT_EQ(Rows(bars().TColCombo()), (R{{"TCOL", -1}}));
    // TEX: the title and " none" before the sorted texture types.
    const R tex = Rows(bars().TexCombo());
    ASSERT_EQ(int(tex.size()), GetTextureTypeCount() + 2);
    EXPECT_EQ(tex[0], (std::pair<QString, int>{QStringLiteral("TEX"), -2}));
    EXPECT_EQ(tex[1], (std::pair<QString, int>{QStringLiteral(" none"), -1}));
    for (std::size_t i = 2; i < tex.size(); ++i) {
        EXPECT_EQ(tex[i].first, QString::fromStdString(GetTextureTypeName(tex[i].second)));
        if (i > 2) {
            EXPECT_LE(QString::compare(tex[i - 1].first, tex[i].first, Qt::CaseInsensitive), 0);
        }
    }
    // TPAR: the title, the 14 base parameters, then every type's own parameters.
    const R tpar = Rows(bars().TParCombo());
    ASSERT_GE(tpar.size(), 15u);
    EXPECT_EQ(tpar[0], (std::pair<QString, int>{QStringLiteral("TPAR"), -1}));
    for (int k = 0; k < kTxBaseParamCount; ++k)
        EXPECT_EQ(tpar[k + 1],
                  (std::pair<QString, int>{QString::fromUtf8(TxBaseParamNames[k].data(),
                                                             int(TxBaseParamNames[k].size())),
                                           k}));
    int own = 0;
    for (int t = 0; t < GetTextureTypeCount(); ++t)
        own += GetTextureTypeParamCount(t);
    EXPECT_EQ(int(tpar.size()), 15 + own);
    for (QComboBox* c : {bars().TypeCombo(), bars().SceneCombo(), bars().ParCombo(),
                         bars().CoordCombo(), bars().RefCombo(), bars().ColorCombo(),
                         bars().TexCombo(), bars().TParCombo(), bars().TColCombo()})
        EXPECT_EQ(c->currentIndex(), 0);
    // The edit was sized on its sample text; without a parameter to show it stands empty.
    run->main()->Router().RunUpdatePass();
    EXPECT_TRUE(bars().ParEdit()->text().isEmpty());
    EXPECT_TRUE(bars().TextureStatic()->text().isEmpty());
}

TEST_F(ShellBars, WithoutASceneTheSceneCommandsAreDisabled) {
    run->main()->Router().RunUpdatePass();
    // Commands nobody handles yet are disabled; the application's and the frame's are not.
    for (int id : std::initializer_list<int>{ID_NEW_OBJECT, ID_DELETE_OBJECT, ID_COPY_OBJECT,
                                             ID_PASTE_OBJECT, ID_SHOW_POINTS, ID_FILE_SAVE,
                                             ID_WINDOW_NEW, ID_FRAME_SIZE})
        EXPECT_FALSE(run->main()->Router().QueryState(id).IsEnabled()) << id;
    for (int id : std::initializer_list<int>{
             ID_FILE_NEW, ID_FILE_OPEN, ID_FOLDER_ARCHITECTURE, ID_APP_ABOUT, ID_HTML_HELP,
             ID_MAIN_SIZE, ID_COPY_MAIN_WINDOW, ID_TOOLBAR_SCENE, ID_VIEW_STATUS_BAR})
        EXPECT_TRUE(run->main()->Router().QueryState(id).IsEnabled()) << id;
    for (QWidget* control :
         std::initializer_list<QWidget*>{bars().TypeCombo(), bars().SceneCombo(), bars().ParSpin(),
                                         bars().CoordEdit(), bars().ZoomSpin()})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(bars().GetActiveScene(), nullptr);
    EXPECT_FALSE(bars().IsActiveSceneFrame());
}

TEST_F(ShellBars, TheBarManagerIsOfferedEveryCommandFirst) {
    const std::vector<CCmdTarget*> route = run->main()->Router().Route();
    ASSERT_GE(route.size(), 3u);
    EXPECT_EQ(route.front(), &bars());
    EXPECT_EQ(route[route.size() - 2], static_cast<CCmdTarget*>(run->main()));
    EXPECT_EQ(route.back(), static_cast<CCmdTarget*>(run->app.get()));
}

TEST_F(ShellBars, PrintSetupAsksThroughTheDialogSeam) {
    EXPECT_TRUE(run->main()->Router().Execute(ID_FILE_PRINT_SETUP));
    ASSERT_EQ(run->dialogs->Requests().size(), 1u);
    EXPECT_EQ(run->dialogs->Requests()[0].kind, CScriptedDialogs::Kind::Dialog);
}

TEST_F(ShellBars, TheBandsWrapIntoRowsOfTheWindowWidth) {
    CGScCtrlBars& b = bars();
    int all = 0;
    for (int band = 0; band < CGScCtrlBars::BAND_COUNT; ++band)
        all += b.GetToolBar(band)->sizeHint().width();
    b.ArrangeBands(all + 10);
    for (int band = 1; band < CGScCtrlBars::BAND_COUNT; ++band)
        EXPECT_FALSE(b.IsRowStart(band)) << band;
    b.ArrangeBands(1);
    for (int band = 0; band < CGScCtrlBars::BAND_COUNT; ++band)
        EXPECT_TRUE(b.IsRowStart(band)) << band;
    // A row holds the bands that fit, in band order.
    const int firstTwo = b.GetToolBar(0)->sizeHint().width() + b.GetToolBar(1)->sizeHint().width();
    b.ArrangeBands(firstTwo);
    EXPECT_FALSE(b.IsRowStart(1));
    EXPECT_TRUE(b.IsRowStart(2));
}

TEST_F(ShellBars, ToolbarTogglesShowAndHideTheirBands) {
    QToolBar* scene = bars().GetToolBar(CGScCtrlBars::BAND_SCENE);
    ASSERT_FALSE(scene->isHidden());
    run->main()->Router().RunUpdatePass();
    EXPECT_EQ(run->main()->Router().QueryState(ID_TOOLBAR_SCENE).Checked(), true);
    EXPECT_TRUE(run->main()->Router().Execute(ID_TOOLBAR_SCENE));
    EXPECT_TRUE(scene->isHidden());
    EXPECT_EQ(run->main()->Router().QueryState(ID_TOOLBAR_SCENE).Checked(), false);
    EXPECT_TRUE(run->main()->Router().Execute(ID_VIEW_STATUS_BAR));
    EXPECT_TRUE(bars().GetStatusBar()->isHidden());

    bars().ShowSceneBands(false);
    for (int band = 0; band < CGScCtrlBars::BAND_COUNT; ++band)
        EXPECT_EQ(bars().GetToolBar(band)->isHidden(),
                  band != CGScCtrlBars::BAND_DOCUMENT && band != CGScCtrlBars::BAND_SUN);
    bars().ShowSceneBands(true);
    for (int band = 0; band < CGScCtrlBars::BAND_COUNT; ++band)
        EXPECT_FALSE(bars().GetToolBar(band)->isHidden());
}

TEST_F(ShellBars, TheStatusBarPanesAreEmptyWithoutAScene) {
    CGScStatusBar* status = bars().GetStatusBar();
    ASSERT_TRUE(status);
    run->main()->Router().RunUpdatePass();
    for (int pane = 0; pane < CGScStatusBar::PANE_COUNT; ++pane) {
        EXPECT_TRUE(status->PaneText(pane).isEmpty());
        // Each pane is at least as wide as its template.
        const QString sample = QString::fromLatin1(ProgramString(CGScStatusBar::PaneId(pane)));
        EXPECT_GE(status->PaneLabel(pane)->minimumWidth(),
                  QFontMetrics(status->PaneLabel(pane)->font()).horizontalAdvance(sample));
    }
    EXPECT_EQ(CGScStatusBar::PaneId(0), ID_INDICATOR_LATITUDE);
    EXPECT_EQ(CGScStatusBar::PaneId(1), ID_INDICATOR_DATE);
    EXPECT_EQ(CGScStatusBar::PaneId(2), ID_INDICATOR_TIME);
    EXPECT_EQ(CGScStatusBar::PaneId(3), ID_INDICATOR_SUN);
    EXPECT_EQ(CGScStatusBar::PaneId(4), ID_INDICATOR_FACES);
    EXPECT_TRUE(status->DroppedComboHelp().isEmpty());
}

TEST_F(ShellBars, ADroppedComboExplainsItsHighlightedRow) {
    CGScStatusBar* status = bars().GetStatusBar();
    // No update pass may disable the combos (nothing handles them yet) while their lists are
    // open.
    StopInputUpdatePasses(run->main()->Router());
    QComboBox* coord = bars().CoordCombo();
    coord->setEnabled(true);
    coord->showPopup();
    Pump();
    ASSERT_TRUE(coord->view()->isVisible());
    struct Case {
        int row;
        QString text;
    };
    const std::vector<Case> cases = {
        {0, QLatin1String(CGScStatusBar::kTitleRowText)},
        {1, QString::fromStdString(GetCoordDescription(0))},
        {4, QStringLiteral("Euler angle E1: rotation of the object's own CS on Z-axis of the "
                           "parent CS")},
        {9, QString::fromStdString(GetCoordDescription(8))},
    };
    for (const Case& c : cases) {
        coord->view()->setCurrentIndex(coord->model()->index(c.row, 0));
        EXPECT_EQ(status->DroppedComboHelp(), c.text) << c.row;
        status->UpdatePanes();
        EXPECT_EQ(status->currentMessage(), c.text);
    }
    coord->hidePopup();
    Pump();
    EXPECT_TRUE(status->DroppedComboHelp().isEmpty());

    // The type combo explains the types; the TEX combo its rows.
    QComboBox* type = bars().TypeCombo();
    type->setEnabled(true);
    type->showPopup();
    Pump();
    const int row = type->findText(QStringLiteral("3D_Box"));
    ASSERT_GT(row, 0);
    type->view()->setCurrentIndex(type->model()->index(row, 0));
    EXPECT_EQ(status->DroppedComboHelp(),
              QString::fromStdString(run->main()->GetObjectTypes().GetObjectTypeDescription(
                  type->itemData(row).toInt())));
    type->hidePopup();
    QComboBox* tex = bars().TexCombo();
    tex->setEnabled(true);
    tex->showPopup();
    Pump();
    tex->view()->setCurrentIndex(tex->model()->index(1, 0));
    EXPECT_EQ(status->DroppedComboHelp(),
              QStringLiteral("No texture will be applied to the selected zone"));
    tex->hidePopup();
}

TEST_F(ShellBars, TheCoordinateTextsAnswerOutOfRange) {
    const char* names[kCoordCount] = {"x", "y", "z", "E1", "E2", "E3", "X", "Y", "Z"};
    for (int k = 0; k < kCoordCount; ++k)
        EXPECT_EQ(GetCoordName(k), names[k]);
    for (int k : {-1, 9, 100}) {
        EXPECT_EQ(GetCoordName(k), "coordinate ?");
        EXPECT_EQ(GetCoordDescription(k), "coordinate description ?");
    }
}

TEST_F(ShellBars, TheSiteAndDateSpinsCarryTheirPromptsAndTooltips) {
    struct Case {
        CSpinButton* spin;
        Qt::Orientation orientation;
        const char* prompt;
        const char* tip;
    };
    const Case cases[] = {
        {bars().LatitudeSpin(), Qt::Vertical,
         "Change the geographical latidude of the scene. Key: '1', then 'UP' / 'DOWN'.",
         "Latitude (+/-)"},
        {bars().MonthSpin(), Qt::Horizontal,
         "Change the month in the active 3D view (day = 15). Key: '4', then 'UP' / 'DOWN'.",
         "Month (-/+)"},
        {bars().DaySpin(), Qt::Horizontal,
         "Change the day in the active 3D view. Key: '2', then 'UP' / 'DOWN'.", "Day (-/+)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        ASSERT_NE(c.spin, nullptr);
        EXPECT_EQ(c.spin->Orientation(), c.orientation);
        EXPECT_EQ(c.spin->statusTip(), QLatin1String(c.prompt));
        EXPECT_EQ(c.spin->toolTip(), QLatin1String(c.tip));
        // Without a scene they are disabled, as the other spins of the 3D view.
        run->main()->Router().RunUpdatePass();
        EXPECT_FALSE(c.spin->isEnabled());
    }
}

TEST_F(ShellBars, ASpinReportsOneStepPerClick) {
    std::vector<int> deltas;
    CSpinButton* spin = bars().TimeSpin();
    spin->setEnabled(true);
    spin->SetDeltaHandler([&](int d) { deltas.push_back(d); });
    spin->UpButton()->click();
    spin->DownButton()->click();
    spin->Step(5);
    spin->Step(0);
    EXPECT_EQ(deltas, (std::vector<int>{1, -1, 1}));
    spin->setEnabled(false);
    spin->Step(1);
    EXPECT_EQ(deltas.size(), 3u);
    spin->SetDeltaHandler({});
}

TEST(ShellNoMainFrame, TheAccessorsAnswerNull) {
    EXPECT_EQ(GetCtrlBars(), nullptr);
    EXPECT_EQ(GetActiveSceneFrame(), nullptr);
    EXPECT_EQ(GetActiveView3D(), nullptr);
    EXPECT_EQ(GetActiveScene(), nullptr);
    EXPECT_EQ(GetBirdModelFrame(), nullptr);
    EXPECT_EQ(GetClimateFrame(), nullptr);
}

TEST_F(ShellBars, TheSolarFramesAreOnlyGivenWhileOpen) {
    QMdiSubWindow frame;
    bars().SetSolarWindow(CGScCtrlBars::SolarWnd::Bird, &frame, nullptr);
    bars().SetSolarWindow(CGScCtrlBars::SolarWnd::Climate, &frame, nullptr);
    EXPECT_EQ(GetBirdModelFrame(), nullptr);
    g_bBirdWndOpen = true;
    EXPECT_EQ(GetBirdModelFrame(), &frame);
    EXPECT_EQ(GetClimateFrame(), nullptr);
    g_bClimateWndOpen = true;
    EXPECT_EQ(GetClimateFrame(), &frame);
    AppRun::ResetSolarFlags();
}

TEST_F(ShellBars, WithoutOpenGLWidgetsAScenePaneIsRefusedWithAReason) {
    if (HasViewGL())
        GTEST_SKIP() << "this platform shows 3D views";
    EXPECT_TRUE(run->main()->Router().Execute(ID_FILE_NEW));
    Pump();
    ASSERT_EQ(run->dialogs->Messages().size(), 1u);
    EXPECT_EQ(run->dialogs->Messages()[0], ViewGLProblem(ProbeViewGL()));
    EXPECT_EQ(run->DocCount(), 0);
    EXPECT_EQ(run->FrameCount(), 0);
}

struct GLProblemCase {
    const char* name;
    ViewGLInfo info;
    const char* start; // empty: no problem
};
void PrintTo(const GLProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class ShellViewGL : public ::testing::TestWithParam<GLProblemCase> {};

TEST_P(ShellViewGL, NameWhatIsMissing) {
    const GLProblemCase& c = GetParam();
    const QString problem = ViewGLProblem(c.info);
    if (!*c.start) {
        EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
        return;
    }
    EXPECT_TRUE(problem.startsWith(QLatin1String(c.start))) << problem.toStdString();
    EXPECT_TRUE(problem.endsWith(QStringLiteral("The scene window cannot be opened.")));
}

ViewGLInfo Info(bool widgets, bool context, int stencil) {
    ViewGLInfo info;
    info.bWidgetPlatform = widgets;
    info.strPlatform = widgets ? QStringLiteral("xcb") : QStringLiteral("offscreen");
    info.bContext = context;
    info.nDepthBits = 24;
    info.nStencilBits = stencil;
    return info;
}

INSTANTIATE_TEST_SUITE_P(
    Systems, ShellViewGL,
    ::testing::Values(
        GLProblemCase{"Fine", Info(true, true, 8), ""},
        GLProblemCase{"MoreStencil", Info(true, true, 16), ""},
        GLProblemCase{"FewStencil", Info(true, true, 4),
                      "The graphics system grants the 3D view only 4 stencil bits;\n8 are needed"},
        GLProblemCase{"NoStencil", Info(true, true, 0),
                      "The graphics system grants the 3D view only 0 stencil bits"},
        GLProblemCase{"NoContext", Info(true, false, 0),
                      "Unable to create an OpenGL rendering context for the 3D view."},
        GLProblemCase{"NoWindowSystem", Info(false, true, 8),
                      "The window system of this session (Qt platform 'offscreen') cannot show "
                      "OpenGL views."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShellViewGLPlatforms, OnlyWindowSystemsShowGLWidgets) {
    for (const char* p : {"xcb", "wayland", "wayland-egl", "eglfs", "windows", "cocoa"})
        EXPECT_TRUE(PlatformShowsGLWidgets(QLatin1String(p))) << p;
    for (const char* p : {"offscreen", "minimal", "vnc", "linuxfb", ""})
        EXPECT_FALSE(PlatformShowsGLWidgets(QLatin1String(p))) << p;
}

} // namespace
} // namespace korvel::test
