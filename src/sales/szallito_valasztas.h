// The delivery-note list as a picker for another document's take-over
// (the supplier order's "&Szállítóból"): every customer's notes, "Új",
// "Javít" and storno disabled.
#pragma once

#include <optional>

#include "documents/atvetel.h"

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data

namespace sales {

// The chosen note's number and its lines with what a take-over copies
// (article number, quantity, tariff number, name, unit, rate and price);
// nothing when the list was left with "Mégse".
std::optional<documents::TAtvettBizonylat> SzallitolevelValasztas(data::Tadat& adat, data::TRuntime& runtime);

}  // namespace sales
