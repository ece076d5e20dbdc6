// Period presets of the date-bound lists: the first and last day of a year,
// of a month and of a quarter; and the date texts of a list range.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace data {

struct TDatumTartomany {
    QDate tol, ig;
};
TDatumTartomany EvTartomany(int year);
TDatumTartomany HonapTartomany(int year, int month);      // month 1-12
TDatumTartomany NegyedevTartomany(int year, int quarter);  // quarter 1-4

// A date typed as "yyyy.mm.dd" (the program's date format), nothing when
// the text is no valid date in that form.
std::optional<QDate> DatumSzovegbol(const QString& text);

}  // namespace data
