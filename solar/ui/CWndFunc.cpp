#include "solar/ui/CWndFunc.h"

#include "framework/ui/CCmdUI.h"
#include "framework/ui/WindowImages.h"
#include "res/CommandIds.h"
#include "solar/ui/CWndTable.h"
#include "solar/ui/FindPane.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

#include <cmath>

namespace korvel {

int g_nLineWidth = 2;
QRect g_rcLegend;
const QString g_strLegendSep = QStringLiteral("\r\n");
const QColor g_clrText(0, 0, 0);

const QColor CWndFunc::kDefaultColors[10] = {
    {0, 0, 0},       {255, 0, 0},   {0, 255, 0},     {0, 0, 255},   {255, 0, 255},
    {128, 255, 128}, {0, 255, 255}, {128, 128, 255}, {255, 128, 0}, {255, 0, 128}};

namespace {

int NextLineWidth(int width) {
    return width >= 3 || width < 1 ? 1 : width + 1;
}

// A GDI-style rectangle (left, top, right, bottom; right and bottom outside).
QRect Rc(int l, int t, int r, int b) {
    return QRect(l, t, r - l, b - t);
}

int SafeInt(double v) {
    if (!(std::fabs(v) < CAxisRange::kFarPixel))
        return v < 0 ? -CAxisRange::kFarPixel : CAxisRange::kFarPixel;
    return int(v);
}

QString Format(const QString& format, double value) {
    return QString::asprintf(format.toLatin1().constData(), value);
}

} // namespace

CWndFunc::CWndFunc(QWidget* parent)
    : QWidget(parent), m_font(QFontDatabase::systemFont(QFontDatabase::GeneralFont)),
      m_nLineWidth(g_nLineWidth) {
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, m_clrBack);
    setPalette(pal);

    auto notMinimised = [this](CCmdUI& ui) {
        QMdiSubWindow* frame = GetParentFrame();
        ui.Enable(!frame || !IsMinimized(frame));
    };
    OnCommand(ID_COPY_SOLAR_CLIENT, [this] { CopyClientToClipboard(this); });
    OnUpdateCommand(ID_COPY_SOLAR_CLIENT, notMinimised);
    OnCommand(ID_COPY_SOLAR_TEXT, [this] { CopyLegendToClipboard(); });
    OnUpdateCommand(ID_COPY_SOLAR_TEXT, notMinimised);
    OnCommand(ID_LINE_WIDTH, [this] { IncreaseLineWidthOfAll(); });
}

CWndFunc::~CWndFunc() {
    FreeFuncs();
}

// ---------------------------------------------------------------------------------------------
// Virtual operations

QString CWndFunc::GetArgName() const {
    return QStringLiteral("Arg");
}

QString CWndFunc::GetArgFormat() const {
    return DecimalsFormat(0);
}

QString CWndFunc::GetFuncName(int i) const {
    return QString::asprintf("Func[%i]", i);
}

QString CWndFunc::GetFuncFormat(int) const {
    return DecimalsFormat(3);
}

int CWndFunc::GetPage() const {
    return 1;
}

QString CWndFunc::GetTitle() const {
    return QStringLiteral("Untitled");
}

bool CWndFunc::IsFuncShown(int) const {
    return true;
}

QString CWndFunc::GetArgText(int j) const {
    if (j < 0 || j >= m_nPoints)
        return QStringLiteral("a?");
    if (!HasArrays())
        return QStringLiteral("!m_pA");
    return Format(GetArgFormat(), m_pA[j]);
}

QString CWndFunc::GetValueText(int i, int j) const {
    if (i < 0 || i >= m_nFuncs)
        return QStringLiteral("f?");
    if (j < 0 || j >= m_nPoints)
        return QStringLiteral("a?");
    if (m_pF.empty())
        return QStringLiteral("!m_pF");
    if (std::size_t(i) >= m_pF.size() || m_pF[i].empty())
        return QString::asprintf("!m_pF[%i]", i);
    return Format(GetFuncFormat(i), m_pF[i][j]);
}

void CWndFunc::InitFuncs() {}

void CWndFunc::Recalc() {
    if (HasArrays() && !m_pFn.empty()) {
        Evaluate();
        ComputeValueRange();
        SetYAxis();
    }
    if (CWndTable* table = FindTableWnd(); table && table->Source() == this)
        table->ShowFuncData(this);
}

void CWndFunc::Evaluate() {
    if (!HasArrays())
        return;
    for (int i = 0; i < m_nFuncs; ++i)
        if (m_pFn[i])
            for (int j = 0; j < m_nPoints; ++j)
                m_pF[i][j] = m_pFn[i](m_pA[j]);
}

void CWndFunc::SetYAxis() {
    m_yAxis.SetNice(m_dValMin, m_dValMax);
}

void CWndFunc::BeforePaint() {}

void CWndFunc::DrawExtra() {}

QString CWndFunc::DecimalsFormat(int n) {
    return QString::asprintf("%%-.%if", n);
}

// ---------------------------------------------------------------------------------------------
// Curves and samples

bool CWndFunc::AllocFuncs(int nFuncs, int nPoints) {
    if (HasArrays() || !m_pFn.empty() || !m_pF.empty() || !m_pPts.empty() || !m_pClr.empty())
        return false;
    if (nFuncs < 1 || nPoints < 2)
        return false;
    m_nFuncs = nFuncs;
    m_nPoints = nPoints;
    m_pFn.assign(nFuncs, [](const double&) { return 0.0; });
    m_pA.assign(nPoints, 0.0);
    m_pF.assign(nFuncs, std::vector<double>(nPoints, 0.0));
    m_pPts.assign(nFuncs, std::vector<QPoint>(nPoints, QPoint(0, 0)));
    m_pClr.resize(nFuncs);
    for (int i = 0; i < nFuncs; ++i) {
        if (i < 10) {
            m_pClr[i] = kDefaultColors[i];
        } else {
            const int g = 255 * i / nFuncs;
            m_pClr[i] = QColor(g, g, g);
        }
    }
    ++m_nGeneration;
    return true;
}

void CWndFunc::FreeFuncs() {
    m_pClr.clear();
    m_pPts.clear();
    m_pF.clear();
    m_pA.clear();
    m_pFn.clear();
    m_nFuncs = 0;
    m_nPoints = 0;
}

void CWndFunc::SetArgRange(double min, double max) {
    if (!HasArrays())
        return;
    m_dArgMin = min;
    m_dArgMax = max;
    m_pA[0] = min;
    for (int j = 1; j < m_nPoints - 1; ++j)
        m_pA[j] = j * (max - min) / (m_nPoints - 1) + min;
    m_pA[m_nPoints - 1] = max;
    m_xAxis.SetNice(min, max);
}

void CWndFunc::AddFunc(int i, Function function, const QColor& color) {
    if (i < 0 || i >= m_nFuncs)
        return;
    if (std::size_t(i) < m_pFn.size() && m_pFn[i])
        m_pFn[i] = std::move(function);
    SetFuncColor(i, color);
}

void CWndFunc::SetFuncColor(int i, const QColor& color) {
    if (!m_pClr.empty() && i >= 0 && i < m_nFuncs)
        m_pClr[i] = color;
}

bool CWndFunc::HasFunc(int i) const {
    return i >= 0 && std::size_t(i) < m_pFn.size() && bool(m_pFn[i]);
}

QColor CWndFunc::FuncColor(int i) const {
    return !m_pClr.empty() && i >= 0 && i < m_nFuncs ? m_pClr[i] : g_clrText;
}

void CWndFunc::ComputeValueRange() {
    // Values that are not finite (NaN above all) are left out: they can neither be drawn nor
    // bound a range.
    bool any = false;
    double min = 0.0;
    double max = 0.0;
    for (int i = 0; i < m_nFuncs && HasArrays(); ++i) {
        if (!HasFunc(i) || !IsFuncShown(i))
            continue;
        for (int j = 0; j < m_nPoints; ++j) {
            const double v = m_pF[i][j];
            if (!std::isfinite(v))
                continue;
            if (!any) {
                min = max = v;
                any = true;
            }
            if (!(v >= min))
                min = v;
            if (v > max)
                max = v;
        }
    }
    m_dValMin = min;
    m_dValMax = max;
}

void CWndFunc::MapToPixels() {
    if (!HasArrays() || m_pPts.empty() || m_pFn.empty())
        return;
    for (int j = 0; j < m_nPoints; ++j) {
        const int x = m_xAxis.PixelFromMin(m_pA[j], m_nPlotW) + m_nMarginX;
        for (int i = 0; i < m_nFuncs; ++i)
            if (m_pFn[i])
                m_pPts[i][j] = QPoint(x, m_yAxis.PixelFromMax(m_pF[i][j], m_nPlotH) + m_nMarginY);
    }
}

void CWndFunc::RebuildPage(int nFuncs, int nPoints, double argMin, double argMax) {
    FreeFuncs();
    AllocFuncs(nFuncs, nPoints);
    InitFuncs();
    SetArgRange(argMin, argMax);
    Recalc();
    MapToPixels();
    update();
}

void CWndFunc::SetLineWidth(int width) {
    m_nLineWidth = width;
    update();
}

QMdiSubWindow* CWndFunc::GetParentFrame() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return frame;
    return nullptr;
}

QString CWndFunc::GetFrameTitle() const {
    QMdiSubWindow* frame = GetParentFrame();
    return frame ? frame->windowTitle() : QString();
}

// ---------------------------------------------------------------------------------------------
// Commands, keys, sizes

void CWndFunc::CopyLegendToClipboard() const {
    if (m_strLegend.isEmpty())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_strLegend);
}

void CWndFunc::IncreaseLineWidthOfAll() {
    g_nLineWidth = NextLineWidth(m_nLineWidth);
    QMdiSubWindow* frame = GetParentFrame();
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area) {
        SetLineWidth(g_nLineWidth);
        return;
    }
    for (QMdiSubWindow* child : area->subWindowList())
        if (auto* plot = dynamic_cast<CWndFunc*>(child->widget()))
            plot->SetLineWidth(g_nLineWidth);
}

void CWndFunc::OnKeyDown(int key) {
    if (key == Qt::Key_W && m_bKeysEnabled) {
        m_nLineWidth = NextLineWidth(m_nLineWidth);
        g_nLineWidth = m_nLineWidth;
        update();
    }
}

void CWndFunc::OnRButtonDown() {}

void CWndFunc::keyPressEvent(QKeyEvent* event) {
    const int page = GetPage();
    OnKeyDown(event->key());
    if (GetPage() != page)
        GrowFrameToTexts();
    event->accept();
}

void CWndFunc::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) {
        const int page = GetPage();
        OnRButtonDown();
        if (GetPage() != page)
            GrowFrameToTexts();
    }
    QWidget::mousePressEvent(event);
}

void CWndFunc::GrowFrameToTexts() {
    QMdiSubWindow* frame = GetParentFrame();
    if (!frame || frame->isMinimized() || frame->isMaximized())
        return;
    const QSize least = LeastTextSize();
    if (least.isEmpty())
        return;
    const QSize more = (least - size()).expandedTo(QSize(0, 0));
    if (!more.isNull())
        frame->resize(frame->size() + more);
}

void CWndFunc::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (width() <= 0 || height() <= 0)
        return;
    if (QMdiSubWindow* frame = GetParentFrame(); frame && frame->isMinimized())
        return;
    TakeClientSize();
}

void CWndFunc::TakeClientSize() {
    TakeClientSize(size());
}

void CWndFunc::TakeClientSize(const QSize& size) {
    m_rcClient = QRect(QPoint(0, 0), size);
    m_nClientW = size.width();
    m_nClientH = size.height();
    m_nPlotW = m_nClientW - 2 * m_nMarginX;
    m_nPlotH = m_nClientH - 2 * m_nMarginY;
    MapToPixels();
}

// ---------------------------------------------------------------------------------------------
// Painting

void CWndFunc::paintEvent(QPaintEvent*) {
    PaintInto(*this);
}

void CWndFunc::PaintInto(QPaintDevice& device) {
    // A paint that starts while another one runs (from inside a DrawExtra, say) draws nothing
    // and leaves the buffer in use alone.
    if (m_pMemDC)
        return;
    // A hidden window may not have had its resize event yet.
    if (rect() != m_rcClient && width() > 0 && height() > 0)
        TakeClientSize();
    BeforePaint();
    if (CWndTable* table = FindTableWnd(); table && table->Source() == this) {
        if (const QString busy = BusyText(); !busy.isEmpty())
            table->ShowBusy(busy);
        else if (m_nFuncs == 0 || m_nPoints == 0)
            table->Clear();
        else
            table->RenewTitle();
    }
    PaintBuffered(device);
    m_bKeysEnabled = true;
}

bool CWndFunc::PaintBuffered(QPaintDevice& device) {
    m_textRects.clear();
    QPainter dc(&device);
    if (IsTooSmall(dc, kMinPlotSize, kMinPlotSize))
        return false;

    QImage buffer(std::max(1, m_nClientW), std::max(1, m_nClientH), QImage::Format_RGB32);
    buffer.fill(Qt::white);
    m_pMemDC = std::make_unique<QPainter>(&buffer);
    m_pMemDC->setFont(m_font);
    DrawFrameAndGrid();
    DrawCurves();
    DrawExtra();
    DrawAxisLabels();
    m_pMemDC->end();
    m_pMemDC.reset();
    dc.drawImage(0, 0, buffer);
    return true;
}

bool TextsFit(const std::vector<QRect>& texts, const QRect& client) {
    // The runs of one line follow each other by their advance, and their rounded boxes may
    // share the pixel column where one ends and the next begins.
    auto inner = [](const QRect& r) { return r.adjusted(1, 0, -1, 0); };
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i].isEmpty())
            continue;
        if (!client.contains(texts[i]))
            return false;
        for (size_t j = i + 1; j < texts.size(); ++j)
            if (!texts[j].isEmpty() && inner(texts[i]).intersects(inner(texts[j])))
                return false;
    }
    return true;
}

bool CWndFunc::TextsFitAt(const QSize& size) {
    TakeClientSize(size);
    // Only the texts count: the picture goes to a pixel that keeps nothing.
    QImage nowhere(1, 1, QImage::Format_RGB32);
    return PaintBuffered(nowhere) && TextsFit(m_textRects, m_rcClient);
}

QSize CWndFunc::LeastTextSize() {
    if (m_pMemDC)
        return QSize();
    const std::vector<QRect> shown = m_textRects;
    const QString legend = m_strLegend;
    // What the texts depend on besides the size: the page, the legend (as a painting now
    // makes it) and the axes' labels.
    TextsFitAt(size().expandedTo(QSize(kMinPlotSize * 4, kMinPlotSize * 4)));
    const QString key = QString::number(GetPage()) + QLatin1Char('|') + m_strLegend +
                        QString::asprintf("|%d|%g|%g|%g|%g", m_nFuncs, m_xAxis.min, m_xAxis.max,
                                          m_yAxis.min, m_yAxis.max);
    auto restore = [&] {
        m_textRects = shown;
        m_strLegend = legend;
        TakeClientSize();
    };
    if (key == m_strLeastKey) {
        restore();
        return m_leastSize;
    }
    // Sizes on a grid of 8 pixels up to a large window: first the least width with room to
    // spare in height, then the least height at that width. Texts move with the size in steps
    // (lines stack from the edges, rows follow the plot), so the binary searches end with a
    // walk up to the first size that fits.
    constexpr int kStep = 8;
    constexpr int kLeast = 160;
    constexpr int kMostW = 2000;
    constexpr int kMostH = 1500;
    auto least = [](int lo, int hi, const std::function<bool(int)>& fits) {
        if (!fits(hi))
            return -1;
        while (hi - lo > kStep) {
            const int mid = lo + (hi - lo) / 2 / kStep * kStep;
            if (fits(mid))
                hi = mid;
            else
                lo = mid;
        }
        return hi;
    };
    QSize found;
    const int w = least(kLeast, kMostW, [&](int x) { return TextsFitAt(QSize(x, kMostH)); });
    if (w > 0) {
        int h = least(kLeast, kMostH, [&](int y) { return TextsFitAt(QSize(w, y)); });
        if (h > 0) {
            // The sizes a little above the one found fit as well (else the least goes up).
            for (int y = h; y < std::min(kMostH, h + 12 * kStep); y += kStep)
                if (!TextsFitAt(QSize(w, y)))
                    h = y + kStep;
            found = QSize(w, std::min(h, kMostH));
        }
    }
    restore();
    m_strLeastKey = key;
    m_leastSize = found;
    return found;
}

bool CWndFunc::IsTooSmall(QPainter& paintDc, int, int minH) {
    if (m_nPlotH >= minH)
        return false;
    paintDc.fillRect(rect(), m_clrBack);
    paintDc.setFont(m_font);
    paintDc.setPen(g_clrText);
    paintDc.drawText(Rc(5, 5, 10, 10), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                     QStringLiteral("too small window"));
    return true;
}

void CWndFunc::DrawText(const QRect& rect, int flags, const QString& text, const QColor& color,
                        const QColor& background, bool recorded) {
    QPainter& p = *m_pMemDC;
    p.setPen(color);
    p.setBackgroundMode(Qt::OpaqueMode);
    p.setBackground(background);
    QRect drawn;
    p.drawText(rect, flags | Qt::TextDontClip, text, &drawn);
    if (recorded)
        m_textRects.push_back(drawn);
}

void CWndFunc::DrawFrameAndGrid() {
    if (!HasArrays() || m_pFn.empty())
        return;
    QPainter& p = *m_pMemDC;
    const int mx = m_nMarginX;
    const int my = m_nMarginY;
    // A rectangle as GDI draws it: the outline inside (l, t) .. (r - 1, b - 1).
    auto rectangle = [&p](const QRect& r) {
        p.drawRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
    };

    p.setPen(QPen(g_clrText, 1));
    p.setBrush(m_clrBack);
    rectangle(Rc(0, 0, m_nClientW, m_nClientH));
    p.setBrush(Qt::NoBrush);
    m_rcPlot = Rc(mx, my, mx + m_nPlotW, my + m_nPlotH);
    rectangle(m_rcPlot);

    p.setPen(QPen(QColor::fromRgb(kGridColor), 1));
    for (int k = 1; k < m_xAxis.count; ++k) {
        const int x = m_nPlotW * k / m_xAxis.count + mx;
        p.drawLine(x, my, x, my + m_nPlotH - 1);
    }
    for (int k = 1; k < m_yAxis.count; ++k) {
        const int y = m_nPlotH * k / m_yAxis.count + my;
        p.drawLine(mx, y, mx + m_nPlotW - 1, y);
    }

    // The zero lines with "0" on the top and the right border.
    p.setPen(QPen(g_clrText, 1));
    p.setFont(m_font);
    const double dx = m_xAxis.Width();
    const double dy = m_yAxis.Width();
    if (dx > 0 && dy > 0) {
        const int x0 = mx - SafeInt(m_nPlotW * m_xAxis.min / dx - 0.5);
        const int y0 = SafeInt(m_nPlotH * m_yAxis.max / dy + 0.5) + my;
        const int flags = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine;
        if (mx < x0 && x0 < mx + m_nPlotW) {
            p.drawLine(x0, my, x0, my + m_nPlotH - 1);
            DrawText(Rc(x0 - 3, my - 3, x0 + 3, my + 3), flags, QStringLiteral("0"), g_clrText,
                     m_clrBack, false);
        }
        if (my < y0 && y0 < my + m_nPlotH) {
            p.setPen(QPen(g_clrText, 1));
            p.drawLine(mx, y0, mx + m_nPlotW - 1, y0);
            DrawText(Rc(mx + m_nPlotW - 3, y0, mx + m_nPlotW + 3, y0 + 3), flags,
                     QStringLiteral("0"), g_clrText, m_clrBack, false);
        }
    }
    p.setBackgroundMode(Qt::TransparentMode);
}

void CWndFunc::DrawCurves() {
    if (!HasArrays() || m_pPts.empty() || m_pFn.empty())
        return;
    QPainter& p = *m_pMemDC;
    p.save();
    p.setClipRect(m_rcPlot);
    for (int i = 0; i < m_nFuncs; ++i) {
        if (!m_pFn[i] || !IsFuncShown(i))
            continue;
        p.setPen(QPen(m_pClr[i], m_nLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // A value that is not finite breaks the line.
        QPolygon run;
        for (int j = 0; j < m_nPoints; ++j) {
            if (std::isfinite(m_pF[i][j])) {
                run << m_pPts[i][j];
                continue;
            }
            if (run.size() > 1)
                p.drawPolyline(run);
            run.clear();
        }
        if (run.size() > 1)
            p.drawPolyline(run);
    }
    p.restore();
}

void CWndFunc::DrawAxisLabels() {
    if (!HasArrays() || m_pPts.empty() || m_pFn.empty())
        return;
    const int mx = m_nMarginX;
    const int my = m_nMarginY;
    m_pMemDC->setFont(m_font);
    const int left = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    const int right = Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine;
    DrawText(Rc(mx - 3, my - 2, mx + 13, my + 2), left, QString::asprintf("%g", m_yAxis.max),
             g_clrText, m_clrBack);
    DrawText(Rc(mx - 3, my + m_nPlotH - 2, mx + 13, my + m_nPlotH + 2), left,
             QString::asprintf("%g / %g", m_yAxis.min, m_xAxis.min), g_clrText, m_clrBack);
    DrawText(Rc(mx + m_nPlotW - 13, my + m_nPlotH - 2, mx + m_nPlotW + 3, my + m_nPlotH + 2), right,
             QString::asprintf("%g", m_xAxis.max), g_clrText, m_clrBack);
    m_pMemDC->setBackgroundMode(Qt::TransparentMode);
}

// ---------------------------------------------------------------------------------------------
// Legend helpers

int CWndFunc::LineHeight() const {
    return QFontMetrics(m_font).height() + 3;
}

QColor CWndFunc::TextColor(int curve) const {
    return !m_pClr.empty() && curve >= 0 && curve < m_nFuncs ? m_pClr[curve] : g_clrText;
}

void CWndFunc::DrawTextCentred(const QString& text, int curve, bool highlight) {
    if (!m_pMemDC)
        return;
    const QColor background = highlight ? QColor::fromRgb(kHighlightColor) : m_clrBack;
    const QColor color = curve == -2 ? background : TextColor(curve);
    DrawText(g_rcLegend, Qt::AlignHCenter | Qt::AlignTop, text, color, background);
}

void CWndFunc::DrawTextCentred(const QString& text, const QColor& color) {
    if (!m_pMemDC)
        return;
    DrawText(g_rcLegend, Qt::AlignHCenter | Qt::AlignTop, text, color, m_clrBack);
}

int CWndFunc::DrawTextRun(const QString& text, int curve, bool highlight) {
    if (!m_pMemDC)
        return 0;
    const QColor background = highlight ? QColor::fromRgb(kHighlightColor) : m_clrBack;
    const QColor color = curve == -2 ? background : TextColor(curve);
    return DrawTextRun(text, color, background);
}

int CWndFunc::DrawTextRun(const QString& text, const QColor& color) {
    if (!m_pMemDC)
        return 0;
    return DrawTextRun(text, color, m_clrBack);
}

int CWndFunc::DrawTextRun(const QString& text, const QColor& color, const QColor& background) {
    m_pMemDC->setFont(m_font);
    DrawText(g_rcLegend, Qt::AlignLeft | Qt::AlignTop, text, color, background);
    QString oneLine = text;
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const int w = m_pMemDC->fontMetrics().horizontalAdvance(oneLine);
    g_rcLegend.translate(w, 0);
    return w;
}

void CWndFunc::StartLegendLine(int x0, int y0) {
    m_rcLegendLine = Rc(x0, y0, x0 + 90, y0 + LineHeight());
    g_rcLegend = m_rcLegendLine;
}

void CWndFunc::NextLegendLine() {
    m_rcLegendLine.translate(0, LineHeight());
    g_rcLegend = m_rcLegendLine;
}

CWndFunc* FindActivePlotWnd() {
    return detail::FindTopmostPane<CWndFunc>();
}

bool TurnPage(int& page) {
    if (page < 1 || page > 3)
        return false;
    page = page % 3 + 1;
    return true;
}

} // namespace korvel
