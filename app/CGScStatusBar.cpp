#include "app/CGScStatusBar.h"

#include "app/CGScCtrlBars.h"
#include "app/CGScMainFrame.h"
#include "app/CoordTexts.h"
#include "foundation/SunTime.h"
#include "framework/ui/NumberText.h"
#include "render/texture/CTx.h"
#include "render/texture/TextureTypeRegistry.h"
#include "render/view/CGScView3D.h"
#include "res/CommandIds.h"
#include "res/CommandTexts.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/ObjectTypeRegistry.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFontMetrics>
#include <QLabel>

namespace korvel {

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), int(s.size()));
}

int ItemData(const QComboBox* combo, int row) {
    const QVariant v = combo->itemData(row);
    return v.isValid() ? v.toInt() : -1;
}

const int kPaneIds[CGScStatusBar::PANE_COUNT] = {ID_INDICATOR_LATITUDE, ID_INDICATOR_DATE,
                                                 ID_INDICATOR_TIME, ID_INDICATOR_SUN,
                                                 ID_INDICATOR_FACES};

// A combo whose list is open, and the row its list highlights.
bool DroppedRow(const QComboBox* combo, int& row) {
    if (!combo || !combo->view() || !combo->view()->isVisible())
        return false;
    const QModelIndex index = combo->view()->currentIndex();
    row = index.isValid() ? index.row() : combo->currentIndex();
    return row >= 0;
}

} // namespace

CGScStatusBar::CGScStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar"));
    for (int pane = 0; pane < PANE_COUNT; ++pane) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Pane%1").arg(PaneId(pane)));
        label->setAlignment(Qt::AlignCenter);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const char* widthTemplate = ProgramString(PaneId(pane));
        const QString sample = widthTemplate ? QString::fromLatin1(widthTemplate) : QString();
        label->setMinimumWidth(QFontMetrics(label->font()).horizontalAdvance(sample) + 8);
        addPermanentWidget(label);
        m_panes[pane] = label;
    }
}

int CGScStatusBar::PaneId(int pane) {
    return pane >= 0 && pane < PANE_COUNT ? kPaneIds[pane] : 0;
}

QString CGScStatusBar::PaneText(int pane) const {
    return pane >= 0 && pane < PANE_COUNT ? m_panes[pane]->text() : QString();
}

void CGScStatusBar::SetPane(int pane, const QString& text) {
    if (m_panes[pane]->text() != text)
        m_panes[pane]->setText(text);
}

QString CGScStatusBar::ComboRowHelp(const QComboBox* combo, int row) const {
    const QString title = QLatin1String(kTitleRowText);
    CGScCtrlBars* bars = m_pBars;
    CGSc* scene = bars->GetActiveScene();
    // The object selected in the SCENE combo.
    const CGOb* selected = bars->GetSelectedObject();
    const int data = ItemData(combo, row);

    if (combo == bars->TypeCombo()) {
        if (data < 0)
            return title;
        auto* main = dynamic_cast<CGScMainFrame*>(parentWidget());
        return main ? Q(main->GetObjectTypes().GetObjectTypeDescription(data)) : QString();
    }
    if (combo == bars->SceneCombo()) {
        if (row == 0)
            return title;
        const CGOb* obj = scene ? scene->GetObjectAt(data) : nullptr;
        return obj ? Q(obj->GetTypeDescription()) : QString();
    }
    if (combo == bars->ParCombo()) {
        if (row == 0)
            return title;
        return selected ? Q(selected->GetParamDescription(data)) : QString();
    }
    if (combo == bars->CoordCombo())
        return data < 0 ? title : Q(GetCoordDescription(data));
    if (combo == bars->RefCombo()) {
        if (row == 0)
            return title;
        if (row == 1)
            return QStringLiteral("Select 'scene' to detach the selected object from any other "
                                  "object");
        if (const QString refusal = CGScCtrlBars::RefRowRefusal(data); !refusal.isEmpty())
            return refusal;
        return QStringLiteral("The object selected in the combo box SCENE will be attached to "
                              "this parent denoted by the object index / Ref CS index");
    }
    if (combo == bars->ColorCombo()) {
        // By item data: the rows of points, edges and surface are there only when the object
        // has them.
        const QString select = QStringLiteral("Select ");
        const QString ofSelected = QStringLiteral(" of the selected object");
        if (row == 0)
            return title;
        switch (data) {
        case CGScCtrlBars::COLOR_TITLE:
            return title;
        case CGScCtrlBars::COLOR_POINTS:
            return select + QStringLiteral("'points'") + QStringLiteral(" to set the ") +
                   QStringLiteral("color") + QStringLiteral(" of ") + QStringLiteral("points") +
                   ofSelected;
        case CGScCtrlBars::COLOR_EDGES:
            return select + QStringLiteral("'edges'") + QStringLiteral(" to set the ") +
                   QStringLiteral("color") + QStringLiteral(" of ") + QStringLiteral("edges") +
                   ofSelected;
        case CGScCtrlBars::COLOR_SURFACE:
            return select + QStringLiteral("'surface'") + QStringLiteral(" to set the ") +
                   QStringLiteral("color") + QStringLiteral("/texture") + QStringLiteral(" of ") +
                   QStringLiteral("the entire surface") + ofSelected;
        default:
            return select + QStringLiteral("this zone") + ofSelected +
                   QStringLiteral(" to set its ") + QStringLiteral("color") +
                   QStringLiteral("/texture");
        }
    }
    if (combo == bars->TexCombo()) {
        if (data == -2)
            return title;
        if (data == -1)
            return QStringLiteral("No texture will be applied to the selected zone");
        return Q(GetTextureTypeDescription(data));
    }
    // The texture of the COLOR selection's zone: zone 0 for the surface, the zone of a zone item
    // (checked against the selected object).
    auto zoneTexture = [&]() -> const CTx* {
        const int zone = bars->GetSelectedReadZone();
        return selected && zone >= 0 ? selected->GetZoneTexture(zone) : nullptr;
    };
    if (combo == bars->TParCombo()) {
        if (data < 0)
            return title;
        if (data < kTxBaseParamCount)
            return Q(TxBaseParamDescriptions[data]);
        const CTx* tx = zoneTexture();
        return tx ? Q(tx->GetParamDescription(data - kTxBaseParamCount)) : QString();
    }
    if (combo == bars->TColCombo()) {
        if (row == 0)
            return title;
        const CTx* tx = zoneTexture();
        return tx && data >= 0 ? Q(tx->GetColorDescription(data)) : QString();
    }
    return QString();
}

QString CGScStatusBar::PromptUnderMouse() const {
    for (QWidget* w = QApplication::widgetAt(QCursor::pos()); w; w = w->parentWidget()) {
        if (!w->statusTip().isEmpty())
            return w->statusTip();
        if (w->isWindow())
            break;
    }
    return QString();
}

QString CGScStatusBar::DroppedComboHelp() const {
    if (!m_pBars)
        return QString();
    for (QComboBox* combo : {m_pBars->TypeCombo(), m_pBars->SceneCombo(), m_pBars->ParCombo(),
                             m_pBars->CoordCombo(), m_pBars->RefCombo(), m_pBars->ColorCombo(),
                             m_pBars->TexCombo(), m_pBars->TParCombo(), m_pBars->TColCombo()}) {
        int row = -1;
        if (DroppedRow(combo, row))
            return ComboRowHelp(combo, row);
    }
    return QString();
}

void CGScStatusBar::UpdatePanes() {
    if (!m_pBars)
        return;
    const QString help = DroppedComboHelp();
    if (!help.isEmpty() && currentMessage() != help)
        showMessage(help);
    if (help.isEmpty() && !m_strComboHelp.isEmpty()) {
        // The list has closed: its help goes, and the message pane shows what it shows without
        // it, the prompt of the control under the mouse or nothing.
        if (currentMessage() == m_strComboHelp)
            showMessage(PromptUnderMouse());
    }
    m_strComboHelp = help;

    CGSc* scene = m_pBars->GetActiveScene();
    CGScView3D* view = m_pBars->GetActiveView3D();
    if (!scene) {
        for (int pane = 0; pane < PANE_COUNT; ++pane)
            SetPane(pane, QString());
        return;
    }
    SetPane(PANE_LATITUDE, FormatNumber("%+2.1f", scene->GetLatitude()));
    if (view) {
        const CMonthDay md = MonthDayOfDoy(view->m_nDay);
        SetPane(PANE_DATE, FormatNumber("%02i/%02i", md.month, md.day));
        const CClockHM hm = SolarHourToClock(view->m_dSolarHours);
        SetPane(PANE_TIME, FormatNumber("%02i:%02i", hm.hour, hm.minute));
        int azimuth = 0;
        int elevation = 0;
        if (view->GetRoundedSunAngles(azimuth, elevation))
            SetPane(PANE_SUN, FormatNumber("%3i, %2i", azimuth, elevation));
        else
            SetPane(PANE_SUN, QString());
    } else {
        SetPane(PANE_DATE, QString());
        SetPane(PANE_TIME, QString());
        SetPane(PANE_SUN, QString());
    }
    int faces = 0;
    for (int i = 0; i < scene->GetCount(); ++i)
        if (const CGOb* obj = scene->GetObjectAt(i))
            faces += obj->GetFaceCount();
    SetPane(PANE_FACES, FormatNumber("%i", faces));
}

} // namespace korvel
