#pragma once

#include <QString>

#include <string>

// Numbers typed by the user or shown in edits always use the C locale ('.' as the decimal
// point, no digit grouping), whatever the desktop's locale or the QLocale default.
namespace korvel {

// printf-style formatting in the C locale: FormatNumber("%-.2f", 1.5) is "1.50" everywhere.
QString FormatNumber(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string FormatNumberStd(const char* format, ...) __attribute__((format(printf, 1, 2)));

// strtod in the C locale: leading blanks are skipped and the longest number at the start is
// read ("12.5abc" gives 12.5). False, and value untouched, when no number starts the text.
bool ParseLeadingDouble(const QString& text, double& value);
// strtol (base 10) in the C locale, with the same rules; out-of-range values are clamped to the
// long range, as strtol does.
bool ParseLeadingLong(const QString& text, long& value);
// strtod in the C locale on the whole text: blanks around the number are allowed, anything
// else is not ("12.5abc" and "" are no numbers); the number must be finite. False, and value
// untouched, when the text is no such number.
bool ParseWholeDouble(const QString& text, double& value);
// The shortest text of a finite value that ParseWholeDouble reads back as the same value
// ("47.5", "0.1", "-1e-07").
QString ShortestNumberText(double value);
// atoi: the leading integer, or 0 when there is none (clamped to the int range).
int AtoiC(const QString& text);

// To be called once after the QApplication exists (it switches the C library to the desktop's
// locale): numbers of the C library go back to the C locale, and Qt's default locale becomes the
// C locale without digit grouping, so spin boxes and validators read and show '.'.
void UseCNumericLocale();

} // namespace korvel
