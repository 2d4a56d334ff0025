#pragma once

#include <QRect>

class QPrinter;

namespace korvel {

// What a view's printing hooks learn about one print job or one preview (see CView's printing
// hooks and PrintFlow.h). The flow makes it, the view reads it and may set its pages in
// OnPreparePrinting.
struct CPrintInfo {
    // The job is a print preview: the pages go to the preview window, not to paper.
    bool preview = false;
    // The print dialog is skipped: the printer's current settings are used.
    bool direct = false;
    // The printer the pages go to (the application's printer, or the preview's during a
    // preview); set by the flow before OnPreparePrinting.
    QPrinter* printer = nullptr;
    // The printable area of the page in device pixels, in the painter's coordinates (origin at
    // the top left of the printable area). Set once the painter is open on the printer, before
    // OnBeginPrinting.
    QRect pageRect;
    // The view's pages (a view with more than one page sets maxPage in OnPreparePrinting).
    int minPage = 1;
    int maxPage = 1;
    // The pages chosen in the print dialog; 0: from minPage, to maxPage.
    int fromPage = 0;
    int toPage = 0;
    // The page being printed (OnPrint).
    int currentPage = 1;
};

} // namespace korvel
