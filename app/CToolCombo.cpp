#include "app/CToolCombo.h"

#include <QAbstractItemView>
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
    if (m_bDropped)
        return;
    if (m_onDropDown)
        m_onDropDown();
    m_bDropped = true;
    QComboBox::showPopup();
}

void CToolCombo::hidePopup() {
    QComboBox::hidePopup();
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
