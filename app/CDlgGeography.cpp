/*
 * Edits a copy of a site: the constructor fills the controls from it, and OK runs accept, where
 * CheckEntries reads the controls into a local site. That local replaces m_site, and the dialog
 * closes, only when no problem text comes back. The Entry constants supply the names, units and
 * limits for the checks and for their messages.
 */
#include "app/CDlgGeography.h"

#include "framework/ui/IDialogs.h"
#include "framework/ui/NumberText.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <tuple>

namespace korvel {

namespace {

struct Entry {
    const char* name;
    const char* unit;
    double limit; // the value lies in -limit .. limit
};

constexpr Entry kLongitude{"Longitude", "degrees", kSiteMaxLongitude};
constexpr Entry kLatitude{"Latitude", "degrees", kSiteMaxLatitude};
constexpr Entry kTimeZone{"Time difference", "hours", kSiteMaxTimeZone};

// Reads one edit: an empty answer and the value, or what is wrong with it.
QString ReadEntry(const QLineEdit& edit, const Entry& entry, double& value) {
    // Both messages end with this text; for the latitude it reads " from -90 to 90 degrees."
    const QString range = FormatNumber(" from %g to %g %s.", -entry.limit, entry.limit, entry.unit);
    double v = 0.0;
    if (!ParseWholeDouble(edit.text(), v))
        return QString::fromLatin1(entry.name) + QStringLiteral(": '") + edit.text().trimmed() +
               QStringLiteral("' is not a number. Enter a number") + range;
    // Both ends are valid: a latitude of 90 passes and 90.5 is reported.
    if (v < -entry.limit || v > entry.limit)
        return QString::fromLatin1(entry.name) + QStringLiteral(": ") + edit.text().trimmed() +
               QStringLiteral(" is out of range. Enter a value") + range;
    // Written only on success, so a rejected entry leaves the caller's value as it was.
    value = v;
    return QString();
}

} // namespace

CDlgGeography::CDlgGeography(const CSceneSite& site, QWidget* parent)
    : QDialog(parent), m_pLongitude(new QLineEdit(this)), m_pLatitude(new QLineEdit(this)),
      m_pTimeZone(new QLineEdit(this)),
      m_pLatitudeLock(
          new QCheckBox(QStringLiteral("Do not change Latitude by scene controls"), this)),
      m_pSummerTime(new QCheckBox(QStringLiteral("Apply Summer time from March"), this)),
      m_site(site) {
    setWindowTitle(QStringLiteral("Set Geograpy of the active scene"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Longitude, degrees (east +)"), m_pLongitude);
    form->addRow(QStringLiteral("Latitude, degrees (north +)"), m_pLatitude);
    form->addRow(QStringLiteral("Time difference to GMT in winter, hours"), m_pTimeZone);
    layout->addLayout(form);
    layout->addWidget(m_pLatitudeLock);
    layout->addWidget(m_pSummerTime);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDlgGeography::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CDlgGeography::reject);

    m_pLongitude->setText(ShortestNumberText(site.longitude));
    m_pLatitude->setText(ShortestNumberText(site.latitude));
    m_pTimeZone->setText(ShortestNumberText(site.timeZone));
    m_pLatitudeLock->setChecked(site.latitudeLocked);
    m_pSummerTime->setChecked(site.summerTime);
}

QString CDlgGeography::CheckEntries(CSceneSite& site) const {
    // Starting from the held site carries over any field that has no control here, and a bad edit
    // keeps its former value.
    site = m_site;
    QStringList problems;
    // Each tuple ties an edit to its limits and its target field. The loop goes on after a bad
    // entry, so one OK reports them all: longitude 200 with latitude "x" gives two lines.
    for (const auto& [edit, entry, value] : {std::tuple{m_pLongitude, &kLongitude, &site.longitude},
                                             std::tuple{m_pLatitude, &kLatitude, &site.latitude},
                                             std::tuple{m_pTimeZone, &kTimeZone, &site.timeZone}}) {
        const QString problem = ReadEntry(*edit, *entry, *value);
        if (!problem.isEmpty())
            problems.push_back(problem);
    }
    site.latitudeLocked = m_pLatitudeLock->isChecked();
    site.summerTime = m_pSummerTime->isChecked();
    // An empty list joins to an empty text, which accept takes as success.
    return problems.join(QLatin1Char('\n'));
}

void CDlgGeography::accept() {
    CSceneSite site;
    const QString problems = CheckEntries(site);
    if (!problems.isEmpty()) {
        UiDialogs().MessageBox(this, QStringLiteral("The geography was not set:\n") + problems,
                               IDialogs::Buttons::Ok, IDialogs::Icon::Warning);
        // Leaving without QDialog::accept keeps the dialog open with the typed texts, ready to be
        // corrected.
        return;
    }
    // Stored before the base call, which emits accepted, so a receiver of that signal already
    // reads the new Value().
    m_site = site;
    QDialog::accept();
}

} // namespace korvel
