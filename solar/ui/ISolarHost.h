#pragma once

#include <QString>

class QMdiSubWindow;

namespace korvel {

class CGSc;
class CGScView3D;

// What the 'solar' windows need of the program around them: the latest active scene with its
// frame, 3D view and document, the other 'solar' windows and the scene events. The application
// implements it on top of its bar manager (each call asks the bar manager anew, so nothing is
// held that could dangle); a window that needs it gets its own instance from its opener.
class ISolarHost {
public:
    virtual ~ISolarHost() = default;

    // The latest active scene, its 3D view and the title of its frame; null or empty when none.
    virtual CGSc* GetActiveScene() const = 0;
    virtual CGScView3D* GetActiveView3D() const = 0;
    virtual QString GetActiveSceneFrameTitle() const = 0;
    // Marks the document of the active 3D view modified.
    virtual void SetActiveDocumentModified() = 0;
    // Hands a scene event to the open Solar Day and Solar Year windows.
    virtual int NotifySolarWnds(int code) = 0;
    // The frame of the Bird Clear Sky Model window while it is open, else null.
    virtual QMdiSubWindow* GetBirdModelFrame() const = 0;
};

} // namespace korvel
