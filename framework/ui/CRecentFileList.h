#pragma once

#include <QString>
#include <QStringList>

namespace korvel {

// The list of recently used files, most recent first, kept between runs in the user's settings
// of the organisation and application (QSettings, group "Recent File List", keys "File1" ...).
// The list is the only thing the program keeps between runs; it is written at every change, so
// nothing is lost when the program ends abnormally.
class CRecentFileList {
public:
    CRecentFileList(QString organisation, QString application, int size = 4);

    // Reads the stored entries (missing or empty keys are skipped, repeats dropped).
    void Load();
    void Save() const;

    // Puts the path first (made absolute and clean), dropping an equal older entry and the
    // entries beyond the size.
    void Add(const QString& path);
    void Remove(int index);
    void Clear();

    int Size() const { return m_nSize; }
    int Count() const { return int(m_entries.size()); }
    const QStringList& Entries() const { return m_entries; }
    QString Entry(int index) const;

    // The menu text of an entry: "&1 /path/to/file.kv1", with '&' in the path doubled and a long
    // folder part shortened to "..." in the middle.
    QString MenuText(int index) const;

    static QString Normalise(const QString& path);

private:
    QString m_strOrganisation;
    QString m_strApplication;
    int m_nSize;
    QStringList m_entries;
};

} // namespace korvel
