#pragma once

#include <QDialog>

class QLineEdit;

namespace korvel {

// The efficiency dialog: "Set Efficiency", one edit with the efficiency in percent.
//
// Value() is the input and, after OK, the result (a fraction). OK reads the edit as a number
// (atof, C locale), takes a hundredth of it and clamps it into [0.01, 1.0]; Cancel leaves the
// value. Shown through the dialog seam (UiDialogs().Exec).
class CDlgEfficiency : public QDialog {
public:
    explicit CDlgEfficiency(double value = 0.135, QWidget* parent = nullptr);

    double Value() const { return m_dValue; }
    void SetValue(double value);
    QLineEdit* Edit() const { return m_pEdit; }

    void accept() override;

private:
    QLineEdit* m_pEdit;
    double m_dValue;
};

} // namespace korvel
