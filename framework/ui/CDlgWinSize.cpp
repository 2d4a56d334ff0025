#include "framework/ui/CDlgWinSize.h"

#include "framework/ui/IDialogs.h"
#include "framework/ui/NumberText.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel {

CDlgWinSize::CDlgWinSize(QSize value, QSize maximum, QSize minimum, QWidget* parent)
    : QDialog(parent), m_pEditX(new QLineEdit(this)), m_pEditY(new QLineEdit(this)), m_value(value),
      m_max(maximum), m_min(minimum) {
    setWindowTitle(QStringLiteral("Set Window Size"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Set window size in pixels"), this));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("X"), m_pEditX);
    form->addRow(QStringLiteral("Y"), m_pEditY);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgWinSize::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgWinSize::reject);
    m_pEditX->setText(FormatNumber("%i", value.width()));
    m_pEditY->setText(FormatNumber("%i", value.height()));
    // Wide enough for the caption in the window manager's title bar: its text (in a bold
    // title font, which runs wider) beside the window icon and the buttons.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int caption = QFontMetrics(titleFont).horizontalAdvance(windowTitle());
    setMinimumWidth(std::max(minimumSizeHint().width(), caption + kTitleBarExtras));
}

void CDlgWinSize::accept() {
    ++m_nAttempts;
    const int x = AtoiC(m_pEditX->text());
    const int y = AtoiC(m_pEditY->text());
    const bool validX = x >= m_min.width() && x <= m_max.width();
    const bool validY = y >= m_min.height() && y <= m_max.height();
    if (m_nAttempts < 3 && (!validX || !validY)) {
        QString text = FormatNumber("Attempt %i is wrong!", m_nAttempts) +
                       QStringLiteral("\n\nPlease enter the right value for:");
        if (!validX)
            text += FormatNumber("\nX in range [ %i, %i ]", m_min.width(), m_max.width());
        if (!validY)
            text += FormatNumber("\nY in range [ %i, %i ]", m_min.height(), m_max.height());
        UiDialogs().MessageBox(this, text);
        if (!validX)
            m_pEditX->setText(
                FormatNumber("%i", std::min(m_max.width(), std::max(x, m_min.width()))));
        if (!validY)
            m_pEditY->setText(
                FormatNumber("%i", std::min(m_max.height(), std::max(y, m_min.height()))));
        return;
    }
    if (validX && validY)
        m_value = QSize(x, y);
    QDialog::accept();
}

} // namespace korvel
