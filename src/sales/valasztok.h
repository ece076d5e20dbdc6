// The customer and article records as the item forms take them, read from
// the data module's tables: by code, without a window, and the customer
// register as a picker.
#pragma once

#include <optional>

#include "documents/tetel_bevitel.h"

namespace platform {
class TDataSet;
}
namespace data {
class Tadat;
}

namespace sales {

// The customer of the record the dataset is on (ugyfelek.dbf).
documents::TVevo VevoRekordbol(const platform::TDataSet& ds);
// The article of the record the dataset is on (cikktorzs.dbf).
documents::TCikk CikkRekordbol(const platform::TDataSet& ds);

// Looks a customer or an article up by its code in the data module's table
// (opened for the look-up when it is closed; the position of an open
// table is kept).
std::optional<documents::TVevo> VevoKereses(data::Tadat& adat, const QString& kod);
std::optional<documents::TCikk> CikkKereses(data::Tadat& adat, const QString& kod);

}  // namespace sales
