#include "app/CAboutDlg.h"

#include "app/CKV_App.h"
#include "res/CommandIds.h"
#include "res/CommandTexts.h"
#include "res/ToolbarPictures.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

namespace korvel {

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent), m_pProductLine(new QLabel(this)), m_pNameVersion(new QLabel(this)),
      m_pLegal(new QLabel(this)) {
    const QString appTitle = QString::fromLatin1(ProgramString(AFX_IDS_APP_TITLE));
    setWindowTitle(QStringLiteral("About ") + appTitle);
    setObjectName(QStringLiteral("AboutDlg"));

    auto* picture = new QLabel(this);
    picture->setPixmap(ProgramIcon().pixmap(64, 64));
    for (QLabel* label : {m_pProductLine, m_pNameVersion, m_pLegal}) {
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
    }
    m_pProductLine->setObjectName(QStringLiteral("1037"));
    m_pNameVersion->setObjectName(QStringLiteral("1038"));
    m_pLegal->setObjectName(QStringLiteral("1039"));
    m_pProductLine->setText(QStringLiteral("The Korvel Product Line") +
                            QStringLiteral("\nBuilt on Orvane") + QStringLiteral("\n2024 - 2025"));
    m_pNameVersion->setText(appTitle + QStringLiteral(" ") + CKV_App::VersionText());
    m_pLegal->setText(QStringLiteral("This program is provided as it is, without warranty of any "
                                     "kind. Its results are estimates for planning; check them "
                                     "before you build."));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->addWidget(picture, 0, 0, 3, 1, Qt::AlignTop);
    layout->addWidget(m_pProductLine, 0, 1);
    layout->addWidget(m_pNameVersion, 1, 1);
    layout->addWidget(m_pLegal, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
}

} // namespace korvel
