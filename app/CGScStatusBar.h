#pragma once

#include <QStatusBar>
#include <QString>

#include <array>

class QComboBox;
class QLabel;

namespace korvel {

class CGScCtrlBars;

// The main frame's status bar: the message pane and five indicator panes with the latitude of
// the active scene, the date, the time and the sun position of the active 3D view, and the
// number of faces of the active scene. While a toolbar combo is dropped down, the message pane
// explains its highlighted row.
class CGScStatusBar : public QStatusBar {
public:
    enum Pane { PANE_LATITUDE = 0, PANE_DATE, PANE_TIME, PANE_SUN, PANE_FACES, PANE_COUNT };

    static constexpr const char* kTitleRowText =
        "This is the title line of the combo box. It does not mean any selection.";

    explicit CGScStatusBar(QWidget* parent = nullptr);

    void SetCtrlBars(CGScCtrlBars* bars) { m_pBars = bars; }
    CGScCtrlBars* GetCtrlBars() const { return m_pBars; }

    // The idle update of the panes and of the help of a dropped-down combo.
    void UpdatePanes();

    QString PaneText(int pane) const;
    QLabel* PaneLabel(int pane) const { return m_panes[pane]; }
    // The indicator id of a pane (its string is the pane's width template).
    static int PaneId(int pane);

    // The help text of the highlighted row of a dropped-down combo; empty when none is down.
    // Once the list has closed, the next update puts back the prompt of the control under the
    // mouse, or an empty message pane.
    QString DroppedComboHelp() const;

private:
    void SetPane(int pane, const QString& text);
    QString ComboRowHelp(const QComboBox* combo, int row) const;

    QString PromptUnderMouse() const;

    CGScCtrlBars* m_pBars = nullptr;
    // The help of a dropped-down combo shown at the last update.
    QString m_strComboHelp;
    std::array<QLabel*, PANE_COUNT> m_panes{};
};

} // namespace korvel
