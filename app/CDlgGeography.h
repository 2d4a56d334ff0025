#pragma once

#include "scene/SceneSite.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;

namespace korvel {

// The Geography dialog (resource 1201): "Set Geograpy of the active scene", with edits for
// the longitude, the latitude and the time difference to GMT and the check boxes "Do not
// change Latitude by scene controls" and "Apply Summer time from March".
//
// Value() is the input and, after OK, the result. The edits show the values in their shortest
// exact text, so OK without an edit gives the input back unchanged. OK reads every edit as a
// whole number (C locale); a text that is no number, or a value out of its range (longitude
// -180..180 degrees, latitude -90..90 degrees, time difference -24..24 hours), is reported in
// one message box and the dialog stays open with the value unchanged. Shown through the
// dialog seam (UiDialogs().Exec).
class CDlgGeography : public QDialog {
public:
    explicit CDlgGeography(const CSceneSite& site, QWidget* parent = nullptr);

    const CSceneSite& Value() const { return m_site; }

    QLineEdit* LongitudeEdit() const { return m_pLongitude; }
    QLineEdit* LatitudeEdit() const { return m_pLatitude; }
    QLineEdit* TimeZoneEdit() const { return m_pTimeZone; }
    QCheckBox* LatitudeLockBox() const { return m_pLatitudeLock; }
    QCheckBox* SummerTimeBox() const { return m_pSummerTime; }

    // What is wrong with the entries, one line for each bad edit; empty when OK can take
    // them (then site holds them).
    QString CheckEntries(CSceneSite& site) const;

    void accept() override;

private:
    QLineEdit* m_pLongitude;
    QLineEdit* m_pLatitude;
    QLineEdit* m_pTimeZone;
    QCheckBox* m_pLatitudeLock;
    QCheckBox* m_pSummerTime;
    CSceneSite m_site;
};

} // namespace korvel
