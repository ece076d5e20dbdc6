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
struct TAtvettBizonylat;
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

// "&Szállítóból": a delivery note's lines as they stand; with
// mod.vevoSzerint only the customer's notes are offered, with mod.jeloles
// DRENDNEV = note number + " szállító" and NEV = "S".
void SzallitobolAtvetel(documents::TBizonylatTetelek& urlap, documents::TBizonylatLepesek& l, data::Tadat& adat,
                        data::TRuntime& rt, TAjanlatAtvetel mod);

// "&Bevételezésből": the chosen goods receipt's lines at the article's sale
// price (documents::BevetelbolSor); with jeloles DRENDNEV = receipt number
// + " vásárlás" and NEV = "B".
void BevetelezesbolAtvetel(documents::TBizonylatTetelek& urlap, documents::TBizonylatLepesek& l,
                           const std::optional<documents::TAtvettBizonylat>& bevetel, bool jeloles);

// "Előleg számlából": each line of the advance invoice and its deduction
// row.
void ElolegbolAtvetel(documents::TBizonylatTetelek& urlap, documents::TBizonylatLepesek& l, data::Tadat& adat,
                      data::TRuntime& rt);

// The invoice item form's buttons "Előleg számlából" and "&Ajánlatból".
void SzamlaAtvetelekBekotese(Teladasok& lista, data::Tadat& adat, data::TRuntime& rt);

}  // namespace sales
