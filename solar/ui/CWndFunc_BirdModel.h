#pragma once

#include "foundation/CBirdModel.h"
#include "solar/ui/CWndFunc.h"

namespace korvel {

// The state of the Bird window, kept for the life of the process so that a reopened window
// shows its last state: the model, the page (1 to 3) and the selected parameter of pages 2
// (1 Pr .. 4 BT) and 3 (1 Pr .. 5 GA).
extern CBirdModel g_birdWndModel;
extern int g_nBirdPage;
extern int g_nBirdSelPage2;
extern int g_nBirdSelPage3;

// The 'Bird Clear Sky Model' window: the model of g_birdWndModel over the zenith angle 0 to 90
// degrees (91 samples) - page 1 the air mass, page 2 the transmittances, page 3 the irradiances
// - on fixed y axes. Left and Right step the selected parameter, Up and Down select it (pages 2
// and 3), '0', '8', '9' load the default, US standard and mid-latitude summer atmospheres, '1'
// to '3' and the right mouse button switch pages. The legend shows the curves and the
// parameter values; its text goes to the clipboard by command 214.
class CWndFunc_BirdModel : public CWndFunc {
public:
    static constexpr int kPoints = 91;

    explicit CWndFunc_BirdModel(QWidget* parent = nullptr);
    ~CWndFunc_BirdModel() override;

    // Curves of a page: 2, 7, 6; 0 for any other page.
    static int CurveCount(int page);
    // The page title ("1: Air mass", ...), the table column and the legend name of a curve.
    static QString PageTitle(int page);
    static QString ColumnName(int page, int i);
    static QString LegendName(int page, int i);

    QString GetArgName() const override;
    QString GetFuncName(int i) const override;
    int GetPage() const override;
    void InitFuncs() override;
    void SetYAxis() override;
    void DrawExtra() override;

    // The page becomes the given one (1 to 3) and the curves are rebuilt; nothing when it is
    // already shown or out of range.
    void SetPage(int page);
    void OnKeyDown(int key) override;
    void OnRButtonDown() override;

private:
    void Recompute();
    QString ParameterText(int parameter) const;
};

} // namespace korvel
