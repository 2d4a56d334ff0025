#pragma once

#include "framework/ui/CMDIChildFrame.h"

#include <QSize>

class QSplitter;

namespace korvel {

class CGScDoc;
class CGScView3D;
class CGScViewTb;
class CGScViewTr;

// The frame of a scene document: the object tree above the parameter table on the left, the 3D
// view on the right. It tells the bar manager of every activation change and of its closing, so
// that the bar manager always knows the active scene; and it offers the window-size and
// window-image commands for itself (enabled unless it is minimised).
//
// A frame is not created when the graphics system cannot give its 3D view a context with the
// depth and stencil bits it needs; the user is told why.
class CGScChildFrm2 : public CMDIChildFrame {
public:
    CGScChildFrm2();
    ~CGScChildFrm2() override;

    CGScViewTr* GetTreeView() const { return m_pTreeView; }
    CGScViewTb* GetParamView() const { return m_pParamView; }
    CGScView3D* GetView3D() const { return m_pView3D; }
    // The document of the 3D view pane (null once the frame has closed).
    CGScDoc* GetSceneDocument() const;
    QSplitter* OuterSplitter() const { return m_pOuter; }
    QSplitter* InnerSplitter() const { return m_pInner; }

    // The left column (tree and table) keeps at least this width, the 3D view this one.
    static constexpr int kMinLeftWidth = 150;
    static constexpr int kMin3DWidth = 80;
    // At most this width for the left column when the frame first shows.
    static constexpr int kMaxFirstLeftWidth = 320;
    // The least size of a new frame.
    static constexpr QSize kFirstSize{640, 480};
    // The width the left column is given while the frame is wide enough.
    int LeftColumnWidth() const { return m_nLeftWidth; }

    // The activation code of a report: this frame, whether it gains the activation, the frame
    // being activated and the frame being deactivated.
    static int ActivationCode(const QMdiSubWindow* self, bool activate,
                              const QMdiSubWindow* activated, const QMdiSubWindow* deactivated);

    void OnMDIActivate(bool activate, QMdiSubWindow* activated,
                       QMdiSubWindow* deactivated) override;
    void OnFrameDestroyed() override;

protected:
    bool OnCreateClient(const CCreateContext& context) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void LayoutColumns();

    QSplitter* m_pOuter = nullptr;
    QSplitter* m_pInner = nullptr;
    CGScViewTr* m_pTreeView = nullptr;
    CGScViewTb* m_pParamView = nullptr;
    CGScView3D* m_pView3D = nullptr;
    // The panes get their first proportions once the frame has its real size.
    bool m_bFirstLayoutPending = true;
    int m_nLeftWidth = 0;
    // This frame was the active scene frame when its closing began.
    bool m_bWasActiveScene = false;
};

} // namespace korvel
