// The take-overs of the sales item forms that come from offers and advance
// invoices: the source list is shown as a picker, the chosen document's
// lines go into the work table (documents/atvetel.h: all of them or, when
// they do not fit, none with a message) and the totals are shown again.
#pragma once

#include <QString>

#include <optional>

#include "documents/atvetel.h"

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data
namespace documents {
class TBizonylatLepesek;
class TBizonylatTetelek;
}  // namespace documents

namespace sales {

class Teladasok;

struct TAjanlatAtvetel {
    bool vevoSzerint = true;  // only the customer's offers, when the document has one
    bool jeloles = true;      // DRENDNEV = offer number + " ajánlat", NEV = "A" (marked when stored)
};

// The offer list as a picker (of customer avkod's offers when not empty):
// the chosen offer with the lines a take-over copies; nothing when left
// without a choice.
std::optional<documents::TAtvettBizonylat> AjanlatValasztas(data::Tadat& adat, data::TRuntime& rt,
                                                           const QString& avkod = {});

// "&Ajánlatból": the offer's lines (article, quantity, VTSZ, name, unit,
// rate, price), stock flags off.
void AjanlatbolAtvetel(documents::TBizonylatTetelek& urlap, documents::TBizonylatLepesek& l, data::Tadat& adat,
                       data::TRuntime& rt, TAjanlatAtvetel mod);

// "Előleg számlából": each line of the advance invoice and its deduction
// row.
void ElolegbolAtvetel(documents::TBizonylatTetelek& urlap, documents::TBizonylatLepesek& l, data::Tadat& adat,
                      data::TRuntime& rt);

// The invoice item form's buttons "Előleg számlából" and "&Ajánlatból".
void SzamlaAtvetelekBekotese(Teladasok& lista, data::Tadat& adat, data::TRuntime& rt);

}  // namespace sales
