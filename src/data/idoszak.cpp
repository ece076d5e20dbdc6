/*
 * Builds the first and last day of a year, a month or a quarter with QDate arithmetic, and reads a
 * "yyyy.mm.dd" text into a date, answering nothing when the text has another form or names no real
 * day.
 */
#include "data/idoszak.h"

#include <QRegularExpression>

namespace data {

TDatumTartomany EvTartomany(int year) { return {QDate(year, 1, 1), QDate(year, 12, 31)}; }

TDatumTartomany HonapTartomany(int year, int month) {
    QDate first(year, month, 1);
    // One month on and one day back gives the last day of the month: February 2024 goes to 1 March
    // and back to 29 February.
    return {first, first.addMonths(1).addDays(-1)};
}

TDatumTartomany NegyedevTartomany(int year, int quarter) {
    // Quarter 2 starts on 1 April (3*2-2 = 4) and ends on the last day of month 6, 30 June.
    return {QDate(year, 3 * quarter - 2, 1), HonapTartomany(year, 3 * quarter).ig};
}

std::optional<QDate> DatumSzovegbol(const QString& text) {
    static const QRegularExpression forma(QStringLiteral("^(\\d{4})\\.(\\d{2})\\.(\\d{2})$"));
    const QRegularExpressionMatch m = forma.match(text.trimmed());
    if (!m.hasMatch()) return std::nullopt;
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern lets 2023.02.30 through; only the QDate validity check turns it away.
    if (!d.isValid()) return std::nullopt;
    return d;
}

}  // namespace data
