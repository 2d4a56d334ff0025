#include "framework/ui/NumberText.h"

#include <QLocale>

#include <charconv>
#include <climits>
#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <system_error>
#include <vector>

namespace korvel {

namespace {

locale_t CLocale() {
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return c;
}

// Formats with the C locale made current for this thread only.
std::string VFormat(const char* format, va_list args) {
    const locale_t previous = uselocale(CLocale());
    va_list copy;
    va_copy(copy, args);
    char small[128];
    const int n = std::vsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    std::string out;
    if (n < 0) {
        out.clear();
    } else if (n < int(sizeof small)) {
        out.assign(small, std::size_t(n));
    } else {
        std::vector<char> big(std::size_t(n) + 1);
        std::vsnprintf(big.data(), big.size(), format, args);
        out.assign(big.data(), std::size_t(n));
    }
    uselocale(previous);
    return out;
}

} // namespace

QString FormatNumber(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string s = VFormat(format, args);
    va_end(args);
    return QString::fromStdString(s);
}

std::string FormatNumberStd(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string s = VFormat(format, args);
    va_end(args);
    return s;
}

bool ParseLeadingDouble(const QString& text, double& value) {
    const QByteArray bytes = text.toUtf8();
    const char* begin = bytes.constData();
    char* end = nullptr;
    const double v = strtod_l(begin, &end, CLocale());
    if (end == begin)
        return false;
    value = v;
    return true;
}

bool ParseWholeDouble(const QString& text, double& value) {
    const QByteArray bytes = text.trimmed().toUtf8();
    const char* begin = bytes.constData();
    char* end = nullptr;
    const double v = strtod_l(begin, &end, CLocale());
    if (bytes.isEmpty() || end != begin + bytes.size() || !std::isfinite(v))
        return false;
    value = v;
    return true;
}

QString ShortestNumberText(double value) {
    char buf[64];
    const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, value);
    return QString::fromLatin1(buf, r.ec == std::errc() ? int(r.ptr - buf) : 0);
}

bool ParseLeadingLong(const QString& text, long& value) {
    const QByteArray bytes = text.toUtf8();
    const char* begin = bytes.constData();
    char* end = nullptr;
    const long v = strtol_l(begin, &end, 10, CLocale());
    if (end == begin)
        return false;
    value = v;
    return true;
}

int AtoiC(const QString& text) {
    long v = 0;
    if (!ParseLeadingLong(text, v))
        return 0;
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return int(v);
}

void UseCNumericLocale() {
    std::setlocale(LC_NUMERIC, "C");
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    QLocale::setDefault(c);
}

} // namespace korvel
