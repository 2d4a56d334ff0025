#pragma once

#include "framework/ui/CView.h"

#include <QTreeWidget>

namespace korvel {

// The object tree pane of a scene frame (upper left). It stands empty for now; the tree of the
// scene's objects fills it later. Edit / Copy To Clipboard / Tree View copies its image.
class CGScViewTr : public QTreeWidget, public CView {
public:
    explicit CGScViewTr(QWidget* parent = nullptr);
};

} // namespace korvel
