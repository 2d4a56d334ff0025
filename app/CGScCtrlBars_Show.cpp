// The Show toolbar and the toolbar commands of the bar manager: the eleven display options of
// the active scene, the landscape reflection and hiding, Hide and Show Toolbars, and the reset
// of a toolbar's controls before it hides.

#include "app/CGScCtrlBars.h"

#include "app/CGScChildFrm2.h"
#include "app/CGScDoc.h"
#include "app/CGScMainFrame.h"
#include "framework/ui/CCmdUI.h"
#include "render/view/CGScView3D.h"
#include "res/CommandIds.h"
#include "scene/CGSc.h"
#include "scene/GObDefs.h"

#include <QComboBox>
#include <QToolBar>

#include <iterator>

namespace korvel {

namespace {

struct DisplayToggle {
    int id;
    std::uint32_t mask;
    // Shadows, textures, perspective and far objects also need the active document.
    bool needsDocument;
};

constexpr DisplayToggle kDisplayToggles[] = {
    {ID_SHOW_POINTS, GSC_SHOW_POINTS, false},
    {ID_SHOW_EDGES, GSC_SHOW_EDGES, false},
    {ID_SHOW_FACES, GSC_SHOW_FACES, false},
    {ID_SHOW_REFLECTION, GSC_SHOW_REFLECTION, false},
    {ID_SHOW_SHADOWS, GSC_SHOW_SHADOWS, true},
    {ID_SHOW_TEXTURES, GSC_SHOW_TEXTURES, true},
    {ID_SHOW_OWN_CS, GSC_SHOW_OWN_CS, false},
    {ID_SHOW_PARENT_CS, GSC_SHOW_PARENT_CS, false},
    {ID_SHOW_PERSPECTIVE, GSC_PERSPECTIVE, true},
    {ID_SHOW_FAR_OBJECTS, GSC_FAR_AS_BACKGROUND, true},
    {ID_HIDE_SELECTION, GSC_HIDE_SELECTION, false},
};

// The toolbar toggles whose toolbars reset their controls before they hide, with their bands.
struct BandToggle {
    int id;
    int band;
};

constexpr BandToggle kResettingToggles[] = {
    {ID_TOOLBAR_FACTORY, CGScCtrlBars::BAND_FACTORY},
    {ID_TOOLBAR_SCENE, CGScCtrlBars::BAND_SCENE},
    {ID_TOOLBAR_LOCATION, CGScCtrlBars::BAND_LOCATION},
    {ID_TOOLBAR_PARENT, CGScCtrlBars::BAND_PARENT},
    {ID_TOOLBAR_COLOR, CGScCtrlBars::BAND_COLOR},
    {ID_TOOLBAR_TEXTURE, CGScCtrlBars::BAND_TEXTURE},
};

} // namespace

bool CGScCtrlBars::CanUseSceneDisplay() const {
    CGSc* scene = GetActiveScene();
    return scene && scene->GetCount() > 0 && IsActiveSceneFrame();
}

void CGScCtrlBars::RegisterShowCommands() {
    for (const DisplayToggle& t : kDisplayToggles) {
        OnCommand(t.id, [this, t] {
            CGSc* scene = GetActiveScene();
            CGScDoc* doc = GetActiveDocument();
            if (!scene || (t.needsDocument && !doc))
                return;
            scene->ToggleDisplayOption(FlagBit(t.mask));
            // Far objects leave or join the scene volume.
            if (t.mask == GSC_FAR_AS_BACKGROUND)
                scene->UpdateExtent();
            // Display options are no part of what the document stores as modified.
            if (doc)
                doc->UpdateAllViews(nullptr);
            FocusActiveView();
        });
        OnUpdateCommand(t.id, [this, t](CCmdUI& ui) {
            CGSc* scene = GetActiveScene();
            ui.Enable(CanUseSceneDisplay());
            ui.SetCheck(scene && scene->HasDisplayOption(t.mask));
        });
    }

    OnCommand(ID_LANDSCAPE_REFLECTION, [this] {
        CGSc* scene = GetActiveScene();
        if (!scene)
            return;
        scene->SetLandscapeReflection(scene->GetLandscapeReflection() ? 0 : 1);
        if (CGScDoc* doc = GetActiveDocument()) {
            doc->UpdateAllViews(nullptr);
            doc->SetModifiedFlag(true);
        }
        FocusActiveView();
    });
    OnUpdateCommand(ID_LANDSCAPE_REFLECTION, [this](CCmdUI& ui) {
        CGSc* scene = GetActiveScene();
        ui.Enable(CanUseSceneDisplay());
        ui.SetCheck(scene && scene->GetLandscapeReflection() != 0);
    });

    // The landscape is a switch of the active 3D view alone: no other view, no document change.
    OnCommand(ID_HIDE_LANDSCAPE, [this] {
        if (CGScView3D* view = GetActiveView3D()) {
            view->m_bLandscape = !view->m_bLandscape;
            view->update();
        }
        FocusActiveView();
    });
    OnUpdateCommand(ID_HIDE_LANDSCAPE, [this](CCmdUI& ui) {
        CGScView3D* view = GetActiveView3D();
        ui.Enable(CanUseSceneDisplay() && view);
        ui.SetCheck(view && !view->m_bLandscape);
    });

    OnCommand(ID_HIDE_TOOLBARS, [this] {
        HideToolbars();
        FocusActiveView();
    });
    OnUpdateCommand(ID_HIDE_TOOLBARS, [](CCmdUI& ui) { ui.Enable(true); });
    OnCommand(ID_SHOW_TOOLBARS, [this] {
        ShowToolbars();
        FocusActiveView();
    });
    OnUpdateCommand(ID_SHOW_TOOLBARS, [](CCmdUI& ui) { ui.Enable(true); });

    // The main frame's own toggle shows or hides the band after the reset.
    for (const BandToggle& t : kResettingToggles)
        OnCommandEx(t.id, [this, band = t.band](int) {
            ResetToolbarControls(band);
            return false;
        });
}

void CGScCtrlBars::ResetToolbarControls(int band) {
    QToolBar* bar = GetToolBar(band);
    if (!bar || bar->isHidden())
        return;
    switch (band) {
    case BAND_FACTORY:
        SelectRow(m_pTypeCombo, 0);
        break;
    case BAND_SCENE: {
        const int deselected = DeselectSceneControls();
        const int cleared = ClearSceneSelection();
        // No object is selected any more: the Color toolbar lists nothing.
        FillColorCombo();
        if (deselected || cleared)
            if (CGScDoc* doc = GetActiveDocument())
                doc->UpdateAllViews(nullptr);
        break;
    }
    case BAND_LOCATION:
        SelectRow(m_pCoordCombo, 0);
        break;
    case BAND_PARENT:
        ResetRefCsSelection();
        break;
    case BAND_COLOR:
        SelectRow(m_pColorCombo, 0);
        break;
    case BAND_TEXTURE:
        SelectRow(m_pTexCombo, 0);
        break;
    default:
        break;
    }
}

void CGScCtrlBars::HideToolbars() {
    for (int band :
         {BAND_FACTORY, BAND_SCENE, BAND_LOCATION, BAND_PARENT, BAND_COLOR, BAND_TEXTURE})
        ResetToolbarControls(band);
    ShowSceneBands(false);
}

void CGScCtrlBars::ShowToolbars() {
    ShowSceneBands(true);
}

} // namespace korvel
