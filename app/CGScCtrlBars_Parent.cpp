// The Parent toolbar's commands of the bar manager: the current-parent text, the REF combo of
// possible parents and their reference frames, and Apply.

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

namespace korvel {

namespace {

// The REF data of an attachment: (parent + 1) x 1000 + reference CS + 1. A file may hold any
// indexes, so the data of an object's current attachment is counted beyond an int.
qint64 AttachmentData(qint64 parent, qint64 refCS) {
    return (parent + 1) * 1000 + refCS + 1;
}

// The parent and the reference CS a REF row names (-1 the scene, -1 the parent's own CS).
int RefParent(int data) {
    return data / 1000 - 1;
}

int RefFrame(int data) {
    return data % 1000 - 1;
}

} // namespace

QString CGScCtrlBars::CurrentParentText(const CGOb& object) const {
    const int p = object.GetParentIndex();
    if (p < 0)
        return QStringLiteral("scene");
    QString text = QString::number(qint64(p) + 1);
    const qint64 r = object.GetRefCSIndex();
    if (r >= 0) {
        // A parent index that names no object has no frames to count.
        const CGSc* scene = object.GetScene();
        const CGOb* parent = scene ? scene->GetObjectAt(p) : nullptr;
        if (parent && r < parent->GetRefCSCount())
            text += QStringLiteral(", %1").arg(r + 1);
        else
            text += QStringLiteral(", +%1").arg(r + 1);
    }
    return text;
}

int CGScCtrlBars::FillRefCsCombo() {
    if (!m_pRefCombo)
        return 0;
    m_pRefCombo->clear();
    m_pRefCombo->addItem(QStringLiteral("REF CS"), -1);
    m_pRefCombo->addItem(QStringLiteral("scene"), 0);
    const CGSc* scene = GetActiveScene();
    const CGOb* obj = GetSelectedObject();
    if (!scene || !obj)
        return 0;
    const int s = GetSelectedObjectIndex();
    const int p = obj->GetParentIndex();
    const int r = obj->GetRefCSIndex();
    int current = p < 0 ? 1 : 0;
    for (int i = 0; i < scene->GetCount(); ++i) {
        // Never the object itself or one of its descendants.
        if (i == s || IsAncestor(*scene, s, i))
            continue;
        const CGOb* candidate = scene->GetObjectAt(i);
        const int count = candidate->GetRefCSCount();
        if (i == p && (r < 0 || r >= count))
            current = m_pRefCombo->count();
        m_pRefCombo->addItem(QString::number(i + 1), int(AttachmentData(i, -1)));
        for (int k = 0; k < count; ++k) {
            if (i == p && k == r)
                current = m_pRefCombo->count();
            m_pRefCombo->addItem(QStringLiteral("%1, %2").arg(i + 1).arg(k + 1),
                                 int(AttachmentData(i, k)));
        }
    }
    return current;
}

void CGScCtrlBars::OnRefComboDropDown() {
    if (!m_pRefCombo)
        return;
    const bool chosen = m_pRefCombo->currentIndex() > 0;
    const int data = m_pRefCombo->currentData().toInt();
    const int current = FillRefCsCombo();
    // The row chosen before stays chosen while the list still offers it.
    const int again = chosen ? m_pRefCombo->findData(data) : -1;
    m_pRefCombo->setCurrentIndex(again > 0 ? again : current);
}

void CGScCtrlBars::OnRefComboCloseUp() {
    CGSc* scene = GetActiveScene();
    if (scene && m_pRefCombo) {
        const int row = m_pRefCombo->currentIndex();
        int parent = -2;
        int refCS = -1;
        if (row == 1) {
            parent = -1;
        } else if (row > 1) {
            const int data = m_pRefCombo->currentData().toInt();
            parent = RefParent(data);
            refCS = RefFrame(data);
            // The row stays chosen, its Apply disabled: the user is told why.
            if (const QString refusal = RefRowRefusal(data); !refusal.isEmpty())
                SayOnStatusBar(refusal);
        }
        const bool changed = scene->GetMarkedParent() != parent || scene->GetMarkedRefCS() != refCS;
        scene->SetMarkedParent(parent);
        scene->SetMarkedRefCS(refCS);
        if (changed && scene->HasDisplayOption(GSC_SHOW_PARENT_CS))
            if (CGScDoc* doc = GetActiveDocument())
                doc->UpdateAllViews(nullptr);
    }
    m_main.Router().ScheduleUpdatePass();
    FocusActiveView();
}

void CGScCtrlBars::ApplyParent() {
    CGSc* scene = GetActiveScene();
    CGOb* obj = GetSelectedObject();
    if (!scene || !obj || !m_pRefCombo || m_pRefCombo->currentIndex() <= 0) {
        FocusActiveView();
        return;
    }
    const int s = GetSelectedObjectIndex();
    const int data = m_pRefCombo->currentData().toInt();
    int parent = -1;
    int refCS = -1;
    bool accepted = true;
    if (data >= 1) {
        parent = RefParent(data);
        refCS = RefFrame(data);
        const CGOb* target = scene->GetObjectAt(parent);
        // Not a missing object, the object itself, one of its descendants (a cycle), a frame
        // the parent does not have, or an index beyond what an object can store.
        accepted = target && parent != s && !IsAncestor(*scene, s, parent) &&
                   (refCS < 0 || refCS < target->GetRefCSCount()) && RefRowRefusal(data).isEmpty();
    }
    accepted = accepted && (obj->GetParentIndex() != parent || obj->GetRefCSIndex() != refCS);
    const bool marksReset = ResetRefCsSelection();
    if (!accepted || !obj->SetParentIndex(parent) || !obj->SetRefCSIndex(refCS)) {
        // Nothing was done: no modified mark and no event, only the marks go.
        if (marksReset && scene->HasDisplayOption(GSC_SHOW_PARENT_CS))
            if (CGScDoc* doc = GetActiveDocument())
                doc->UpdateAllViews(nullptr);
        m_main.Router().ScheduleUpdatePass();
        FocusActiveView();
        return;
    }
    obj->UpdateOwnCS();
    if (const CGOb* target = scene->GetObjectAt(parent)) {
        // Under a 'far' parent the whole family becomes 'far', and the other way round.
        const int bit = FlagBit(GOB_FAR);
        const bool far = target->HasFlag(GOB_FAR);
        obj->SetFlag(bit, far);
        for (int d : GetDescendants(*scene, s))
            scene->GetObjectAt(d)->SetFlag(bit, far);
    }
    FinishSceneEdit(SCEVT_PARENT_APPLIED);
    FocusActiveView();
}

QString CGScCtrlBars::RefRowRefusal(int data) {
    const int parent = RefParent(data);
    if (data < 1000 || parent < GOB_MAX_REFCS)
        return QString();
    // A scene file may hold more objects than an object can name as its parent.
    return QStringLiteral("Object %1 cannot be a parent: an object can only be attached to the "
                          "objects 1 to %2")
        .arg(qint64(parent) + 1)
        .arg(GOB_MAX_REFCS);
}

void CGScCtrlBars::RegisterParentCommands() {
    if (auto* combo = dynamic_cast<CToolCombo*>(m_pRefCombo)) {
        combo->SetDropDownHandler([this] { OnRefComboDropDown(); });
        combo->SetCloseUpHandler([this] { OnRefComboCloseUp(); });
    }
    OnUpdateCommand(IDC_PARENT_STATIC, [this](CCmdUI& ui) {
        const CGOb* obj = GetSelectedObject();
        ui.Enable(obj != nullptr);
        ui.SetText(obj ? CurrentParentText(*obj) : QString());
    });
    OnUpdateCommand(IDC_REF_COMBO,
                    [this](CCmdUI& ui) { ui.Enable(GetSelectedObject() != nullptr); });
    OnCommand(ID_APPLY_PARENT, [this] { ApplyParent(); });
    OnUpdateCommand(ID_APPLY_PARENT, [this](CCmdUI& ui) {
        const CGOb* obj = GetSelectedObject();
        const int data = m_pRefCombo ? m_pRefCombo->currentData().toInt() : 0;
        ui.Enable(obj && m_pRefCombo && m_pRefCombo->currentIndex() > 0 &&
                  qint64(data) != AttachmentData(obj->GetParentIndex(), obj->GetRefCSIndex()) &&
                  RefRowRefusal(data).isEmpty());
    });
}

} // namespace korvel
