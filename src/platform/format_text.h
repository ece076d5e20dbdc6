// Number and date texts as the program shows and reads them, with one
// process-wide set of format settings (decimal separator, date pattern).
//
// FormatFloat patterns: sections of '0' (digit always shown), '#' (digit
// shown when significant), one '.' (the decimal separator's place) and ','
// anywhere before it (thousands grouping): "0.00", "#,##0.00", "0.", "0".
// Date patterns: yyyy, yy, mm, m, dd, d and literal separators ("yyyy.mm.dd").
#pragma once

#include <QChar>
#include <QDate>
#include <QString>

namespace platform {

struct TFormatSettings {
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char(' ');
    QString ShortDateFormat = QStringLiteral("yyyy.mm.dd");
    QString CurrencyString = QStringLiteral("Ft ");
};

// The settings every conversion of this layer uses.
TFormatSettings& FormatSettings();

// Shortest text of the value with up to `precision` significant digits.
QString FloatToStr(double value, int precision = 15);
QString FormatFloat(const QString& pattern, double value);
// Accepts the decimal separator of the settings and '.'; blanks and
// thousand separators around digits are ignored.
bool TryStrToFloat(const QString& text, double& value);
bool TryStrToInt(const QString& text, int& value);

QString FormatDate(const QString& pattern, const QDate& date);
QString DateToStr(const QDate& date);  // short date format; "" when null
// Reads a date in the short date format (single-digit month and day
// allowed); false for anything else.
bool TryStrToDate(const QString& text, QDate& date);
// The empty date as typed into a date edit: the pattern with blanks for
// the digits ("    .  .  ").
QString BlankDateText();

}  // namespace platform
