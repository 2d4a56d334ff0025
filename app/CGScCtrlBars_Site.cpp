// The site of the active scene: the Geography dialog (3D View menu and Sun toolbar), the
// latitude step of the views' key and spin, and the end of a site edit; and the report of a
// view's new day to the 'solar' windows.

#include "app/CDlgGeography.h"
#include "app/CGScCtrlBars.h"
#include "app/CGScDoc.h"
#include "app/CGScMainFrame.h"
#include "app/SceneEvents.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/IDialogs.h"
#include "res/CommandIds.h"
#include "scene/CGSc.h"
#include "scene/SceneSite.h"

namespace korvel {

void CGScCtrlBars::RegisterSiteCommands() {
    OnCommand(ID_GEOGRAPHY, [this] { OnGeography(); });
    OnUpdateCommand(ID_GEOGRAPHY, [this](CCmdUI& ui) { ui.Enable(GetActiveScene() != nullptr); });
}

void CGScCtrlBars::OnGeography() {
    CGScDoc* doc = GetActiveDocument();
    CGSc* scene = GetActiveScene();
    if (!doc || !scene || m_main.IsShuttingDown())
        return;
    CDlgGeography dialog(SiteOf(*scene), &m_main);
    const bool accepted = UiDialogs().Exec(dialog) == QDialog::Accepted;
    // The scene may have closed while the dialog was open.
    if (accepted && GetActiveDocument() == doc && GetActiveScene() == scene &&
        SetSceneSite(*scene, dialog.Value()))
        FinishSiteEdit(*doc);
    FocusActiveView();
}

bool CGScCtrlBars::StepLatitude(CGScDoc& document, int sign) {
    switch (StepSceneLatitude(document.GetScene(), sign)) {
    case LatitudeStep::Locked:
        SayOnStatusBar(QString::fromLatin1(kLatitudeLockedText));
        return false;
    case LatitudeStep::Unchanged:
        return false;
    case LatitudeStep::Changed:
        break;
    }
    FinishSiteEdit(document);
    return true;
}

void CGScCtrlBars::FinishSiteEdit(CGScDoc& document) {
    document.SetModifiedFlag(true);
    // Every view's sun stands elsewhere for another site.
    document.UpdateAllViews(nullptr);
    NotifySolarWnds(SCEVT_SITE_CHANGED);
    m_main.Router().ScheduleUpdatePass();
}

void CGScCtrlBars::OnViewDayChanged(CGScDoc&) {
    NotifySolarWnds(SCEVT_VIEW_DAY_CHANGED);
    // The date and sun panes follow at once.
    m_main.Router().ScheduleUpdatePass();
}

} // namespace korvel
