#pragma once

#include <QDialog>

class QLabel;

namespace korvel {

// The About box: the program's picture, the product line, the name and version, the legal
// notice and an OK button.
class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel* ProductLine() const { return m_pProductLine; } // control 1037
    QLabel* NameVersion() const { return m_pNameVersion; } // control 1038
    QLabel* LegalNotice() const { return m_pLegal; }       // control 1039

private:
    QLabel* m_pProductLine;
    QLabel* m_pNameVersion;
    QLabel* m_pLegal;
};

} // namespace korvel
