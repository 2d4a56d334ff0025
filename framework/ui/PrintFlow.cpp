#include "framework/ui/PrintFlow.h"

#include "framework/ui/CDocument.h"
#include "framework/ui/CPrintInfo.h"
#include "framework/ui/CView.h"
#include "framework/ui/IDialogs.h"

#include <QDir>
#include <QPaintEngine>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>

#include <algorithm>
#include <cstdint>

namespace korvel {

namespace {

// While the preview window lays out its pages, the printer paints into pictures of them.
bool IsPreviewPass(QPrinter& printer) {
    const QPaintEngine* engine = printer.paintEngine();
    return engine && engine->type() == QPaintEngine::Picture;
}

void ReportFailure(const QPrinter& printer) {
    UiDialogs().MessageBox(CDocument::DialogParent(), PrintFailureText(printer),
                           IDialogs::Buttons::Ok, IDialogs::Icon::Warning);
}

// The job carries the document's title (the print queue shows it).
void NameJob(const CView& view, QPrinter& printer) {
    if (const CDocument* doc = view.GetDocument(); doc && !doc->GetTitle().isEmpty())
        printer.setDocName(doc->GetTitle());
}

// The page range the printer's dialog chose; 0 for all pages.
void TakeRange(const QPrinter& printer, CPrintInfo& info) {
    const bool range = printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0;
    info.fromPage = range ? printer.fromPage() : 0;
    info.toPage = range ? printer.toPage() : 0;
}

// One run of the hooks on the printer: Begin, the pages, End.
PrintOutcome RunPages(CView& view, CPrintInfo& info, QPrinter& printer) {
    info.printer = &printer;
    QPainter painter;
    if (!painter.begin(&printer)) {
        if (!info.preview)
            ReportFailure(printer);
        return PrintOutcome::Failed;
    }
    info.pageRect = QRect(0, 0, printer.width(), printer.height());

    const int minPage = std::max(1, info.minPage);
    const int maxPage = std::max(minPage, info.maxPage);
    const int first = info.fromPage > 0 ? std::clamp(info.fromPage, minPage, maxPage) : minPage;
    const int last = info.toPage > 0 ? std::clamp(info.toPage, first, maxPage) : maxPage;
    const std::int64_t pages = last - first + 1;
    const std::int64_t copies =
        info.preview || printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    const bool collate = printer.collateCopies();

    view.OnBeginPrinting(painter, info);
    for (std::int64_t sheet = 0; sheet < pages * copies; ++sheet) {
        if (sheet > 0 && !printer.newPage())
            break;
        info.currentPage = first + static_cast<int>(collate ? sheet % pages : sheet / copies);
        view.OnPrint(painter, info);
        if (printer.printerState() == QPrinter::Aborted ||
            printer.printerState() == QPrinter::Error)
            break;
    }
    view.OnEndPrinting(painter, info);

    const bool ended = painter.end();
    if (!info.preview && (!ended || printer.printerState() == QPrinter::Error)) {
        ReportFailure(printer);
        return PrintOutcome::Failed;
    }
    return PrintOutcome::Done;
}

} // namespace

PrintOutcome PrintView(CView& view, QPrinter& printer, bool direct) {
    CPrintInfo info;
    info.direct = direct;
    info.printer = &printer;
    NameJob(view, printer);
    if (!view.OnPreparePrinting(info))
        return PrintOutcome::Cancelled;
    return RunPages(view, info, printer);
}

PrintOutcome PreviewView(CView& view, QPrinter& printer) {
    CPrintInfo info;
    info.preview = true;
    info.printer = &printer;
    NameJob(view, printer);
    if (!view.OnPreparePrinting(info))
        return PrintOutcome::Cancelled;

    QWidget* parent = CDocument::DialogParent();
    QPrintPreviewDialog dialog(&printer, parent);
    if (parent)
        dialog.resize(parent->size() * 0.9);
    // The connection ends with the view's widget, should it go while the window is open.
    QObject* context = view.Widget() ? static_cast<QObject*>(view.Widget()) : &dialog;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, context,
                     [&view, info](QPrinter* target) {
                         if (!target)
                             return;
                         CPrintInfo pass = info;
                         pass.preview = IsPreviewPass(*target);
                         // The window's Print button asked its own print dialog first.
                         if (!pass.preview)
                             TakeRange(*target, pass);
                         RunPages(view, pass, *target);
                     });
    UiDialogs().Exec(dialog);
    return PrintOutcome::Done;
}

bool RunPrintDialog(CPrintInfo& info, QWidget* parent) {
    if (!info.printer)
        return false;
    const int minPage = std::max(1, info.minPage);
    const int maxPage = std::max(minPage, info.maxPage);
    QPrintDialog dialog(info.printer, parent);
    dialog.setMinMax(minPage, maxPage);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, maxPage > minPage);
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    if (UiDialogs().Exec(dialog) != QDialog::Accepted)
        return false;
    TakeRange(*info.printer, info);
    return true;
}

QString PrintFailureText(const QPrinter& printer) {
    if (!printer.outputFileName().isEmpty())
        return QStringLiteral("Unable to print to the file\n") +
               QDir::toNativeSeparators(printer.outputFileName());
    if (printer.printerName().isEmpty())
        return QStringLiteral("Unable to print: no printer is installed.");
    return QStringLiteral("Unable to print on the printer\n") + printer.printerName();
}

} // namespace korvel
