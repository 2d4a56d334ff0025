#pragma once

#include <QDialog>
#include <QSize>

class QLineEdit;

namespace korvel {

// The window size dialog: "Set Window Size", with edits for X and Y in pixels.
//
// Value() is the input and, after OK, the result; the range is [Minimum(), Maximum()] per axis.
// OK reads both edits as integers (atoi, C locale). An entry out of range is reported with
// "Attempt n is wrong!" and the valid range, and its edit gets the value clamped into the range;
// the dialog stays open. The third OK always closes the dialog: the value then changes only when
// both entries are valid.
class CDlgWinSize : public QDialog {
public:
    // The room a title bar gives besides its text: the window icon and up to three buttons,
    // with their margins.
    static constexpr int kTitleBarExtras = 160;

    CDlgWinSize(QSize value, QSize maximum, QSize minimum, QWidget* parent = nullptr);

    QSize Value() const { return m_value; }
    QSize Maximum() const { return m_max; }
    QSize Minimum() const { return m_min; }
    int Attempts() const { return m_nAttempts; }
    QLineEdit* EditX() const { return m_pEditX; }
    QLineEdit* EditY() const { return m_pEditY; }

    void accept() override;

private:
    QLineEdit* m_pEditX;
    QLineEdit* m_pEditY;
    QSize m_value;
    QSize m_max;
    QSize m_min;
    int m_nAttempts = 0;
};

} // namespace korvel
