#include "app/CGScViewTr.h"

#include "app/CGScCtrlBars.h"
#include "app/CGScDoc.h"
#include "app/CGScStatusBar.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/WindowImages.h"
#include "res/CommandIds.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"
#include "scene/ParentWalk.h"

#include <algorithm>

namespace korvel {

namespace {

QString CountText(int n, const char* what) {
    QString text = QStringLiteral("%1 %2").arg(n).arg(QLatin1String(what));
    if (n > 1)
        text += QLatin1Char('s');
    return text;
}

constexpr const char* kNameHint =
    "To set/edit object names, select an object, select 'Name' in the combo box PAR, use the "
    "edit box (to the right of PAR)";

} // namespace

CGScViewTr::CGScViewTr(QWidget* parent) : QTreeWidget(parent), CView(this) {
    setHeaderHidden(true);
    setFocusPolicy(Qt::StrongFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setRootIsDecorated(true);
    connect(this, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current, QTreeWidgetItem* previous) {
                OnCurrentChanged(current, previous);
            });
    OnCommand(ID_COPY_TREE_VIEW, [this] { CopyClientToClipboard(this); });
    OnUpdateCommand(ID_COPY_TREE_VIEW, [this](CCmdUI& ui) {
        CMDIChildFrame* frame = GetParentFrame();
        ui.Enable(frame && !IsMinimized(frame));
    });
}

CGScDoc* CGScViewTr::SceneDocument() const {
    return dynamic_cast<CGScDoc*>(GetDocument());
}

QString CGScViewTr::ObjectItemText(int number, const std::string& name) {
    QString text = QString::number(number);
    if (!name.empty())
        text += QLatin1Char(' ') + QString::fromLatin1(name.data(), qsizetype(name.size()));
    return text;
}

QTreeWidgetItem* CGScViewTr::ObjectItem(int i) const {
    return i >= 0 && i < int(m_items.size()) ? m_items[std::size_t(i)] : nullptr;
}

void CGScViewTr::OnUpdate(CView*, long, CObject*) {
    FillTree();
}

bool CGScViewTr::FamiliesUnchanged() const {
    const CGScDoc* doc = SceneDocument();
    if (!doc || !m_pRoot)
        return false;
    const CGSc& scene = doc->GetScene();
    const int n = scene.GetCount();
    if (topLevelItemCount() != 3 || int(m_items.size()) != n)
        return false;
    for (int i = 0; i < n; ++i) {
        const QTreeWidgetItem* item = m_items[std::size_t(i)];
        const int p = GetTreeParent(scene, i);
        if (!item || item->parent() != (p < 0 ? m_pRoot : m_items[std::size_t(p)]))
            return false;
    }
    return true;
}

void CGScViewTr::FillTree() {
    CGScDoc* doc = SceneDocument();
    if (!doc)
        return;
    const CGSc& scene = doc->GetScene();
    const int n = scene.GetCount();
    m_bFilling = true;
    if (n == 0) {
        m_items.clear();
        clear();
        m_pRoot = m_pObjectsItem = m_pLevelsItem = nullptr;
        m_bFilling = false;
        return;
    }
    if (FamiliesUnchanged()) {
        for (int i = 0; i < n; ++i) {
            const QString text = ObjectItemText(i + 1, scene.GetObjectAt(i)->GetName());
            if (m_items[std::size_t(i)]->text(0) != text)
                m_items[std::size_t(i)]->setText(0, text);
        }
    } else {
        Rebuild();
    }
    SelectSceneSelection();
    m_bFilling = false;
}

void CGScViewTr::Rebuild() {
    const CGSc& scene = SceneDocument()->GetScene();
    const int n = scene.GetCount();
    ++m_nRebuilds;
    clear();
    m_items.assign(std::size_t(n), nullptr);
    auto make = [](QTreeWidgetItem* parent, const QString& text, int data) {
        auto* item = new QTreeWidgetItem(parent);
        item->setText(0, text);
        item->setData(0, Qt::UserRole, data);
        return item;
    };
    m_pRoot = new QTreeWidgetItem(this);
    m_pRoot->setText(0, QStringLiteral("SCENE"));
    m_pRoot->setData(0, Qt::UserRole, kRootData);

    std::vector<int> level(std::size_t(n), 1);
    int levels = 1;
    for (int i = 0; i < n; ++i) {
        level[std::size_t(i)] = GetTreeLevel(scene, i);
        levels = std::max(levels, level[std::size_t(i)]);
        if (level[std::size_t(i)] == 1)
            m_items[std::size_t(i)] =
                make(m_pRoot, ObjectItemText(i + 1, scene.GetObjectAt(i)->GetName()), i);
    }
    for (QTreeWidgetItem** summary : {&m_pObjectsItem, &m_pLevelsItem}) {
        *summary = new QTreeWidgetItem(this);
        // The summaries are never selected.
        (*summary)->setFlags(Qt::ItemIsEnabled);
    }
    m_pObjectsItem->setText(0, CountText(n, "object"));
    m_pObjectsItem->setData(0, Qt::UserRole, kObjectsData);
    m_pLevelsItem->setText(0, CountText(levels, "level"));
    m_pLevelsItem->setData(0, Qt::UserRole, kLevelsData);
    for (int l = 2; l <= levels; ++l)
        for (int i = 0; i < n; ++i)
            if (level[std::size_t(i)] == l)
                m_items[std::size_t(i)] =
                    make(m_items[std::size_t(GetTreeParent(scene, i))],
                         ObjectItemText(i + 1, scene.GetObjectAt(i)->GetName()), i);
    expandAll();
}

void CGScViewTr::SelectSceneSelection() {
    const CGSc& scene = SceneDocument()->GetScene();
    QTreeWidgetItem* target = ObjectItem(scene.GetSelected());
    if (!target)
        target = m_pRoot;
    if (target && currentItem() != target)
        setCurrentItem(target);
    if (target)
        scrollToItem(target);
}

void CGScViewTr::OnCurrentChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous) {
    if (m_bFilling || !current)
        return;
    const int data = current->data(0, Qt::UserRole).toInt();
    if (data < kRootData) {
        // A summary item does not take the selection.
        m_bFilling = true;
        setCurrentItem(previous);
        m_bFilling = false;
        return;
    }
    CGScDoc* doc = SceneDocument();
    if (!doc)
        return;
    const CGSc& scene = doc->GetScene();
    const int i = data < scene.GetCount() ? data : -1;
    if (i == scene.GetSelected())
        return;
    CGScCtrlBars* bars = GetCtrlBars();
    if (!bars || bars->GetActiveDocument() != doc || bars->GetActiveScene() != &doc->GetScene())
        return;
    bars->SelectObjectFromTree(doc, i);
    if (CGScStatusBar* status = bars->GetStatusBar()) {
        const CGOb* obj = scene.GetObjectAt(i);
        status->showMessage(obj ? QString::fromStdString(obj->GetTypeDescription())
                                : QString::fromLatin1(kNameHint));
    }
}

} // namespace korvel
