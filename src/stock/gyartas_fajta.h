// Product sheets, assembly and disassembly as kinds of the document
// framework, with the steps they add: a new sheet from another one, the
// parts of a sheet taken into an assembly, and filling a part row from an
// article.
//
// A product sheet ("Gyártási lap") is the bill of material of one piece of
// a product; it moves no stock. An assembly raises the product and lowers
// its parts, a disassembly does the opposite; both post through the stock
// posting service and are refused when their product is not an article
// (no part moves without its product).
#pragma once

#include <functional>

#include "documents/bizonylat_fajta.h"
#include "documents/bizonylat_lepesek.h"
#include "documents/tetel_bevitel.h"

namespace data {
struct TRuntime;
}

namespace stock {

documents::TBizonylatFajta GyartmanyFajta();
// konyveles null: the stock posting service in the run-time's directory.
documents::TBizonylatFajta GyartasFajta(const data::TRuntime& runtime,
                                        std::shared_ptr<documents::TKonyveles> konyveles = nullptr);
documents::TBizonylatFajta BontasFajta(const data::TRuntime& runtime,
                                       std::shared_ptr<documents::TKonyveles> konyveles = nullptr);

// The product's article exists under exactly this number.
bool TermekCikk(const data::TRuntime& runtime, const QString& cikkszam);

// "Új másikból": a new sheet with the product, remark and parts of the
// sheet current in the steps' header table.
QString UjMasikbol(documents::TBizonylatLepesek& lepesek);

// "Gyártmányok": the parts of sheet lapKod (its items in lapTet), each
// quantity times the edited header's KESZLET, into the work rows from the
// first empty one on (while rows remain); then the totals.
void ReszekLapbol(documents::TBizonylatLepesek& lepesek, dataset::TTzCDataSet& lapTet, const QString& lapKod);

// A part row from a chosen article: name, tariff number, rate, unit,
// quantity 1 and the price (a sheet takes the last purchase price, an
// assembly or disassembly the purchase price).
void AlkatreszKitolt(documents::TTetelSor& sor, const documents::TCikk& cikk, double ar, const QString& kod);

}  // namespace stock
