#pragma once

#include <QComboBox>
#include <QPointer>

#include <functional>

namespace korvel {

// A toolbar combo box that reports being dropped down and closed up. The drop-down handler
// runs before the list opens (it may refill the list); the close-up handler runs once the
// list has closed and the chosen row is the current one, and also when a row is chosen without
// the list (keys or the wheel on the closed combo).
class CToolCombo : public QComboBox {
public:
    explicit CToolCombo(QWidget* parent = nullptr);

    void SetDropDownHandler(std::function<void()> handler) { m_onDropDown = std::move(handler); }
    void SetCloseUpHandler(std::function<void()> handler) { m_onCloseUp = std::move(handler); }

    // The list is open.
    bool IsDroppedDown() const { return m_bDropped; }

    void showPopup() override;
    void hidePopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The list went away: through hidePopup, or closed by itself (the program closes every
    // popup when it loses the activation).
    void ListClosed();
    void CloseUp();

    std::function<void()> m_onDropDown;
    std::function<void()> m_onCloseUp;
    QPointer<QWidget> m_pPopup; // the list's window, watched for closing by itself
    bool m_bDropped = false;
    bool m_bCloseUpPending = false;
};

} // namespace korvel
