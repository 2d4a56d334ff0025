// The Color toolbar of the bar manager: the colour scheme of the selected object (points, edges,
// the whole surface or one colour zone), its swatch, Set Color through the colour dialog, the
// flags Hide, Specular, Smooth and Shadower, and the two landscape colours of the Scene toolbar.
//
// The COLOR items are addressed by their item data everywhere (title 0, points 1, edges 2,
// surface 3, zone z as z + 4): the rows of points, edges and surface are present only when the
// object has vertices, edges and faces, so a row number does not name an item.

#include "app/CGScCtrlBars.h"

#include "app/CGScChildFrm2.h"
#include "app/CGScDoc.h"
#include "app/CGScMainFrame.h"
#include "app/SceneEvents.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/IDialogs.h"
#include "framework/ui/WindowImages.h"
#include "res/CommandIds.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/GObDefs.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace korvel {

namespace {

// The grey a colour item starts from when nothing can be read.
constexpr float kDefaultGrey = 0.753f;

// Colours travel to the dialog as bytes (truncated) and back as bytes times 1/255.
int ColorByte(float v) {
    // The product is cut, not rounded: 0.753 x 255 = 192.015 gives 192, and 0.5 gives 127. The
    // clamp keeps components below 0 or above 1 within the range a QColor accepts.
    return std::clamp(int(v * 255.0f), 0, 255);
}

float ColorFloat(int byte) {
    constexpr float kInv255 = 1.0f / 255.0f;
    return float(byte) * kInv255;
}

QColor ToDialogColor(const float* rgb) {
    return QColor(ColorByte(rgb[0]), ColorByte(rgb[1]), ColorByte(rgb[2]));
}

// The colour of zone z, or the default grey when the object has no such zone.
std::array<float, 4> ZoneColor(const CGOb& obj, int z) {
    const CGObZone* zone = obj.GetZone(z);
    return zone ? zone->color
                : std::array<float, 4>{kDefaultGrey, kDefaultGrey, kDefaultGrey, 1.0f};
}

QColor ZoneQColor(const CGOb& obj, int z) {
    return ToDialogColor(ZoneColor(obj, z).data());
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The selected object and the selected colour item

CGOb* CGScCtrlBars::GetSelectedObject() const {
    // Index 0 is the title row and -1 means no selection, so both give null. The object is found
    // through the row's item data, not through the row number.
    CGSc* scene = GetActiveScene();
    if (!scene || !m_pSceneCombo || m_pSceneCombo->currentIndex() <= 0)
        return nullptr;
    const QVariant data = m_pSceneCombo->currentData();
    return data.isValid() ? scene->GetObjectAt(data.toInt()) : nullptr;
}

int CGScCtrlBars::GetSelectedColorItem() const {
    if (!m_pColorCombo || m_pColorCombo->currentIndex() <= 0)
        return COLOR_TITLE;
    // An item without data and an item with negative data both count as the title, so callers can
    // test item < COLOR_POINTS to learn that nothing is chosen.
    const QVariant data = m_pColorCombo->currentData();
    return data.isValid() ? std::max(0, data.toInt()) : COLOR_TITLE;
}

int CGScCtrlBars::ColorItemZone(const CGOb* obj, int item) {
    // Everything below COLOR_ZONE0 leaves here with -1. Item 6 means zone 2: an object with three
    // zones gives 2, one with two zones gives -1, which guards against a list older than the
    // object.
    if (!obj || item < COLOR_ZONE0)
        return -1;
    const int z = item - COLOR_ZONE0;
    return z < obj->GetZoneCount() ? z : -1;
}

int CGScCtrlBars::GetSelectedColorZone() const {
    return ColorItemZone(GetSelectedObject(), GetSelectedColorItem());
}

int CGScCtrlBars::GetSelectedReadZone() const {
    const CGOb* obj = GetSelectedObject();
    const int item = GetSelectedColorItem();
    // The surface has no colour or flags of one zone to read, so zone 0 speaks for all zones. An
    // object without zones gives -1, as does a missing object.
    if (item == COLOR_SURFACE)
        return obj && obj->GetZoneCount() > 0 ? 0 : -1;
    return ColorItemZone(obj, item);
}

// ---------------------------------------------------------------------------------------------
// The COLOR list

int CGScCtrlBars::AddZoneItem(int zone, int zoneCount) {
    if (!m_pColorCombo)
        return -1;
    // The label counts from 1 while the item data keeps the zone index from 0. From ten zones on,
    // numbers are padded to two places so that they line up: zone index 2 of 12 shows " 3", of 5
    // shows "3", and both carry item data 6.
    const QString number =
        zoneCount < 10 ? QString::number(zone + 1) : QStringLiteral("%1").arg(zone + 1, 2);
    m_pColorCombo->addItem(QStringLiteral("zone ") + number, COLOR_ZONE0 + zone);
    return m_pColorCombo->count() - 1;
}

void CGScCtrlBars::FillColorCombo() {
    if (!m_pColorCombo)
        return;
    const CGOb* obj = GetSelectedObject();
    // The list is rebuilt from nothing, so the earlier choice is lost and the title row is
    // selected at the end. Code that needs the chosen item must read it before a refill.
    m_pColorCombo->clear();
    m_pColorCombo->addItem(QStringLiteral("COLOR"), COLOR_TITLE);
    if (obj) {
        if (obj->GetVertexCount() > 0)
            m_pColorCombo->addItem(QStringLiteral("points"), COLOR_POINTS);
        if (obj->GetEdgeCount() > 0)
            m_pColorCombo->addItem(QStringLiteral("edges"), COLOR_EDGES);
        if (obj->GetFaceCount() > 0)
            m_pColorCombo->addItem(QStringLiteral("surface"), COLOR_SURFACE);
        const int zones = obj->GetZoneCount();
        for (int z = 0; z < zones; ++z)
            AddZoneItem(z, zones);
    }
    m_pColorCombo->setCurrentIndex(0);
    // These two values record what the list was made for; IsColorListCurrent compares them with
    // the present selection. They have to be set on each refill, or the update handler of the
    // combo would fill the list again on every pass.
    m_pColorListObject = obj;
    m_nColorListZones = obj ? obj->GetZoneCount() : -1;
}

bool CGScCtrlBars::IsColorListCurrent() const {
    const CGOb* obj = GetSelectedObject();
    // The zone count is compared as well as the object, because the same object with more or fewer
    // zones needs other rows. The count -1 stands for no object and so differs from an object with
    // 0 zones.
    return obj == m_pColorListObject && (obj ? obj->GetZoneCount() : -1) == m_nColorListZones;
}

bool CGScCtrlBars::CanEditColorScheme() const {
    CGScChildFrm2* frame = GetActiveSceneFrame();
    // The shared condition of the colour scheme commands and their update handlers. A selected
    // object is not enough: its scene frame must also be the active MDI child and not minimised.
    return frame && IsActiveSceneFrame() && !IsMinimized(frame) && GetActiveScene() &&
           GetSelectedObject();
}

void CGScCtrlBars::ClearColorSchemeControls() {
    SelectRow(m_pTexCombo, 0);
    SelectRow(m_pTParCombo, 0);
    SelectRow(m_pTColCombo, 0);
    if (m_pTextureStatic && !m_pTextureStatic->text().isEmpty())
        m_pTextureStatic->clear();
    if (m_pTParEdit && !m_pTParEdit->text().isEmpty())
        m_pTParEdit->clear();
    if (m_pColorStatic)
        m_pColorStatic->clear();
    // Painted swatches have an odd key, so 0 matches none of them and the next paint builds the
    // picture again.
    m_nSwatchKey = 0;
}

// ---------------------------------------------------------------------------------------------
// The swatch

void CGScCtrlBars::PaintSchemeColorSwatch() {
    const CGOb* obj = GetSelectedObject();
    const int item = GetSelectedColorItem();
    // With nothing to show, the old picture stays; taking it away is the work of the
    // IDC_COLOR_STATIC update handler.
    if (!m_pColorStatic || !obj || item < COLOR_POINTS)
        return;
    // The colours the swatch shows: one for points, edges or a zone, a stripe per zone for the
    // surface.
    std::vector<QColor> colors;
    if (item == COLOR_POINTS) {
        colors.push_back(ToDialogColor(obj->PointsColor().data()));
    } else if (item == COLOR_EDGES) {
        colors.push_back(ToDialogColor(obj->EdgesColor().data()));
    } else if (item == COLOR_SURFACE) {
        for (int z = 0; z < obj->GetZoneCount(); ++z)
            colors.push_back(ZoneQColor(*obj, z));
    } else if (const int z = ColorItemZone(obj, item); z >= 0) {
        colors.push_back(ZoneQColor(*obj, z));
    }
    // Reached with no colour for a surface without zones or a zone item the object lacks. The grey
    // entry also keeps the stripe count at 1 or more, which the divisions below depend on.
    if (colors.empty())
        colors.push_back(ZoneQColor(*obj, -1));

    // The picture fills the frame's inside: as large as the whole label, it would widen the
    // label's size hint by the frame and grow the toolbar with every new colour.
    const QSize inside = m_pColorStatic->contentsRect().size();
    // The minimum of 4 x 4 gives a valid pixmap even while the label has no usable size yet, for
    // example before the toolbar is laid out.
    const QSize size(std::max(4, inside.width()), std::max(4, inside.height()));
    // The key sums up the size and the colours in their order, so a resized label, a changed
    // colour or two swapped zones lead to a new picture. This runs on every command-state update,
    // and an equal key saves the painting.
    std::size_t key = std::hash<int>{}(size.width() * 4096 + size.height());
    for (const QColor& c : colors)
        key = key * 1000003u + c.rgb();
    // Setting the lowest bit keeps a real key from being 0, the value that means no picture.
    key |= 1;
    if (key == m_nSwatchKey && !m_pColorStatic->pixmap().isNull())
        return;
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    const int n = int(colors.size());
    for (int k = 0; k < n; ++k) {
        // Both edges come from the same formula, so each stripe starts where the last one ended
        // and rounding leaves no gap. With a width of 50 and three zones the edges are 0, 16, 33
        // and 50. When there are more zones than pixels, some stripes have no width.
        const int x0 = k * size.width() / n;
        const int x1 = (k + 1) * size.width() / n;
        p.fillRect(QRect(x0, 0, x1 - x0, size.height()), colors[std::size_t(k)]);
    }
    // The painter must let go of the pixmap before the label takes it; a QPixmap should not be
    // copied or shown while painting on it is still active.
    p.end();
    m_pColorStatic->setPixmap(pixmap);
    m_nSwatchKey = key;
}

QColor CGScCtrlBars::SwatchColorAt(int x) const {
    if (!m_pColorStatic || m_pColorStatic->pixmap().isNull())
        return QColor();
    // The stripes run the full height of the picture, so row 0 holds the colour of each zone. An x
    // outside the picture gives an invalid colour.
    const QImage image = m_pColorStatic->pixmap().toImage();
    if (x < 0 || x >= image.width())
        return QColor();
    return image.pixelColor(x, 0);
}

// ---------------------------------------------------------------------------------------------
// Commands

void CGScCtrlBars::OnSetSchemeColor() {
    CGScDoc* doc = GetActiveDocument();
    CGOb* obj = GetSelectedObject();
    const int item = GetSelectedColorItem();
    if (!doc || !CanEditColorScheme() || !obj || item < COLOR_POINTS)
        return;
    // The zone is -1 for points, edges and the surface too, so the next test looks at the item
    // first and refuses only a zone the object no longer has.
    const int zone = ColorItemZone(obj, item);
    if (item >= COLOR_ZONE0 && zone < 0)
        return;

    // For points and edges the zone is -1 and this gives the default grey, which the copies below
    // replace with the real colour. The surface starts the dialog with the colour of zone 0.
    std::array<float, 4> initial = ZoneColor(*obj, item == COLOR_SURFACE ? 0 : zone);
    if (item == COLOR_POINTS)
        std::copy(obj->PointsColor().begin(), obj->PointsColor().end(), initial.begin());
    else if (item == COLOR_EDGES)
        std::copy(obj->EdgesColor().begin(), obj->EdgesColor().end(), initial.begin());
    // The dialog's answer is later compared with this byte colour, not with the stored floats.
    // Confirming an unchanged colour therefore writes nothing: a stored 0.753 is not replaced by
    // 192/255, about 0.7529.
    const QColor start = ToDialogColor(initial.data());
    const std::optional<QColor> chosen = UiDialogs().GetColor(&m_main, start);
    if (!chosen || !chosen->isValid())
        return;
    // The surface takes the colour even when zone 0 has it already: every zone gets it.
    if (chosen->rgb() == start.rgb() && item != COLOR_SURFACE)
        return;
    const float r = ColorFloat(chosen->red());
    const float g = ColorFloat(chosen->green());
    const float b = ColorFloat(chosen->blue());
    // Collects whether a setter reported a change. In the surface loop, |= still calls
    // SetZoneColor for each zone after the first change, where a short-circuiting || would skip
    // the rest. Zones get 1.0 as their fourth component, whatever they had.
    bool changed = false;
    if (item == COLOR_POINTS)
        changed = obj->SetPointsColor(r, g, b);
    else if (item == COLOR_EDGES)
        changed = obj->SetEdgesColor(r, g, b);
    else if (item == COLOR_SURFACE)
        for (int z = 0; z < obj->GetZoneCount(); ++z)
            changed |= obj->SetZoneColor(z, r, g, b, 1.0f);
    else
        changed = obj->SetZoneColor(zone, r, g, b, 1.0f);
    // Views are redrawn and the document is marked modified only for a real change, so choosing a
    // surface colour that all zones already have leaves the document as it was.
    if (changed) {
        doc->UpdateAllViews(nullptr);
        doc->SetModifiedFlag(true);
    }
    FocusActiveView();
}

void CGScCtrlBars::OnSchemeFlag(int id) {
    CGScDoc* doc = GetActiveDocument();
    CGOb* obj = GetSelectedObject();
    const int item = GetSelectedColorItem();
    if (!doc || !CanEditColorScheme() || !obj)
        return;
    // Zone and surface exclude each other: the surface gives zone -1, a zone item gives surface
    // false. Points match neither, so every branch below leaves them unchanged.
    const int zone = ColorItemZone(obj, item);
    const bool surface = item == COLOR_SURFACE;
    bool changed = false;
    int event = 0;
    switch (id) {
    case ID_HIDE_ITEM:
        // Points cannot be hidden.
        if (item == COLOR_EDGES)
            changed = obj->ToggleFlag(FlagBit(GOB_HIDE_EDGES));
        else if (surface)
            changed = obj->ToggleFlag(FlagBit(GOB_HIDE_SURFACE));
        else if (zone >= 0)
            changed = obj->ToggleZoneFlag(zone, FlagBit(GOBZ_HIDDEN));
        // Hiding edges redraws the views but sends no scene event; the 'solar' windows hear only
        // of a hidden or shown surface or zone.
        if (surface || zone >= 0)
            event = SCEVT_VISIBILITY_CHANGED;
        break;
    case ID_SPECULAR:
        // The object's bit means "no specular" while the zone's bit means "specular". A toggle
        // flips either one correctly, but code that reads them must invert the object's, as
        // UpdateSchemeFlag does.
        if (surface)
            changed = obj->ToggleFlag(FlagBit(GOB_NO_SPECULAR));
        else if (zone >= 0)
            changed = obj->ToggleZoneFlag(zone, FlagBit(GOBZ_SPECULAR));
        break;
    case ID_SMOOTH:
        // Smoothing exists only for the whole surface, and only when the object allows it; a zone
        // item changes nothing here.
        if (surface && obj->HasFlag(GOB_SMOOTH_ALLOWED))
            changed = obj->ToggleFlag(FlagBit(GOB_SMOOTH));
        break;
    case ID_SHADOWER:
        if (surface)
            changed = obj->ToggleFlag(FlagBit(GOB_NO_SHADOWER));
        else if (zone >= 0)
            changed = obj->ToggleZoneFlag(zone, FlagBit(GOBZ_NO_SHADOWER));
        // Set for points and edges as well, but there nothing was toggled and the event is not
        // sent.
        event = SCEVT_SHADOWER_CHANGED;
        break;
    default:
        break;
    }
    if (changed) {
        doc->SetModifiedFlag(true);
        // The document's own views come first, then the 'solar' windows, so both follow a flag
        // that is already stored in the object.
        doc->UpdateAllViews(nullptr);
        if (event)
            NotifySolarWnds(event);
    }
    FocusActiveView();
}

void CGScCtrlBars::UpdateSchemeFlag(CCmdUI& ui) {
    // Without an editable object the item falls back to the title, so surface is false and zone is
    // -1. The branches below then never reach through the null pointer; a new case must keep to
    // this pattern.
    const CGOb* obj = CanEditColorScheme() ? GetSelectedObject() : nullptr;
    const int item = obj ? GetSelectedColorItem() : COLOR_TITLE;
    const int zone = ColorItemZone(obj, item);
    const bool surface = item == COLOR_SURFACE;
    const std::uint32_t zoneFlags = zone >= 0 ? obj->GetZoneFlags(zone) : 0;
    bool enable = false;
    bool check = false;
    switch (ui.Id()) {
    case ID_HIDE_ITEM:
        enable = item == COLOR_EDGES || surface || zone >= 0;
        check = item == COLOR_EDGES ? obj->HasFlag(GOB_HIDE_EDGES)
                : surface           ? obj->HasFlag(GOB_HIDE_SURFACE)
                                    : (zoneFlags & GOBZ_HIDDEN) != 0;
        break;
    case ID_SPECULAR:
        enable = surface || zone >= 0;
        check = surface ? !obj->HasFlag(GOB_NO_SPECULAR) : (zoneFlags & GOBZ_SPECULAR) != 0;
        break;
    case ID_SMOOTH:
        enable = surface && obj->HasFlag(GOB_SMOOTH_ALLOWED);
        check = enable && obj->HasFlag(GOB_SMOOTH);
        break;
    case ID_SHADOWER:
        enable = surface || zone >= 0;
        // With points selected, zoneFlags is 0 and this comes out true, although there is nothing
        // to check. The final "enable && check" removes such a mark, so check may be trusted only
        // together with enable.
        check = surface ? !obj->HasFlag(GOB_NO_SHADOWER) : (zoneFlags & GOBZ_NO_SHADOWER) == 0;
        break;
    default:
        break;
    }
    ui.Enable(enable);
    ui.SetCheck(enable && check);
}

void CGScCtrlBars::OnLandscapeColor(bool spot) {
    CGScDoc* doc = GetActiveDocument();
    CGSc* scene = GetActiveScene();
    // These colours belong to the scene, so no selected object is needed, but a scene without
    // objects is refused.
    if (!doc || !scene || scene->GetCount() == 0 || !IsActiveSceneFrame())
        return;
    const std::array<float, 3> old = spot ? scene->GetSpotColor() : scene->GetLandscapeColor();
    const QColor start = ToDialogColor(old.data());
    const std::optional<QColor> chosen = UiDialogs().GetColor(&m_main, start);
    // Compared as bytes, as for the scheme colours, so that confirming the dialog unchanged
    // neither rewrites the stored floats nor marks the document modified.
    if (chosen && chosen->isValid() && chosen->rgb() != start.rgb()) {
        const std::array<float, 3> rgb{ColorFloat(chosen->red()), ColorFloat(chosen->green()),
                                       ColorFloat(chosen->blue())};
        if (spot)
            scene->SetSpotColor(rgb);
        else
            scene->SetLandscapeColor(rgb);
        doc->UpdateAllViews(nullptr);
        doc->SetModifiedFlag(true);
    }
    FocusActiveView();
}

// Must run after the toolbars are built: the connection at the end is made only when the COLOR
// combo exists. The update handlers do more than enable controls; they also keep the list and the
// swatch in step with the selection.
void CGScCtrlBars::RegisterColorCommands() {
    OnUpdateCommand(IDC_COLOR_COMBO, [this](CCmdUI& ui) {
        const bool can = CanEditColorScheme();
        ui.Enable(can);
        if (!can) {
            // Nothing to edit: one title row (also while an object stays selected in a
            // minimised frame; the list is made again once it can be edited); the texture
            // controls are cleared once until an object is selected again.
            if (m_pColorCombo && (m_pColorCombo->count() != 1 || m_pColorCombo->currentIndex())) {
                m_pColorCombo->clear();
                m_pColorCombo->addItem(QStringLiteral("COLOR"), COLOR_TITLE);
                m_pColorCombo->setCurrentIndex(0);
                // Forgetting the listed object makes IsColorListCurrent fail as soon as an object
                // can be edited again, even the same one, and so brings the full list back.
                m_pColorListObject = nullptr;
                m_nColorListZones = -1;
            }
            // The flag lets the clearing happen once per idle period instead of on every update
            // pass; the next pass with an editable object arms it again.
            if (!m_bColorControlsCleared) {
                ClearColorSchemeControls();
                m_bColorControlsCleared = true;
            }
            return;
        }
        m_bColorControlsCleared = false;
        // However the selection changed, the list lists the selected object's items.
        if (!IsColorListCurrent())
            FillColorCombo();
    });
    OnUpdateCommand(IDC_COLOR_STATIC, [this](CCmdUI& ui) {
        const bool paint = CanEditColorScheme() && GetSelectedColorItem() >= COLOR_POINTS;
        if (paint)
            PaintSchemeColorSwatch();
        else if (m_pColorStatic && !m_pColorStatic->pixmap().isNull()) {
            // The picture and its key go together: a key left behind would describe a picture that
            // is no longer there.
            m_pColorStatic->clear();
            m_nSwatchKey = 0;
        }
        ui.Enable(paint);
    });

    OnCommand(ID_SET_COLOR, [this] { OnSetSchemeColor(); });
    OnUpdateCommand(ID_SET_COLOR, [this](CCmdUI& ui) {
        // Points, edges and the surface pass by their item alone; a zone item must also name a
        // zone the object still has. OnSetSchemeColor makes the same checks again before it opens
        // the dialog.
        ui.Enable(CanEditColorScheme() && GetSelectedColorItem() >= COLOR_POINTS &&
                  (GetSelectedColorItem() < COLOR_ZONE0 || GetSelectedColorZone() >= 0));
    });
    for (int id : {ID_HIDE_ITEM, ID_SPECULAR, ID_SMOOTH, ID_SHADOWER}) {
        // The id is captured by value because the handler runs long after the loop variable is
        // gone. The update handler needs no id of its own, as it takes it from the CCmdUI.
        OnCommand(id, [this, id] { OnSchemeFlag(id); });
        OnUpdateCommand(id, [this](CCmdUI& ui) { UpdateSchemeFlag(ui); });
    }

    OnCommand(ID_LANDSCAPE_COLOR, [this] { OnLandscapeColor(false); });
    OnCommand(ID_SPOT_COLOR, [this] { OnLandscapeColor(true); });
    for (int id : {ID_LANDSCAPE_COLOR, ID_SPOT_COLOR})
        OnUpdateCommand(id, [this](CCmdUI& ui) { ui.Enable(CanUseSceneDisplay()); });

    // Choosing an item only gives the keyboard back to the view.
    if (m_pColorCombo)
        QObject::connect(m_pColorCombo, &QComboBox::activated, m_pColorCombo,
                         [this](int) { FocusActiveView(); });
}

} // namespace korvel
