// An amount written in Hungarian capital-letter words, as printed invoices
// state the gross total on their "azaz" line.
//
// The amount is rounded to a whole number (ties to the even one) and
// written group by group: "EGYMILLIOKETTŐSZÁZHARMINCNÉGYEZER ÖTSZÁZHATVANHÉT".
// The forms are fixed: "KETTŐ" also before "SZÁZ", "EZER " and "MILLIO",
// "EGY" before "SZÁZ" and "EZER ", "TIZ" and "HUSZ" without accents and
// joined by "EN" and "ON" (TIZENEGY, HUSZONÖT), and the only blank is the
// one that "EZER " carries, so an amount ending in three zeros ends with a
// blank. Zero gives the empty text; an amount below zero begins with
// "MINUSZ" (also one that rounds to zero: -0.4 gives "MINUSZ").
#pragma once

#include <QString>

#include <optional>

namespace print {

// The largest magnitude the words cover: places up to hundred-millions.
inline constexpr double kLegnagyobbBetuvel = 999999999.0;

// The words of the amount; nothing for a value that is not a number or
// whose rounded magnitude is beyond kLegnagyobbBetuvel.
std::optional<QString> OsszegBetuvel(double osszeg);

// Rounds to a whole number, ties to the even one (12.5 -> 12, 13.5 -> 14).
double KerekitParosra(double value);

}  // namespace print
