// Printing a real 3D view: the picture on the page is the window's picture at the page's
// resolution, of the window's shape, inside the page and centred; a direct print writes it.

#include "app/AppHarness.h"

#include "framework/ui/CPrintInfo.h"
#include "framework/ui/CUiApp.h"
#include "framework/ui/StdCommandIds.h"
#include "render/view/CGScView3D.h"

#include <GL/gl.h>

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdlib>

namespace korvel::test {
namespace {

constexpr QRgb kPaper = 0xFFFFFFFFu;

class ViewPrint : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HasViewGL())
            GTEST_SKIP() << "no OpenGL context with 8 stencil bits";
        run = std::make_unique<AppRun>(tree);
        const QString house = tree.ExamplePath(QStringLiteral("house.kv1"));
        ASSERT_TRUE(QFileInfo::exists(house));
        ASSERT_TRUE(run->Start({house}));
        doc = run->ActiveDoc();
        ASSERT_TRUE(doc);
        CGScChildFrm2* frame = AppRun::FrameOf(doc);
        ASSERT_TRUE(frame);
        view = frame->GetView3D();
        ASSERT_TRUE(view);
        // A window of a known shape, wider than high.
        frame->resize(900, 560);
        Pump();
        ASSERT_GT(view->width(), view->height());
    }
    void TearDown() override { run.reset(); }

    // One page of pageW x pageH printed through the view's hooks onto white paper.
    QImage PrintPage(int pageW, int pageH, bool preview = false) {
        QImage page(pageW, pageH, QImage::Format_RGB32);
        page.fill(kPaper);
        QPainter painter(&page);
        CPrintInfo info;
        info.printer = &run->app->Printer();
        info.direct = !preview;
        info.preview = preview;
        info.pageRect = QRect(0, 0, pageW, pageH);
        EXPECT_TRUE(view->OnPreparePrinting(info));
        view->OnBeginPrinting(painter, info);
        EXPECT_TRUE(view->IsPrinting());
        view->OnPrint(painter, info);
        view->OnEndPrinting(painter, info);
        EXPECT_FALSE(view->IsPrinting());
        painter.end();
        return page;
    }

    // The box of the page's pixels that are not paper.
    static QRect Printed(const QImage& page) {
        QRect box;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (page.pixel(x, y) != kPaper)
                    box |= QRect(x, y, 1, 1);
        return box;
    }

    InstallTree tree;
    std::unique_ptr<AppRun> run;
    CGScDoc* doc = nullptr;
    CGScView3D* view = nullptr;
};

TEST_F(ViewPrint, ThePictureFitsThePageInTheWindowsShapeAndIsCentred) {
    const double shape = double(view->height()) / view->width();
    // A tall page (the picture spans its width) and a wide one (its height).
    for (const QSize pageSize : {QSize(1200, 1700), QSize(2000, 700)}) {
        SCOPED_TRACE(pageSize.width());
        const QImage page = PrintPage(pageSize.width(), pageSize.height());
        const QRect box = Printed(page);
        ASSERT_FALSE(box.isEmpty());
        EXPECT_TRUE(page.rect().contains(box));
        const bool tall = pageSize.height() > pageSize.width() * shape;
        if (tall)
            EXPECT_GE(box.width(), pageSize.width() - 2);
        else
            EXPECT_GE(box.height(), pageSize.height() - 2);
        EXPECT_NEAR(double(box.height()) / box.width(), shape, 0.02);
        EXPECT_NEAR(box.center().x(), pageSize.width() / 2.0, 2.0);
        EXPECT_NEAR(box.center().y(), pageSize.height() / 2.0, 2.0);
    }
}

TEST_F(ViewPrint, ThePrintedPictureIsTheWindowsPicture) {
    // The camera of the window, not one of the larger image: the same eye distance and so
    // the same perspective. Scaled back to the window's size the two pictures agree but for
    // the edges of lines and the glints.
    view->RedrawNow();
    Pump();
    const QImage window = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    const QImage page = PrintPage(window.width() * 3, window.height() * 3);
    const QImage back = page.scaled(window.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                            .convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x) {
            const QRgb a = window.pixel(x, y);
            const QRgb b = back.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                    std::abs(qBlue(a) - qBlue(b)) >
                60)
                ++differing;
        }
    EXPECT_LT(differing, window.width() * window.height() / 20);
}

TEST_F(ViewPrint, ADirectPrintWritesThePicture) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("view.pdf"));
    QPrinter& printer = run->app->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(150);
    ASSERT_TRUE(run->main()->Router().Execute(ID_FILE_PRINT_DIRECT));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    EXPECT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_TRUE(pdf.contains("/Subtype /Image")) << "the picture is on the page";
    EXPECT_FALSE(view->IsPrinting());
}

TEST_F(ViewPrint, ThePreviewShowsThePicture) {
    // The preview lays the page out with the view's picture at the window's own size.
    QPrinter& printer = run->app->Printer();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    int pages = 0;
    int coloured = 0;
    run->dialogs->PushDialog([&](QDialog& d) {
        auto* widget = d.findChild<QPrintPreviewWidget*>();
        if (!qobject_cast<QPrintPreviewDialog*>(&d) || !widget)
            return int(QDialog::Rejected);
        widget->updatePreview();
        pages = widget->pageCount();
        d.resize(500, 700);
        widget->fitInView();
        const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The ground of the example is green: the page shows it.
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb p = shot.pixel(x, y);
                if (qGreen(p) > qRed(p) + 40 && qGreen(p) > qBlue(p) + 40)
                    ++coloured;
            }
        return int(QDialog::Accepted);
    });
    ASSERT_TRUE(run->main()->Router().Execute(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(pages, 1);
    EXPECT_GT(coloured, 1000);
    EXPECT_FALSE(view->IsPrinting());
}

TEST_F(ViewPrint, ThePictureStaysWithinWhatTheGraphicsSystemDraws) {
    // A wide, low window on a huge page: the pixel limit alone would leave the picture wider
    // than the largest viewport. Only the set-up runs; nothing is drawn.
    view->resize(1600, 40);
    Pump();
    ASSERT_GT(view->width(), 20 * view->height());
    QImage page(8, 8, QImage::Format_RGB32);
    QPainter painter(&page);
    CPrintInfo info;
    info.printer = &run->app->Printer();
    info.direct = true;
    info.pageRect = QRect(0, 0, 200000, 200000);
    ASSERT_TRUE(view->OnPreparePrinting(info));
    view->OnBeginPrinting(painter, info);
    ASSERT_TRUE(view->IsPrinting());
    const QSize size = view->PrintPictureSize();
    GLint dims[2] = {0, 0};
    view->makeCurrent();
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    view->doneCurrent();
    ASSERT_GT(dims[0], 0);
    EXPECT_LE(size.width(), dims[0]);
    EXPECT_LE(size.height(), dims[1]);
    EXPECT_GT(size.width(), dims[0] / 4);
    EXPECT_NEAR(double(size.height()) / size.width(), double(view->height()) / view->width(), 0.01);
    view->OnEndPrinting(painter, info);
    painter.end();
}

TEST_F(ViewPrint, APageWithoutRoomGetsNothing) {
    // Nothing can be set up for an empty page: it stays blank, quietly.
    {
        QImage page(400, 300, QImage::Format_RGB32);
        page.fill(kPaper);
        QPainter painter(&page);
        CPrintInfo info;
        info.printer = &run->app->Printer();
        info.direct = true;
        info.pageRect = QRect(0, 0, 0, 300); // an empty page
        ASSERT_TRUE(view->OnPreparePrinting(info));
        view->OnBeginPrinting(painter, info);
        EXPECT_FALSE(view->IsPrinting());
        view->OnPrint(painter, info);
        view->OnEndPrinting(painter, info);
        painter.end();
        EXPECT_TRUE(Printed(page).isEmpty());
    }
}

} // namespace
} // namespace korvel::test
