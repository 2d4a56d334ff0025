#include "solar/ui/CWndTable.h"

#include "framework/ui/CCmdUI.h"
#include "framework/ui/WindowImages.h"
#include "res/CommandIds.h"
#include "solar/ui/CWndFunc.h"
#include "solar/ui/FindPane.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QTableWidget>

namespace korvel {

const QString g_strTableTitle = QStringLiteral("Table View of the latest active 'solar' window");
const QString g_strTableEmpty =
    QStringLiteral("Table is empty. Activate another 'solar' window or page.");

CWndTable::CWndTable(QWidget* parent) : QWidget(parent) {
    // The report list: single selection, selection always shown, headers that do not sort.
    m_pList = new QTableWidget(this);
    m_pList->setObjectName(QStringLiteral("list"));
    m_pList->setGeometry(0, 0, 400, 400);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pList->setSortingEnabled(false);
    m_pList->verticalHeader()->setVisible(false);
    m_pList->horizontalHeader()->setSectionsClickable(false);
    m_pList->setShowGrid(false);
    m_pList->setSelectionBehavior(QAbstractItemView::SelectItems);
    setFocusProxy(m_pList);

    auto notMinimised = [this](CCmdUI& ui) {
        QMdiSubWindow* frame = GetParentFrame();
        ui.Enable(!frame || !IsMinimized(frame));
    };
    OnCommand(ID_COPY_SOLAR_TABLE, [this] { CopyTableToClipboard(); });
    OnUpdateCommand(ID_COPY_SOLAR_TABLE, notMinimised);
    OnCommand(ID_COPY_SOLAR_CLIENT, [this] { CopyClientToClipboard(this); });
    OnUpdateCommand(ID_COPY_SOLAR_CLIENT, notMinimised);
}

CWndTable::~CWndTable() = default;

QMdiSubWindow* CWndTable::GetParentFrame() const {
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMdiSubWindow*>(w))
            return frame;
    return nullptr;
}

void CWndTable::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_pList->setGeometry(rect());
}

void CWndTable::SetFrameTitle(const QString& title) {
    if (QMdiSubWindow* frame = GetParentFrame(); frame && frame->windowTitle() != title)
        frame->setWindowTitle(title);
}

void CWndTable::OnSourceDestroyed() {
    // The plot window is gone: nothing of it may stay shown or be remembered.
    m_pSource = nullptr;
    m_pConnected = nullptr;
    m_nPoints = m_nFuncs = 0;
    Clear();
}

void CWndTable::ShowFuncData(CWndFunc* source) {
    // The arrays are told apart by the source's allocation generation, not by their addresses,
    // which a new allocation of the same sizes usually repeats.
    bool unchanged = m_pSource == source && source;
    unchanged = unchanged && m_nPoints == source->PointCount() && m_nFuncs == source->FuncCount() &&
                m_nGeneration == source->Generation();
    m_pSource = source;
    if (m_pConnected != source) {
        if (m_pConnected)
            disconnect(m_pConnected, &QObject::destroyed, this, nullptr);
        m_pConnected = source;
        if (source)
            connect(source, &QObject::destroyed, this, [this] { OnSourceDestroyed(); });
    }
    m_nPoints = source ? source->PointCount() : 0;
    m_nFuncs = source ? source->FuncCount() : 0;
    m_nGeneration = source ? source->Generation() : 0;
    if (source) {
        const int page = source->GetPage();
        if (page != m_nPage) {
            unchanged = false;
            m_nPage = page;
        }
    }

    if (source) {
        if (const QString busy = source->BusyText(); !busy.isEmpty()) {
            ShowBusy(busy);
            return;
        }
    }
    if (!source || m_nPoints == 0 || m_nFuncs == 0) {
        Clear();
        return;
    }
    if (!m_bDataStyle) {
        m_bDataStyle = true;
        m_pList->setShowGrid(true);
        m_pList->setSelectionBehavior(QAbstractItemView::SelectRows);
    }

    if (!unchanged || m_pList->rowCount() != m_nPoints || m_pList->columnCount() != m_nFuncs + 1) {
        ++m_nRebuilds;
        m_pList->clear();
        m_pList->setRowCount(0);
        m_pList->setColumnCount(m_nFuncs + 1);
        QStringList headers{source->GetArgName()};
        for (int i = 0; i < m_nFuncs; ++i)
            headers << source->GetFuncName(i);
        m_pList->setHorizontalHeaderLabels(headers);
        for (int c = 0; c <= m_nFuncs; ++c)
            if (QTableWidgetItem* h = m_pList->horizontalHeaderItem(c))
                h->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_pList->setRowCount(m_nPoints);
    }
    for (int j = 0; j < m_nPoints; ++j) {
        auto set = [this](int row, int column, const QString& text) {
            if (QTableWidgetItem* item = m_pList->item(row, column))
                item->setText(text);
            else
                m_pList->setItem(row, column, new QTableWidgetItem(text));
        };
        set(j, 0, source->GetArgText(j));
        for (int i = 0; i < m_nFuncs; ++i)
            set(j, i + 1, source->GetValueText(i, j));
    }
    FitColumns();
    RenewTitle();
}

void CWndTable::FitColumns() {
    m_pList->resizeColumnsToContents();
}

QString CWndTable::SourceTitle() const {
    QMdiSubWindow* sourceFrame = m_pSource ? m_pSource->GetParentFrame() : nullptr;
    return sourceFrame ? QStringLiteral("Table: ") + sourceFrame->windowTitle() : QString();
}

void CWndTable::RenewTitle() {
    const QString title = SourceTitle();
    if (!title.isEmpty() && GetParentFrame())
        SetFrameTitle(title);
}

void CWndTable::EmptyList() {
    m_pList->clear();
    m_pList->setRowCount(0);
    m_pList->setColumnCount(0);
    if (m_bDataStyle) {
        m_bDataStyle = false;
        m_pList->setShowGrid(false);
        m_pList->setSelectionBehavior(QAbstractItemView::SelectItems);
    }
}

void CWndTable::Clear() {
    EmptyList();
    SetFrameTitle(g_strTableEmpty);
}

void CWndTable::ShowBusy(const QString& text) {
    EmptyList();
    const QString title = SourceTitle();
    SetFrameTitle(title.isEmpty() ? text : title + QStringLiteral(" -- ") + text);
}

QString CWndTable::TableText() const {
    const int columns = m_pList->columnCount();
    if (columns == 0)
        return QStringLiteral("\r\n");
    auto line = [columns](auto cell) {
        QString text;
        for (int c = 0; c < columns; ++c) {
            text += cell(c);
            text += c + 1 < columns ? QStringLiteral("\t") : QStringLiteral("\r\n");
        }
        return text;
    };
    QString text = line([this](int c) {
        const QTableWidgetItem* h = m_pList->horizontalHeaderItem(c);
        return h ? h->text().left(255) : QString();
    });
    for (int r = 0; r < m_pList->rowCount(); ++r)
        text += line([this, r](int c) {
            const QTableWidgetItem* item = m_pList->item(r, c);
            return item ? item->text() : QString();
        });
    return text;
}

void CWndTable::CopyTableToClipboard() const {
    const QString text = TableText();
    if (text.isEmpty())
        return;
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

CWndTable* FindTableWnd() {
    return detail::FindTopmostPane<CWndTable>();
}

} // namespace korvel
