// The Geography dialog on its own: the title, the texts and switches it shows for a site, what
// OK takes, and the message for entries that are no numbers or out of range (which keeps the
// dialog open and the value unchanged).

#include "AppHarness.h"

#include "app/CDlgGeography.h"

#include <QCheckBox>
#include <QLineEdit>

namespace korvel::test {
namespace {

// Drives the dialog without a main window: the tests fill its edits and boxes, call accept() and
// read result() and Value(). CheckEntries() reads the entries into a site, and its result is empty
// when they are all good. accept() either takes the entries and closes with Accepted, or shows one
// message and leaves Value() and the open dialog as they were. ScopedDialogs keeps the messages
// for the tests to read.
TEST(GeographyDialog, ShowsTheSiteAndTakesWhatOKReads) {
    ScopedDialogs dialogs;
    // Longitude, latitude, latitude lock, time zone and summer time, in this order. 8.5 and 47.375
    // are exact in binary, so the texts lead back to equal values.
    const CSceneSite site{8.5, 47.375, false, 1.0, true};
    CDlgGeography dlg(site);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Set Geograpy of the active scene"));
    EXPECT_EQ(dlg.LongitudeEdit()->text(), QStringLiteral("8.5"));
    EXPECT_EQ(dlg.LatitudeEdit()->text(), QStringLiteral("47.375"));
    EXPECT_EQ(dlg.TimeZoneEdit()->text(), QStringLiteral("1"));
    EXPECT_EQ(dlg.LatitudeLockBox()->text(),
              QStringLiteral("Do not change Latitude by scene controls"));
    EXPECT_EQ(dlg.SummerTimeBox()->text(), QStringLiteral("Apply Summer time from March"));
    EXPECT_FALSE(dlg.LatitudeLockBox()->isChecked());
    EXPECT_TRUE(dlg.SummerTimeBox()->isChecked());

    // OK as shown gives the site back exactly.
    CSceneSite read;
    EXPECT_TRUE(dlg.CheckEntries(read).isEmpty());
    EXPECT_EQ(read, site);

    dlg.LongitudeEdit()->setText(QStringLiteral("-0.1276"));
    dlg.LatitudeEdit()->setText(QStringLiteral("51.5072"));
    dlg.TimeZoneEdit()->setText(QStringLiteral("0"));
    dlg.LatitudeLockBox()->setChecked(true);
    dlg.SummerTimeBox()->setChecked(false);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    // The literal and the text read back both give the double nearest to the same decimal, so ==
    // holds for -0.1276 too.
    EXPECT_EQ(dlg.Value(), (CSceneSite{-0.1276, 51.5072, true, 0.0, false}));
    EXPECT_TRUE(dialogs->Messages().empty());
}

TEST(GeographyDialog, BadEntriesAreReportedAndChangeNothing) {
    struct Case {
        const char* longitude;
        const char* latitude;
        const char* timeZone;
        const char* message;
    };
    // One entry per row is wrong, so the message can name one field. 180.000001 shows that the
    // message gives the entry in full instead of rounding it to the limit.
    const Case cases[] = {
        {"180.000001", "0", "0",
         "Longitude: 180.000001 is out of range. Enter a value from -180 to 180 degrees."},
        {"0", "-90.5", "0",
         "Latitude: -90.5 is out of range. Enter a value from -90 to 90 degrees."},
        {"0", "0", "25",
         "Time difference: 25 is out of range. Enter a value from -24 to 24 hours."},
        {"abc", "0", "0",
         "Longitude: 'abc' is not a number. Enter a number from -180 to 180 degrees."},
        {"0", "12.5N", "0",
         "Latitude: '12.5N' is not a number. Enter a number from -90 to 90 degrees."},
        {"0", "0", "", "Time difference: '' is not a number. Enter a number from -24 to 24 hours."},
    };
    const CSceneSite site{8.5, 47.375, false, 1.0, true};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ScopedDialogs dialogs;
        CDlgGeography dlg(site);
        dlg.LongitudeEdit()->setText(QLatin1String(c.longitude));
        dlg.LatitudeEdit()->setText(QLatin1String(c.latitude));
        dlg.TimeZoneEdit()->setText(QLatin1String(c.timeZone));
        // A valid change beside the wrong entry: Value() must still equal site, so OK takes all or
        // nothing.
        dlg.LatitudeLockBox()->setChecked(true);
        dlg.accept();
        EXPECT_NE(dlg.result(), QDialog::Accepted) << "the dialog stays open";
        EXPECT_EQ(dlg.Value(), site);
        ASSERT_EQ(dialogs->Messages().size(), 1u);
        EXPECT_EQ(dialogs->Messages()[0],
                  QStringLiteral("The geography was not set:\n") + QLatin1String(c.message));
        EXPECT_EQ(dialogs->Requests()[0].icon, IDialogs::Icon::Warning);
        // Mended, OK is taken.
        dlg.LongitudeEdit()->setText(QStringLiteral("1"));
        dlg.LatitudeEdit()->setText(QStringLiteral("2"));
        dlg.TimeZoneEdit()->setText(QStringLiteral("3"));
        dlg.accept();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        // The lock is still ticked from before the refused OK, and summer time comes from site.
        EXPECT_EQ(dlg.Value(), (CSceneSite{1.0, 2.0, true, 3.0, true}));
        EXPECT_EQ(dialogs->Messages().size(), 1u);
    }
}

} // namespace
} // namespace korvel::test
