#pragma once

#include "framework/ui/CCmdTarget.h"
#include "solar/ui/CAxisRange.h"

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QMdiSubWindow;
class QPaintDevice;
class QPainter;

namespace korvel {

// The curve width given to every new plot window; key 'W' and command 219 change it.
extern int g_nLineWidth;
// The running text rectangle of the legend helpers; meaningful only inside one DrawExtra.
extern QRect g_rcLegend;
// The line separator of all legend texts ("\r\n").
extern const QString g_strLegendSep;
// The default text colour, black, also the colour of curve 0.
extern const QColor g_clrText;

// Base of the 'solar' plot windows: a few curves over one argument, each sampled at the same
// equally spaced arguments, drawn over axes with nice divisions, with pages (sets of curves), a
// legend drawn over the plot and a legend text for the clipboard. An open table window
// (CWndTable) can show the samples.
//
// How a derived window uses it:
//   - Constructor: AllocFuncs(curves, samples); InitFuncs(); SetArgRange(first, last);
//     optionally m_xAxis.Set(...) for an explicit x axis; Recalc().
//   - A page change repeats it: set the page; FreeFuncs(); AllocFuncs(...); InitFuncs();
//     SetArgRange(...); [m_xAxis.Set(...)]; Recalc(); MapToPixels(); update(). RebuildPage()
//     does the middle part for the common case.
//   - InitFuncs registers the page's curves with AddFunc(i, function, colour) (or only colours
//     with SetFuncColor when Evaluate fills the values itself). Slots start with a function
//     that returns 0; a slot given an empty function stays empty (not drawn, not counted).
//   - Evaluate (default: m_pF[i][j] = m_pFn[i](m_pA[j])) may be overridden to fill m_pF
//     directly; SetYAxis (default: nice range of the value range) to fix the y axis.
//   - GetArgName, GetFuncName, GetArgFormat, GetFuncFormat, GetArgText and GetValueText name
//     and format the samples for the table; GetPage tells the table when to rebuild.
//   - DrawExtra draws the legend with the helpers DrawTextRun / DrawTextCentred (only there:
//     they draw into the off-screen buffer) and rebuilds m_strLegend, which command 214 copies.
//     LineHeight() is the legend's line height H.
//   - BeforePaint runs first in every paint (for frame titles).
//   - OnKeyDown and OnRButtonDown of a derived window end by calling the base's, which
//     handles 'W' (line width) and the default handling.
//   - m_bKeysEnabled may be cleared during long computations; every paint sets it again.
// Every Recalc updates an open table window that shows this window; closing the window clears
// such a table.
class CWndFunc : public QWidget, public CCmdTarget {
public:
    using Function = std::function<double(const double&)>;

    // Default curve colours of slots 0 to 9; later slots get greys.
    static const QColor kDefaultColors[10];
    static constexpr QRgb kGridColor = 0xffc0c0c0;
    static constexpr QRgb kHighlightColor = 0xffffff00;
    // The 'too small' rule: the plot must be at least this high.
    static constexpr int kMinPlotSize = 40;

    explicit CWndFunc(QWidget* parent = nullptr);
    ~CWndFunc() override;

    // -- Virtual operations with their defaults --------------------------------------------
    virtual QString GetArgName() const;               // "Arg"
    virtual QString GetArgFormat() const;             // 0 decimals
    virtual QString GetFuncName(int i) const;         // "Func[i]"
    virtual QString GetFuncFormat(int i) const;       // 3 decimals
    virtual int GetPage() const;                      // 1
    virtual QString GetTitle() const;                 // "Untitled"
    virtual bool IsFuncShown(int i) const;            // true
    virtual QString GetArgText(int j) const;          // the argument, or "a?", "!m_pA"
    virtual QString GetValueText(int i, int j) const; // or "f?", "a?", "!m_pF", "!m_pF[i]"
    virtual void InitFuncs();                         // nothing
    virtual void Recalc(); // Evaluate, ComputeValueRange, SetYAxis; then the table
    virtual void Evaluate();
    virtual void SetYAxis();
    virtual void BeforePaint();
    virtual void DrawExtra();
    // While the window computes its values: the text it shows instead of them (a table that
    // shows the window shows it too); empty otherwise.
    virtual QString BusyText() const { return {}; }

    // A left-aligned fixed-point printf format with n decimals ("%-.nf").
    static QString DecimalsFormat(int n);

    // -- Curves and samples ------------------------------------------------------------------
    // Refused (false) while arrays exist, or for fewer than 1 curve or 2 samples.
    bool AllocFuncs(int nFuncs, int nPoints);
    void FreeFuncs();
    bool HasArrays() const { return !m_pA.empty(); }
    // Changes with every AllocFuncs that allocates: a table tells new arrays by it.
    unsigned Generation() const { return m_nGeneration; }
    void SetArgRange(double min, double max);
    void AddFunc(int i, Function function, const QColor& color);
    void SetFuncColor(int i, const QColor& color);
    void ComputeValueRange();
    void MapToPixels();
    // FreeFuncs, AllocFuncs, InitFuncs, SetArgRange, Recalc, MapToPixels, update.
    void RebuildPage(int nFuncs, int nPoints, double argMin, double argMax);

    int FuncCount() const { return m_nFuncs; }
    int PointCount() const { return m_nPoints; }
    bool HasFunc(int i) const;
    double Arg(int j) const { return m_pA[j]; }
    double Value(int i, int j) const { return m_pF[i][j]; }
    QPoint Point(int i, int j) const { return m_pPts[i][j]; }
    QColor FuncColor(int i) const;
    const CAxisRange& XAxis() const { return m_xAxis; }
    const CAxisRange& YAxis() const { return m_yAxis; }
    double ValMin() const { return m_dValMin; }
    double ValMax() const { return m_dValMax; }
    int MarginX() const { return m_nMarginX; }
    int MarginY() const { return m_nMarginY; }
    int PlotW() const { return m_nPlotW; }
    int PlotH() const { return m_nPlotH; }
    int LineWidth() const { return m_nLineWidth; }
    void SetLineWidth(int width);
    bool KeysEnabled() const { return m_bKeysEnabled; }
    const QString& Legend() const { return m_strLegend; }
    const QFont& Font() const { return m_font; }

    // The frame around this window and its title (empty without a frame).
    QMdiSubWindow* GetParentFrame() const;
    QString GetFrameTitle() const;

    // -- Commands ------------------------------------------------------------------------
    // 214: the legend text of the last painting to the clipboard; nothing when it is empty.
    void CopyLegendToClipboard() const;
    // 219: the next line width after this window's, given to every plot window of the MDI area.
    void IncreaseLineWidthOfAll();

    // -- Painting and legend helpers -------------------------------------------------------
    // Paints the window as its paint event does, into any device of the client's size.
    void PaintInto(QPaintDevice& device);
    // The rectangles of the texts of the last painting, as drawn: the legend and the axis
    // labels. The "0" marks where zero lines meet the borders are left out: they sit on the
    // frame lines, and the top line of a window passes over the top border's "0" at any size.
    const std::vector<QRect>& TextRects() const { return m_textRects; }
    // The least client size at which the texts of the page shown lie inside the window and
    // none covers another (searched by painting off-screen at trial sizes); an empty size when
    // even a large window does not separate them. The window itself keeps its size. Kept until
    // the page, the legend or the axes change.
    QSize LeastTextSize();
    // A frame smaller than LeastTextSize grows to it (a page turned by a key or a right click
    // does it); a minimised or maximised frame stays.
    void GrowFrameToTexts();
    // The legend's line height H: the font's height + 3.
    int LineHeight() const;
    // Only inside DrawExtra. Curve index -1 asks for black; -2 draws in the background colour
    // (invisible, it only takes its room).
    void DrawTextCentred(const QString& text, int curve, bool highlight = false);
    void DrawTextCentred(const QString& text, const QColor& color);
    int DrawTextRun(const QString& text, int curve, bool highlight = false);
    int DrawTextRun(const QString& text, const QColor& color);
    // A legend line rectangle (x0, y0, x0 + 90, y0 + H) copied into g_rcLegend.
    void StartLegendLine(int x0, int y0);
    // The next line: the line rectangle moves down by H and is copied into g_rcLegend.
    void NextLegendLine();
    // A gap of 20 pixels between groups on one line.
    static void LegendGap(int pixels = 20) { g_rcLegend.translate(pixels, 0); }

protected:
    // Keys and the right mouse button; derived windows end by calling these.
    virtual void OnKeyDown(int key);
    virtual void OnRButtonDown();

    bool IsTooSmall(QPainter& paintDc, int minW, int minH);
    void DrawFrameAndGrid();
    void DrawCurves();
    void DrawAxisLabels();
    // The colour of the text of curve index i (see DrawTextRun).
    QColor TextColor(int curve) const;

    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    QFont m_font;
    int m_nMarginX = 20;
    int m_nMarginY = 20;
    int m_nClientW = 0;
    int m_nClientH = 0;
    int m_nPlotW = 0;
    int m_nPlotH = 0;
    int m_nFuncs = 0;
    int m_nPoints = 0;
    double m_dArgMin = 0.0;
    double m_dArgMax = 1.0;
    double m_dValMin = 0.0;
    double m_dValMax = 1.0;
    std::vector<Function> m_pFn;
    std::vector<double> m_pA;
    CAxisRange m_xAxis;
    std::vector<std::vector<double>> m_pF;
    CAxisRange m_yAxis;
    std::vector<std::vector<QPoint>> m_pPts;
    std::vector<QColor> m_pClr;
    QRect m_rcClient;
    // The painter of the off-screen buffer, only while a paint runs.
    std::unique_ptr<QPainter> m_pMemDC;
    int m_nLineWidth;
    QColor m_clrBack{255, 255, 255};
    QRect m_rcPlot;
    QString m_strLegend;
    bool m_bKeysEnabled = true;

private:
    // The client and plot sizes of the widget's size now, and the curves mapped to them.
    void TakeClientSize();
    void TakeClientSize(const QSize& size);
    // Paints the client of the size taken into the device (the texts recorded); false when the
    // window is too small for a plot.
    bool PaintBuffered(QPaintDevice& device);
    // Paints at a trial client size; true when the texts fit it.
    bool TextsFitAt(const QSize& size);
    // Recorded in TextRects unless told otherwise.
    void DrawText(const QRect& rect, int flags, const QString& text, const QColor& color,
                  const QColor& background, bool recorded = true);
    int DrawTextRun(const QString& text, const QColor& color, const QColor& background);

    unsigned m_nGeneration = 0;
    QRect m_rcLegendLine;
    std::vector<QRect> m_textRects;
    // The last LeastTextSize and what it was found for.
    QString m_strLeastKey;
    QSize m_leastSize;
};

// The texts lie inside the client and no two of them share a pixel.
bool TextsFit(const std::vector<QRect>& texts, const QRect& client);

// The plot window (respectively, in CWndTable.h, the table window) in the topmost MDI child of
// the program's main frame, walking the children from the top of the stacking order; null
// without an active MDI child or when there is none.
CWndFunc* FindActivePlotWnd();

// The right mouse button's turn of a window's pages 1 - 3: the next page, after page 3 page 1;
// false, and the page kept, for a page outside 1 - 3.
bool TurnPage(int& page);

} // namespace korvel
