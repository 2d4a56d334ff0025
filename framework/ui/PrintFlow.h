#pragma once

#include <QString>

class QPrinter;
class QWidget;

namespace korvel {

class CView;
struct CPrintInfo;

// The print commands of a view, on one printer that the application owns (CUiApp::Printer()).
// They drive the view's printing hooks:
//
//   Print (ID_FILE_PRINT), print direct (ID_FILE_PRINT_DIRECT):
//     OnPreparePrinting(info)             may show the print dialog (DoPreparePrinting);
//                                         false ends the job before anything is printed
//     OnBeginPrinting(painter, info)      the painter is open on the printer
//     OnPrint(painter, info)              once a page, info.currentPage = 1, 2, ...
//     OnEndPrinting(painter, info)        the painter is still open; the job ends after it
//
//   Print preview (ID_FILE_PRINT_PREVIEW): OnPreparePrinting once (info.preview, no dialog),
//   then a preview window of the pages. Every time the window lays out its pages (when it opens,
//   and after a change of orientation or page setup) Begin, Print and End run again with
//   info.preview set. The window's own Print button prints the pages on the printer: that run
//   has info.preview false.
//
// The pages run from the dialog's first page (or minPage) to its last page (or maxPage). When
// the printer cannot make copies itself (a PDF file, for one) the pages are printed as often as
// the dialog asked for, collated or not as it asked.
//
// A job that cannot start (the printer does not open, the file cannot be written) calls no hook
// after OnPreparePrinting and shows a message box saying so; nothing is printed.

enum class PrintOutcome {
    Done,      // the pages were printed, or the preview window ran
    Cancelled, // the view or the user (print dialog) stopped the job before it began
    Failed,    // the printer could not be opened; the user was told
};

// Print with the print dialog (direct false) or with the printer's current settings.
PrintOutcome PrintView(CView& view, QPrinter& printer, bool direct);
// Print preview: a modal preview window run through the dialog seam (UiDialogs().Exec).
PrintOutcome PreviewView(CView& view, QPrinter& printer);

// The print dialog of DoPreparePrinting on info.printer, run through the dialog seam. It offers
// a page range only when the view has more than one page; on OK the chosen range is stored in
// info.fromPage and info.toPage. False when the user cancelled (or there is no printer).
bool RunPrintDialog(CPrintInfo& info, QWidget* parent);

// The message shown when a job cannot start on the printer.
QString PrintFailureText(const QPrinter& printer);

} // namespace korvel
