// The customer's tax number on a document header.
//
// A Hungarian tax number is 11 digits, written 8-1-2 ("12345678-2-41"). The
// partner register keeps it as typed (ADOSZAM C 13); a document header keeps
// it in AVADOSZAM (C 11) as its 11 digits without hyphens, which fit whole.
// Headers written by earlier versions hold the typed form cut to 11
// characters ("12345678-2-"); they are printed as they stand.
#pragma once

#include <QString>

namespace data {

// The header form: the 11 digits when the number is a Hungarian tax number
// (11 digits, separated by nothing but hyphens and spaces); anything else
// (a foreign or community number) as typed, trimmed.
QString AdoszamFejbe(const QString& adoszam);

// The printed form: 11 digits as 8-1-2 with hyphens, anything else as it is.
QString AdoszamNyomtatva(const QString& tarolt);

}  // namespace data
