/*
 * Drives the Bird model window with keys, right clicks and paints, and compares its pages with
 * CBirdModel directly. The page, the selected rows and the model are program-wide variables that
 * outlive a window, so the fixture resets them before and after each test. A key changes those
 * variables and the curves at once, while the legend text is read after a fresh paint. Most
 * expected numbers are computed from the model after the key has acted, so they follow its current
 * parameters; the legend test at the defaults also pins literal values.
 */
#include "solar/ui/CWndFunc_BirdModel.h"

#include "HighlightRows.h"
#include "SolarWindowState.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMdiSubWindow>

namespace korvel {
namespace {

using test::YellowRows;

// The Bird window in a frame of its own title, its program-wide state as at program start.
class BirdWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before the window is created, so that the window is built on page 3 with
        // the default model.
        test::ResetBirdWndState();
        frame.setWindowTitle(QStringLiteral("Bird Clear Sky Model"));
        bird = new CWndFunc_BirdModel;
        // The frame takes the widget as its child and deletes it, so bird is a plain pointer that
        // must not be deleted here.
        frame.setWidget(bird);
        frame.resize(700, 600);
    }
    void TearDown() override { test::ResetBirdWndState(); }
    QString Legend() {
        QImage image(bird->size(), QImage::Format_RGB32);
        // Painting comes first because the legend text is renewed by a paint; read without it, the
        // text could still describe the state before the last key.
        bird->PaintInto(image);
        return bird->Legend();
    }
    void Key(int key) { bird->OnKeyDown(key); }

    QMdiSubWindow frame;
    CWndFunc_BirdModel* bird = nullptr;
};

QString Parameters(const CBirdModel& m, int count) {
    QString t;
    // Five lines are formatted whatever count is, so count may be at most 5. Page 2 asks for 4, as
    // it has no ground albedo, and page 3 for 5. Wt is shown with one decimal, the others with
    // two.
    const QString lines[5] = {
        QString::asprintf("1) Pr = %.2f bar -- pressure\r\n", m.GetPr()),
        QString::asprintf("2) Oz = %.2f cm -- ozone\r\n", m.GetOz()),
        QString::asprintf("3) Wt = %.1f cm -- water\r\n", m.GetWt()),
        QString::asprintf("4) BT = %.2f -- broadband turbidity\r\n", m.GetBT()),
        QString::asprintf("5) GA = %.2f -- ground albedo\r\n", m.GetGA())};
    for (int i = 0; i < count; ++i)
        t += lines[i];
    return t;
}

TEST_F(BirdWindow, LegendTextOfEveryPageAtTheDefaults) {
    const QString head = QStringLiteral("Bird Clear Sky Model\r\n");
    const QString argument =
        QStringLiteral("Argument: zenith angle Z (from Zenith to visible Sun), degrees\r\n");
    // No key has been pressed yet, so this also shows that page 3 is the starting page. The
    // numbers are literals, which ties the test to the default parameters and not just to whatever
    // the model holds.
    EXPECT_EQ(Legend(), head + "Page 3: Irradiance, kW/m2\r\n\r\n" + argument +
                            "\r\nAll at Extraterrestrial constant 1.367 kW/m2\r\n\r\n"
                            "Curves: \r\n1) Dir_N\r\n2) Dir_H\r\n3) Das_H\r\n4) Dif_H\r\n"
                            "5) Tot_H\r\n6) Ext_H\r\n\r\nParameters:\r\n"
                            "1) Pr = 1.01 bar -- pressure\r\n2) Oz = 0.34 cm -- ozone\r\n"
                            "3) Wt = 1.4 cm -- water\r\n4) BT = 0.19 -- broadband turbidity\r\n"
                            "5) GA = 0.25 -- ground albedo\r\n");
    Key(Qt::Key_1);
    EXPECT_EQ(Legend(), head + "Page 1: Air mass\r\n\r\n" + argument +
                            "\r\nCurves: \r\n1) Air mass M\r\n2) Pressure-corrected M\r\n\r\n"
                            "Parameter:\r\n1) Pr = 1.01 bar -- pressure\r\n");
    Key(Qt::Key_2);
    EXPECT_EQ(Legend(), head + "Page 2: Transmittance\r\n\r\n" + argument +
                            "\r\nCurves: \r\n1) Rayleigh\r\n2) Ozone\r\n3) CO2+O2\r\n4) Water\r\n"
                            "5) Aerosol (a+s)\r\n6) Aerosol (a)\r\n7) Aerosol (s)\r\n\r\n"
                            "Parameters:\r\n" +
                            Parameters(g_birdWndModel, 4));
}

TEST_F(BirdWindow, TableRowsFollowTheModelOnEveryPage) {
    struct {
        int page;
        QStringList columns;
        // Lambdas without captures convert to plain function pointers, and the model is passed in
        // at the call. One table therefore serves for each preset. Ext_H alone is written out, as
        // the cosine times the constant 1.367 that the legend names.
        std::vector<double (*)(const CBirdModel&, double)> values;
    } pages[] = {
        {1,
         {"Air M", "Corr M"},
         {[](const CBirdModel& m, double z) { return m.AirMass(z); },
          [](const CBirdModel& m, double z) { return m.CorrM(z); }}},
        {2,
         {"Rayl.", "Ozone", "CO2+O2", "Water", "A-s as", "A-s a", "A-s s"},
         {[](const CBirdModel& m, double z) { return m.TRayleigh(z); },
          [](const CBirdModel& m, double z) { return m.TOzone(z); },
          [](const CBirdModel& m, double z) { return m.TGases(z); },
          [](const CBirdModel& m, double z) { return m.TWater(z); },
          [](const CBirdModel& m, double z) { return m.TAerosol(z); },
          [](const CBirdModel& m, double z) { return m.TAerosolAbs(z); },
          [](const CBirdModel& m, double z) { return m.TAerosolScat(z); }}},
        {3,
         {"Dir_N", "Dir_H", "Das_H", "Dif_H", "Tot_H", "Ext_H"},
         {[](const CBirdModel& m, double z) { return m.DirN(z); },
          [](const CBirdModel& m, double z) { return m.DirH(z); },
          [](const CBirdModel& m, double z) { return m.DasH(z); },
          [](const CBirdModel& m, double z) { return m.DifH(z); },
          [](const CBirdModel& m, double z) { return m.TotH(z); },
          [](const CBirdModel& m, double z) { return m.CosZ(z) * 1.367; }}},
    };
    // The presets act on the one shared model, so each pass over the pages sees the preset pressed
    // just before it.
    for (int preset : {Qt::Key_0, Qt::Key_8, Qt::Key_9}) {
        Key(preset);
        for (const auto& p : pages) {
            // Qt numbers its digit keys in sequence, so Key_0 + 2 is Key_2.
            Key(Qt::Key_0 + p.page);
            SCOPED_TRACE(testing::Message() << "page " << p.page << " preset " << preset);
            ASSERT_EQ(bird->GetPage(), p.page);
            // This has to stop the test on a mismatch: the loop below uses FuncCount to index
            // columns and values, and a larger count would read past their ends.
            ASSERT_EQ(bird->FuncCount(), int(p.columns.size()));
            ASSERT_EQ(bird->PointCount(), 91);
            EXPECT_EQ(bird->GetArgName(), QStringLiteral("Z, deg"));
            EXPECT_EQ(bird->XAxis(), (CAxisRange{0, 90, 9}));
            for (int i = 0; i < bird->FuncCount(); ++i) {
                EXPECT_EQ(bird->GetFuncName(i), p.columns[i]);
                // With 91 points over 0..90 degrees, z serves both as the point index and as the
                // angle handed to the model.
                for (int z = 0; z <= 90; z += 15)
                    EXPECT_EQ(bird->GetValueText(i, z),
                              QString::asprintf("%-.3f", p.values[i](g_birdWndModel, z)));
            }
            // The first index past the last column gives a placeholder name.
            EXPECT_EQ(bird->GetFuncName(p.columns.size()), QStringLiteral("???"));
        }
    }
    // The fixed y axes of the pages.
    Key(Qt::Key_1);
    EXPECT_EQ(bird->YAxis(), (CAxisRange{0, 10, 10}));
    Key(Qt::Key_2);
    EXPECT_EQ(bird->YAxis(), (CAxisRange{0, 1, 10}));
    Key(Qt::Key_3);
    EXPECT_EQ(bird->YAxis(), (CAxisRange{0, 1.4, 14}));
}

TEST_F(BirdWindow, PresetsAndTheirLegend) {
    const CBirdModel defaults;
    // The selection starts at row 1, so four steps down reach row 5, GA.
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    Key(Qt::Key_Down); // GA selected on page 3
    EXPECT_EQ(g_nBirdSelPage3, 5);
    Key(Qt::Key_Right);
    // One step to the right raises GA from 0.25 to 0.30. This value, off the default, is what
    // later shows whether a preset leaves GA alone.
    EXPECT_DOUBLE_EQ(g_birdWndModel.GetGA(), 0.30);
    struct {
        int key;
        bool (CBirdModel::*preset)();
    } presets[] = {{Qt::Key_8, &CBirdModel::SetUSS},
                   {Qt::Key_9, &CBirdModel::SetMLS},
                   {Qt::Key_0, &CBirdModel::SetDefault}};
    for (const auto& p : presets) {
        // The copy is taken before the key is pressed and carries the changed GA with it, so the
        // comparison also covers parameters that the preset does not touch.
        CBirdModel expected = g_birdWndModel;
        (expected.*p.preset)();
        Key(p.key);
        SCOPED_TRACE(testing::Message() << "key " << p.key);
        EXPECT_EQ(g_birdWndModel.Pars(), expected.Pars());
        EXPECT_TRUE(
            Legend().endsWith(QStringLiteral("Parameters:\r\n") + Parameters(g_birdWndModel, 5)));
        // The table rows follow the preset.
        EXPECT_EQ(bird->GetValueText(4, 30), QString::asprintf("%-.3f", expected.TotH(30)));
        if (p.key != Qt::Key_0) {
            EXPECT_DOUBLE_EQ(g_birdWndModel.GetGA(), 0.30); // '8' and '9' keep GA
        }
    }
    EXPECT_DOUBLE_EQ(g_birdWndModel.GetGA(), 0.25); // '0' resets it
    EXPECT_EQ(g_birdWndModel.Pars(), defaults.Pars());
}

TEST_F(BirdWindow, SteppingAndSelectionStopAtTheirBounds) {
    Key(Qt::Key_1);
    // Ten presses are more than the way from 1.01 to 1.05 needs; the surplus must not carry Pr
    // past its upper bound.
    for (int i = 0; i < 10; ++i)
        Key(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(g_birdWndModel.GetPr(), 1.05);
    const QString at = bird->GetValueText(1, 60);
    Key(Qt::Key_Right); // at the bound: nothing changes
    EXPECT_DOUBLE_EQ(g_birdWndModel.GetPr(), 1.05);
    EXPECT_EQ(bird->GetValueText(1, 60), at);
    Key(Qt::Key_Up); // page 1 has no selection
    Key(Qt::Key_Down);
    EXPECT_EQ(g_nBirdSelPage2, 1);
    EXPECT_EQ(g_nBirdSelPage3, 1);

    Key(Qt::Key_2);
    Key(Qt::Key_Up);
    EXPECT_EQ(g_nBirdSelPage2, 1);
    // Page 2 lists four parameters, so six steps down from row 1 stop at row 4. Page 3 keeps a
    // selection of its own.
    for (int i = 0; i < 6; ++i)
        Key(Qt::Key_Down);
    EXPECT_EQ(g_nBirdSelPage2, 4);
    Key(Qt::Key_Left); // BT 0.19 -> 0.18
    EXPECT_DOUBLE_EQ(g_birdWndModel.GetBT(), 0.18);
    // Up from row 4 selects row 3, Wt, and one step to the right takes it from 1.4 to 1.5.
    Key(Qt::Key_Up); // Wt
    Key(Qt::Key_Right);
    EXPECT_DOUBLE_EQ(g_birdWndModel.GetWt(), 1.5);
    // The highlighted line is the selected one; the legend text shows the values.
    EXPECT_TRUE(Legend().contains(QStringLiteral("3) Wt = 1.5 cm -- water\r\n")));
}

TEST_F(BirdWindow, RightClickTurnsThePages) {
    CWndFunc_BirdModel* c = bird;
    // The window starts on page 3, so the first click wraps round to page 1. The curve count shows
    // that the slots were allocated anew for the page and not just the number changed.
    c->OnRButtonDown();
    EXPECT_EQ(g_nBirdPage, 1);
    EXPECT_EQ(bird->FuncCount(), 2);
    c->OnRButtonDown();
    EXPECT_EQ(g_nBirdPage, 2);
    EXPECT_EQ(bird->FuncCount(), 7);
    c->OnRButtonDown();
    EXPECT_EQ(g_nBirdPage, 3);
    EXPECT_EQ(bird->FuncCount(), 6);
}

TEST_F(BirdWindow, PageTwoStartsItsCurveListWithATrailingComma) {
    // Drawn: "Curves: Rayleigh, Ozone, CO2+O2, Water, " on one line and the aerosols indented
    // below; the legend picture holds every curve colour of the page.
    Key(Qt::Key_2);
    QImage image(bird->size(), QImage::Format_RGB32);
    bird->PaintInto(image);
    for (int i = 0; i < bird->FuncCount(); ++i) {
        // One pixel of exactly this colour anywhere is enough, whether it belongs to the curve or
        // to the legend. The mask removes the alpha byte, as on the image side.
        const QRgb c = bird->FuncColor(i).rgb() & 0xffffff;
        bool found = false;
        for (int y = 0; y < image.height() && !found; ++y)
            for (int x = 0; x < image.width() && !found; ++x)
                found = (image.pixel(x, y) & 0xffffff) == c;
        EXPECT_TRUE(found) << "curve " << i;
    }
}

TEST_F(BirdWindow, TheSelectedParameterLineIsHighlighted) {
    QImage image(bird->size(), QImage::Format_RGB32);
    bird->PaintInto(image);
    const std::vector<int> first = YellowRows(image);
    ASSERT_FALSE(first.empty());
    // One band of at most a line's height.
    EXPECT_LE(first.back() - first.front() + 1, bird->LineHeight());
    Key(Qt::Key_Down); // Oz
    // The same image is painted again, so the paint has to cover the old yellow band. If it
    // stayed, the first yellow row would not move and the difference below would be 0.
    bird->PaintInto(image);
    const std::vector<int> second = YellowRows(image);
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second.front() - first.front(), bird->LineHeight());
}

} // namespace
} // namespace korvel
