/*
 * Implements the typed fields, which turn a stored QVariant into string, integer, large integer,
 * float, boolean and date views and turn typed values back into the stored type. Each class's
 * Normalize reduces an incoming value to its own stored type, or to an invalid QVariant for empty
 * input, and raises DatabaseError or AccessError when it cannot convert. Text is parsed and
 * printed through the format_text helpers, so separators and date order follow FormatSettings().
 * GetText builds display or edit text from an optional pattern and falls back on the plain value.
 * Memo fields keep no text of their own and go through the dataset's blob stream instead.
 */
#include "platform/fields.h"

#include "platform/dataset.h"
#include "platform/format_text.h"

#include <QIODevice>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace platform {

namespace {

// Both date directions count from here: a number n becomes kDayZero plus floor(n) days, and
// AsFloat returns daysTo from it, so 2.0 is the day two days after kDayZero.
const QDate kDayZero(1899, 12, 30);  // day 0 of the day counts

// Declared [[noreturn]], so the parse helpers below return only values that parsed; the message
// quotes the text, e.g. "'abc' is not a valid integer value".
[[noreturn]] void NotValid(const QString& text, const char* what) {
    DatabaseError(QStringLiteral("'%1' is not a valid %2").arg(text, QLatin1String(what)));
}

// TryStrToInt trims and accepts base-10 digits only, so "12.5" or "1,000" raises here.
int ParseInteger(const QString& text) {
    int value = 0;
    if (!TryStrToInt(text, value)) NotValid(text, "integer value");
    return value;
}

// TryStrToFloat drops the thousand separator and spaces, maps the decimal separator and refuses
// infinite or NaN results.
double ParseFloat(const QString& text) {
    double value = 0;
    if (!TryStrToFloat(text, value)) NotValid(text, "floating point value");
    return value;
}

// The order of year, month and day comes from FormatSettings().ShortDateFormat.
QDate ParseDate(const QString& text) {
    QDate date;
    if (!TryStrToDate(text, date)) NotValid(text, "date");
    return date;
}

// Rounds halves to the even neighbour.
int RoundToInt(double value) {
    // The range test runs on the rounded double before the cast: 2147483647.4 rounds to 2147483647
    // and passes, while 2147483647.6 rounds to 2147483648 and is refused.
    double r = std::nearbyint(value);
    if (r > std::numeric_limits<int>::max() || r < std::numeric_limits<int>::min())
        DatabaseError(QStringLiteral("%1 is not a valid integer value").arg(value));
    return static_cast<int>(r);
}

// Only a QString variant counts as text; every other type takes the numeric or typed branch of
// each Normalize.
bool IsText(const QVariant& v) { return v.typeId() == QMetaType::QString; }

}  // namespace

// ---- TStringField --------------------------------------------------------

TStringField::TStringField(TDataSet* dataSet, const QString& name, int size,
                           TFieldKind kind)
    : TField(dataSet, ftString, name, kind) {
    // Size() caps the stored characters in Normalize, and DataSize reserves one more than it.
    SetSize(size);
}

QVariant TStringField::Normalize(const QVariant& value) const {
    // A null value stays null rather than becoming an empty string.
    if (!value.isValid()) return {};
    QString text = value.toString();
    // A Size of 0 or less means no cap; with Size 5, "Hello world" is stored as "Hello".
    if (Size() > 0 && text.size() > Size()) text.truncate(Size());
    return text;
}

QString TStringField::AsString() const { return Value().toString(); }
void TStringField::SetAsString(const QString& value) { SetValue(value); }
// The stored text is parsed on each read, so a null or blank string field raises rather than
// giving 0.
int TStringField::AsInteger() const { return ParseInteger(AsString()); }
void TStringField::SetAsInteger(int value) { SetAsString(QString::number(value)); }
double TStringField::AsFloat() const { return ParseFloat(AsString()); }
// FloatToStr writes the configured decimal separator, which AsFloat's parser maps back, so the
// round trip holds under the same settings.
void TStringField::SetAsFloat(double value) { SetAsString(FloatToStr(value)); }

bool TStringField::AsBoolean() const {
    QString s = AsString();
    // Only the first character counts: "Yes" and "true" are true, while "1", "F" and empty text
    // are false.
    return !s.isEmpty() && QStringLiteral("TtYy").contains(s[0]);
}

void TStringField::SetAsBoolean(bool value) {
    // Writes the single letters that AsBoolean reads back as true and false.
    SetAsString(value ? QStringLiteral("T") : QStringLiteral("F"));
}

QDate TStringField::AsDate() const {
    QString s = AsString();
    // Blank or whitespace-only text reads as the null date instead of raising.
    return s.trimmed().isEmpty() ? QDate() : ParseDate(s);
}

// DateToStr of an invalid date is empty text, so an invalid date stores an empty string.
void TStringField::SetAsDate(const QDate& value) { SetAsString(DateToStr(value)); }

// ---- TNumericField -------------------------------------------------------

TNumericField::TNumericField(TDataSet* dataSet, TFieldType type,
                             const QString& name, TFieldKind kind)
    : TField(dataSet, type, name, kind) {
    SetAlignment(taRightJustify);
}

// The edit text uses EditFormat, falling back on DisplayFormat.
QString TNumericField::FormatNumber(double value, bool displayText) const {
    // When both patterns are empty the result is empty, which each GetText takes as the cue to
    // print the plain number.
    QString pattern = (displayText || editFormat_.isEmpty()) ? displayFormat_ : editFormat_;
    if (pattern.isEmpty()) return {};
    return FormatFloat(pattern, value);
}

// ---- TIntegerField -------------------------------------------------------

TIntegerField::TIntegerField(TDataSet* dataSet, const QString& name, TFieldKind kind)
    : TNumericField(dataSet, ftInteger, name, kind) {}

QVariant TIntegerField::Normalize(const QVariant& value) const {
    if (!value.isValid()) return {};
    // Text is parsed strictly as a whole number; other variants go through double and are rounded,
    // so 7.5 becomes 8 and 6.5 becomes 6.
    if (IsText(value)) {
        QString text = value.toString();
        // Whitespace-only text clears the field instead of raising.
        return text.trimmed().isEmpty() ? QVariant() : QVariant(ParseInteger(text));
    }
    bool ok = false;
    double d = value.toDouble(&ok);
    // Reached for a variant that does not convert to a double.
    if (!ok) AccessError(QStringLiteral("Integer"));
    return RoundToInt(d);
}

QString TIntegerField::AsString() const {
    QVariant v = Value();
    // A null value prints as empty text, not "0".
    return v.isValid() ? QString::number(v.toInt()) : QString();
}

void TIntegerField::SetAsString(const QString& value) { SetValue(value); }
int TIntegerField::AsInteger() const { return Value().toInt(); }
void TIntegerField::SetAsInteger(int value) { SetValue(value); }
// A null value reads as 0 here.
double TIntegerField::AsFloat() const { return Value().toInt(); }
// Rounding, and its range error, happen before the value reaches SetValue.
void TIntegerField::SetAsFloat(double value) { SetValue(RoundToInt(value)); }

QString TIntegerField::GetText(bool displayText) const {
    QVariant v = Value();
    if (!v.isValid()) return {};
    // The int is widened to double because FormatFloat takes doubles.
    QString text = FormatNumber(v.toInt(), displayText);
    return text.isEmpty() ? QString::number(v.toInt()) : text;
}

// ---- TLargeintField ------------------------------------------------------

TLargeintField::TLargeintField(TDataSet* dataSet, const QString& name, TFieldKind kind)
    : TNumericField(dataSet, ftLargeint, name, kind) {}

QVariant TLargeintField::Normalize(const QVariant& value) const {
    if (!value.isValid()) return {};
    bool ok = false;
    // Text is parsed with QString::toLongLong in base 10 after trimming, so thousand separators
    // and decimals are refused.
    if (IsText(value)) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) return {};
        const qlonglong v = text.toLongLong(&ok, 10);
        if (!ok) NotValid(value.toString(), "integer value");
        return v;
    }
    // Integer variants are converted directly, keeping every digit of values beyond 2^53 that a
    // detour through double would round.
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int ||
        value.typeId() == QMetaType::UInt) {
        return value.toLongLong();
    }
    const double d = value.toDouble(&ok);
    if (!ok) AccessError(QStringLiteral("Largeint"));
    // Other numbers are rounded half to even, so 2.5 gives 2.
    const double r = std::nearbyint(d);
    // 2^63 is the first double beyond the range.
    if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0))
        DatabaseError(QStringLiteral("%1 is not a valid integer value").arg(d));
    return static_cast<qlonglong>(r);
}

QString TLargeintField::AsString() const {
    QVariant v = Value();
    return v.isValid() ? QString::number(v.toLongLong()) : QString();
}

void TLargeintField::SetAsString(const QString& value) { SetValue(value); }

// A value such as 3000000000 raises instead of being truncated.
int TLargeintField::AsInteger() const {
    const qlonglong v = AsLargeInt();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
        DatabaseError(QStringLiteral("%1 is not a valid integer value").arg(v));
    return static_cast<int>(v);
}

void TLargeintField::SetAsInteger(int value) { SetValue(static_cast<qlonglong>(value)); }
qlonglong TLargeintField::AsLargeInt() const { return Value().toLongLong(); }
void TLargeintField::SetAsLargeInt(qlonglong value) { SetValue(value); }
double TLargeintField::AsFloat() const { return static_cast<double>(Value().toLongLong()); }
void TLargeintField::SetAsFloat(double value) { SetValue(value); }

QString TLargeintField::GetText(bool displayText) const {
    QVariant v = Value();
    if (!v.isValid()) return {};
    // The plain fallback below prints from the qlonglong itself rather than from the double.
    QString text = FormatNumber(static_cast<double>(v.toLongLong()), displayText);
    return text.isEmpty() ? QString::number(v.toLongLong()) : text;
}

// ---- TFloatField ---------------------------------------------------------

TFloatField::TFloatField(TDataSet* dataSet, const QString& name, TFieldKind kind)
    : TNumericField(dataSet, ftFloat, name, kind) {}

QVariant TFloatField::Normalize(const QVariant& value) const {
    if (!value.isValid()) return {};
    // Text goes through ParseFloat; blank text clears.
    if (IsText(value)) {
        QString text = value.toString();
        return text.trimmed().isEmpty() ? QVariant() : QVariant(ParseFloat(text));
    }
    bool ok = false;
    double d = value.toDouble(&ok);
    if (!ok) AccessError(QStringLiteral("Float"));
    return d;
}

QString TFloatField::AsString() const {
    QVariant v = Value();
    // FloatToStr prints zero as "0" and otherwise uses the configured decimal separator.
    return v.isValid() ? FloatToStr(v.toDouble()) : QString();
}

void TFloatField::SetAsString(const QString& value) { SetValue(value); }
// Rounded half to even by RoundToInt, so 2.5 gives 2 and values beyond the int range raise.
int TFloatField::AsInteger() const { return RoundToInt(AsFloat()); }
void TFloatField::SetAsInteger(int value) { SetValue(static_cast<double>(value)); }
double TFloatField::AsFloat() const { return Value().toDouble(); }
void TFloatField::SetAsFloat(double value) { SetValue(value); }

QString TFloatField::GetText(bool displayText) const {
    QVariant v = Value();
    if (!v.isValid()) return {};
    QString text = FormatNumber(v.toDouble(), displayText);
    // The plain fallback keeps precision_ significant digits: with precision 3, 3.14159 prints as
    // "3.14".
    return text.isEmpty() ? FloatToStr(v.toDouble(), precision_) : text;
}

// ---- TDateField ----------------------------------------------------------

TDateField::TDateField(TDataSet* dataSet, const QString& name, TFieldKind kind)
    : TField(dataSet, ftDate, name, kind) {}

QVariant TDateField::Normalize(const QVariant& value) const {
    if (!value.isValid()) return {};
    QDate date;
    switch (value.typeId()) {
    case QMetaType::QDate: date = value.toDate(); break;
    // A date-time keeps only its date part.
    case QMetaType::QDateTime: date = value.toDateTime().date(); break;
    case QMetaType::QString: {
        QString text = value.toString();
        // No digits at all (empty, or the blank template): the empty date.
        if (!text.contains(QRegularExpression(QStringLiteral("[0-9]")))) return {};
        date = ParseDate(text);
        break;
    }
    default: {
        bool ok = false;
        double days = value.toDouble(&ok);
        if (!ok) AccessError(QStringLiteral("Date"));
        // floor drops the time of day: 2.75 lands on the same day as 2.0, and -0.5 floors to -1,
        // the day before kDayZero.
        date = kDayZero.addDays(static_cast<qint64>(std::floor(days)));
    }
    }
    // An invalid result, for example an invalid QDate passed in, is stored as null.
    return date.isValid() ? QVariant(date) : QVariant();
}

QString TDateField::AsString() const { return DateToStr(AsDate()); }
void TDateField::SetAsString(const QString& value) { SetValue(value); }
double TDateField::AsFloat() const {
    QDate date = AsDate();
    // A null date reads as 0.0, the same number as kDayZero itself.
    return date.isValid() ? static_cast<double>(kDayZero.daysTo(date)) : 0.0;
}
void TDateField::SetAsFloat(double value) { SetValue(value); }
QDate TDateField::AsDate() const { return Value().toDate(); }
void TDateField::SetAsDate(const QDate& value) {
    SetValue(value.isValid() ? QVariant(value) : QVariant());
}

QString TDateField::GetText(bool displayText) const {
    QDate date = AsDate();
    if (!date.isValid()) return {};
    // Only display text uses displayFormat_; edit text always uses the short date format, so what
    // the user edits is in the order TryStrToDate reads back.
    if (displayText && !displayFormat_.isEmpty()) return FormatDate(displayFormat_, date);
    return DateToStr(date);
}

// ---- TBooleanField -------------------------------------------------------

TBooleanField::TBooleanField(TDataSet* dataSet, const QString& name, TFieldKind kind)
    : TField(dataSet, ftBoolean, name, kind) {}

// "Yes;No" gives "Yes" and "No"; a value without ';' leaves FalseText empty, which then matches no
// typed text.
QString TBooleanField::TrueText() const { return displayValues_.section(QLatin1Char(';'), 0, 0); }
QString TBooleanField::FalseText() const { return displayValues_.section(QLatin1Char(';'), 1, 1); }

// Typed text: the start of the true or false display text, or one of the
// letters T, Y, I, 1 and F, N, 0.
QVariant TBooleanField::Normalize(const QVariant& value) const {
    if (!value.isValid()) return {};
    // Non-text variants use QVariant::toBool, so 0 is false and any other number is true.
    if (!IsText(value)) return value.toBool();
    QString text = value.toString().trimmed();
    if (text.isEmpty()) return {};
    // False is tried first, so a prefix shared by both texts means false: with "On;Off", "O" gives
    // false.
    if (FalseText().startsWith(text, Qt::CaseInsensitive)) return false;
    if (TrueText().startsWith(text, Qt::CaseInsensitive)) return true;
    if (text.size() == 1 && QStringLiteral("TtYyIi1").contains(text[0])) return true;
    if (text.size() == 1 && QStringLiteral("FfNn0").contains(text[0])) return false;
    // NotValid never returns, so no return statement follows it.
    NotValid(text, "boolean value");
}

QString TBooleanField::AsString() const {
    QVariant v = Value();
    if (!v.isValid()) return {};
    // The stored bool is shown through the DisplayValues texts, and null shows as empty.
    return v.toBool() ? TrueText() : FalseText();
}

void TBooleanField::SetAsString(const QString& value) { SetValue(value); }
bool TBooleanField::AsBoolean() const { return Value().toBool(); }
void TBooleanField::SetAsBoolean(bool value) { SetValue(value); }

// ---- TMemoField ----------------------------------------------------------

TMemoField::TMemoField(TDataSet* dataSet, const QString& name, TFieldKind kind)
    : TField(dataSet, ftMemo, name, kind) {}

QString TMemoField::AsString() const {
    if (!DataSet()) return {};
    // CreateBlobStream takes a non-const field, hence the const_cast; a null stream reads as empty
    // text.
    auto stream = DataSet()->CreateBlobStream(const_cast<TMemoField*>(this), bmRead);
    return stream ? QString::fromUtf8(stream->readAll()) : QString();
}

void TMemoField::SetAsString(const QString& value) {
    // Unlike reading, writing without a dataset raises, naming the field by DisplayName().
    if (!DataSet()) DatabaseError(QStringLiteral("Field '%1' has no dataset").arg(DisplayName()));
    auto stream = DataSet()->CreateBlobStream(this, bmWrite);
    // The text is written as UTF-8 bytes, matching the UTF-8 decoding in AsString, and the stream
    // is closed once the whole text is written.
    stream->write(value.toUtf8());
    stream->close();
}

// A memo kept as text is empty when the text is; one kept as a block number
// when the number is 0.
QString TMemoField::GetText(bool) const {
    QVariant v = Value();
    // A null value also counts as empty; displayText is ignored, so edit and display text are the
    // same marker.
    bool empty = !v.isValid() || (IsText(v) ? v.toString().isEmpty() : v.toLongLong() == 0);
    return empty ? QStringLiteral("(memo)") : QStringLiteral("(MEMO)");
}

}  // namespace platform
