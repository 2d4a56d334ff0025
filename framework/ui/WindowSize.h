#pragma once

#include <QRect>
#include <QSize>

class QWidget;

// Exact window sizes in pixels: the main window and frame windows, set through the window size
// dialog (CDlgWinSize) or repeated from the last size chosen. Sizes are of the whole window,
// frame included.
namespace korvel {

// The sizes remembered for the run: main window {800, 600}, frame windows {400, 300}, and whether
// Repeat Frame Size has asked once.
struct WindowSizeMemory {
    QSize sizeMainWnd{800, 600};
    QSize sizeFrameWnd{400, 300};
    bool bRepeatAsked = false;
};
WindowSizeMemory& WindowSizes();

// The size of the screen the window is on (the primary screen without a window).
QSize GetScreenSize(const QWidget* window = nullptr);
// Per axis: min(max, max(v, min)).
QSize ClampSize(QSize v, QSize max, QSize min);
// Gives the window the size, keeping its top-left corner, and returns its new frame rectangle.
// A window that already has the size is left alone. A maximised or minimised window keeps its
// state; the size takes effect when it is restored.
QRect ApplyWindowSize(QWidget* window, QSize size);

// The window size dialog for the main window (minimum 100 x 100) or a frame window (minimum
// 50 x 50), through the dialog seam; on OK the size is remembered and applied.
void SetWindowSizeOfMain(QWidget* mainWindow);
void SetWindowSizeOfFrame(QWidget* frame);
// The first use in a run asks with the dialog; later uses apply the remembered frame size.
void RepeatFrameSize(QWidget* frame);

} // namespace korvel
