// The print commands of a view: the order of its printing hooks, the print dialog and the
// preview window through the dialog seam, pages and copies, and a job that cannot start.
// Pages go to PDF files in a temporary folder; no test prints on a real printer.

#include "framework/ui/CCmdUI.h"
#include "framework/ui/CCommandRouter.h"
#include "framework/ui/CPrintInfo.h"
#include "framework/ui/PrintFlow.h"
#include "framework/ui/StdCommandIds.h"

#include "UiHarness.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace korvel::test {
namespace {

// A view that prints: it logs every hook ("begin", "print 2", with " preview" or " direct"
// when the job says so) and fills the middle of every page with red.
class PrintingView : public QWidget, public CView {
public:
    explicit PrintingView(QWidget* parent = nullptr) : QWidget(parent), CView(this) {
        EnablePrinting();
        resize(400, 300);
    }

    Log log;
    bool agree = true; // OnPreparePrinting's answer before the dialog
    int pages = 1;
    std::vector<QRect> pageRects; // info.pageRect at OnBeginPrinting
    std::vector<QRect> painted;   // the red rectangle of every page
    bool paintedOnThePrinter = true;

    static QRect MiddleOf(const QRect& page) {
        return QRect(page.width() / 4, page.height() / 4, page.width() / 2, page.height() / 2);
    }

    bool OnPreparePrinting(CPrintInfo& info) override {
        log.push_back(Entry("prepare", info));
        info.maxPage = pages;
        return agree && DoPreparePrinting(info);
    }
    void OnBeginPrinting(QPainter& painter, CPrintInfo& info) override {
        log.push_back(Entry("begin", info));
        pageRects.push_back(info.pageRect);
        paintedOnThePrinter = paintedOnThePrinter && painter.device() == info.printer;
    }
    void OnPrint(QPainter& painter, CPrintInfo& info) override {
        log.push_back(Entry("print " + std::to_string(info.currentPage), info));
        const QRect r = MiddleOf(info.pageRect);
        painter.fillRect(r, Qt::red);
        painted.push_back(r);
    }
    void OnEndPrinting(QPainter& painter, CPrintInfo& info) override {
        log.push_back(Entry("end", info));
        paintedOnThePrinter = paintedOnThePrinter && painter.isActive();
    }

private:
    static std::string Entry(std::string name, const CPrintInfo& info) {
        if (info.preview)
            name += " preview";
        if (info.direct)
            name += " direct";
        return name;
    }
};

QByteArray ReadAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int PageCount(const QByteArray& pdf) {
    return int(pdf.count("/Type /Page\n"));
}

// The content streams of a PDF, inflated where they are compressed.
QByteArray Contents(const QByteArray& pdf) {
    QByteArray all;
    qsizetype at = 0;
    while (true) {
        const qsizetype begin = pdf.indexOf("stream\n", at);
        if (begin < 0)
            break;
        const qsizetype data = begin + 7;
        const qsizetype end = pdf.indexOf("endstream", data);
        if (end < 0)
            break;
        // qUncompress wants the zlib data behind a 4-byte size hint.
        QByteArray framed("\x00\x10\x00\x00", 4);
        framed += pdf.mid(data, end - data);
        const QByteArray inflated = qUncompress(framed);
        all += inflated.isEmpty() ? pdf.mid(data, end - data) : inflated;
        at = end + 9;
    }
    return all;
}

QByteArray RectOp(const QRect& r) {
    return QStringLiteral("%1 %2 %3 %4 re")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toLatin1();
}

struct PrintFlow : ::testing::Test {
    QTemporaryDir folder;
    ScopedDialogs dialogs;
    QPrinter printer{QPrinter::HighResolution};
    PrintingView view;
    QString pdf;

    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        pdf = folder.filePath(QStringLiteral("page.pdf"));
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    bool Written() const { return QFile::exists(pdf); }
};

TEST_F(PrintFlow, DirectPrintRunsTheHooksInOrderAndWritesThePage) {
    EXPECT_EQ(PrintView(view, printer, true), PrintOutcome::Done);
    EXPECT_EQ(view.log, (Log{"prepare direct", "begin direct", "print 1 direct", "end direct"}));
    EXPECT_TRUE(dialogs->Requests().empty()) << "no dialog without the dialog";
    EXPECT_TRUE(view.paintedOnThePrinter);

    // The page rectangle is the printer's printable area in device pixels.
    ASSERT_EQ(view.pageRects.size(), 1u);
    EXPECT_EQ(view.pageRects[0], QRect(0, 0, printer.width(), printer.height()));
    EXPECT_GT(view.pageRects[0].width(), 1000) << "the printer's resolution, not the screen's";

    const QByteArray bytes = ReadAll(pdf);
    ASSERT_TRUE(bytes.startsWith("%PDF")) << bytes.left(16).toStdString();
    EXPECT_EQ(PageCount(bytes), 1);
    ASSERT_EQ(view.painted.size(), 1u);
    EXPECT_TRUE(Contents(bytes).contains(RectOp(view.painted[0])))
        << "the page holds the view's rectangle " << RectOp(view.painted[0]).toStdString();
}

TEST_F(PrintFlow, ThePrintDialogDecides) {
    struct Case {
        const char* name;
        int answer;
        PrintOutcome outcome;
        Log log;
    };
    const Case cases[] = {
        {"cancelled", QDialog::Rejected, PrintOutcome::Cancelled, {"prepare"}},
        {"accepted", QDialog::Accepted, PrintOutcome::Done, {"prepare", "begin", "print 1", "end"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf);
        view.log.clear();
        dialogs->Clear();
        bool rangeOffered = true;
        int minPage = 0, maxPage = 0;
        bool isPrintDialog = false;
        dialogs->PushDialog([&](QDialog& d) {
            auto* print = qobject_cast<QPrintDialog*>(&d);
            isPrintDialog = print != nullptr;
            if (print) {
                rangeOffered = print->testOption(QAbstractPrintDialog::PrintPageRange);
                minPage = print->minPage();
                maxPage = print->maxPage();
            }
            return c.answer;
        });
        EXPECT_EQ(PrintView(view, printer, false), c.outcome);
        EXPECT_EQ(view.log, c.log);
        EXPECT_TRUE(isPrintDialog);
        EXPECT_FALSE(rangeOffered) << "one page needs no page range";
        EXPECT_EQ(minPage, 1);
        EXPECT_EQ(maxPage, 1);
        EXPECT_EQ(Written(), c.outcome == PrintOutcome::Done);
        if (Written()) {
            EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF"));
        }
        EXPECT_EQ(dialogs->Pending(), 0u);
    }
}

TEST_F(PrintFlow, WithoutAScriptTheDialogCountsAsCancelled) {
    EXPECT_EQ(PrintView(view, printer, false), PrintOutcome::Cancelled);
    EXPECT_EQ(dialogs->Unanswered(), 1);
    EXPECT_EQ(view.log, (Log{"prepare"}));
    EXPECT_FALSE(Written());
}

TEST_F(PrintFlow, PreparePrintingCanCancelEveryCommand) {
    view.agree = false;
    struct Case {
        const char* name;
        std::function<PrintOutcome()> run;
        std::string prepare;
    };
    const Case cases[] = {
        {"print", [&] { return PrintView(view, printer, false); }, "prepare"},
        {"direct", [&] { return PrintView(view, printer, true); }, "prepare direct"},
        {"preview", [&] { return PreviewView(view, printer); }, "prepare preview"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view.log.clear();
        EXPECT_EQ(c.run(), PrintOutcome::Cancelled);
        EXPECT_EQ(view.log, (Log{c.prepare}));
        EXPECT_TRUE(dialogs->Requests().empty()) << "no dialog and no preview window";
        EXPECT_FALSE(Written());
    }
}

TEST_F(PrintFlow, PreviewRunsTheHooksOnThePreviewAndItsPrintButtonOnThePrinter) {
    int previewPages = 0;
    bool isPreviewDialog = false;
    int redPixels = 0;
    bool writtenDuringPreview = true;
    dialogs->PushDialog([&](QDialog& d) {
        isPreviewDialog = qobject_cast<QPrintPreviewDialog*>(&d) != nullptr;
        auto* widget = d.findChild<QPrintPreviewWidget*>();
        if (!widget)
            return int(QDialog::Rejected);
        widget->updatePreview();
        previewPages = widget->pageCount();
        writtenDuringPreview = Written();
        // The preview shows the view's red rectangle.
        d.resize(500, 700);
        widget->fitInView();
        const QImage shot = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                if (shot.pixel(x, y) == qRgb(255, 0, 0))
                    ++redPixels;
        // The window's Print button (after its own print dialog) prints on the printer.
        widget->print();
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(PreviewView(view, printer), PrintOutcome::Done);
    EXPECT_TRUE(isPreviewDialog);
    EXPECT_EQ(previewPages, 1);
    EXPECT_FALSE(writtenDuringPreview) << "a preview writes nothing";
    EXPECT_GT(redPixels, 100);
    EXPECT_EQ(view.log, (Log{"prepare preview", "begin preview", "print 1 preview", "end preview",
                             "begin", "print 1", "end"}));
    EXPECT_TRUE(view.paintedOnThePrinter);
    ASSERT_EQ(view.pageRects.size(), 2u);
    EXPECT_EQ(view.pageRects[0], view.pageRects[1]) << "the preview has the printer's pages";
    EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF"));
}

TEST_F(PrintFlow, PreviewClosedWithoutPrintingWritesNothing) {
    dialogs->PushDialog([](QDialog& d) {
        if (auto* widget = d.findChild<QPrintPreviewWidget*>())
            widget->updatePreview();
        return int(QDialog::Rejected);
    });
    view.pages = 3;
    EXPECT_EQ(PreviewView(view, printer), PrintOutcome::Done);
    EXPECT_EQ(view.log, (Log{"prepare preview", "begin preview", "print 1 preview",
                             "print 2 preview", "print 3 preview", "end preview"}));
    EXPECT_FALSE(Written());
}

TEST_F(PrintFlow, PagesRangesAndCopies) {
    struct Case {
        const char* name;
        int pages;
        int from, to; // the dialog's range; 0: all pages
        int copies;
        bool collate;
        std::vector<int> printed;
    };
    const Case cases[] = {
        {"three pages", 3, 0, 0, 1, true, {1, 2, 3}},
        {"pages 2 to 3", 3, 2, 3, 1, true, {2, 3}},
        {"a range beyond the pages", 3, 2, 9, 1, true, {2, 3}},
        {"two collated copies", 2, 0, 0, 2, true, {1, 2, 1, 2}},
        {"two copies, not collated", 2, 0, 0, 2, false, {1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf);
        view.log.clear();
        view.pages = c.pages;
        printer.setCopyCount(c.copies);
        printer.setCollateCopies(c.collate);
        bool rangeOffered = false;
        // What the dialog's OK writes into the printer.
        dialogs->PushDialog([&](QDialog& d) {
            if (auto* print = qobject_cast<QPrintDialog*>(&d))
                rangeOffered = print->testOption(QAbstractPrintDialog::PrintPageRange);
            printer.setPrintRange(c.from > 0 ? QPrinter::PageRange : QPrinter::AllPages);
            printer.setFromTo(c.from, c.to);
            return int(QDialog::Accepted);
        });
        ASSERT_FALSE(printer.supportsMultipleCopies()) << "PDF copies are printed page by page";
        EXPECT_EQ(PrintView(view, printer, false), PrintOutcome::Done);
        EXPECT_TRUE(rangeOffered);
        Log expected{"prepare", "begin"};
        for (int page : c.printed)
            expected.push_back("print " + std::to_string(page));
        expected.push_back("end");
        EXPECT_EQ(view.log, expected);
        EXPECT_EQ(PageCount(ReadAll(pdf)), int(c.printed.size()));
    }
    // A direct print takes no range from an earlier dialog.
    view.log.clear();
    printer.setCopyCount(1);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    view.pages = 2;
    EXPECT_EQ(PrintView(view, printer, true), PrintOutcome::Done);
    EXPECT_EQ(view.log, (Log{"prepare direct", "begin direct", "print 1 direct", "print 2 direct",
                             "end direct"}));
}

TEST_F(PrintFlow, AJobThatCannotStartIsReportedAndPrintsNothing) {
    const QString unwritable = folder.filePath(QStringLiteral("no such folder/page.pdf"));
    printer.setOutputFileName(unwritable);
    EXPECT_EQ(PrintView(view, printer, true), PrintOutcome::Failed);
    EXPECT_EQ(view.log, (Log{"prepare direct"})) << "no Begin without an open printer, no End";
    ASSERT_EQ(dialogs->Messages().size(), 1u);
    EXPECT_EQ(dialogs->Messages()[0], QStringLiteral("Unable to print to the file\n") +
                                          QDir::toNativeSeparators(unwritable));
    EXPECT_EQ(dialogs->Requests()[0].icon, IDialogs::Icon::Warning);
    EXPECT_FALSE(QFile::exists(unwritable));
}

TEST(PrintFailureText, NamesWhatCouldNotPrint) {
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString());
    EXPECT_EQ(PrintFailureText(printer),
              QStringLiteral("Unable to print: no printer is installed."));
    printer.setOutputFileName(QStringLiteral("/tmp/out.pdf"));
    EXPECT_EQ(PrintFailureText(printer),
              QStringLiteral("Unable to print to the file\n") +
                  QDir::toNativeSeparators(QStringLiteral("/tmp/out.pdf")));
}

// The commands: a view that enabled printing handles them on the application's printer; where
// no view does, the route leaves them disabled.
TEST(PrintCommands, AViewThatOptsInHandlesThemOnTheApplicationsPrinter) {
    ScopedDialogs dialogs;
    QTemporaryDir folder;
    CUiApp app(QStringLiteral("Korvel"));
    QPrinter& printer = app.Printer();
    EXPECT_EQ(&app.Printer(), &printer) << "one printer for the whole run";
    EXPECT_EQ(printer.resolution(), QPrinter(QPrinter::HighResolution).resolution());
    const QString pdf = folder.filePath(QStringLiteral("command.pdf"));
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);

    PrintingView printing;
    LogView plain(nullptr, nullptr);
    CView* current = &plain;
    CCommandRouter router;
    router.SetRoute([&] { return std::vector<CCmdTarget*>{current, &app}; });

    const int ids[] = {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT, ID_FILE_PRINT_PREVIEW};
    for (int id : ids) {
        EXPECT_FALSE(router.QueryState(id).IsEnabled()) << id;
        EXPECT_FALSE(router.Execute(id)) << id;
    }
    current = &printing;
    for (int id : ids)
        EXPECT_TRUE(router.QueryState(id).IsEnabled()) << id;

    EXPECT_TRUE(router.Execute(ID_FILE_PRINT_DIRECT));
    EXPECT_EQ(printing.log.back(), "end direct");
    EXPECT_TRUE(ReadAll(pdf).startsWith("%PDF"));

    printing.log.clear();
    EXPECT_TRUE(router.Execute(ID_FILE_PRINT));
    EXPECT_EQ(printing.log, (Log{"prepare"})) << "the unanswered print dialog cancels";
    ASSERT_EQ(dialogs->Requests().size(), 1u);

    printing.log.clear();
    EXPECT_TRUE(router.Execute(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(printing.log, (Log{"prepare preview"})) << "the window laid out no pages";
    ASSERT_EQ(dialogs->Requests().size(), 2u);
    EXPECT_EQ(dialogs->Unanswered(), 2);
}

} // namespace
} // namespace korvel::test
