/*
 * Turns numbers and dates into printed text by the patterns described in the header. FormatNumber
 * splits the pattern into sections at unquoted semicolons and picks one by the value's sign. It
 * parses that section into a NumberPart, which holds the literal prefix and suffix and the
 * placeholder counts. Digits then builds the digit text from the absolute value, and the leading
 * minus is decided afterwards from the rounded digits. FormatDateText is separate: it scans the
 * pattern once and matches the date tokens in either case.
 */
#include "report/number_format.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace report {
namespace {

bool IsDigitPlaceholder(QChar c) { return c == u'0' || c == u'#'; }
bool IsNumberChar(QChar c) { return IsDigitPlaceholder(c) || c == u'.' || c == u','; }

// Splits at ';' outside quotes.
QStringList Sections(const QString& pattern) {
    // Starts with one empty section, so an empty pattern or a leading ';' still leaves a section
    // at index 0. "0;;0" gives three sections, the middle one empty. Quote characters stay in the
    // section text; Unquote removes them later.
    QStringList sections{QString()};
    QChar quote;
    for (QChar c : pattern) {
        if (!quote.isNull()) {
            // A quote ends only at the character that opened it, so a ' inside "..." is literal.
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections.append(QString());
            // The ';' itself is not kept, which is why this skips the append below.
            continue;
        }
        sections.last().append(c);
    }
    return sections;
}

// Literal text with the quotes taken away.
QString Unquote(const QString& text) {
    QString out;
    QChar quote;
    for (QChar c : text) {
        if (!quote.isNull()) {
            // The closing quote is dropped, and every character between quotes, including 0 or #,
            // is copied as literal text.
            if (c == quote) quote = QChar(); else out.append(c);
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else {
            out.append(c);
        }
    }
    return out;
}

// With no placeholder in the section, hasDigits stays false and the whole unquoted section sits in
// prefix.
struct NumberPart {
    QString prefix, suffix;
    int intMin = 0;   // '0' placeholders before the decimal point
    int decMin = 0;   // '0' placeholders after it
    int decMax = 0;   // all placeholders after it
    bool grouping = false;
    bool hasDigits = false;
};

// Position of the first digit placeholder outside quotes, or -1.
int FirstPlaceholder(const QString& section) {
    QChar quote;
    for (int i = 0; i < section.size(); ++i) {
        QChar c = section[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (IsDigitPlaceholder(c)) {
            return i;
        }
    }
    return -1;
}

NumberPart ParseSection(const QString& section) {
    NumberPart part;
    int begin = FirstPlaceholder(section);
    if (begin < 0) {
        part.prefix = Unquote(section);
        return part;
    }
    while (begin > 0 && (section[begin - 1] == u'.' || section[begin - 1] == u',')) --begin;
    int end = begin;
    while (end < section.size() && IsNumberChar(section[end])) ++end;
    part.prefix = Unquote(section.left(begin));
    part.suffix = Unquote(section.mid(end));
    part.hasDigits = true;
    bool afterPoint = false;
    // Example: "###,##0.00" gives grouping true, intMin 1, decMin 2 and decMax 2. A ',' after the
    // point is ignored, and a second '.' keeps afterPoint set.
    for (QChar c : section.mid(begin, end - begin)) {
        if (c == u'.') {
            afterPoint = true;
        } else if (c == u',') {
            if (!afterPoint) part.grouping = true;
        } else if (afterPoint) {
            ++part.decMax;
            if (c == u'0') ++part.decMin;
        } else if (c == u'0') {
            ++part.intMin;
        }
    }
    return part;
}

// Puts the separator before each digit whose count of remaining digits is a multiple of three, so
// "1234567" with ' ' becomes "1 234 567".
QString Group(const QString& digits, QChar separator) {
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.append(separator);
        out.append(digits[i]);
    }
    return out;
}

// The digits of |value| as the part wants them; sets allZero.
QString Digits(const NumberPart& part, double magnitude, const TXRSettings& settings,
               bool& allZero) {
    // Rounds once to decMax decimals; with decMax 0 there is no point, so frac is empty. allZero
    // is judged on this rounded text: 0.004 with "0.00" gives "0.00" and allZero true.
    QString text = QString::number(magnitude, 'f', part.decMax);
    QString whole = text.section(u'.', 0, 0);
    QString frac = text.section(u'.', 1, 1);
    allZero = std::all_of(text.begin(), text.end(),
                          [](QChar c) { return c == u'0' || c == u'.'; });
    while (frac.size() > part.decMin && frac.endsWith(u'0')) frac.chop(1);
    // With no '0' before the point a zero whole part prints as nothing, so "#.00" prints 0.5 as
    // the decimal separator followed by "50".
    if (whole == u"0" && part.intMin == 0) whole.clear();
    while (whole.size() < part.intMin) whole.prepend(u'0');
    if (part.grouping) whole = Group(whole, settings.ThousandSeparator);
    // The decimal separator is added only when fraction digits remain.
    if (!frac.isEmpty()) whole += settings.DecimalSeparator + frac;
    return whole;
}

QString PlainNumber(double value, const TXRSettings& settings) {
    // 15 significant digits in 'g' form, which can give exponent text such as "1e+20". Only the
    // '.' is swapped for the settings' separator.
    QString text = QString::number(value, 'g', 15);
    text.replace(u'.', settings.DecimalSeparator);
    return text;
}

}  // namespace

QString FormatNumber(const QString& pattern, double value, const TXRSettings& settings) {
    if (pattern.isEmpty()) return PlainNumber(value, settings);
    const QStringList sections = Sections(pattern);
    QString section = sections[0];
    bool signInSection = false;
    // The zero section is used only for an exact 0.0 and a non-empty third section; -0.0 compares
    // equal and takes it too. An empty section falls back to the first, so "0.00;;" formats every
    // value with the first section.
    if (value == 0.0 && sections.size() > 2 && !sections[2].isEmpty()) {
        section = sections[2];
    } else if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        section = sections[1];
        // The negative section prints the magnitude, and its own text carries any sign, so no '-'
        // is added later.
        signInSection = true;
    }
    const NumberPart part = ParseSection(section);
    // A section without placeholders prints just its literal text.
    if (!part.hasDigits) return part.prefix;
    bool allZero = true;
    const QString digits = Digits(part, std::fabs(value), settings, allZero);
    // No minus when the rounded digits are all zero: -0.004 with "0.00" prints "0.00", not
    // "-0.00".
    const bool minus = value < 0 && !signInSection && !allZero;
    // The minus goes before the prefix: -5 with "'Ft '0" gives "-Ft 5".
    return (minus ? QStringLiteral("-") : QString()) + part.prefix + digits + part.suffix;
}

QString FormatDateText(const QString& pattern, const QDate& date) {
    if (!date.isValid()) return {};
    QString out;
    const QString lower = pattern.toLower();
    // Matching runs on the lowercased pattern, but literal characters are copied from the original
    // and keep their case. Longer tokens are tried first, so "yyyy" is not read as two "yy".
    for (int i = 0; i < lower.size();) {
        auto at = [&](const char* token) { return lower.mid(i).startsWith(QLatin1String(token)); };
        // The year is padded to at least four digits: year 33 prints "0033".
        if (at("yyyy")) { out += QString::number(date.year()).rightJustified(4, u'0'); i += 4; }
        else if (at("yy")) { out += QString::number(date.year() % 100).rightJustified(2, u'0'); i += 2; }
        else if (at("mm")) { out += QString::number(date.month()).rightJustified(2, u'0'); i += 2; }
        else if (at("m")) { out += QString::number(date.month()); i += 1; }
        else if (at("dd")) { out += QString::number(date.day()).rightJustified(2, u'0'); i += 2; }
        else if (at("d")) { out += QString::number(date.day()); i += 1; }
        else { out += pattern[i]; i += 1; }
    }
    return out;
}

}  // namespace report
