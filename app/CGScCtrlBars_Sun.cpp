// The Sun toolbar's openers of the 'solar' windows and the host through which those windows
// reach the active scene.

#include "app/CClimateWnd.h"
#include "app/CGScChildFrm2.h"
#include "app/CGScCtrlBars.h"
#include "app/CGScMainFrame.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDocument.h"
#include "render/view/CGScView3D.h"
#include "res/CommandIds.h"
#include "res/ToolbarPictures.h"
#include "solar/ui/CCmnFrame.h"
#include "solar/ui/CWndFunc.h"
#include "solar/ui/CWndFunc_BirdModel.h"
#include "solar/ui/CWndTable.h"
#include "solar/ui/ISolarHost.h"

#include <QIcon>
#include <QMdiArea>
#include <QPointer>

namespace korvel {

namespace {

// Asks the bar manager anew at every call, so that nothing it returns can dangle.
class CSolarHost : public ISolarHost {
public:
    CGSc* GetActiveScene() const override { return korvel::GetActiveScene(); }
    CGScView3D* GetActiveView3D() const override { return korvel::GetActiveView3D(); }
    QString GetActiveSceneFrameTitle() const override {
        CGScChildFrm2* frame = korvel::GetActiveSceneFrame();
        return frame ? frame->windowTitle() : QString();
    }
    void SetActiveDocumentModified() override {
        if (CGScView3D* view = korvel::GetActiveView3D())
            if (CDocument* document = view->GetDocument())
                document->SetModifiedFlag(true);
    }
    int NotifySolarWnds(int code) override {
        CGScCtrlBars* bars = GetCtrlBars();
        return bars ? bars->NotifySolarWnds(code) : code;
    }
    QMdiSubWindow* GetBirdModelFrame() const override { return korvel::GetBirdModelFrame(); }
};

} // namespace

bool& CGScCtrlBars::SolarWndOpenFlag(SolarWnd which) {
    switch (which) {
    case SolarWnd::Bird:
        return g_bBirdWndOpen;
    case SolarWnd::Climate:
        return g_bClimateWndOpen;
    case SolarWnd::SolarDay:
        return g_bSolarDayWndOpen;
    case SolarWnd::SolarYear:
        return g_bSolarYearWndOpen;
    case SolarWnd::SolarTable:
        break;
    }
    return g_bSolarTableWndOpen;
}

std::unique_ptr<ISolarHost> CGScCtrlBars::MakeSolarHost() {
    return std::make_unique<CSolarHost>();
}

QIcon CGScCtrlBars::SolarFrameIcon(int iconId) {
    switch (iconId) {
    case 421:
        return ToolbarIcon(ID_OPEN_BIRD_MODEL);
    case 422:
        return ToolbarIcon(ID_OPEN_CLIMATE);
    case 423:
        return ToolbarIcon(ID_OPEN_SOLAR_DAY);
    case 424:
        return ToolbarIcon(ID_OPEN_SOLAR_YEAR);
    case 228:
        return ToolbarIcon(ID_OPEN_SOLAR_TABLE);
    default:
        return QIcon();
    }
}

QWidget* CGScCtrlBars::OpenSolarWindow(SolarWnd which, const QString& title, const QIcon& icon,
                                       const std::function<QWidget*(QWidget* frame)>& make) {
    bool& open = SolarWndOpenFlag(which);
    if (open || m_main.IsShuttingDown())
        return nullptr;
    auto* frame = new CCmnFrame;
    frame->setWindowTitle(title);
    frame->setWindowIcon(icon);
    QWidget* window = make ? make(frame) : nullptr;
    if (!window) {
        // Nothing to host: the empty frame goes again, the window stays closed.
        delete frame;
        return nullptr;
    }
    frame->setWidget(window);
    m_main.MdiArea()->addSubWindow(frame);
    SetSolarWindow(which, frame, window);
    open = true;
    QObject::connect(window, &QObject::destroyed, [which] { SolarWndOpenFlag(which) = false; });
    frame->show();
    m_main.TileVertically();
    frame->ActivateFrame();
    window->setFocus(Qt::OtherFocusReason);

    if (auto* plot = dynamic_cast<CWndFunc*>(window)) {
        if (CWndTable* table = FindTableWnd())
            table->ShowFuncData(plot);
    } else if (auto* table = dynamic_cast<CWndTable*>(window)) {
        if (CWndFunc* plot = FindActivePlotWnd())
            table->ShowFuncData(plot);
    }
    return window;
}

void CGScCtrlBars::RegisterSunCommands() {
    OnCommand(ID_OPEN_BIRD_MODEL, [this] {
        OpenSolarWindow(SolarWnd::Bird, QStringLiteral("Bird Clear Sky Model"), SolarFrameIcon(421),
                        [](QWidget* frame) { return new CWndFunc_BirdModel(frame); });
    });
    OnUpdateCommand(ID_OPEN_BIRD_MODEL, [](CCmdUI& ui) { ui.Enable(!g_bBirdWndOpen); });
    OnCommand(ID_OPEN_CLIMATE, [this] {
        OpenSolarWindow(SolarWnd::Climate, QStringLiteral("Climate and Irradiance"),
                        SolarFrameIcon(422), [](QWidget* frame) { return new CClimateWnd(frame); });
    });
    OnUpdateCommand(ID_OPEN_CLIMATE, [](CCmdUI& ui) { ui.Enable(!g_bClimateWndOpen); });
    OnCommand(ID_OPEN_SOLAR_TABLE, [this] {
        OpenSolarWindow(SolarWnd::SolarTable, g_strTableTitle, SolarFrameIcon(228),
                        [](QWidget* frame) { return new CWndTable_Solar(frame); });
    });
    OnUpdateCommand(ID_OPEN_SOLAR_TABLE, [](CCmdUI& ui) { ui.Enable(!g_bSolarTableWndOpen); });
}

} // namespace korvel
