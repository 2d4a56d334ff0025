// The Location toolbar's commands of the bar manager: the coordinate combo with its edit, spin
// and Apply, and the Far Object flag.

#include "app/CEditKeys.h"
#include "app/CGScChildFrm2.h"
#include "app/CGScCtrlBars.h"
#include "app/CGScDoc.h"
#include "app/CGScMainFrame.h"
#include "app/CSpinButton.h"
#include "app/CToolCombo.h"
#include "app/CoordTexts.h"
#include "app/SceneEvents.h"
#include "foundation/SunTime.h"
#include "framework/ui/CCmdUI.h"
#include "res/CommandIds.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/GObDefs.h"
#include "scene/ParentWalk.h"

#include <QComboBox>
#include <QLineEdit>

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace korvel {

namespace {

double Component(const CVec& v, int i) {
    return i == 0 ? v.x : i == 1 ? v.y : v.z;
}

// Coordinate k of an object as stored (Euler angles in radians).
double StoredCoord(const CGOb& obj, int k) {
    const CVec& v = k < 3 ? obj.GetShift() : k < 6 ? obj.GetEuler() : obj.GetOrigin();
    return Component(v, k % 3);
}

// Coordinate k of an object as the edit shows it (Euler angles in degrees).
double CoordValue(const CGOb& obj, int k) {
    const double c = StoredCoord(obj, k);
    return k >= 3 && k < 6 ? RadToDeg(c) : c;
}

QString CoordText(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-.2f", v);
    return QString::fromLatin1(buf);
}

// Sets coordinate k to v (Euler angles given in radians); true when it changed.
bool SetCoord(CGOb& obj, int k, double v) {
    if (k < 3)
        return obj.SetOwnXYZ(k, v);
    if (k < 6)
        return obj.SetEulerAngle(k - 3, v);
    return obj.SetOriginXYZ(k - 6, v);
}

} // namespace

double CGScCtrlBars::SnapToStep(double v, double step, int delta) {
    // Half away from zero, also where a value read back from radians lies a hair below the
    // half (1.5 degrees is 0.49999999999999994 steps of 3).
    const double q = v / step;
    double r = std::round(q);
    if (std::fabs(std::fabs(q - std::trunc(q)) - 0.5) < 1e-9)
        r = std::trunc(q) + (q < 0.0 ? -1.0 : 1.0);
    return (r + delta) * step;
}

void CGScCtrlBars::ApplyCoord() {
    if (m_pCoordEdit)
        m_pCoordEdit->setModified(false);
    CGOb* obj = GetSelectedObject();
    const int k = m_pCoordCombo ? m_pCoordCombo->currentData().toInt() : -1;
    if (!IsEditableSceneFrame() || !obj || k < 0 || k >= 9 || !m_pCoordEdit)
        return;
    const QByteArray bytes = m_pCoordEdit->text().toLatin1();
    const char* start = bytes.constData();
    char* end = nullptr;
    const double v = std::strtod(start, &end);
    bool changed = false;
    if (end != start && std::isfinite(v))
        changed = SetCoord(*obj, k, k >= 3 && k < 6 ? DegToRad(std::fmod(v, 360.0)) : v);
    else
        SayOnStatusBar(UnreadValueText(QString::fromStdString(GetCoordName(k)),
                                       m_pCoordEdit->text(), CoordText(CoordValue(*obj, k))));
    if (changed)
        FinishSceneEdit(SCEVT_COORD_APPLIED);
    m_main.Router().ScheduleUpdatePass();
    FocusActiveView();
}

void CGScCtrlBars::OnCoordSpin(int delta) {
    if (m_pCoordEdit)
        m_pCoordEdit->setModified(false);
    CGOb* obj = GetSelectedObject();
    const int k = m_pCoordCombo ? m_pCoordCombo->currentData().toInt() : -1;
    if (delta == 0 || !IsEditableSceneFrame() || !obj || k < 0 || k >= 9)
        return;
    double v = 0.0;
    if (k >= 3 && k < 6) {
        // On the grid of whole steps in degrees, within one turn (the sign kept).
        v = DegToRad(std::fmod(SnapToStep(CoordValue(*obj, k), m_dAngleStep, delta), 360.0));
    } else {
        v = SnapToStep(CoordValue(*obj, k), m_dPosStep, delta);
    }
    if (SetCoord(*obj, k, v))
        FinishSceneEdit(SCEVT_COORD_STEPPED);
    m_main.Router().ScheduleUpdatePass();
    FocusActiveView();
}

void CGScCtrlBars::ToggleFarObject() {
    CGSc* scene = GetActiveScene();
    CGOb* obj = GetSelectedObject();
    const int bit = FlagBit(GOB_FAR);
    if (scene && obj && GetActiveDocument() && obj->GetParentIndex() == -1 &&
        obj->ToggleFlag(bit)) {
        const bool on = obj->HasFlag(GOB_FAR);
        for (int d : GetDescendants(*scene, GetSelectedObjectIndex()))
            scene->GetObjectAt(d)->SetFlag(bit, on);
        FinishSceneEdit(0);
    }
    FocusActiveView();
}

void CGScCtrlBars::RegisterLocationCommands() {
    if (auto* combo = dynamic_cast<CToolCombo*>(m_pCoordCombo))
        combo->SetCloseUpHandler([this] { FocusActiveView(); });
    if (m_pCoordSpin)
        m_pCoordSpin->SetDeltaHandler([this](int delta) { OnCoordSpin(delta); });
    // Enter applies as the Apply button does; Escape shows the coordinate's value again.
    CEditKeys::Install(
        m_pCoordEdit, [this] { m_main.Router().Execute(ID_APPLY_COORD); },
        [this] {
            m_pCoordEdit->setModified(false);
            const CGOb* obj = GetSelectedObject();
            const int k = m_pCoordCombo ? m_pCoordCombo->currentData().toInt() : -1;
            if (obj && k >= 0 && k < kCoordCount)
                m_pCoordEdit->setText(CoordText(CoordValue(*obj, k)));
            m_main.Router().ScheduleUpdatePass();
        });

    OnUpdateCommand(IDC_COORD_COMBO,
                    [this](CCmdUI& ui) { ui.Enable(GetSelectedObject() != nullptr); });
    OnUpdateCommand(IDC_COORD_EDIT, [this](CCmdUI& ui) {
        const CGOb* obj = GetSelectedObject();
        const int k = m_pCoordCombo ? m_pCoordCombo->currentData().toInt() : -1;
        if (!m_pCoordEdit)
            return;
        if (!obj || k < 0 || k >= 9) {
            ui.Enable(false);
            ui.SetText(QString());
            m_pCoordEdit->setModified(false);
            return;
        }
        ui.Enable(true);
        auto dropped = [](QComboBox* c) {
            auto* tool = dynamic_cast<CToolCombo*>(c);
            return tool && tool->IsDroppedDown();
        };
        if (dropped(m_pSceneCombo) || dropped(m_pCoordCombo))
            m_pCoordEdit->setModified(false);
        if (!m_pCoordEdit->isModified())
            ui.SetText(CoordText(CoordValue(*obj, k)));
    });
    OnUpdateCommand(IDC_COORD_SPIN, [this](CCmdUI& ui) {
        const int k = m_pCoordCombo ? m_pCoordCombo->currentData().toInt() : -1;
        ui.Enable(GetSelectedObject() && k >= 0);
    });
    OnCommand(ID_APPLY_COORD, [this] { ApplyCoord(); });
    OnUpdateCommand(ID_APPLY_COORD, [this](CCmdUI& ui) {
        const int k = m_pCoordCombo ? m_pCoordCombo->currentData().toInt() : -1;
        ui.Enable(GetSelectedObject() && k >= 0 && m_pCoordEdit && m_pCoordEdit->isModified());
    });
    OnCommand(ID_FAR_OBJECT, [this] { ToggleFarObject(); });
    OnUpdateCommand(ID_FAR_OBJECT, [this](CCmdUI& ui) {
        const CGOb* obj = GetSelectedObject();
        ui.Enable(obj && obj->GetParentIndex() == -1);
        ui.SetCheck(obj && obj->HasFlag(GOB_FAR));
    });
}

} // namespace korvel
