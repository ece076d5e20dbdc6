/*
 * Converts numbers and dates to and from text under one shared settings object that holds the
 * decimal and thousand separators and the short date format. FormatFloat splits a pattern into an
 * optional negative section, reads digit counts, grouping, prefix and suffix from it, and builds
 * the number from a fixed-point rendering. FormatDate expands runs of y, m and d; TryStrToDate
 * reads three numbers in the order the short date format names them, and BlankDateText gives that
 * format with its letters blanked.
 */
#include "platform/format_text.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace platform {

TFormatSettings& FormatSettings() {
    // One object for the whole program, so a change to it affects every later conversion and
    // parse.
    static TFormatSettings settings;
    return settings;
}

namespace {

QString WithDecimalSeparator(QString text) {
    // QString::number always writes '.', which is swapped for the configured separator.
    return text.replace(QLatin1Char('.'), FormatSettings().DecimalSeparator);
}

QString GroupThousands(const QString& digits) {
    QString out;
    int n = digits.size();
    for (int i = 0; i < n; ++i) {
        // A separator goes before each digit with a multiple of three digits after it: "1234567"
        // becomes "1,234,567" with a ',' separator.
        if (i > 0 && (n - i) % 3 == 0) out += FormatSettings().ThousandSeparator;
        out += digits[i];
    }
    return out;
}

bool IsPatternChar(QChar c) {
    return c == QLatin1Char('0') || c == QLatin1Char('#') || c == QLatin1Char('.') ||
           c == QLatin1Char(',');
}

// The parts of one FormatFloat section.
struct NumberPattern {
    QString prefix, suffix;
    int minInt = 0;       // '0's before the point
    int minDecimals = 0;  // '0's after the point
    int maxDecimals = 0;  // '0's and '#'s after the point
    bool grouping = false;
};

NumberPattern ParsePattern(const QString& section) {
    NumberPattern p;
    // Prefix and suffix are the text before the first and after the last pattern character; a '#'
    // before the point and a ',' after it add nothing.
    int begin = 0, end = section.size();
    while (begin < end && !IsPatternChar(section[begin])) ++begin;
    while (end > begin && !IsPatternChar(section[end - 1])) --end;
    p.prefix = section.left(begin);
    p.suffix = section.mid(end);
    bool afterPoint = false;
    for (int i = begin; i < end; ++i) {
        QChar c = section[i];
        if (c == QLatin1Char('.')) afterPoint = true;
        else if (c == QLatin1Char(',')) p.grouping = p.grouping || !afterPoint;
        else if (c == QLatin1Char('0')) afterPoint ? (++p.minDecimals, ++p.maxDecimals) : ++p.minInt;
        else if (c == QLatin1Char('#') && afterPoint) ++p.maxDecimals;
    }
    // "#,##0.00 kg" yields minInt 1, minDecimals 2, maxDecimals 2, grouping on and the suffix "
    // kg".
    return p;
}

}  // namespace

QString FloatToStr(double value, int precision) {
    if (value == 0) return QStringLiteral("0");
    return WithDecimalSeparator(QString::number(value, 'g', precision));
}

QString FormatFloat(const QString& pattern, double value) {
    const QStringList sections = pattern.split(QLatin1Char(';'));
    bool negative = value < 0;
    // The second section is used only when it exists and is not empty, and it then carries its own
    // sign text, so no '-' is added.
    bool ownNegative = negative && sections.size() > 1 && !sections[1].isEmpty();
    QString section = ownNegative ? sections[1] : sections[0];
    NumberPattern p = ParsePattern(section);

    // Rounded to maxDecimals first: with "0.##", 2.5 gives "2.50" and then "2.5", and 3 gives
    // "3.00" and then "3".
    QString fixed = QString::number(std::fabs(value), 'f', p.maxDecimals);
    QString intPart = fixed.section(QLatin1Char('.'), 0, 0);
    QString decimals = fixed.section(QLatin1Char('.'), 1, 1);
    while (decimals.size() > p.minDecimals && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    // With no '0' before the point a zero integer part is dropped, so "#.##" prints 0.25 as ".25".
    if (intPart == QLatin1String("0") && p.minInt == 0) intPart.clear();
    while (intPart.size() < p.minInt) intPart.prepend(QLatin1Char('0'));
    if (p.grouping) intPart = GroupThousands(intPart);

    QString number = intPart;
    if (!decimals.isEmpty()) number += FormatSettings().DecimalSeparator + decimals;
    // Nothing left, as for 0 under "#", prints "0".
    if (number.isEmpty()) number = QStringLiteral("0");
    // Suppresses the sign when every digit shown is zero, so -0.001 under "0.00" prints "0.00",
    // not "-0.00".
    bool allZero = !number.contains(QRegularExpression(QStringLiteral("[1-9]")));
    QString sign = (negative && !allZero && !ownNegative) ? QStringLiteral("-") : QString();
    return p.prefix + sign + number + p.suffix;
}

bool TryStrToFloat(const QString& text, double& value) {
    QString s = text.trimmed();
    const TFormatSettings& fs = FormatSettings();
    // Removed only when it differs from the decimal separator: with ',' decimal and '.' thousand,
    // "1.234,5" becomes "1234.5".
    if (fs.ThousandSeparator != fs.DecimalSeparator) s.remove(fs.ThousandSeparator);
    s.remove(QLatin1Char(' '));
    s.replace(fs.DecimalSeparator, QLatin1Char('.'));
    if (s.isEmpty()) return false;
    bool ok = false;
    double v = s.toDouble(&ok);
    // value is left untouched on failure, and an infinite or NaN result counts as failure.
    if (ok && std::isfinite(v)) value = v;
    return ok && std::isfinite(v);
}

bool TryStrToInt(const QString& text, int& value) {
    bool ok = false;
    // Base 10 only; surrounding whitespace is trimmed and value is left untouched on failure.
    int v = text.trimmed().toInt(&ok, 10);
    if (ok) value = v;
    return ok;
}

QString FormatDate(const QString& pattern, const QDate& date) {
    if (!date.isValid()) return {};
    QString out;
    for (int i = 0; i < pattern.size();) {
        QChar c = pattern[i].toLower();
        int run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c) ++run;
        if (c == QLatin1Char('y'))
            out += run >= 3 ? QString::number(date.year()).rightJustified(4, QLatin1Char('0'))
                            : QString::number(date.year() % 100).rightJustified(2, QLatin1Char('0'));
        else if (c == QLatin1Char('m'))
            out += QString::number(date.month()).rightJustified(run >= 2 ? 2 : 1, QLatin1Char('0'));
        else if (c == QLatin1Char('d'))
            out += QString::number(date.day()).rightJustified(run >= 2 ? 2 : 1, QLatin1Char('0'));
        else
            out += pattern.mid(i, run);
        i += run;
    }
    return out;
}

QString DateToStr(const QDate& date) {
    return FormatDate(FormatSettings().ShortDateFormat, date);
}

bool TryStrToDate(const QString& text, QDate& date) {
    // The order of year, month and day as the short date format has them.
    QString order;
    for (QChar c : FormatSettings().ShortDateFormat.toLower())
        if ((c == QLatin1Char('y') || c == QLatin1Char('m') || c == QLatin1Char('d')) && !order.contains(c))
            order += c;
    // A leading or trailing separator produces an empty part, which then fails toInt and the
    // parse.
    const QStringList parts = text.trimmed().split(QRegularExpression(QStringLiteral("[^0-9]+")));
    // The format must name all three letters and the text must hold exactly three numbers.
    if (order.size() != 3 || parts.size() != 3) return false;
    int y = 0, m = 0, d = 0;
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        int v = parts[i].toInt(&ok);
        if (!ok) return false;
        // A year of one or two digits is windowed: "49" becomes 2049 and "50" becomes 1950; longer
        // years are taken as written.
        if (order[i] == QLatin1Char('y')) y = parts[i].size() <= 2 ? (v < 50 ? 2000 + v : 1900 + v) : v;
        else if (order[i] == QLatin1Char('m')) m = v;
        else d = v;
    }
    QDate result(y, m, d);
    // QDate refuses a month 13 or a day past the month's end, and date then keeps its old value.
    if (!result.isValid()) return false;
    date = result;
    return true;
}

QString BlankDateText() {
    QString text = FormatSettings().ShortDateFormat;
    for (QChar& c : text) {
        QChar l = c.toLower();
        // Letters become spaces and separators stay, so "yyyy.mm.dd" gives "    .  .  ", a text
        // with no digits that TDateField::Normalize reads as empty.
        if (l == QLatin1Char('y') || l == QLatin1Char('m') || l == QLatin1Char('d')) c = QLatin1Char(' ');
    }
    return text;
}

}  // namespace platform
