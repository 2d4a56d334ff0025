#pragma once

#include "framework/ui/CView.h"

#include <QTreeWidget>

#include <vector>

namespace korvel {

class CGScDoc;

// The object tree pane of a scene frame (upper left): "SCENE" at the root, the objects attached
// to the scene below it and every other object below its parent, then two summary items with
// the number of objects and of levels. An object whose parent index names no object, or whose
// parent chain runs into a cycle, stands under the root. Choosing an object selects it in the
// toolbars (when the document is the active one) and shows its type description in the status
// bar. Edit / Copy To Clipboard / Tree View copies its image.
class CGScViewTr : public QTreeWidget, public CView {
public:
    // Item data of the root and of the two summary items.
    static constexpr int kRootData = -1;
    static constexpr int kObjectsData = -2;
    static constexpr int kLevelsData = -3;

    explicit CGScViewTr(QWidget* parent = nullptr);

    void OnUpdate(CView* sender, long hint, CObject* object) override;

    // Refreshes the item texts and the selection when the families are unchanged, else
    // rebuilds the tree.
    void FillTree();
    // How often FillTree rebuilt the tree (tests).
    int RebuildCount() const { return m_nRebuilds; }
    QTreeWidgetItem* RootItem() const { return m_pRoot; }
    QTreeWidgetItem* ObjectItem(int i) const;

    // Text of the item of object i: its number and, when it has one, its name.
    static QString ObjectItemText(int number, const std::string& name);

private:
    CGScDoc* SceneDocument() const;
    bool FamiliesUnchanged() const;
    void Rebuild();
    void SelectSceneSelection();
    void OnCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);

    QTreeWidgetItem* m_pRoot = nullptr;
    QTreeWidgetItem* m_pObjectsItem = nullptr;
    QTreeWidgetItem* m_pLevelsItem = nullptr;
    std::vector<QTreeWidgetItem*> m_items;
    int m_nRebuilds = 0;
    bool m_bFilling = false;
};

} // namespace korvel
