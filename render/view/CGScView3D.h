#pragma once

#include "framework/ui/CView.h"

#include <QOpenGLWidget>
#include <QString>

namespace korvel {

class CGSc;
class IGScDocument;

// The OpenGL view of a scene document: the right-hand pane of every scene frame.
//
// Its context is a compatibility context with 24 depth and 8 stencil bits (the default surface
// format, set before the application object exists). The view keeps its own day, time and
// viewpoint (set to their defaults on the first update); a paint clears the view. The scene
// drawing, the camera and the input handlers come with the drawing core.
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

    // View state (see SetViewDefaults for the defaults).
    int m_nZoom = 8;
    bool m_bReady = true;
    int m_nKeyMode = KEYMODE_VIEWPOINT;
    bool m_bViewFromSun = false;
    int m_nAzimuth = 150;
    int m_nElevation = 45;
    int m_nDay = 80;
    int m_nTimeMin = 0;
    double m_dSolarHours = 0.0;
    bool m_bLandscape = true;
    bool m_bSunMarks = false;
    bool m_bObjectNumbers = false;

protected:
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    bool m_bContextReady = false;
    bool m_bProblemReported = false;
    QString m_strContextProblem;
    int m_nStencilBits = 0;
    int m_nViewportWidth = 0;
    int m_nViewportHeight = 0;
};

} // namespace korvel
