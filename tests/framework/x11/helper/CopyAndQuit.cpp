// A small program for the clipboard tests: it shows a window, puts the window's image on the
// clipboard as the program's copy commands do, prints the image's size and ends, so that the
// clipboard goes to the display's clipboard manager as the program ends.
//   korvel_copy_and_quit window|client

#include "framework/ui/WindowImages.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QImage>
#include <QPalette>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool whole = argc > 1 && std::strcmp(argv[1], "window") == 0;

    QWidget window;
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(40, 120, 200));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.resize(320, 200);
    window.show();
    QElapsedTimer waited;
    waited.start();
    while (!(window.windowHandle() && window.windowHandle()->isExposed())) {
        if (waited.elapsed() > 60000) {
            std::fprintf(stderr, "the window was never shown\n");
            return 2;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }

    if (whole)
        korvel::CopyWindowToClipboard(&window);
    else
        korvel::CopyClientToClipboard(&window);
    const QImage image = QGuiApplication::clipboard()->image();
    if (image.isNull()) {
        std::fprintf(stderr, "no image on the clipboard\n");
        return 3;
    }
    std::printf("copied %d %d\n", image.width(), image.height());
    std::fflush(stdout);
    // The application ends here, and with it the program's hold on the clipboard.
    return 0;
}
