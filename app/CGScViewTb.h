#pragma once

#include "framework/ui/CView.h"

#include <QTableWidget>

namespace korvel {

// The parameter table pane of a scene frame (lower left). It stands empty for now; the table
// of the selected object's parameters fills it later. Edit / Copy To Clipboard / PAR View copies
// its image.
class CGScViewTb : public QTableWidget, public CView {
public:
    explicit CGScViewTb(QWidget* parent = nullptr);
};

} // namespace korvel
