#include "framework/ui/NumberText.h"

#include <gtest/gtest.h>

#include <QDoubleSpinBox>
#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace korvel {
namespace {

// Switches the C library and Qt to German for each test: "1,5" is then the desktop's way of
// writing one and a half. When the system has no German locale, one is built once into a
// temporary folder with localedef.
class GermanLocale : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string previous = std::setlocale(LC_ALL, nullptr);
        for (const char* n : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_ALL, n)) {
                s_name = n;
                break;
            }
        std::setlocale(LC_ALL, previous.c_str());
        if (!s_name.empty())
            return;
        s_folder = new QTemporaryDir;
        if (!s_folder->isValid())
            return;
        QProcess::execute(QStringLiteral("localedef"),
                          {"-i", "de_DE", "-f", "UTF-8", s_folder->filePath("de_DE.UTF-8")});
        s_name = "de_DE.UTF-8";
    }
    static void TearDownTestSuite() {
        delete s_folder;
        s_folder = nullptr;
    }

    void SetUp() override {
        m_previous = std::setlocale(LC_ALL, nullptr);
        m_qtPrevious = QLocale();
        const char* locPath = std::getenv("LOCPATH");
        m_hadLocPath = locPath != nullptr;
        m_oldLocPath = locPath ? locPath : "";
        if (s_folder)
            setenv("LOCPATH", s_folder->path().toUtf8().constData(), 1);
        if (!s_name.empty())
            std::setlocale(LC_ALL, s_name.c_str());
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override {
        std::setlocale(LC_ALL, m_previous.c_str());
        if (m_hadLocPath)
            setenv("LOCPATH", m_oldLocPath.c_str(), 1);
        else
            unsetenv("LOCPATH");
        QLocale::setDefault(m_qtPrevious);
    }
    static bool IsGerman() {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%.1f", 1.5);
        return std::strcmp(buf, "1,5") == 0;
    }

private:
    static inline std::string s_name;
    static inline QTemporaryDir* s_folder = nullptr;
    std::string m_previous;
    std::string m_oldLocPath;
    bool m_hadLocPath = false;
    QLocale m_qtPrevious;
};

TEST_F(GermanLocale, FormattingUsesTheDecimalPoint) {
    EXPECT_EQ(QLocale().toString(1.5), QStringLiteral("1,5")) << "Qt's default is German";
    if (!IsGerman())
        GTEST_SKIP() << "no German locale of the C library on this system";
    struct Case {
        const char* format;
        double value;
        const char* text;
    };
    const Case cases[] = {
        {"%-.2f", 1.5, "1.50"},          {"%-.2f", -0.004, "-0.00"}, {"%+2.1f", 47.25, "+47.2"},
        {"%.3f", 1234.5678, "1234.568"}, {"%.0f", 2.5, "2"},         {"%g", 1e-7, "1e-07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.format, c.value), QString::fromLatin1(c.text)) << c.format;
        EXPECT_EQ(FormatNumberStd(c.format, c.value), std::string(c.text)) << c.format;
    }
    EXPECT_EQ(FormatNumber("%i", 1234567), QStringLiteral("1234567"));
    EXPECT_EQ(FormatNumber("%02i:%02i", 7, 5), QStringLiteral("07:05"));
    EXPECT_EQ(FormatNumber("%s", std::string(300, 'a').c_str()).size(), 300);
    EXPECT_TRUE(IsGerman()) << "the desktop's locale stays in force elsewhere";
}

TEST_F(GermanLocale, ParsingReadsTheDecimalPointAndStopsAtTheFirstForeignCharacter) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"12.75", true, 12.75}, {"  -3.5e2", true, -350.0}, {"+0.25mm", true, 0.25},
        {"1,5", true, 1.0},     {"abc", false, 0.0},        {"", false, 0.0},
        {".5", true, 0.5},      {"7.", true, 7.0},
    };
    for (const Case& c : cases) {
        double v = -99.0;
        EXPECT_EQ(ParseLeadingDouble(QString::fromLatin1(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : -99.0) << c.text;
    }
    long n = -1;
    EXPECT_TRUE(ParseLeadingLong(QStringLiteral(" -42px"), n));
    EXPECT_EQ(n, -42);
    EXPECT_FALSE(ParseLeadingLong(QStringLiteral("x1"), n));
    EXPECT_EQ(n, -42);
    EXPECT_EQ(AtoiC(QStringLiteral("640")), 640);
    EXPECT_EQ(AtoiC(QStringLiteral("1.024,5")), 1);
    EXPECT_EQ(AtoiC(QStringLiteral("wide")), 0);
    EXPECT_EQ(AtoiC(QStringLiteral("99999999999999")), INT_MAX);
}

TEST_F(GermanLocale, ValuesSurviveARoundTripThroughText) {
    const double values[] = {0.0,     -0.0,    1.0 / 3.0, -123456.789, 6.02214076e23,
                             DBL_MIN, DBL_MAX, 0.1,       47.5};
    for (double v : values) {
        const QString text = FormatNumber("%.17g", v);
        EXPECT_FALSE(text.contains(QLatin1Char(','))) << text.toStdString();
        double back = 0.0;
        ASSERT_TRUE(ParseLeadingDouble(text, back)) << text.toStdString();
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text.toStdString();
    }
    // The two-decimal texts of the edits read back to their rounded value.
    double back = 0.0;
    ASSERT_TRUE(ParseLeadingDouble(FormatNumber("%-.2f", 2.0 / 3.0), back));
    EXPECT_EQ(back, 0.67);
}

TEST_F(GermanLocale, WholeTextsAreNumbersOrNot) {
    struct Case {
        const char* text;
        bool number;
        double value;
    };
    const Case cases[] = {
        {"47.5", true, 47.5},     {" -8.25 ", true, -8.25}, {"+3", true, 3.0},
        {"4.042e1", true, 40.42}, {"0", true, 0.0},         {"47,5", false, 0.0},
        {"12.5abc", false, 0.0},  {"", false, 0.0},         {"   ", false, 0.0},
        {"east", false, 0.0},     {"nan", false, 0.0},      {"inf", false, 0.0},
        {"1e999", false, 0.0},    {"1 2", false, 0.0},
    };
    for (const Case& c : cases) {
        double v = -1.0;
        EXPECT_EQ(ParseWholeDouble(QLatin1String(c.text), v), c.number) << c.text;
        EXPECT_EQ(v, c.number ? c.value : -1.0) << c.text;
    }
    // The shortest exact texts read back to the very same value.
    const double values[] = {0.0,     -0.0,    1.0 / 3.0, -123456.789, 6.02214076e23,
                             DBL_MIN, DBL_MAX, 0.1,       47.375,      -1e-7};
    for (double v : values) {
        const QString text = ShortestNumberText(v);
        EXPECT_FALSE(text.contains(QLatin1Char(','))) << text.toStdString();
        double back = 1.0;
        ASSERT_TRUE(ParseWholeDouble(text, back)) << text.toStdString();
        EXPECT_EQ(std::memcmp(&back, &v, sizeof v), 0) << text.toStdString();
    }
    EXPECT_EQ(ShortestNumberText(47.5), QStringLiteral("47.5"));
    EXPECT_EQ(ShortestNumberText(0.1), QStringLiteral("0.1"));
    EXPECT_EQ(ShortestNumberText(-3.0), QStringLiteral("-3"));
}

TEST_F(GermanLocale, UseCNumericLocaleSwitchesNumbersBack) {
    UseCNumericLocale();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.1f", 1.5);
    EXPECT_STREQ(buf, "1.5");
    EXPECT_EQ(std::strtod("2.25", nullptr), 2.25);
    EXPECT_EQ(QLocale().toString(1234.5), QStringLiteral("1234.5"));
    QDoubleSpinBox spin;
    spin.setDecimals(2);
    spin.setValue(1.5);
    EXPECT_EQ(spin.text(), QStringLiteral("1.50"));
}

} // namespace
} // namespace korvel
