// The object commands of the bar manager: the type combo, New and Delete Object (Factory
// toolbar), Copy and Paste Object (Edit menu and Document toolbar).

#include "app/CGScChildFrm2.h"
#include "app/CGScCtrlBars.h"
#include "app/CGScDoc.h"
#include "app/CGScMainFrame.h"
#include "app/CToolCombo.h"
#include "app/SceneEvents.h"
#include "framework/ui/CCmdUI.h"
#include "res/CommandIds.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/GObDefs.h"
#include "scene/ParentWalk.h"

#include <QComboBox>
#include <QToolBar>

namespace korvel {

bool CGScCtrlBars::IsEditableSceneFrame() const {
    return IsActiveSceneFrame() && !m_pActiveFrame->IsIconic();
}

void CGScCtrlBars::FinishSceneEdit(int sceneEvent) {
    if (CGSc* scene = GetActiveScene())
        scene->UpdateExtent();
    if (CGScDoc* doc = GetActiveDocument()) {
        doc->SetModifiedFlag(true);
        doc->UpdateAllViews(nullptr);
    }
    if (sceneEvent != 0)
        NotifySolarWnds(sceneEvent);
    m_main.Router().ScheduleUpdatePass();
}

const CGOb* CGScCtrlBars::GetObjectCopy(int j) const {
    return j >= 0 && j < GetObjectCopyCount() ? m_objectCopies[std::size_t(j)].get() : nullptr;
}

void CGScCtrlBars::RegisterFactoryCommands() {
    if (auto* type = dynamic_cast<CToolCombo*>(m_pTypeCombo))
        type->SetCloseUpHandler([this] { OnTypeComboCloseUp(); });
    OnUpdateCommand(IDC_TYPE_COMBO, [this](CCmdUI& ui) { ui.Enable(IsActiveSceneFrame()); });

    OnCommand(ID_NEW_OBJECT, [this] { NewObject(); });
    // Also off at the limit of objects, where the command could do nothing.
    OnUpdateCommand(ID_NEW_OBJECT, [this](CCmdUI& ui) {
        const CGSc* scene = GetActiveScene();
        ui.Enable(m_pTypeCombo && m_pTypeCombo->currentIndex() > 0 && scene &&
                  scene->GetCount() < GSC_MAX_OBJECTS);
    });
    OnCommand(ID_DELETE_OBJECT, [this] { DeleteObject(); });
    OnUpdateCommand(ID_DELETE_OBJECT,
                    [this](CCmdUI& ui) { ui.Enable(GetSelectedObject() != nullptr); });
    OnCommand(ID_COPY_OBJECT, [this] { CopyObject(); });
    OnUpdateCommand(ID_COPY_OBJECT,
                    [this](CCmdUI& ui) { ui.Enable(GetSelectedObject() != nullptr); });
    OnCommand(ID_PASTE_OBJECT, [this] { PasteObjects(); });
    OnUpdateCommand(ID_PASTE_OBJECT, [this](CCmdUI& ui) {
        const CGSc* scene = GetActiveScene();
        ui.Enable(!m_objectCopies.empty() && IsEditableSceneFrame() && scene &&
                  scene->GetCount() + GetObjectCopyCount() <= GSC_MAX_OBJECTS);
    });
}

void CGScCtrlBars::OnTypeComboCloseUp() {
    if (m_pTypeCombo && m_pTypeCombo->currentIndex() > 0) {
        const int changed = DeselectSceneControls() | ClearSceneSelection();
        if (changed)
            if (CGScDoc* doc = GetActiveDocument())
                doc->UpdateAllViews(nullptr);
        m_main.Router().ScheduleUpdatePass();
    }
    FocusActiveView();
}

void CGScCtrlBars::NewObject() {
    CGSc* scene = GetActiveScene();
    if (!IsEditableSceneFrame() || !scene || scene->GetCount() >= GSC_MAX_OBJECTS || !m_pTypeCombo)
        return;
    const int type = m_pTypeCombo->currentData().toInt();
    const int k = scene->NewObject(m_main.GetObjectTypes(), type);
    if (k < 0)
        return;
    const int row = AddSceneComboItem(k);
    const QToolBar* sceneBar = GetToolBar(BAND_SCENE);
    if (sceneBar && !sceneBar->isHidden()) {
        SelectRow(m_pSceneCombo, row);
        OnSelectedObjectChanged(false);
    }
    FinishSceneEdit(SCEVT_OBJECT_CREATED);
    FocusActiveView();
    SelectRow(m_pTypeCombo, 0);
}

void CGScCtrlBars::DeleteObject() {
    CGSc* scene = GetActiveScene();
    if (!scene || !GetActiveView3D() || !IsEditableSceneFrame())
        return;
    const int i = GetSelectedObjectIndex();
    if (i < 0 || !scene->DeleteObject(i))
        return;
    // The combo is refilled with no object selected (through OnSelectedObjectChanged).
    FillSceneCombo();
    FinishSceneEdit(SCEVT_OBJECT_DELETED);
    FocusActiveView();
}

void CGScCtrlBars::CopyObject() {
    const CGSc* scene = GetActiveScene();
    const int s = GetSelectedObjectIndex();
    if (!scene || !scene->GetObjectAt(s)) {
        FocusActiveView();
        return;
    }
    m_objectCopies.clear();

    // The copied object first, then its descendants in scene order (the walk ends on broken
    // and cyclic parent chains).
    std::vector<int> order{s};
    for (int d : GetDescendants(*scene, s))
        order.push_back(d);
    std::vector<int> newIndex(std::size_t(scene->GetCount()), -1);
    for (int j = 0; j < int(order.size()); ++j)
        newIndex[std::size_t(order[std::size_t(j)])] = j;

    std::vector<std::unique_ptr<CGOb>> copies;
    for (int j = 0; j < int(order.size()); ++j) {
        const CGOb* source = scene->GetObjectAt(order[std::size_t(j)]);
        std::unique_ptr<CGOb> copy = source->Clone();
        if (!copy) {
            FocusActiveView();
            return; // a family is copied whole or not at all
        }
        if (j > 0) {
            const int p = source->GetParentIndex();
            copy->StoreParentIndex(scene->GetObjectAt(p) ? newIndex[std::size_t(p)] : -1);
            copy->StoreRefCSIndex(source->GetRefCSIndex());
        }
        copies.push_back(std::move(copy));
    }
    m_objectCopies = std::move(copies);
    m_main.Router().ScheduleUpdatePass();
    FocusActiveView();
}

void CGScCtrlBars::PasteObjects() {
    CGSc* scene = GetActiveScene();
    if (m_objectCopies.empty() || !IsEditableSceneFrame() || !scene ||
        scene->GetCount() + GetObjectCopyCount() > GSC_MAX_OBJECTS)
        return;
    for (QComboBox* combo : {m_pTypeCombo, m_pSceneCombo}) {
        if (auto* tool = dynamic_cast<CToolCombo*>(combo); tool && tool->IsDroppedDown())
            combo->hidePopup();
        SelectRow(combo, 0);
    }
    const int previous = scene->GetSelected();

    std::vector<int> sceneIndex;
    std::vector<CGOb*> pasted;
    for (auto& copy : m_objectCopies) {
        pasted.push_back(copy.get());
        sceneIndex.push_back(scene->AddObject(std::move(copy)));
    }
    m_objectCopies.clear();
    for (std::size_t j = 1; j < pasted.size(); ++j) {
        const int p = pasted[j]->GetParentIndex();
        pasted[j]->StoreParentIndex(
            p >= 0 && p < int(sceneIndex.size()) ? sceneIndex[std::size_t(p)] : -1);
    }
    pasted.front()->UpdateOwnCS();

    FillSceneCombo();
    // With the Scene toolbar shown the pasted object becomes the selection; with it hidden
    // the user sees the selection only in the views, and there it stays what it was.
    const QToolBar* sceneBar = GetToolBar(BAND_SCENE);
    const int select = sceneBar && !sceneBar->isHidden() ? sceneIndex.front() : previous;
    if (scene->GetObjectAt(select)) {
        SelectRow(m_pSceneCombo, select + 1);
        OnSelectedObjectChanged(false);
    }
    FinishSceneEdit(SCEVT_OBJECTS_PASTED);
    FocusActiveView();
    SelectRow(m_pTypeCombo, 0);
}

} // namespace korvel
