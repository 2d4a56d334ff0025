#include "framework/ui/WindowSize.h"

#include "framework/ui/CDlgWinSize.h"
#include "framework/ui/IDialogs.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace korvel {

namespace {

// The size a window has from its frame: a top-level window's decoration is added to its own size.
QSize FrameSize(const QWidget* w) {
    return w->isWindow() ? w->frameGeometry().size() : w->size();
}

// Applies a size when the window returns to its normal state.
class PendingSize : public QObject {
public:
    PendingSize(QWidget* window, QSize size) : QObject(window), m_window(window), m_size(size) {
        window->installEventFilter(this);
    }
    void SetSize(QSize size) { m_size = size; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && event->type() == QEvent::WindowStateChange &&
            !(m_window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized))) {
            QWidget* window = m_window;
            const QSize size = m_size;
            window->removeEventFilter(this);
            deleteLater();
            ApplyWindowSize(window, size);
        }
        return false;
    }

private:
    QPointer<QWidget> m_window;
    QSize m_size;
};

void AskSize(QWidget* window, QSize& remembered, QSize minimum) {
    if (!window)
        return;
    const QSize screen = GetScreenSize(window);
    remembered = ClampSize(remembered, screen, minimum);
    CDlgWinSize dialog(ClampSize(FrameSize(window), screen, minimum), screen, minimum,
                       window->window());
    if (UiDialogs().Exec(dialog) != QDialog::Accepted)
        return;
    remembered = ClampSize(dialog.Value(), screen, minimum);
    ApplyWindowSize(window, remembered);
}

} // namespace

WindowSizeMemory& WindowSizes() {
    static WindowSizeMemory sizes;
    return sizes;
}

QSize GetScreenSize(const QWidget* window) {
    QScreen* screen = window ? window->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize(800, 600);
}

QSize ClampSize(QSize v, QSize max, QSize min) {
    return {std::min(max.width(), std::max(v.width(), min.width())),
            std::min(max.height(), std::max(v.height(), min.height()))};
}

QRect ApplyWindowSize(QWidget* window, QSize size) {
    if (!window)
        return {};
    const QRect current = window->isWindow() ? window->frameGeometry() : window->geometry();
    if (window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized)) {
        PendingSize* pending = nullptr;
        for (QObject* child : window->children())
            if ((pending = dynamic_cast<PendingSize*>(child)))
                break;
        if (pending)
            pending->SetSize(size);
        else
            new PendingSize(window, size);
        return current;
    }
    if (FrameSize(window) == size)
        return current;
    if (window->isWindow()) {
        // resize() sets the client size: take the decoration off.
        const QSize decoration = window->frameGeometry().size() - window->size();
        window->resize((size - decoration).expandedTo(QSize(1, 1)));
        return window->frameGeometry();
    }
    window->resize(size);
    return window->geometry();
}

void SetWindowSizeOfMain(QWidget* mainWindow) {
    AskSize(mainWindow, WindowSizes().sizeMainWnd, QSize(100, 100));
}

void SetWindowSizeOfFrame(QWidget* frame) {
    AskSize(frame, WindowSizes().sizeFrameWnd, QSize(50, 50));
}

void RepeatFrameSize(QWidget* frame) {
    if (!frame)
        return;
    WindowSizeMemory& sizes = WindowSizes();
    if (!sizes.bRepeatAsked) {
        sizes.bRepeatAsked = true;
        SetWindowSizeOfFrame(frame);
        return;
    }
    ApplyWindowSize(frame, sizes.sizeFrameWnd);
}

} // namespace korvel
