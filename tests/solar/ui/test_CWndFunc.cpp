/*
 * Checks the plot window base class through the small subclass TestPlot and through bare CWndFunc
 * objects, from slot allocation to painted pixels. TestPlot fills its slots, argument range and
 * points in its constructor, and its hooks record what a paint did. The painting tests go through
 * Render, which sizes the window and paints into an image without showing it, and most read the
 * result with At. The line width g_nLineWidth is shared by the whole program, so the tests that
 * change it set it to 2 again before they end.
 */
#include "solar/ui/CWndFunc.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QKeyEvent>

#include <cmath>
#include <limits>

namespace korvel {
namespace {

// Two constant curves (0.5 in red, 0.25 in green... slot colours 1 and 2) over 0..90, with a
// y axis fixed to [yMin, 1] in 10 divisions (or the base's nice axis).
class TestPlot : public CWndFunc {
public:
    explicit TestPlot(int funcs = 3, double yMin = 0.0, bool fixedY = true)
        : m_yMin(yMin), m_bFixedY(fixedY) {
        // 91 points over 0..90 put one point on each whole number, so a point's index equals its
        // argument. Slots have to exist before InitFuncs fills them, and the range has to be set
        // before Recalc works out the points.
        AllocFuncs(funcs, 91);
        // Inside this constructor the virtual call reaches TestPlot's own InitFuncs; a call made
        // by the base constructor would not.
        InitFuncs();
        SetArgRange(0, 90);
        Recalc();
    }
    void InitFuncs() override {
        AddFunc(0, {}, QColor(0, 0, 0)); // an empty slot: not drawn, not counted
        AddFunc(
            1, [](const double&) { return 0.5; }, QColor(255, 0, 0));
        AddFunc(
            2, [](const double& x) { return x / 90.0; }, QColor(0, 0, 255));
    }
    void SetYAxis() override {
        // A fixed axis makes pixel positions predictable. The other branch lets the base choose
        // the axis from the value range, which the range test needs.
        if (m_bFixedY)
            m_yAxis.Set(m_yMin, 1.0, 10);
        else
            CWndFunc::SetYAxis();
    }
    void DrawExtra() override {
        // The count tells a test whether a paint got as far as the plot or returned before it.
        ++drawExtraCalls;
        if (nested) {
            QImage other(50, 50, QImage::Format_RGB32);
            PaintInto(other); // a paint inside a paint draws nothing
        }
        if (!highlight.isEmpty()) {
            StartLegendLine(highlightAt.x(), highlightAt.y());
            highlightWidth = DrawTextRun(highlight, -1, true);
        }
        // The legend is put together during the paint, so there is nothing to copy before one.
        // Without a frame the title adds nothing, and the text begins with the separator.
        m_strLegend = GetFrameTitle() + g_strLegendSep + QStringLiteral("legend");
    }
    void Key(int key) { OnKeyDown(key); }

    int drawExtraCalls = 0;
    bool nested = false;
    QString highlight;
    QPoint highlightAt;
    int highlightWidth = 0;
    using CWndFunc::m_pF;

private:
    double m_yMin;
    bool m_bFixedY;
};

QImage Render(CWndFunc& plot, int w, int h) {
    plot.resize(w, h);
    QImage image(w, h, QImage::Format_RGB32);
    // Qt::gray is neither the white background nor the 0xc0c0c0 of the grid, so a pixel that the
    // paint left alone cannot pass for either.
    image.fill(Qt::gray);
    plot.PaintInto(image);
    return image;
}

QRgb At(const QImage& image, int x, int y) {
    // Format_RGB32 pixels carry 0xff in the alpha byte; the mask drops it so that colours compare
    // with plain 0xrrggbb numbers.
    return image.pixel(x, y) & 0xffffff;
}

TEST(CWndFunc, AllocationRulesAndDefaultColours) {
    CWndFunc plot;
    // No slots, or a single point per curve, is refused and leaves the window without arrays. Two
    // points are enough, as the last allocation of this test shows.
    EXPECT_FALSE(plot.AllocFuncs(0, 10));
    EXPECT_FALSE(plot.AllocFuncs(3, 1));
    EXPECT_FALSE(plot.HasArrays());
    ASSERT_TRUE(plot.AllocFuncs(20, 5));
    // The generation number stays the same when a call is refused and differs once the arrays have
    // been freed and allocated again.
    const unsigned generation = plot.Generation();
    EXPECT_FALSE(plot.AllocFuncs(2, 2)); // arrays present: nothing changes
    EXPECT_EQ(plot.FuncCount(), 20);
    EXPECT_EQ(plot.PointCount(), 5);
    EXPECT_EQ(plot.Generation(), generation);
    EXPECT_EQ(plot.FuncColor(0), QColor(0, 0, 0));
    EXPECT_EQ(plot.FuncColor(5), QColor(128, 255, 128));
    EXPECT_EQ(plot.FuncColor(9), QColor(255, 0, 128));
    // The late slots are greys that fit 255 * i / 20 for 20 slots: slot 12 gives 153, and slot 19
    // gives 242.25, cut to 242.
    EXPECT_EQ(plot.FuncColor(12), QColor(153, 153, 153));
    EXPECT_EQ(plot.FuncColor(19), QColor(242, 242, 242));
    // Freshly allocated slots count as having a function before any AddFunc; a slot becomes empty
    // when it is given an empty function.
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(plot.HasFunc(i));
    plot.FreeFuncs();
    EXPECT_EQ(plot.FuncCount(), 0);
    EXPECT_EQ(plot.PointCount(), 0);
    EXPECT_TRUE(plot.AllocFuncs(2, 2));
    EXPECT_NE(plot.Generation(), generation);
}

TEST(CWndFunc, ArgumentsAndTexts) {
    TestPlot plot;
    EXPECT_EQ(plot.Arg(0), 0.0);
    EXPECT_EQ(plot.Arg(45), 45.0);
    EXPECT_EQ(plot.Arg(90), 90.0);
    EXPECT_EQ(plot.XAxis(), (CAxisRange{0, 90, 9}));
    EXPECT_EQ(CWndFunc::DecimalsFormat(3), QStringLiteral("%-.3f"));
    EXPECT_EQ(plot.GetArgText(45), QStringLiteral("45"));
    // 45 / 90 is 0.5, printed with three decimals. The empty slot 0 still has readable points, and
    // they are 0.
    EXPECT_EQ(plot.GetValueText(2, 45), QStringLiteral("0.500"));
    EXPECT_EQ(plot.GetValueText(0, 3), QStringLiteral("0.000"));
    EXPECT_EQ(plot.GetArgText(-1), QStringLiteral("a?"));
    EXPECT_EQ(plot.GetArgText(91), QStringLiteral("a?"));
    EXPECT_EQ(plot.GetValueText(3, 0), QStringLiteral("f?"));
    EXPECT_EQ(plot.GetValueText(1, 91), QStringLiteral("a?"));
    EXPECT_EQ(plot.GetFuncName(4), QStringLiteral("Func[4]"));
    EXPECT_EQ(plot.GetArgName(), QStringLiteral("Arg"));
    EXPECT_EQ(plot.GetTitle(), QStringLiteral("Untitled"));
    CWndFunc empty;
    EXPECT_EQ(empty.GetArgText(0), QStringLiteral("a?"));
    // Here both the slot and the point are out of range, and the answer is "f?": the slot is
    // judged before the point.
    EXPECT_EQ(empty.GetValueText(0, 0), QStringLiteral("f?"));
}

TEST(CWndFunc, ValueRangeCountsShownCurvesAndNeverNaN) {
    TestPlot plot(3, 0.0, false);
    // The empty slot 0 does not count; curves 1 (0.5) and 2 (0 .. 1) do.
    EXPECT_DOUBLE_EQ(plot.ValMin(), 0.0);
    EXPECT_DOUBLE_EQ(plot.ValMax(), 1.0);
    EXPECT_EQ(plot.YAxis(), (CAxisRange{0, 1, 10}));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Comparisons with NaN are false, so a search seeded with this value would never leave it. The
    // points are written directly and only ComputeValueRange is called, because Recalc would fill
    // them from the functions again.
    plot.m_pF[1][0] = nan; // the first counted value
    plot.m_pF[2][7] = nan;
    plot.m_pF[2][8] = -std::numeric_limits<double>::infinity();
    plot.ComputeValueRange();
    EXPECT_DOUBLE_EQ(plot.ValMin(), 0.0);
    EXPECT_DOUBLE_EQ(plot.ValMax(), 1.0);

    // No curve counted: [0, 0] and the default axis [-1, 1].
    CWndFunc none;
    // New slots count as filled, so both are emptied by hand to reach the case with no curve to
    // measure.
    none.AllocFuncs(2, 3);
    none.AddFunc(0, {}, Qt::black);
    none.AddFunc(1, {}, Qt::black);
    none.Recalc();
    EXPECT_EQ(none.ValMin(), 0.0);
    EXPECT_EQ(none.ValMax(), 0.0);
    EXPECT_EQ(none.YAxis(), (CAxisRange{-1, 1, 2}));
}

TEST(CWndFunc, MappingToPixels) {
    TestPlot plot;
    plot.resize(220, 180); // plot area 180 x 140 from (20, 20)
    Render(plot, 220, 180);
    EXPECT_EQ(plot.PlotW(), 180);
    EXPECT_EQ(plot.PlotH(), 140);
    // The value 0.5 lies halfway down: (1 - 0.5) * 140 + 20 = 90. Argument 0 falls on the left
    // margin of 20.
    EXPECT_EQ(plot.Point(1, 0), QPoint(20, 90));
    EXPECT_EQ(plot.Point(2, 90), QPoint(200, 20));
    EXPECT_EQ(plot.Point(2, 45), QPoint(110, 90));
    EXPECT_EQ(plot.Point(2, 10), QPoint(40, 144)); // (1 - 1/9) * 140 = 124.4 -> 124 + 20
}

TEST(CWndFunc, KeyWCyclesTheLineWidth) {
    g_nLineWidth = 2;
    TestPlot plot;
    EXPECT_EQ(plot.LineWidth(), 2);
    // Starting from 2, the width goes to 3, wraps to 1 and returns to 2; the window and the
    // program-wide value move together.
    const int expected[] = {3, 1, 2};
    for (int w : expected) {
        plot.Key(Qt::Key_W);
        EXPECT_EQ(plot.LineWidth(), w);
        EXPECT_EQ(g_nLineWidth, w);
    }
    TestPlot later; // a new window takes the program-wide width
    EXPECT_EQ(later.LineWidth(), 2);
    plot.IncreaseLineWidthOfAll(); // without a frame: this window
    EXPECT_EQ(plot.LineWidth(), 3);
    EXPECT_EQ(g_nLineWidth, 3);
    g_nLineWidth = 2;
}

TEST(CWndFunc, LegendCopiedOnlyAfterAPaint) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("before"));
    TestPlot plot;
    plot.CopyLegendToClipboard();
    EXPECT_EQ(clipboard->text(), QStringLiteral("before"));
    Render(plot, 220, 180);
    plot.CopyLegendToClipboard();
    EXPECT_EQ(clipboard->text(), QStringLiteral("\r\nlegend"));
}

TEST(CWndFunc, PaintsFrameGridCurvesAndLabels) {
    // Set before the window is built, because a window takes over the program-wide width at
    // construction.
    g_nLineWidth = 1;
    TestPlot plot;
    const QImage image = Render(plot, 220, 180);
    g_nLineWidth = 2;
    const QRgb black = 0x000000, white = 0xffffff, grey = 0xc0c0c0;
    // The client frame and the plot frame.
    EXPECT_EQ(At(image, 0, 0), black);
    EXPECT_EQ(At(image, 219, 179), black);
    // (The corners of the plot frame carry the axis labels.)
    EXPECT_EQ(At(image, 20, 100), black);
    EXPECT_EQ(At(image, 110, 20), black);
    // The right and bottom frame lines lie on the last pixel inside the plot, 20 + 180 - 1 = 199
    // and 20 + 140 - 1 = 159, one short of where the largest argument maps.
    EXPECT_EQ(At(image, 199, 100), black);
    EXPECT_EQ(At(image, 110, 159), black);
    EXPECT_EQ(At(image, 10, 100), white);
    // Vertical grid lines at 180 * k / 9 + 20, horizontal ones at 140 * k / 10 + 20.
    for (int k = 1; k < 9; ++k) {
        const int x = 180 * k / 9 + 20;
        // Row 27 runs between the top frame at 20 and the first horizontal grid line at 34, so
        // only the vertical lines cross it at these columns.
        EXPECT_EQ(At(image, x, 27), grey) << "grid column " << k;
        EXPECT_EQ(At(image, x + 1, 27), white) << "beside grid column " << k;
    }
    EXPECT_EQ(At(image, 150, 48), grey);
    EXPECT_EQ(At(image, 150, 47), white);
    // The constant red curve at y 90, the rising blue curve at a mapped point.
    EXPECT_EQ(At(image, 30, 90), 0xff0000u);
    // Point 30 maps to x = 180 / 3 + 20 = 80, which is also the third grid column. Blue there
    // shows that curves are painted over the grid.
    EXPECT_EQ(At(image, plot.Point(2, 30).x(), plot.Point(2, 30).y()), 0x0000ffu);
    // No zero lines on [0, 90] x [0, 1] (zero lies on the borders).
    EXPECT_EQ(At(image, 21, 100), white);
    // Corner labels: something dark near the top left, bottom left and bottom right corners.
    auto darkNear = [&image](int x0, int y0, int x1, int y1) {
        // The rows and columns of the plot frame are left out, so a dark pixel found here has to
        // come from a label.
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (qGray(image.pixel(x, y)) < 100 && x != 20 && y != 20 && y != 159 && x != 199)
                    return true;
        return false;
    };
    EXPECT_TRUE(darkNear(17, 12, 40, 28));
    EXPECT_TRUE(darkNear(17, 150, 60, 168));
    EXPECT_TRUE(darkNear(180, 150, 203, 168));
}

TEST(CWndFunc, ZeroLineAndCurvesClippedToThePlot) {
    TestPlot plot(3, -1.0);
    plot.AddFunc(
        1, [](const double&) { return 5.0; }, QColor(255, 0, 0)); // far above
    plot.Recalc();
    const QImage image = Render(plot, 220, 180);
    // y axis [-1, 1]: the zero line at trunc(140 * 1 / 2 + 0.5) + 20 = 90.
    EXPECT_EQ(At(image, 60, 90), 0x000000u);
    // The curve at 5 maps above the plot and is clipped: nothing red anywhere.
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 220; ++x)
            ASSERT_NE(At(image, x, y), 0xff0000u) << x << "," << y;
}

TEST(CWndFunc, TooSmallBelowAPlotHeightOf40) {
    TestPlot plot;
    const QImage small = Render(plot, 220, 79); // plot height 39
    EXPECT_EQ(plot.drawExtraCalls, 0);
    EXPECT_EQ(At(small, 219, 78), 0xffffffu); // no frame
    EXPECT_EQ(At(small, 20, 50), 0xffffffu);
    // In place of the plot some dark text must appear within the top left 120 x 25 pixels.
    bool text = false;
    for (int y = 0; y < 25 && !text; ++y)
        for (int x = 0; x < 120 && !text; ++x)
            text = qGray(small.pixel(x, y)) < 128;
    EXPECT_TRUE(text);
    const QImage full = Render(plot, 220, 80); // plot height 40
    EXPECT_EQ(plot.drawExtraCalls, 1);
    EXPECT_EQ(At(full, 219, 79), 0x000000u);
    EXPECT_EQ(At(full, 20, 50), 0x000000u);
    // A narrow but tall window paints normally.
    Render(plot, 30, 300);
    // A width of 30 is less than the two side margins of 20 together, yet the hook ran: only the
    // height decides.
    EXPECT_EQ(plot.drawExtraCalls, 2);
}

TEST(CWndFunc, HighlightIsYellowBehindTheTextOnly) {
    TestPlot plot;
    plot.highlight = QStringLiteral("   Pr = 1.01 bar   ");
    plot.highlightAt = QPoint(30, 100);
    const QImage image = Render(plot, 400, 300);
    ASSERT_GT(plot.highlightWidth, 10);
    const int y = 100 + 2;
    int yellow = 0;
    for (int x = 30; x < 30 + plot.highlightWidth; ++x)
        yellow += At(image, x, y) == 0xffff00u;
    // Glyph pixels interrupt the yellow along this row, so more than half of the run is asked for,
    // not all of it.
    EXPECT_GT(yellow, plot.highlightWidth / 2);
    EXPECT_NE(At(image, 30 + plot.highlightWidth + 3, y), 0xffff00u);
    EXPECT_NE(At(image, 28, y), 0xffff00u);
    EXPECT_NE(At(image, 40, 100 + plot.LineHeight() + 2), 0xffff00u);
}

TEST(CWndFunc, APaintInsideAPaintReturnsEarly) {
    TestPlot plot;
    plot.nested = true;
    const QImage image = Render(plot, 220, 180);
    // The inner paint must return before it reaches DrawExtra. As the nested flag stays set, it
    // would otherwise start yet another paint and never end.
    EXPECT_EQ(plot.drawExtraCalls, 1);
    EXPECT_EQ(At(image, 20, 100), 0x000000u);
}

TEST(CWndFunc, WithoutArraysOnlyTheBackground) {
    CWndFunc plot;
    const QImage image = Render(plot, 200, 150);
    EXPECT_EQ(At(image, 0, 0), 0xffffffu);
    EXPECT_EQ(At(image, 20, 20), 0xffffffu);
}

TEST(CWndFunc, TurnPageGoesRoundThePagesAndKeepsAnOtherPage) {
    struct {
        int page;
        bool turned;
        int after;
    } const cases[] = {{1, true, 2}, {2, true, 3}, {3, true, 1}, {0, false, 0}, {4, false, 4}};
    for (const auto& c : cases) {
        // TurnPage changes its argument, so it works on a copy. Page 3 wraps to 1; a page outside
        // 1..3 is left as it is and reported with false.
        int page = c.page;
        EXPECT_EQ(TurnPage(page), c.turned) << c.page;
        EXPECT_EQ(page, c.after) << c.page;
    }
}

} // namespace
} // namespace korvel
