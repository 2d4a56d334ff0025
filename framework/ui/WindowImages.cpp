#include "framework/ui/WindowImages.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace korvel {

namespace {

void SetClipboardImage(const QPixmap& pixmap) {
    if (pixmap.isNull())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setPixmap(pixmap);
}

} // namespace

void CopyClientToClipboard(QWidget* window) {
    if (!window)
        return;
    const QRect client = window->contentsRect();
    if (client.isEmpty())
        return;
    SetClipboardImage(window->grab(client));
}

void CopyWindowToClipboard(QWidget* window) {
    if (!window)
        return;
    QPixmap pixmap;
    if (window->isWindow()) {
        if (QScreen* screen = window->screen()) {
            const QRect frame = window->frameGeometry();
            const QRect onScreen = frame.translated(-screen->geometry().topLeft());
            pixmap =
                screen->grabWindow(0, onScreen.x(), onScreen.y(), frame.width(), frame.height());
        }
    }
    if (pixmap.isNull() || pixmap.size() != window->frameGeometry().size())
        pixmap = window->grab();
    SetClipboardImage(pixmap);
}

bool IsMinimized(const QWidget* window) {
    return window && window->isMinimized();
}

} // namespace korvel
