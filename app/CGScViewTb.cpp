#include "app/CGScViewTb.h"

#include "app/CGScCtrlBars.h"
#include "app/CGScDoc.h"
#include "app/CGScStatusBar.h"
#include "framework/ui/CCmdUI.h"
#include "framework/ui/CMDIChildFrame.h"
#include "framework/ui/WindowImages.h"
#include "res/CommandIds.h"
#include "scene/CGOb.h"
#include "scene/CGSc.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>

namespace korvel {

namespace {

QString Latin1(const std::string& s) {
    return QString::fromLatin1(s.data(), qsizetype(s.size()));
}

// A cell of the copied table keeps to its column.
QString CellText(QString text) {
    for (QChar& c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    return text;
}

} // namespace

CGScViewTb::CGScViewTb(QWidget* parent) : QTableWidget(parent), CView(this) {
    setFocusPolicy(Qt::StrongFocus);
    setColumnCount(2);
    setHorizontalHeaderLabels({QStringLiteral("PAR"), QStringLiteral("Value")});
    if (QTableWidgetItem* value = horizontalHeaderItem(1))
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->hide();
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false);
    setShowGrid(false);
    setWordWrap(false);
    if (CGScCtrlBars* bars = GetCtrlBars()) {
        if (QWidget* par = bars->ParCombo())
            setColumnWidth(0, par->width());
        int value = 0;
        if (QWidget* type = bars->TypeCombo())
            value = type->width();
        if (QWidget* edit = bars->ParEdit())
            value = std::max(value, edit->width() + 10);
        if (value > 0)
            setColumnWidth(1, value);
    }
    connect(this, &QTableWidget::cellClicked, this, [this](int row, int) { OnRowClicked(row); });

    OnCommand(ID_COPY_PAR_VIEW, [this] { CopyClientToClipboard(this); });
    OnUpdateCommand(ID_COPY_PAR_VIEW, [this](CCmdUI& ui) {
        CMDIChildFrame* frame = GetParentFrame();
        ui.Enable(frame && !IsMinimized(frame));
    });
    OnCommand(ID_COPY_PAR_TEXT, [this] { CopyParTableText(); });
    OnUpdateCommand(ID_COPY_PAR_TEXT, [this](CCmdUI& ui) {
        CMDIChildFrame* frame = GetParentFrame();
        ui.Enable(frame && !IsMinimized(frame));
    });
    OnCommand(ID_SUN_MARKS, [this] { ToggleInfoRows(); });
    OnUpdateCommand(ID_SUN_MARKS, [this](CCmdUI& ui) {
        CMDIChildFrame* frame = GetParentFrame();
        const CGScDoc* doc = SceneDocument();
        ui.Enable(doc && doc->GetScene().GetCount() > 0 && frame && !IsMinimized(frame));
        ui.SetCheck(m_bInfoRows);
    });
}

CGScDoc* CGScViewTb::SceneDocument() const {
    return dynamic_cast<CGScDoc*>(GetDocument());
}

void CGScViewTb::OnUpdate(CView*, long, CObject*) {
    FillParTable();
}

void CGScViewTb::SetCell(int row, int column, const QString& text, int data) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem;
        cell->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (column == 1)
            cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setItem(row, column, cell);
    }
    if (cell->text() != text)
        cell->setText(text);
    if (cell->data(Qt::UserRole).toInt() != data || !cell->data(Qt::UserRole).isValid())
        cell->setData(Qt::UserRole, data);
}

void CGScViewTb::FillParTable() {
    CGScDoc* doc = SceneDocument();
    if (!doc)
        return;
    const CGSc& scene = doc->GetScene();
    if (scene.GetCount() == 0) {
        setRowCount(0);
        m_pShownObject = nullptr;
        m_nShownIndex = -1;
        setShowGrid(false);
        return;
    }
    setShowGrid(true);
    const int selected = scene.GetSelected();
    const CGOb* obj = scene.GetObjectAt(selected);
    if (!obj) {
        if (rowCount() > 0)
            setRowCount(0);
        m_pShownObject = nullptr;
        m_nShownIndex = -1;
        return;
    }
    const int params = obj->GetParamCount() + 1;
    const int rows = params + (m_bInfoRows ? 4 : 0);
    // A new object at the address of a deleted one still differs in its index or row count.
    if (obj != m_pShownObject || selected != m_nShownIndex || m_bInfoRows != m_bInfoRowsShown ||
        rowCount() != rows) {
        clearContents();
        setRowCount(rows);
        for (int k = 0; k < params; ++k)
            SetCell(k, 0, Latin1(obj->GetParamName(k)), k);
        if (m_bInfoRows) {
            const char* names[4] = {"Object #", "Type", "Parent #", "RefCS #"};
            for (int j = 0; j < 4; ++j)
                SetCell(params + j, 0, QLatin1String(names[j]), -1);
        }
        m_pShownObject = obj;
        m_nShownIndex = selected;
        m_bInfoRowsShown = m_bInfoRows;
    }
    for (int k = 0; k < params; ++k) {
        int kind = -1;
        SetCell(k, 1, Latin1(obj->GetParamText(k, 2, kind)), k);
    }
    if (m_bInfoRows) {
        const QString values[4] = {QString::number(selected + 1), Latin1(obj->GetTypeName()),
                                   QString::number(qint64(obj->GetParentIndex()) + 1),
                                   QString::number(qint64(obj->GetRefCSIndex()) + 1)};
        for (int j = 0; j < 4; ++j)
            SetCell(params + j, 1, values[j], -1);
    }
    resizeColumnToContents(0);
    FitValueColumn();
    // A row is as high as the style makes a line of text in an item view, not a header section.
    const int rowHeight = sizeHintForRow(0);
    if (rowHeight > 0 && verticalHeader()->defaultSectionSize() != rowHeight) {
        verticalHeader()->setMinimumSectionSize(rowHeight);
        verticalHeader()->setDefaultSectionSize(rowHeight);
    }
}

void CGScViewTb::FitValueColumn() {
    // The values take the rest of the pane's width, and never less than they need.
    const int needed = std::max(sizeHintForColumn(1), horizontalHeader()->sectionSizeHint(1));
    const int width = std::max(needed, viewport()->width() - columnWidth(0));
    if (columnWidth(1) != width)
        setColumnWidth(1, width);
}

void CGScViewTb::resizeEvent(QResizeEvent* event) {
    // Called for the viewport's new size (also when a scroll bar comes or goes).
    QTableWidget::resizeEvent(event);
    FitValueColumn();
}

void CGScViewTb::SelectParamRow(int k) {
    if (k < 0) {
        clearSelection();
        return;
    }
    for (int row = 0; row < rowCount(); ++row)
        if (QTableWidgetItem* cell = item(row, 0); cell && cell->data(Qt::UserRole).toInt() == k) {
            selectRow(row);
            scrollToItem(cell);
            return;
        }
}

int CGScViewTb::GetClickedParam() const {
    const QTableWidgetItem* cell = item(currentRow(), 0);
    if (!cell || !cell->isSelected())
        return -1;
    return cell->data(Qt::UserRole).toInt();
}

void CGScViewTb::OnRowClicked(int row) {
    const QTableWidgetItem* cell = item(row, 0);
    if (rowCount() == 0 || !cell)
        return;
    const int k = cell->data(Qt::UserRole).toInt();
    CGScCtrlBars* bars = GetCtrlBars();
    if (bars)
        bars->SelectParamFromTable(k);
    // The shown object is looked up again: the table may not have been refilled since it went.
    CGScDoc* doc = SceneDocument();
    const CGOb* shown = doc ? doc->GetScene().GetObjectAt(m_nShownIndex) : nullptr;
    if (k >= 0 && shown && shown == m_pShownObject && bars)
        if (CGScStatusBar* status = bars->GetStatusBar())
            status->showMessage(Latin1(shown->GetParamDescription(k)));
    if (doc)
        for (CView* view : doc->GetViews())
            if (auto* other = dynamic_cast<CGScViewTb*>(view); other && other != this)
                other->SelectParamRow(k);
}

void CGScViewTb::ToggleInfoRows() {
    const CGScDoc* doc = SceneDocument();
    CMDIChildFrame* frame = GetParentFrame();
    if (!doc || doc->GetScene().GetCount() == 0 || (frame && IsMinimized(frame)))
        return;
    m_bInfoRows = !m_bInfoRows;
    FillParTable();
    viewport()->repaint();
    if (CGScCtrlBars* bars = GetCtrlBars())
        bars->SelectParamFromTable(-1);
    for (CView* view : doc->GetViews())
        if (auto* other = dynamic_cast<CGScViewTb*>(view))
            other->SelectParamRow(-1);
}

QString CGScViewTb::ParTableText() const {
    QString text;
    auto line = [&text](const QStringList& cells) {
        text += cells.join(QLatin1Char('\t'));
        text += QStringLiteral("\r\n");
    };
    QStringList header;
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* h = horizontalHeaderItem(c);
        header.push_back(CellText(h ? h->text() : QString()));
    }
    line(header);
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c) {
            const QTableWidgetItem* cell = item(r, c);
            cells.push_back(CellText(cell ? cell->text() : QString()));
        }
        line(cells);
    }
    return text;
}

void CGScViewTb::CopyParTableText() {
    const QString text = ParTableText();
    if (text.isEmpty())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace korvel
