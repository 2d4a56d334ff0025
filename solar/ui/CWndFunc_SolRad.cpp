#include "solar/ui/CWndFunc_SolRad.h"

#include <QApplication>
#include <QCursor>
#include <QMdiSubWindow>

#include "framework/ui/IDialogs.h"
#include "framework/ui/NumberText.h"
#include "render/view/CGScView3D.h"
#include "scene/CGSc.h"
#include "solar/ui/CDlgEfficiency.h"
#include "solar/ui/CWndTable.h"
#include "solar/ui/ISolarHost.h"

namespace korvel {

QColor LegendColor(int rgb) {
    return rgb < 0 ? g_clrText : QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

CWndFunc_SolRad::CWndFunc_SolRad(std::unique_ptr<ISolarHost> host, QWidget* parent)
    : CWndFunc(parent), m_recalc(*this), m_pHost(std::move(host)) {
    ReadActiveScene();
    BuildCollectorSystem();
}

CWndFunc_SolRad::~CWndFunc_SolRad() {
    m_recalc.Cancel();
    if (m_bWorking)
        QApplication::restoreOverrideCursor();
}

void CWndFunc_SolRad::ReadActiveScene() {
    m_pScene = m_pHost ? m_pHost->GetActiveScene() : nullptr;
    CGScView3D* view = m_pHost ? m_pHost->GetActiveView3D() : nullptr;
    m_bHasView = view != nullptr;
    if (view)
        m_viewSun = CViewSunTime{view->m_nDay, view->m_dSolarHours};
    m_strSceneTitle = m_pHost ? m_pHost->GetActiveSceneFrameTitle() : QString();
}

void CWndFunc_SolRad::BuildCollectorSystem() {
    m_system.Build(m_pScene);
}

bool CWndFunc_SolRad::SetupDaySteps(double latitude, int day) {
    m_sampling = CDaySampling::Setup(latitude, day);
    return m_sampling.HasSteps();
}

bool CWndFunc_SolRad::EditEfficiency() {
    if (!m_pScene || !m_system.HasSystem())
        return false;
    CDlgEfficiency dlg(m_pScene->GetEfficiency(), this);
    if (UiDialogs().Exec(dlg) != QDialog::Accepted)
        return false;
    // The scene may have gone while the dialog was open.
    if (!m_pHost || m_pHost->GetActiveScene() != m_pScene)
        return false;
    if (!m_system.ApplyEfficiency(dlg.Value()))
        return false;
    if (m_pHost->GetActiveView3D())
        m_pHost->SetActiveDocumentModified();
    return true;
}

void CWndFunc_SolRad::OnSceneEvent(int code) {
    CGSc* active = m_pHost ? m_pHost->GetActiveScene() : nullptr;
    CGScView3D* view = m_pHost ? m_pHost->GetActiveView3D() : nullptr;
    const bool sameScene = active == m_pScene;
    const bool sameDay = view && view->m_nDay == ShownDay();
    const SolarEventAction action = EventAction(code, active != nullptr, sameScene, sameDay);
    if (!active || !sameScene) {
        // Nothing may point into a scene that is closed or no longer the window's.
        PostRebuild();
        m_pScene = nullptr;
        m_system.Clear();
    }
    if (action == SolarEventAction::Rebuild)
        PostRebuild();
    else
        m_recalc.Post(action);
}

void CWndFunc_SolRad::PostRebuild() {
    m_nProgress = 0;
    m_recalc.Post(SolarEventAction::Rebuild);
}

QString CWndFunc_SolRad::BusyText() const {
    if (!Computing())
        return {};
    return QString::fromStdString(FormatNumberStd("Computing the shading ... %i %%", m_nProgress));
}

QString CWndFunc_SolRad::GetValueText(int i, int j) const {
    if (i != 0)
        return CWndFunc::GetValueText(i, j);
    if (!HasArrays())
        return QStringLiteral("!m_pA");
    if (j < 0 || j >= m_nPoints)
        return QStringLiteral("a?");
    return ArgValueText(m_pA[j]);
}

void CWndFunc_SolRad::BeforePaint() {
    // The scene frame's name as it is now (Save As renames it without a scene event), as
    // long as that frame still shows the window's scene.
    if (m_pScene && m_pHost && m_pHost->GetActiveScene() == m_pScene)
        m_strSceneTitle = m_pHost->GetActiveSceneFrameTitle();
    if (QMdiSubWindow* frame = GetParentFrame())
        frame->setWindowTitle(GetTitle());
}

void CWndFunc_SolRad::SetLegendWindow(CSolarLegendInputs& in) const {
    in.frameTitle = GetTitle().toStdString();
    in.hasScene = m_pScene != nullptr;
    in.system = &m_system;
}

std::optional<bool> CWndFunc_SolRad::TakePageKey(int key, int& page) {
    switch (key) {
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3: {
        const int chosen = key - Qt::Key_0;
        const bool rebuild = chosen != page;
        page = chosen;
        return rebuild;
    }
    case Qt::Key_E:
        if (page == 3 && EditEfficiency())
            Host().NotifySolarWnds(SCEVT_SOLAR_DATA_CHANGED);
        return false;
    default:
        return std::nullopt;
    }
}

void CWndFunc_SolRad::ClearTableIfMine() {
    CWndTable* table = FindTableWnd();
    if (!table || table->Source() != this)
        return;
    // While a rebuild is on its way the table says so rather than that it is empty.
    if (const QString busy = BusyText(); !busy.isEmpty())
        table->ShowBusy(busy);
    else
        table->Clear();
}

QString CWndFunc_SolRad::SolarTitle(const QString& name) const {
    if (m_strSceneTitle.isEmpty())
        return name + QStringLiteral(" (no scene)");
    return name + QStringLiteral(" of ") + m_strSceneTitle;
}

void CWndFunc_SolRad::ShowWorking(bool working) {
    if (working == m_bWorking)
        return;
    m_bWorking = working;
    if (working)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    update();
}

void CWndFunc_SolRad::DrawSolarLegend(const CSolarLegend& lg) {
    const int h = LineHeight();
    const int w = m_nClientW;
    const QRect plot(m_nMarginX, m_nMarginY, m_nPlotW, m_nPlotH);

    StartLegendLine(0, 3);
    g_rcLegend.setRight(w);
    DrawTextCentred(QString::fromStdString(lg.topLine), -1);

    auto centredLines = [&](const std::vector<std::string>& lines) {
        int y = plot.top() + (plot.height() - static_cast<int>(lines.size()) * h) / 2;
        for (const std::string& l : lines) {
            StartLegendLine(plot.left(), y);
            g_rcLegend.setRight(plot.right());
            DrawTextCentred(QString::fromStdString(l), -1);
            y += h;
        }
    };

    // A rebuild on its way or a shading run in slices: its progress instead of the curves
    // and numbers of another state.
    if (const QString busy = BusyText(); !busy.isEmpty()) {
        centredLines({busy.toStdString()});
        m_strLegend = GetTitle() + g_strLegendSep + busy + g_strLegendSep;
        return;
    }
    if (!lg.centered.empty()) {
        centredLines(lg.centered);
        m_strLegend = QString::fromStdString(lg.text);
        return;
    }
    // The block at the top left of the plot area.
    StartLegendLine(plot.left() + 25, plot.top() + 25);
    for (const CLegendLine& line : lg.block) {
        for (const CLegendSpan& span : line)
            DrawTextRun(QString::fromStdString(span.text), LegendColor(span.rgb));
        NextLegendLine();
    }
    // The argument line along the bottom of the window.
    StartLegendLine(0, m_nClientH - h);
    g_rcLegend.setRight(w);
    DrawTextCentred(QString::fromStdString(lg.argumentLine), -1);
    // The table, 25 pixels above the bottom of the plot area, centred.
    if (!lg.tableHeader.empty()) {
        // The last line (the values, or the yield two lines below them) ends 25 pixels above
        // the bottom of the plot area.
        const int lines = lg.yieldLine.empty() ? 2 : 4;
        const int y = plot.bottom() - 25 - lines * h;
        StartLegendLine(plot.left(), y);
        g_rcLegend.setRight(plot.right());
        DrawTextCentred(QString::fromStdString(lg.tableHeader), -1);
        const QFontMetrics fm(Font());
        const int width =
            fm.horizontalAdvance(QString::fromStdString(LegendLineText(lg.tableValues)));
        StartLegendLine(plot.left() + (plot.width() - width) / 2, y + h);
        for (const CLegendSpan& span : lg.tableValues)
            DrawTextRun(QString::fromStdString(span.text), LegendColor(span.rgb));
        if (!lg.yieldLine.empty()) {
            StartLegendLine(plot.left(), y + 3 * h);
            g_rcLegend.setRight(plot.right());
            DrawTextCentred(QString::fromStdString(lg.yieldLine), -1);
        }
    }
    m_strLegend = QString::fromStdString(lg.text);
}

} // namespace korvel
