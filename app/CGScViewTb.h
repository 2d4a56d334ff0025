#pragma once

#include "framework/ui/CView.h"

#include <QTableWidget>

namespace korvel {

class CGOb;
class CGScDoc;

// The parameter table pane of a scene frame (lower left): one row per parameter of the
// document's selected object, its name and value (the last row is the object's name),
// optionally followed by four information rows (object number, type, parent number, reference
// CS number). A click on a row selects that parameter in the toolbar's PAR combo and shows its
// description in the status bar; every table of the document follows. 32874 toggles the
// information rows; Edit / Copy To Clipboard / PAR View copies the image and PAR View Table
// text the table as tab-separated text.
class CGScViewTb : public QTableWidget, public CView {
public:
    explicit CGScViewTb(QWidget* parent = nullptr);

    void OnUpdate(CView* sender, long hint, CObject* object) override;

    // Fills the rows of the selected object: rebuilt when the object or the information rows
    // changed, else only the values are rewritten.
    void FillParTable();
    // Selects the row of parameter k and scrolls it into view; k < 0 clears the selection.
    void SelectParamRow(int k);
    // The parameter of the selected row; -1 when none (or an information row).
    int GetClickedParam() const;
    bool InfoRowsShown() const { return m_bInfoRows; }
    const CGOb* ShownObject() const { return m_pShownObject; }
    // The header line and every row, cells separated by a tab, lines ended by "\r\n"; tabs
    // and line breaks inside a cell become blanks.
    QString ParTableText() const;
    void CopyParTableText();

    // A click on a row (as the list reports it).
    void OnRowClicked(int row);
    void ToggleInfoRows();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CGScDoc* SceneDocument() const;
    void FitValueColumn();
    void SetCell(int row, int column, const QString& text, int data);

    const CGOb* m_pShownObject = nullptr;
    int m_nShownIndex = -1;
    bool m_bInfoRows = false;
    bool m_bInfoRowsShown = false;
};

} // namespace korvel
