#pragma once

#include "framework/ui/CCmdTarget.h"

#include <QPointer>
#include <QString>
#include <QWidget>

class QMdiSubWindow;
class QTableWidget;

namespace korvel {

class CWndFunc;

// The frame title the opener gives the table, and the title of an empty table.
extern const QString g_strTableTitle;
extern const QString g_strTableEmpty;

// The table window: the samples of a plot window as a list, one row per sample with the
// argument in the first column and one column per curve (shown or not).
//
// ShowFuncData rebuilds the list when the source, its page, its counts or its arrays (told by
// the source's allocation generation) changed, and otherwise only renews the texts; a source
// without samples clears the table, a source that is computing empties it and says so. The table
// forgets a plot window that is destroyed and clears itself. Commands: 217 the table as text on the
// clipboard, 213 the client image; both enabled unless the frame is minimised.
class CWndTable : public QWidget, public CCmdTarget {
public:
    // Extended list styles shown while data is shown: grid lines, full-row selection, flat
    // scroll bars.
    static constexpr unsigned kListExStyle = 0x121;

    explicit CWndTable(QWidget* parent = nullptr);
    ~CWndTable() override;

    // A source that is computing (its BusyText is not empty) shows no values: the table is
    // emptied as by Clear and its frame title says that the source is computing.
    void ShowFuncData(CWndFunc* source);
    void Clear();
    // Empty, titled "Table: " + the source's frame title + " -- " + text (without a source
    // frame: the text alone).
    void ShowBusy(const QString& text);
    // The frame title becomes "Table: " + the source's frame title (when both frames exist and
    // it differs).
    void RenewTitle();
    // Header titles and then every row, cells separated by tabs, lines ended by "\r\n"; a
    // table without columns gives "\r\n".
    QString TableText() const;
    void CopyTableToClipboard() const;

    CWndFunc* Source() const { return m_pSource.data(); }
    QTableWidget* List() const { return m_pList; }
    // The extended styles are on (data is shown).
    bool HasDataStyle() const { return m_bDataStyle; }
    // Rebuilds so far (for tests and diagnostics).
    int RebuildCount() const { return m_nRebuilds; }

    QMdiSubWindow* GetParentFrame() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void SetFrameTitle(const QString& title);
    // "Table: " + the source's frame title; empty without a source frame.
    QString SourceTitle() const;
    void EmptyList();
    void OnSourceDestroyed();
    void FitColumns();

    QTableWidget* m_pList = nullptr;
    bool m_bDataStyle = false;
    QPointer<CWndFunc> m_pSource;
    const QObject* m_pConnected = nullptr;
    int m_nPage = 0;
    int m_nPoints = 0;
    int m_nFuncs = 0;
    unsigned m_nGeneration = 0;
    int m_nRebuilds = 0;
};

// The table window the Solar Table opener makes; it clears the table's 'open' flag through its
// opener when it is destroyed and takes keys only by the default handling.
class CWndTable_Solar : public CWndTable {
public:
    using CWndTable::CWndTable;
};

CWndTable* FindTableWnd();

} // namespace korvel
