#pragma once

#include "app/CGScCtrlBars.h"
#include "framework/ui/CMDIFrame.h"

#include <memory>

class QAction;
class QMenu;

namespace korvel {

class CCommandTable;
class CUiApp;
class ObjectTypeRegistry;

// The program's main window: the MDI area of the scene and 'solar' frames, the menus, the
// bar manager with the ten toolbars and the status bar.
//
// Every command and every command-state update is offered to the bar manager first, then to
// the active view, its document, the active frame, this frame and the application. The object
// types and the texture types are registered while the main frame exists.
class CGScMainFrame : public CMDIFrame {
public:
    explicit CGScMainFrame(CUiApp& app);
    ~CGScMainFrame() override;

    // The toolbars and the status bar could be made.
    bool IsCreated() const { return m_bCreated; }

    CGScCtrlBars& GetCtrlBars() { return m_ctrlBars; }
    const CGScCtrlBars& GetCtrlBars() const { return m_ctrlBars; }
    const ObjectTypeRegistry& GetObjectTypes() const { return *m_pObjectTypes; }
    const CCommandTable& CommandTexts() const { return *m_pTexts; }

    // The one action of a command (menus and toolbar buttons share it), made at its first use.
    QAction* CommandAction(int id);
    QMenu* FindMenu(const QString& title) const;

    // The menu of the toolbar area (a right click on a toolbar): the toolbar toggles of the
    // Toolbars menu, so that a toolbar hidden there resets its controls as the commands do.
    QMenu* createPopupMenu() override;

    // A 'solar' plot window's frame needs the room in which its texts lie apart.
    QSize LeastFrameSize(QMdiSubWindow* window) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildMenus();
    QMenu* AddMenu(QMenu* parent, const QString& title, std::initializer_list<int> ids);

    // Declared first: built before and destroyed after everything that reads it.
    std::unique_ptr<CCommandTable> m_pTexts;
    CGScCtrlBars m_ctrlBars;
    std::unique_ptr<ObjectTypeRegistry> m_pObjectTypes;
    bool m_bCreated = false;
};

} // namespace korvel
