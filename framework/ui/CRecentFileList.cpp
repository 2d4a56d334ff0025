#include "framework/ui/CRecentFileList.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace korvel {

namespace {

const char* const kGroup = "Recent File List";

QString Key(int i) {
    return QStringLiteral("File%1").arg(i + 1);
}

} // namespace

CRecentFileList::CRecentFileList(QString organisation, QString application, int size)
    : m_strOrganisation(std::move(organisation)), m_strApplication(std::move(application)),
      m_nSize(size < 1 ? 1 : size) {}

QString CRecentFileList::Normalise(const QString& path) {
    if (path.isEmpty())
        return {};
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void CRecentFileList::Load() {
    m_entries.clear();
    QSettings settings(m_strOrganisation, m_strApplication);
    settings.beginGroup(QLatin1String(kGroup));
    for (int i = 0; i < m_nSize; ++i) {
        const QString path = settings.value(Key(i)).toString();
        if (!path.isEmpty() && !m_entries.contains(path))
            m_entries.push_back(path);
    }
    settings.endGroup();
}

void CRecentFileList::Save() const {
    QSettings settings(m_strOrganisation, m_strApplication);
    settings.remove(QLatin1String(kGroup));
    settings.beginGroup(QLatin1String(kGroup));
    for (int i = 0; i < m_entries.size(); ++i)
        settings.setValue(Key(i), m_entries[i]);
    settings.endGroup();
    settings.sync();
}

void CRecentFileList::Add(const QString& path) {
    const QString entry = Normalise(path);
    if (entry.isEmpty())
        return;
    m_entries.removeAll(entry);
    m_entries.push_front(entry);
    while (m_entries.size() > m_nSize)
        m_entries.pop_back();
    Save();
}

void CRecentFileList::Remove(int index) {
    if (index < 0 || index >= m_entries.size())
        return;
    m_entries.removeAt(index);
    Save();
}

void CRecentFileList::Clear() {
    m_entries.clear();
    Save();
}

QString CRecentFileList::Entry(int index) const {
    return index >= 0 && index < m_entries.size() ? m_entries[index] : QString();
}

QString CRecentFileList::MenuText(int index) const {
    if (index < 0 || index >= m_entries.size())
        return {};
    QString shown = QDir::toNativeSeparators(m_entries[index]);
    constexpr int kMax = 60;
    if (shown.size() > kMax) {
        const QString name = QFileInfo(m_entries[index]).fileName();
        const int keep = kMax - int(name.size()) - 4;
        shown = keep > 3 ? shown.left(keep) + QStringLiteral("...") + QDir::separator() + name
                         : QStringLiteral("...") + QDir::separator() + name;
    }
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return QStringLiteral("&%1 %2").arg(index + 1).arg(shown);
}

} // namespace korvel
