// The stock rules of the document kinds: what a kind does with an item's
// article, which headers and items move stock at all, and the quantity an
// item or a product line adds to an article. The posting service applies
// them to one document; the stock check recounts every stored document
// with the same functions, so both count alike. An assembly or disassembly
// whose product is not an article (exact number) is refused whole by the
// posting and counts nothing here: no part moves without its product.
#pragma once

#include "stock/konyveles.h"

namespace stock {

// What a kind does with its items.
struct Szabaly {
    enum Cikk { Semmi, Kiadas, Bevet, Lekot, Rendel } cikk = Semmi;
    bool kiertek = false;      // an issue adds to KIERTEK
    bool fejKapu = false;      // only when the header's EGYEDIVEVO is true
    bool tetelKapu = false;    // only items whose KESZLETBOL is true
    int keszletSor = 0;        // keszlet.dbf line: +1 adds q, -1 subtracts, 0 none
    bool eKarton = false;      // "E" card lines
    bool termek = false;       // assembly/disassembly product line (header)
};

Szabaly SzabalyOf(Fajta f);

// Every kind, for walking all stored documents.
inline constexpr Fajta kMindenFajta[] = {Fajta::Bevetel,      Fajta::Szamla,          Fajta::Eloleg, Fajta::Nyugta,
                                         Fajta::Szallito,     Fajta::Ajanlat,         Fajta::VevoRendeles,
                                         Fajta::SzallitoRendeles, Fajta::Gyartas,     Fajta::Bontas};
// The kind's header and item tables (catalogue names).
const char* FejTabla(Fajta f);
const char* TetTabla(Fajta f);

// The document moves stock at all (the header's gate).
bool FejMozgat(const Szabaly& sz, const Fej& fej);
// The item moves its article (the item's gate and an article number).
bool TetelMozgat(const Szabaly& sz, const Tetel& t);
// What the product line of an assembly or disassembly does to the product.
Szabaly::Cikk TermekMod(Fajta f);
// The change of an article's quantity (KESZLET and OKESZLET) by q under mod.
double KeszletValtozas(Szabaly::Cikk mod, double q);

}  // namespace stock
