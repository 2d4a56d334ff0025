// The Texture toolbar of the bar manager: the current texture of the COLOR selection, applying
// or removing a texture type (the picture type through the Open Texture File dialog), stepping
// the base and the own parameters of the texture, the colours of its palette, and Copy and Paste
// Texture with the one cloned texture the bar manager keeps.
//
// The target is the COLOR selection by item data: a zone item means that zone, the surface item
// every zone of the object. A command that reads one texture for the surface needs every zone
// textured with one class and reads zone 0's; a command that changes the texture changes every
// zone's. Texture commands mark the document modified and update its views; they send no scene
// event (a texture changes neither the collectors nor the shadows).

#include "app/CGScCtrlBars.h"

#include "app/CGScChildFrm2.h"
#include "app/CGScDoc.h"
#include "app/CGScMainFrame.h"
#include "app/CSpinButton.h"
#include "app/CToolCombo.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/IDialogs.h"
#include "framework/ui/WindowImages.h"
#include "render/texture/CTx.h"
#include "render/texture/TextureTypeRegistry.h"
#include "render/view/CGScView3D.h"
#include "res/CommandIds.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include <optional>

namespace korvel {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The list of the combo is shown.
bool IsDroppedDown(const QComboBox* combo) {
    if (const auto* tool = dynamic_cast<const CToolCombo*>(combo))
        return tool->IsDroppedDown();
    return combo && combo->view() && combo->view()->isVisible();
}

// The item data of the row the shown list highlights, else of the selected row (-1 for none).
int DroppedOrSelectedData(const QComboBox* combo) {
    if (!combo)
        return -1;
    int row = combo->currentIndex();
    if (IsDroppedDown(combo)) {
        const QModelIndex index = combo->view()->currentIndex();
        if (index.isValid())
            row = index.row();
    }
    const QVariant data = row >= 0 ? combo->itemData(row) : QVariant();
    return data.isValid() ? data.toInt() : -1;
}

int SelectedData(const QComboBox* combo) {
    if (!combo || combo->currentIndex() < 0)
        return -1;
    const QVariant data = combo->currentData();
    return data.isValid() ? data.toInt() : -1;
}

// The texture is of registry type t (compared by the type's name, as the TEX list shows it).
bool IsOfType(const CTx& tx, int t) {
    return tx.GetName() == GetTextureTypeName(t);
}

// The value text of TPAR item data on the texture: base settings below kTxBaseParamCount, own
// parameters above; empty for the title and beyond the own parameters.
QString ParamValueText(const CTx& tx, int data) {
    if (data < 0)
        return QString();
    if (data < kTxBaseParamCount)
        return Q(tx.GetBaseParamValueText(data));
    if (data - kTxBaseParamCount >= tx.GetParamCount())
        return QString();
    return Q(tx.GetParamValueText(data - kTxBaseParamCount));
}

QColor ToQColor(const TxColor& c) {
    return QColor(c.r, c.g, c.b);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The target and the texture read

std::vector<int> CGScCtrlBars::GetTextureTargetZones() const {
    const CGOb* obj = GetSelectedObject();
    // A list made for another object (or another zone count) names nothing on this one.
    if (!obj || !IsColorListCurrent())
        return {};
    const int item = GetSelectedColorItem();
    std::vector<int> zones;
    if (item == COLOR_SURFACE) {
        if (obj->GetFaceCount() > 0)
            for (int z = 0; z < obj->GetZoneCount(); ++z)
                zones.push_back(z);
    } else if (const int z = ColorItemZone(obj, item); z >= 0) {
        zones.push_back(z);
    }
    return zones;
}

CTx* CGScCtrlBars::GetReadableTexture() const {
    const std::vector<int> zones = GetTextureTargetZones();
    if (zones.empty())
        return nullptr;
    const CGOb* obj = GetSelectedObject();
    CTx* first = obj->GetZoneTexture(zones.front());
    if (!first)
        return nullptr;
    for (int z : zones) {
        const CTx* tx = obj->GetZoneTexture(z);
        if (!tx || tx->GetRuntimeClassName() != first->GetRuntimeClassName())
            return nullptr;
    }
    return first;
}

bool CGScCtrlBars::CanEditTexture() const {
    return CanEditColorScheme() && !GetTextureTargetZones().empty();
}

int CGScCtrlBars::SelectedTexType() const {
    return m_pTexCombo && m_pTexCombo->currentIndex() > 0 ? SelectedData(m_pTexCombo) : -2;
}

QString CGScCtrlBars::CurrentTextureText() const {
    const std::vector<int> zones = GetTextureTargetZones();
    if (zones.empty())
        return QString();
    const CGOb* obj = GetSelectedObject();
    if (GetSelectedColorItem() != COLOR_SURFACE) {
        const CTx* tx = obj->GetZoneTexture(zones.front());
        return tx ? Q(tx->GetName()) : QStringLiteral("none");
    }
    const int n = int(zones.size());
    int textured = 0;
    bool oneType = true;
    const CTx* first = nullptr;
    for (int z : zones) {
        const CTx* tx = obj->GetZoneTexture(z);
        if (!tx)
            continue;
        ++textured;
        if (!first)
            first = tx;
        else if (tx->GetRuntimeClassName() != first->GetRuntimeClassName())
            oneType = false;
    }
    if (textured == 0)
        return QStringLiteral("none");
    if (textured == n)
        return oneType ? QStringLiteral("%1 * %2").arg(n).arg(Q(first->GetName()))
                       : QStringLiteral("diff. types");
    return QStringLiteral("%1 tex. of %2").arg(textured).arg(n);
}

// ---------------------------------------------------------------------------------------------
// The drop-downs

void CGScCtrlBars::OnTexComboDropDown() {
    const std::vector<int> zones = GetTextureTargetZones();
    if (!m_pTexCombo || zones.empty())
        return;
    const CGOb* obj = GetSelectedObject();
    if (GetSelectedColorItem() != COLOR_SURFACE) {
        const CTx* tx = obj->GetZoneTexture(zones.front());
        const int row = tx ? m_pTexCombo->findText(Q(tx->GetName())) : 1;
        SelectRow(m_pTexCombo, row > 0 ? row : 1);
        return;
    }
    bool any = false;
    for (int z : zones)
        any |= obj->GetZoneTexture(z) != nullptr;
    if (any && m_pTexCombo->currentIndex() > 0)
        SelectRow(m_pTexCombo, 0);
    else if (!any)
        SelectRow(m_pTexCombo, 1);
}

void CGScCtrlBars::FillTexParamCombo(const CTx& tx) {
    if (!m_pTParCombo)
        return;
    // The title and the base parameters stay; the own parameters are the texture's.
    while (m_pTParCombo->count() > 1 + kTxBaseParamCount)
        m_pTParCombo->removeItem(m_pTParCombo->count() - 1);
    for (int i = 0; i < tx.GetParamCount(); ++i)
        m_pTParCombo->addItem(Q(tx.GetParamName(i)), kTxBaseParamCount + i);
}

void CGScCtrlBars::OnTParComboDropDown() {
    if (!m_pTParCombo)
        return;
    const int remembered = m_pTParCombo->currentIndex();
    if (const CTx* tx = GetReadableTexture())
        FillTexParamCombo(*tx);
    m_pTParCombo->setCurrentIndex(remembered >= 0 && remembered < m_pTParCombo->count() ? remembered
                                                                                        : 0);
}

void CGScCtrlBars::OnTParComboCloseUp() {
    m_strTexParamClass.clear();
    if (const CTx* tx = GetReadableTexture()) {
        m_strTexParamClass = std::string(tx->GetRuntimeClassName());
        if (m_pTParEdit)
            m_pTParEdit->setText(ParamValueText(*tx, SelectedData(m_pTParCombo)));
    } else if (m_pTParEdit) {
        m_pTParEdit->clear();
    }
    FocusActiveView();
}

void CGScCtrlBars::OnTColComboDropDown() {
    const CTx* tx = GetReadableTexture();
    if (!m_pTColCombo || !tx)
        return;
    const int previous = m_pTColCombo->currentIndex();
    m_pTColCombo->clear();
    m_pTColCombo->addItem(QStringLiteral("TCOL"), -1);
    const int n = tx->GetColorCount();
    for (int k = 0; k < n; ++k)
        m_pTColCombo->addItem(
            n < 10 ? QStringLiteral("C%1").arg(k + 1) : QStringLiteral("C%1").arg(k + 1, 2), k);
    m_pTColCombo->setCurrentIndex(previous >= 0 && previous < m_pTColCombo->count() ? previous : 0);
}

// ---------------------------------------------------------------------------------------------
// Commands

bool CGScCtrlBars::CanApplyTexture() const {
    const int t = SelectedTexType();
    const CGOb* obj = GetSelectedObject();
    if (t < -1 || !obj)
        return false;
    for (int z : GetTextureTargetZones()) {
        const CTx* tx = obj->GetZoneTexture(z);
        if (t == -1 ? tx != nullptr : (!tx || !IsOfType(*tx, t)))
            return true;
    }
    return false;
}

void CGScCtrlBars::OnApplyTexture() {
    CGScDoc* doc = GetActiveDocument();
    CGOb* obj = GetSelectedObject();
    if (!doc || !obj || !GetActiveView3D() || !CanApplyTexture()) {
        FocusActiveView();
        return;
    }
    const int t = SelectedTexType();
    // The zones whose texture changes: textured ones for " none", the others for a type (a zone
    // that has the type already keeps its texture and its parameters).
    std::vector<int> zones;
    for (int z : GetTextureTargetZones()) {
        const CTx* tx = obj->GetZoneTexture(z);
        if (t == -1 ? tx != nullptr : (!tx || !IsOfType(*tx, t)))
            zones.push_back(z);
    }
    bool changed = false;
    if (t == -1) {
        for (int z : zones)
            changed |= obj->RemoveZoneTexture(z);
    } else {
        // One texture made for all the zones: the picture type asks for its file only once.
        std::unique_ptr<CTx> made = TextureTypes().Create(t);
        // The file dialog may have let the selection change.
        if (made && GetSelectedObject() == obj && GetActiveDocument() == doc) {
            for (std::size_t k = 0; k < zones.size(); ++k) {
                std::unique_ptr<CTx> tx = k + 1 < zones.size() ? made->Clone() : std::move(made);
                changed |= obj->SetZoneTexture(zones[k], std::move(tx));
            }
        }
    }
    if (changed) {
        doc->UpdateAllViews(nullptr);
        doc->SetModifiedFlag(true);
    }
    FocusActiveView();
}

void CGScCtrlBars::OnTexParamSpin(int delta) {
    CGScDoc* doc = GetActiveDocument();
    CGOb* obj = GetSelectedObject();
    CTx* first = GetReadableTexture();
    const int data = SelectedData(m_pTParCombo);
    if (!doc || !obj || !first || delta == 0 || data < 0 || !CanEditTexture()) {
        FocusActiveView();
        return;
    }
    const bool base = data < kTxBaseParamCount;
    const int own = data - kTxBaseParamCount;
    // An own parameter only of the class whose names the list holds.
    if (!base && (own >= first->GetParamCount() ||
                  first->GetRuntimeClassName() != std::string_view(m_strTexParamClass))) {
        FocusActiveView();
        return;
    }
    bool changed = false;
    for (int z : GetTextureTargetZones()) {
        CTx* tx = obj->GetZoneTexture(z);
        if (tx)
            changed |= base ? tx->StepBaseParam(data, delta) : tx->StepParam(own, delta);
    }
    if (changed) {
        if (m_pTParEdit)
            m_pTParEdit->setText(ParamValueText(*first, data));
        doc->SetModifiedFlag(true);
        doc->UpdateAllViews(nullptr);
    }
    FocusActiveView();
}

void CGScCtrlBars::PaintTextureColorSwatch() {
    const CTx* tx = GetReadableTexture();
    const int k = m_pTColCombo ? m_pTColCombo->currentIndex() - 1 : -1;
    if (!m_pTColStatic || !tx || k < 0 || k >= tx->GetColorCount())
        return;
    const QColor color = ToQColor(tx->GetColor(k));
    const QSize inside = m_pTColStatic->contentsRect().size();
    const QSize size(std::max(4, inside.width()), std::max(4, inside.height()));
    const QPixmap current = m_pTColStatic->pixmap();
    if (!current.isNull() && current.size() == size &&
        current.toImage().pixelColor(0, 0).rgb() == color.rgb())
        return;
    QPixmap pixmap(size);
    pixmap.fill(color);
    m_pTColStatic->setPixmap(pixmap);
}

void CGScCtrlBars::OnSetTextureColor() {
    CGScDoc* doc = GetActiveDocument();
    CGOb* obj = GetSelectedObject();
    const CTx* tx = GetReadableTexture();
    const int k = m_pTColCombo ? m_pTColCombo->currentIndex() - 1 : -1;
    if (!doc || !obj || !tx || k < 0 || k >= tx->GetColorCount() || !CanEditTexture()) {
        FocusActiveView();
        return;
    }
    const QColor start = ToQColor(tx->GetColor(k));
    const std::optional<QColor> chosen = UiDialogs().GetColor(&m_main, start);
    // The surface takes the colour even when zone 0 has it already: every zone gets it. The
    // dialog may have let the selection change: the texture is read again.
    const bool surface = GetSelectedColorItem() == COLOR_SURFACE;
    if (!chosen || !chosen->isValid() || (chosen->rgb() == start.rgb() && !surface) ||
        GetSelectedObject() != obj || GetActiveDocument() != doc || !GetReadableTexture()) {
        FocusActiveView();
        return;
    }
    bool changed = false;
    for (int z : GetTextureTargetZones()) {
        CTx* target = obj->GetZoneTexture(z);
        if (!target || k >= target->GetColorCount())
            continue;
        // The colour's alpha stays.
        TxColor c = target->GetColor(k);
        c.r = std::uint8_t(chosen->red());
        c.g = std::uint8_t(chosen->green());
        c.b = std::uint8_t(chosen->blue());
        changed |= target->SetColor(k, c);
    }
    if (changed) {
        doc->SetModifiedFlag(true);
        doc->UpdateAllViews(nullptr);
    }
    FocusActiveView();
}

void CGScCtrlBars::OnCopyTexture() {
    const CGOb* obj = GetSelectedObject();
    const int zone = GetSelectedColorZone();
    // One zone only: the surface cannot be copied.
    if (!CanEditTexture() || zone < 0) {
        FocusActiveView();
        return;
    }
    if (const CTx* tx = obj->GetZoneTexture(zone))
        if (std::unique_ptr<CTx> copy = tx->Clone())
            m_pTextureCopy = std::move(copy);
    FocusActiveView();
}

void CGScCtrlBars::OnPasteTexture() {
    CGScDoc* doc = GetActiveDocument();
    CGOb* obj = GetSelectedObject();
    // The zones come from the COLOR list checked against the object's zones: a stale list (made
    // for another object or zone count) pastes nothing.
    const std::vector<int> zones = GetTextureTargetZones();
    if (!doc || !obj || !m_pTextureCopy || !GetActiveView3D() || zones.empty() ||
        !CanEditTexture()) {
        FocusActiveView();
        return;
    }
    bool changed = false;
    for (int z : zones) {
        // The old texture goes first, so that none of its settings carry over to the paste.
        changed |= obj->RemoveZoneTexture(z);
        changed |= obj->SetZoneTexture(z, m_pTextureCopy->Clone());
    }
    if (changed) {
        doc->UpdateAllViews(nullptr);
        doc->SetModifiedFlag(true);
    }
    FocusActiveView();
}

// ---------------------------------------------------------------------------------------------
// Registration

void CGScCtrlBars::RegisterTextureCommands() {
    OnUpdateCommand(IDC_TEXTURE_STATIC, [this](CCmdUI& ui) {
        ui.SetText(CurrentTextureText());
        ui.Enable(GetSelectedObject() && GetSelectedColorItem() >= COLOR_SURFACE);
    });
    OnUpdateCommand(IDC_TEX_COMBO, [this](CCmdUI& ui) {
        const bool on = !GetTextureTargetZones().empty();
        if (!on || IsDroppedDown(m_pColorCombo))
            SelectRow(m_pTexCombo, 0);
        ui.Enable(on);
    });
    OnCommand(ID_APPLY_TEXTURE, [this] { OnApplyTexture(); });
    OnUpdateCommand(ID_APPLY_TEXTURE,
                    [this](CCmdUI& ui) { ui.Enable(GetActiveView3D() && CanApplyTexture()); });

    OnUpdateCommand(IDC_TPAR_COMBO, [this](CCmdUI& ui) {
        const CTx* tx = GetReadableTexture();
        const int t = SelectedTexType();
        const int data = SelectedData(m_pTParCombo);
        bool on = tx != nullptr;
        if (on && t >= 0 && !IsOfType(*tx, t))
            on = false;
        if (on && data >= kTxBaseParamCount &&
            tx->GetRuntimeClassName() != std::string_view(m_strTexParamClass))
            on = false;
        if (!on)
            SelectRow(m_pTParCombo, 0);
        ui.Enable(on);
    });
    OnUpdateCommand(IDC_TPAR_EDIT, [this](CCmdUI& ui) {
        const CTx* tx = GetReadableTexture();
        // While the list is shown, the highlighted parameter; its rows are the texture's then.
        const bool dropped = IsDroppedDown(m_pTParCombo);
        const int data = dropped ? DroppedOrSelectedData(m_pTParCombo) : SelectedData(m_pTParCombo);
        bool on = tx && data >= 0;
        if (on && data >= kTxBaseParamCount)
            on = data - kTxBaseParamCount < tx->GetParamCount() &&
                 (dropped || tx->GetRuntimeClassName() == std::string_view(m_strTexParamClass));
        ui.SetText(on ? ParamValueText(*tx, data) : QString());
        ui.Enable(on);
    });
    OnUpdateCommand(IDC_TPAR_SPIN, [this](CCmdUI& ui) {
        const CTx* tx = GetReadableTexture();
        const int data = SelectedData(m_pTParCombo);
        bool on = tx && data >= 0 && CanEditTexture();
        if (on && data >= kTxBaseParamCount)
            on = data - kTxBaseParamCount < tx->GetParamCount() &&
                 tx->GetRuntimeClassName() == std::string_view(m_strTexParamClass);
        ui.Enable(on);
    });
    if (m_pTParSpin)
        m_pTParSpin->SetDeltaHandler([this](int delta) { OnTexParamSpin(delta); });

    OnUpdateCommand(IDC_TCOL_COMBO, [this](CCmdUI& ui) {
        const CTx* tx = GetReadableTexture();
        const int n = tx ? tx->GetColorCount() : 0;
        const int t = SelectedTexType();
        const bool on = m_pTColCombo && n > 0 && (t < 0 || IsOfType(*tx, t)) &&
                        (IsDroppedDown(m_pTColCombo) || m_pTColCombo->currentIndex() <= n);
        if (!on)
            SelectRow(m_pTColCombo, 0);
        ui.Enable(on);
    });
    OnUpdateCommand(IDC_TCOL_STATIC, [this](CCmdUI& ui) {
        const CTx* tx = GetReadableTexture();
        const int k = m_pTColCombo ? m_pTColCombo->currentIndex() - 1 : -1;
        const bool paint = tx && k >= 0 && k < tx->GetColorCount();
        if (paint)
            PaintTextureColorSwatch();
        else if (m_pTColStatic && !m_pTColStatic->pixmap().isNull())
            m_pTColStatic->clear();
        ui.Enable(paint);
    });
    OnCommand(ID_SET_TEXTURE_COLOR, [this] { OnSetTextureColor(); });
    OnUpdateCommand(ID_SET_TEXTURE_COLOR, [this](CCmdUI& ui) {
        const CTx* tx = GetReadableTexture();
        const int k = m_pTColCombo ? m_pTColCombo->currentIndex() - 1 : -1;
        ui.Enable(tx && k >= 0 && k < tx->GetColorCount() && CanEditTexture());
    });

    OnCommand(ID_COPY_TEXTURE, [this] { OnCopyTexture(); });
    OnUpdateCommand(ID_COPY_TEXTURE, [this](CCmdUI& ui) {
        const int zone = GetSelectedColorZone();
        ui.Enable(CanEditTexture() && zone >= 0 && GetSelectedObject()->GetZoneTexture(zone));
    });
    OnCommand(ID_PASTE_TEXTURE, [this] { OnPasteTexture(); });
    OnUpdateCommand(ID_PASTE_TEXTURE, [this](CCmdUI& ui) {
        ui.Enable(m_pTextureCopy && GetActiveView3D() && CanEditTexture());
    });

    // The drop-downs and the close-ups; a chosen row gives the keyboard back to the view.
    if (auto* tex = dynamic_cast<CToolCombo*>(m_pTexCombo)) {
        tex->SetDropDownHandler([this] { OnTexComboDropDown(); });
        tex->SetCloseUpHandler([this] { FocusActiveView(); });
    }
    if (auto* tpar = dynamic_cast<CToolCombo*>(m_pTParCombo)) {
        tpar->SetDropDownHandler([this] { OnTParComboDropDown(); });
        tpar->SetCloseUpHandler([this] { OnTParComboCloseUp(); });
    }
    if (auto* tcol = dynamic_cast<CToolCombo*>(m_pTColCombo)) {
        tcol->SetDropDownHandler([this] { OnTColComboDropDown(); });
        tcol->SetCloseUpHandler([this] { FocusActiveView(); });
    }
}

} // namespace korvel
