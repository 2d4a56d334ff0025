#include "app/CToolCombo.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QTimer>

namespace korvel {

CToolCombo::CToolCombo(QWidget* parent) : QComboBox(parent) {
    // A row chosen while the list is closed counts as a close-up at once.
    connect(this, &QComboBox::activated, this, [this](int) {
        if (!m_bDropped)
            CloseUp();
    });
}

void CToolCombo::showPopup() {
    if (m_bDropped) {
        if (m_pPopup && m_pPopup->isVisible())
            return;
        ListClosed(); // a close that went unseen
    }
    if (m_onDropDown)
        m_onDropDown();
    m_bDropped = true;
    QComboBox::showPopup();
    QWidget* popup = view() ? view()->window() : nullptr;
    if (popup && popup != this && popup != m_pPopup) {
        popup->installEventFilter(this);
        m_pPopup = popup;
    }
}

void CToolCombo::hidePopup() {
    QComboBox::hidePopup();
    ListClosed();
}

bool CToolCombo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pPopup && (event->type() == QEvent::Hide || event->type() == QEvent::Close))
        ListClosed();
    return QComboBox::eventFilter(watched, event);
}

void CToolCombo::ListClosed() {
    if (!m_bDropped)
        return;
    m_bDropped = false;
    // The row clicked in the list becomes current right after the list hides.
    m_bCloseUpPending = true;
    QTimer::singleShot(0, this, [this] {
        if (m_bCloseUpPending)
            CloseUp();
    });
}

void CToolCombo::CloseUp() {
    m_bCloseUpPending = false;
    if (m_onCloseUp)
        m_onCloseUp();
}

} // namespace korvel
