#pragma once

#include "framework/ui/CView.h"
#include "render/gl/CDrawTimer.h"
#include "render/gl/GScViewState.h"
#include "render/gl/ViewKeys.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QString>

#include <memory>
#include <string>

namespace korvel {

class CCmdUI;
class CGSc;
class CView3DRenderer;
class IGScDocument;

// The OpenGL view of a scene document: the right-hand pane of every scene frame.
//
// Its context is a compatibility context with 24 depth and 8 stencil bits (the default surface
// format, set before the application object exists). The view keeps its own day, time and
// viewpoint in its view state (set to their defaults on the first update); a paint draws the
// document's scene with the drawing core, lit by the sun of that state. Every GL call runs
// with the view's context current only for that operation.
//
// Input: the keys select what the arrow keys change (key modes), step the time, the day, the
// month, the scene's latitude, the viewpoint and the zoom, and toggle the scene's display
// options; the wheel and the spins of the 3D View toolbar zoom and step too. A new day is
// the view's own (the document stays unmodified); the 'solar' windows are told of it. All of it is
// ignored while the scene is empty, the frame is minimized or a drawing runs (ViewKeys.h holds the
// rules).
class CGScView3D : public QOpenGLWidget, public CView {
public:
    explicit CGScView3D(QWidget* parent = nullptr);
    ~CGScView3D() override;

    // The scene document and its scene; null while the view has no document.
    IGScDocument* GetSceneDocument() const;
    CGSc* GetScene() const;

    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, long hint, CObject* object) override;

    // The view state of a new view.
    void SetViewDefaults();
    // Repaints at once.
    void RedrawNow();

    // The sun of the view's day and solar time at the scene's latitude: compass azimuth (180
    // for a sun in the zenith) and elevation in whole degrees, rounded half away from zero.
    // False without a scene.
    bool GetRoundedSunAngles(int& azimuth, int& elevation) const;

    // The context was made and has the bits the view needs (known once the view was shown).
    bool IsContextReady() const { return m_bContextReady; }
    // Why the context is unusable; empty while it is fine or not yet made.
    const QString& ContextProblem() const { return m_strContextProblem; }
    int GrantedStencilBits() const { return m_nStencilBits; }

    // The view takes the room its frame gives it; the hint keeps it from shrinking to nothing
    // when the frame lays its panes out.
    QSize sizeHint() const override { return QSize(480, 360); }

    // The day, time and viewpoint the drawing takes.
    GScViewState& ViewState() { return m_view; }
    const GScViewState& ViewState() const { return m_view; }
    // The key mode and the overlay switches.
    View3DModes& Modes() { return m_modes; }
    const View3DModes& Modes() const { return m_modes; }

    // Input reaches the view: its scene has an object, its frame is not minimized and no
    // drawing runs.
    ViewGuard Guard() const;

    // A step of the latitude, month, day, time, elevation, azimuth or zoom spin of the 3D
    // View toolbar: +1 for its up or right arrow, -1 for the other.
    void OnLatitudeSpin(int delta);
    void OnMonthSpin(int delta);
    void OnDaySpin(int delta);
    void OnTimeSpin(int delta);
    void OnElevationSpin(int delta);
    void OnAzimuthSpin(int delta);
    void OnZoomSpin(int delta);

    // 3D View / Scene Structure: the structure of the scene in an information box.
    void OnSceneStructure();

    // The frame of the view's scene drawn off-screen at width x height (the view's camera
    // for that size). A null image, with a message, without a scene or a usable context.
    QImage RenderToImage(int width, int height, std::string* error = nullptr);

    // Printing and print preview: the frame is drawn once more off-screen, with the window's
    // camera, into an image of the window's shape that fits the page (in preview: the
    // window's own size), and that image is drawn into the largest rectangle of its shape
    // inside the page, centred. Nothing can be made: the page stays blank.
    bool OnPreparePrinting(CPrintInfo& info) override;
    void OnBeginPrinting(QPainter& painter, CPrintInfo& info) override;
    void OnPrint(QPainter& painter, CPrintInfo& info) override;
    void OnEndPrinting(QPainter& painter, CPrintInfo& info) override;
    bool IsPrinting() const { return m_bPrinting; }
    // The size of the picture the job set up (empty when none).
    QSize PrintPictureSize() const { return QSize(m_nPrintWidth, m_nPrintHeight); }

private:
    GScViewState m_view;
    View3DModes m_modes;

public:
    // The fields of the view state under the names the frame and the status bar use.
    int& m_nZoom = m_view.m_nZoom;
    bool& m_bViewFromSun = m_view.m_bViewFromSun;
    int& m_nAzimuth = m_view.m_nAzimuth;
    int& m_nElevation = m_view.m_nElevation;
    int& m_nDay = m_view.m_nDay;
    int& m_nTimeMin = m_view.m_nTimeMin;
    double& m_dSolarHours = m_view.m_dSolarHours;
    bool& m_bLandscape = m_view.m_bLandscape;

    // The key mode and the overlays under their names.
    int& m_nKeyMode = m_modes.m_nKeyMode;
    bool& m_bSunMarks = m_modes.m_bSunMarks;
    bool& m_bObjectNumbers = m_modes.m_bObjectNumbers;

    // False while a drawing runs.
    bool m_bReady = true;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnSpin(int id, int delta);
    // What a key or spin leaves to the view beside the redraw: the latitude step and the
    // report of a new day.
    void AfterStep(int latitudeSign, bool dayChanged);
    // The scene's textures, for the texture-link commands.
    SceneTextureFacts TextureFacts() const;
    // Binds a texture-link command: it runs on the view's scene while the view takes input.
    template <class Command> void OnTextureLinkCommand(int id, Command command);
    void UpdateCommandState(CCmdUI& ui) const;
    // What a key leaves to the view: the actions on the document, the scene and the boxes.
    void CarryOut(const ViewKeyResult& result);
    void CheckParentLinks();
    void ShowGLInfo();
    // The spins of the 3D View toolbar go disabled until the next update of command states.
    void DisableView3DSpins();
    void PassOverlayModes();

    // Screen width in pixels: it sets the eye distance.
    int HorzRes() const;
    // No other 3D view shows this view's document.
    bool IsLastViewOfDocument() const;
    void CheckStencilBits();
    void ReportContextProblem();

    std::unique_ptr<CView3DRenderer> m_renderer;
    CDrawTimer m_timer;
    bool m_bContextReady = false;
    bool m_bProblemReported = false;
    QString m_strContextProblem;
    // Why the drawing core could not take the context; empty when it could.
    QString m_strInitProblem;
    int m_nStencilBits = 0;
    // A print job or preview layout is set up; its image size.
    bool m_bPrinting = false;
    int m_nPrintWidth = 0;
    int m_nPrintHeight = 0;
};

} // namespace korvel
