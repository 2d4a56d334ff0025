#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

namespace korvel {

// A pair of arrow buttons without a value of its own: every click (and every repeat while a
// button is held) reports a step of +1 (up or right) or -1 (down or left); the range is -1 to
// 1 and the position stays 0. A vertical pair is 16 x 22 pixels, a horizontal one 32 x 18.
class CSpinButton : public QWidget {
public:
    CSpinButton(Qt::Orientation orientation, QWidget* parent = nullptr);

    Qt::Orientation Orientation() const { return m_orientation; }
    void SetDeltaHandler(std::function<void(int delta)> handler) { m_handler = std::move(handler); }
    // Reports one step, as a click does.
    void Step(int delta);

    QToolButton* UpButton() const { return m_pUp; }
    QToolButton* DownButton() const { return m_pDown; }

    static QSize FixedSize(Qt::Orientation orientation);

private:
    Qt::Orientation m_orientation;
    QToolButton* m_pUp;
    QToolButton* m_pDown;
    std::function<void(int)> m_handler;
};

} // namespace korvel
