#include "framework/ui/WindowImages.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <memory>
#include <utility>

namespace korvel {

namespace {

const QString& PngFormat() {
    static const QString format = QStringLiteral("image/png");
    return format;
}

// A window image on the clipboard, offered as PNG only, encoded when it is copied. Qt's own
// image data would offer it in every format Qt can write, each encoded when asked for. On X11
// the desktop's clipboard manager takes the clipboard over when the program ends and asks for
// every format offered; Qt serves those requests after the application object has gone, when
// converting a pixmap aborts the program, and every format encodes the whole image again. Bytes
// made beforehand need neither. The program itself reads the image back as Qt's image type.
class PngImageData : public QMimeData {
public:
    PngImageData(QImage image, QByteArray png) : m_image(std::move(image)), m_png(std::move(png)) {}

    QStringList formats() const override { return {PngFormat()}; }
    bool hasFormat(const QString& format) const override { return format == PngFormat(); }

protected:
    QVariant retrieveData(const QString& format, QMetaType) const override {
        if (format == PngFormat())
            return m_png;
        if (format == QLatin1String("application/x-qt-image"))
            return m_image;
        return {};
    }

private:
    QImage m_image;
    QByteArray m_png;
};

QByteArray PngBytes(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

void SetClipboardImage(const QPixmap& pixmap) {
    if (pixmap.isNull())
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return;
    QImage image = pixmap.toImage();
    QByteArray png = PngBytes(image);
    if (png.isEmpty())
        return;
    // The clipboard takes the data over.
    clipboard->setMimeData(
        std::make_unique<PngImageData>(std::move(image), std::move(png)).release());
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
