#include "app/CSpinButton.h"

#include <QBoxLayout>
#include <QToolButton>

namespace korvel {

QSize CSpinButton::FixedSize(Qt::Orientation orientation) {
    return orientation == Qt::Vertical ? QSize(16, 22) : QSize(32, 18);
}

CSpinButton::CSpinButton(Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_orientation(orientation), m_pUp(new QToolButton(this)),
      m_pDown(new QToolButton(this)) {
    const bool vertical = orientation == Qt::Vertical;
    QBoxLayout* layout = vertical ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                  : static_cast<QBoxLayout*>(new QHBoxLayout(this));
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_pUp->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
    m_pDown->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
    for (QToolButton* b : {m_pUp, m_pDown}) {
        b->setAutoRepeat(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }
    // Up (or right) first in a vertical pair, left first in a horizontal one.
    if (vertical) {
        layout->addWidget(m_pUp);
        layout->addWidget(m_pDown);
    } else {
        layout->addWidget(m_pDown);
        layout->addWidget(m_pUp);
    }
    setFixedSize(FixedSize(orientation));
    connect(m_pUp, &QToolButton::clicked, this, [this] { Step(1); });
    connect(m_pDown, &QToolButton::clicked, this, [this] { Step(-1); });
}

void CSpinButton::Step(int delta) {
    if (delta != 0 && m_handler && isEnabled())
        m_handler(delta > 0 ? 1 : -1);
}

} // namespace korvel
