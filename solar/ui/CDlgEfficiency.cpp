/*
 * Lets the user edit a fraction as percent text. SetValue keeps the number and its text in step,
 * while typing changes only the text until accept reads it back.
 */
#include "solar/ui/CDlgEfficiency.h"

#include "solar/engine/CCollectorSystem.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace korvel {

CDlgEfficiency::CDlgEfficiency(double value, QWidget* parent)
    : QDialog(parent), m_pEdit(new QLineEdit(this)), m_dValue(value) {
    setWindowTitle(QStringLiteral("Set Efficiency"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Set efficiency in % from 1.0 to 100.0"), this));
    layout->addWidget(m_pEdit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    // accept is virtual, so OK reaches the override below and the text is read before the dialog
    // closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgEfficiency::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgEfficiency::reject);
    SetValue(value);
}

void CDlgEfficiency::SetValue(double value) {
    m_dValue = value;
    m_pEdit->setText(QString::fromStdString(EfficiencyPercentText(value)));
}

void CDlgEfficiency::accept() {
    // The value is stored before the base call ends the dialog, so it is ready for whoever reacts
    // to the acceptance.
    m_dValue = EfficiencyFromPercentText(m_pEdit->text().toStdString());
    QDialog::accept();
}

} // namespace korvel
