#pragma once

#include "framework/ui/CView.h"
#include "render/gl/CDrawTimer.h"
#include "render/gl/GScViewState.h"

#include <QImage>
#include <QOpenGLWidget>
#include <QString>

#include <memory>
#include <string>

namespace korvel {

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
class CGScView3D : public QOpenGLWidget, public CView {
public:
    enum KeyMode {
        KEYMODE_LATITUDE = 0,
        KEYMODE_SUN = 1,
        KEYMODE_VIEWPOINT = 2,
        KEYMODE_MONTH = 3
    };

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

    // The frame of the view's scene drawn off-screen at width x height (the view's camera
    // for that size). A null image, with a message, without a scene or a usable context.
    QImage RenderToImage(int width, int height, std::string* error = nullptr);

private:
    GScViewState m_view;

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

    // What the view keeps besides the drawing's state (see SetViewDefaults).
    bool m_bReady = true;
    int m_nKeyMode = KEYMODE_VIEWPOINT;
    bool m_bSunMarks = false;
    bool m_bObjectNumbers = false;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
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
};

} // namespace korvel
