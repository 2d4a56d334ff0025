// The Scene toolbar's commands of the bar manager: the SCENE combo (the selection of the whole
// program), the PAR combo with its value edit, spin and Apply.

#include "app/CEditKeys.h"
#include "app/CGScChildFrm2.h"
#include "app/CGScCtrlBars.h"
#include "app/CGScDoc.h"
#include "app/CGScMainFrame.h"
#include "app/CGScViewTb.h"
#include "app/CSpinButton.h"
#include "app/CToolCombo.h"
#include "app/SceneEvents.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CDocument.h"
#include "framework/ui/IDialogs.h"
#include "framework/ui/NumberText.h"
#include "res/CommandIds.h"
#include "scene/ArrayKit.h"
#include "scene/CGOb.h"
#include "scene/CGOb_RArr.h"
#include "scene/CGOb_RArrI.h"
#include "scene/CGOb_RArrT.h"
#include "scene/CGSc.h"
#include "scene/GObDefs.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace korvel {

namespace {

// Names are stored as 8-bit bytes and shown one byte one character.
QString Latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// Why the object's validity test refuses a value: for the collector arrays, the element limit
// of their nx x ny counts; for every other case the test's general rule.
QString RefusalReason(const CGOb& obj, const GObParamKind& kind, int count) {
    const bool array = dynamic_cast<const CGOb_RArr*>(&obj) ||
                       dynamic_cast<const CGOb_RArrI*>(&obj) ||
                       dynamic_cast<const CGOb_RArrT*>(&obj);
    if (array && kind.kind == GOBPAR_N && (kind.index == 0 || kind.index == 1)) {
        const CParN* other = obj.ParN(1 - kind.index);
        const int nx = kind.index == 0 ? count : (other ? other->value : 0);
        const int ny = kind.index == 1 ? count : (other ? other->value : 0);
        if (arr::TooManyElements(nx, ny))
            return QStringLiteral("an array holds at most %1 elements, and nx x ny would be "
                                  "%2 x %3 = %4")
                .arg(arr::kMaxElements)
                .arg(nx)
                .arg(ny)
                .arg(qint64(nx) * ny);
    }
    return QStringLiteral("the object would not be valid with it (its other parameters do not "
                          "allow it)");
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The selection

int CGScCtrlBars::GetSelectedObjectIndex() const {
    if (!m_pSceneCombo || m_pSceneCombo->currentIndex() <= 0)
        return -1;
    return m_pSceneCombo->currentData().toInt();
}

// GetSelectedObject is defined with the colour commands (CGScCtrlBars_Color.cpp).

bool CGScCtrlBars::OnSelectedObjectChanged(bool updateViews) {
    const int i = GetSelectedObjectIndex();
    if (i < 0) {
        ResetParamCombo();
        SelectRow(m_pCoordCombo, 0);
        if (m_pCoordEdit && !m_pCoordEdit->text().isEmpty())
            m_pCoordEdit->clear();
    } else {
        FillParamCombo();
        SelectRow(m_pTypeCombo, 0);
    }
    const bool marksReset = ResetRefCsSelection();
    // The Color toolbar lists the parts of the selected object.
    FillColorCombo();

    CGSc* scene = GetActiveScene();
    const int selected = scene && scene->GetObjectAt(i) ? i : -1;
    bool changed = marksReset;
    if (scene && scene->GetSelected() != selected) {
        scene->SetSelected(selected);
        changed = true;
    }
    if (changed && updateViews)
        if (CGScDoc* doc = GetActiveDocument())
            doc->UpdateAllViews(nullptr);
    m_main.Router().ScheduleUpdatePass();
    return marksReset;
}

void CGScCtrlBars::OnSceneComboDropDown() {
    ClearParamSelection();
    SelectRow(m_pColorCombo, 0);
    CGSc* scene = GetActiveScene();
    if (ResetRefCsSelection() && scene && scene->HasDisplayOption(GSC_SHOW_PARENT_CS))
        if (CGScDoc* doc = GetActiveDocument())
            doc->UpdateAllViews(nullptr);
}

void CGScCtrlBars::OnSceneComboCloseUp() {
    OnSelectedObjectChanged(true);
    FocusActiveView();
}

void CGScCtrlBars::SelectObjectFromTree(CGScDoc* document, int objectIndex) {
    CGSc* scene = GetActiveScene();
    if (!document || document != GetActiveDocument() || !scene || !m_pSceneCombo)
        return;
    if (objectIndex < -1 || objectIndex >= scene->GetCount())
        objectIndex = -1;
    OnSceneComboDropDown();
    SelectRow(m_pSceneCombo, objectIndex + 1);
    OnSceneComboCloseUp();
}

// ---------------------------------------------------------------------------------------------
// Parameters

int CGScCtrlBars::GetSelectedParamIndex() const {
    if (!m_pParCombo || m_pParCombo->currentIndex() <= 0)
        return -1;
    return m_pParCombo->currentData().toInt();
}

void CGScCtrlBars::FillParamCombo() {
    ResetParamCombo();
    const CGOb* obj = GetSelectedObject();
    if (!obj || !m_pParCombo)
        return;
    for (int k = 0; k <= obj->GetParamCount(); ++k)
        m_pParCombo->addItem(Latin1(obj->GetParamName(k)), k);
    SelectRow(m_pParCombo, 0);
}

void CGScCtrlBars::ShowParamValue(const CGOb& object, int k) {
    if (!m_pParEdit)
        return;
    int kind = -1;
    // setText also clears the edited state.
    m_pParEdit->setText(Latin1(object.GetParamText(k, 2, kind)));
}

void CGScCtrlBars::SelectParamFromTable(int paramIndex) {
    if (!m_pParCombo)
        return;
    const int row = paramIndex + 1;
    if (paramIndex >= 0 && row < m_pParCombo->count()) {
        SelectRow(m_pParCombo, row);
        if (const CGOb* obj = GetSelectedObject())
            ShowParamValue(*obj, paramIndex);
    } else {
        ClearParamSelection();
    }
    m_main.Router().ScheduleUpdatePass();
}

void CGScCtrlBars::OnParComboCloseUp() {
    const int k = GetSelectedParamIndex();
    const CGOb* obj = GetSelectedObject();
    if (k < 0 || !obj)
        ClearParamSelection();
    else
        ShowParamValue(*obj, k);
    if (CGScDoc* doc = GetActiveDocument())
        for (CView* view : doc->GetViews())
            if (auto* table = dynamic_cast<CGScViewTb*>(view))
                table->SelectParamRow(k);
    m_main.Router().ScheduleUpdatePass();
    FocusActiveView();
}

void CGScCtrlBars::ApplyParam() {
    CGOb* obj = GetSelectedObject();
    const int k = GetSelectedParamIndex();
    if (!IsEditableSceneFrame() || k < 0 || !obj || !m_pParEdit)
        return;
    const QString text = m_pParEdit->text();
    const GObParamKind kind = obj->GetParamKind(k);
    const QByteArray bytes = text.toLatin1();
    const char* start = bytes.constData();
    char* end = nullptr;
    bool changed = false;
    bool renamed = false;
    const QString name = Latin1(obj->GetParamName(k));
    // What the status bar says of a typed value that is not taken as it stands.
    QString said;
    auto refused = [&](const QString& kept, const QString& why) {
        return QStringLiteral("%1 = %2 was refused: %3. %1 stays %4.")
            .arg(name, text.trimmed(), why, kept);
    };
    auto clamped = [&](const QString& least, const QString& most, const QString& now) {
        return QStringLiteral("%1 = %2 is outside its range %3 to %4: %1 is set to %5.")
            .arg(name, text.trimmed(), least, most, now);
    };
    switch (kind.kind) {
    case GOBPAR_N:
    case GOBPAR_I: {
        const bool count = kind.kind == GOBPAR_N;
        const CParN* n = count ? obj->ParN(kind.index) : nullptr;
        const CParI* i = count ? nullptr : obj->ParI(kind.index);
        if (!n && !i)
            break;
        const long v = std::strtol(start, &end, 10);
        if (end != start) {
            // A long may not fit an int: beyond it saturates (and the record clamps).
            const int value = int(std::clamp<long>(v, INT_MIN, INT_MAX));
            const int old = n ? n->value : i->value;
            const int bounded = n ? n->Clamp(value) : i->Clamp(value);
            changed = count ? obj->SetParamN(kind.index, value) : obj->SetParamI(kind.index, value);
            const int now = count ? obj->GetParamN(kind.index) : obj->GetParamI(kind.index);
            auto number = [](int x) { return FormatNumber("%i", x); };
            if (!changed && bounded != old && now == old)
                said = refused(number(old), RefusalReason(*obj, kind, bounded));
            else if (bounded != v)
                said =
                    clamped(number(n ? n->min : i->min), number(n ? n->max : i->max), number(now));
        } else {
            said = UnreadValueText(name, text, FormatNumber("%i", n ? n->value : i->value));
        }
        break;
    }
    case GOBPAR_D: {
        const double v = std::strtod(start, &end);
        const CParD* d = obj->ParD(kind.index);
        if (end != start && std::isfinite(v) && d) {
            const double old = d->value;
            const double bounded = d->Clamp(v);
            changed = obj->SetParamD(kind.index, v);
            const double now = obj->GetParamD(kind.index);
            auto number = [](double x) { return FormatNumber("%-.2f", x); };
            if (!changed && bounded != old && now == old)
                said = refused(number(old), RefusalReason(*obj, kind, 0));
            else if (bounded != v)
                said = clamped(number(d->min), number(d->max), number(now));
        } else if (d) {
            said = UnreadValueText(name, text, FormatNumber("%-.2f", d->value));
        }
        break;
    }
    case GOBPAR_NAME: {
        // A name keeps one byte per character: what is saved must be what is shown.
        for (QChar c : text)
            if (c.unicode() > 0xFF) {
                UiDialogs().MessageBox(
                    CDocument::DialogParent(),
                    QStringLiteral("The name cannot hold the character '%1': a name keeps only "
                                   "the characters of the Latin-1 set (one byte each). The name "
                                   "was not changed.")
                        .arg(c),
                    IDialogs::Buttons::Ok, IDialogs::Icon::Warning);
                ShowParamValue(*obj, k);
                FocusActiveView();
                return;
            }
        renamed = obj->SetName(bytes.toStdString());
        break;
    }
    default:
        break;
    }
    ShowParamValue(*obj, k);
    if (!said.isEmpty())
        SayOnStatusBar(said);
    if (changed)
        FinishSceneEdit(SCEVT_PARAM_APPLIED);
    if (renamed)
        FinishSceneEdit(0); // the tree and the tables show the new name; no scene event
    FocusActiveView();
}

void CGScCtrlBars::OnParamSpin(int delta) {
    CGOb* obj = GetSelectedObject();
    const int k = GetSelectedParamIndex();
    if (delta == 0 || !IsEditableSceneFrame() || k < 0 || !obj)
        return;
    const GObParamKind kind = obj->GetParamKind(k);
    const bool up = delta > 0;
    bool changed = false;
    switch (kind.kind) {
    case GOBPAR_N:
        changed = up ? obj->IncParamN(kind.index) : obj->DecParamN(kind.index);
        break;
    case GOBPAR_I:
        changed = up ? obj->IncParamI(kind.index) : obj->DecParamI(kind.index);
        break;
    case GOBPAR_D:
        changed = up ? obj->IncParamD(kind.index) : obj->DecParamD(kind.index);
        break;
    default:
        break;
    }
    if (changed) {
        ShowParamValue(*obj, k);
        FinishSceneEdit(SCEVT_PARAM_STEPPED);
    }
    FocusActiveView();
}

void CGScCtrlBars::RegisterSceneCommands() {
    if (auto* combo = dynamic_cast<CToolCombo*>(m_pSceneCombo)) {
        combo->SetDropDownHandler([this] { OnSceneComboDropDown(); });
        combo->SetCloseUpHandler([this] { OnSceneComboCloseUp(); });
    }
    if (auto* combo = dynamic_cast<CToolCombo*>(m_pParCombo))
        combo->SetCloseUpHandler([this] { OnParComboCloseUp(); });
    if (m_pParSpin)
        m_pParSpin->SetDeltaHandler([this](int delta) { OnParamSpin(delta); });
    // Enter applies as the Apply button does; Escape shows the parameter's value again.
    CEditKeys::Install(
        m_pParEdit, [this] { m_main.Router().Execute(ID_APPLY_PARAM); },
        [this] {
            const CGOb* obj = GetSelectedObject();
            const int k = GetSelectedParamIndex();
            if (obj && k >= 0)
                ShowParamValue(*obj, k);
            else
                m_pParEdit->setModified(false);
            m_main.Router().ScheduleUpdatePass();
        });

    OnUpdateCommand(IDC_SCENE_COMBO, [this](CCmdUI& ui) {
        const CGSc* scene = GetActiveScene();
        ui.Enable(scene && scene->GetCount() > 0 && IsActiveSceneFrame());
    });
    OnUpdateCommand(IDC_PAR_COMBO,
                    [this](CCmdUI& ui) { ui.Enable(GetSelectedObject() != nullptr); });
    OnUpdateCommand(IDC_PAR_EDIT, [this](CCmdUI& ui) {
        const CGOb* obj = GetSelectedObject();
        int k = GetSelectedParamIndex();
        // While the list is down the edit shows the highlighted parameter's value, also when
        // the list opened on its title row.
        auto* par = dynamic_cast<CToolCombo*>(m_pParCombo);
        const bool dropped = obj && par && par->IsDroppedDown() && par->view();
        if (dropped) {
            const int row = par->view()->currentIndex().row();
            k = row > 0 ? par->itemData(row).toInt() : -1;
        }
        if (!obj || k < 0) {
            ui.Enable(false);
            ui.SetText(QString());
            return;
        }
        ui.Enable(true);
        int kind = -1;
        if (dropped)
            ui.SetText(Latin1(obj->GetParamText(k, 2, kind)));
    });
    OnUpdateCommand(IDC_PAR_SPIN, [this](CCmdUI& ui) {
        const CGOb* obj = GetSelectedObject();
        const int k = GetSelectedParamIndex();
        ui.Enable(obj && k >= 0 && k < obj->GetParamCount());
    });
    OnCommand(ID_APPLY_PARAM, [this] { ApplyParam(); });
    OnUpdateCommand(ID_APPLY_PARAM, [this](CCmdUI& ui) {
        ui.Enable(GetSelectedObject() && GetSelectedParamIndex() >= 0 && m_pParEdit &&
                  m_pParEdit->isModified());
    });
}

} // namespace korvel
