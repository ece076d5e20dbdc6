// The article master's business steps, below its window: issuing a new
// article number, the main-group defaults, the delete check and the price
// change by a factor. Plain C++ over the engine.
//
// Article numbers: the three-character main-group code and an eight-digit
// serial. A new number is the last number in article-number order plus one,
// stepping over numbers that exist, deleted records included; the article
// master issues it through the shared numbering step, which holds the
// append lock of cikktorzs.dbf while the number is read and the record
// appended, so no number is issued twice.
#pragma once

#include <string>
#include <vector>

#include "stock/tabla.h"

namespace stock {

struct UjCikkEredmeny {
    enum Allapot { Rendben, Zarolt, Hatar, Nincs } allapot = Rendben;
    std::string kod;  // the article appended (Rendben)
};

// The messages of an exhausted serial space (UTF-8).
extern const char* const kKodHatar;     // "Elérte a kódszámrendszer felső határát." ...
extern const char* const kNincsUjKod;   // "Nincs lehetőség új tétel felvitelére." ...

// The next article number: the last number in article-number order plus
// one, stepping over numbers that exist, deleted records included; an
// exhausted prefix looks for a free serial from 1 (allapot Hatar) or has
// none left (Nincs). Run it under the append lock of cikktorzs.dbf (the
// shared numbering step holds it).
UjCikkEredmeny KovetkezoCikkszam(engine::Engine& e, const std::string& dir);

// Gives the article kod the defaults of its main group under its record
// lock; false when the lock was refused.
bool CsoportAlapertekekBeirasa(engine::Engine& e, const std::string& dir, const std::string& kod,
                               const ZarolasiRend& zarolas = {});

// The number for an article moved into main group prefix: prefix and the
// first free serial from 00000005. Run it with the append lock held
// (CsoportValtas does); empty when the group is full.
std::string CsoportSzam(Tabla& cikk, const std::string& prefix);

// Whether an article other than record sajat of cikktorzs.dbf has the
// number kod (Latin-2; trailing blanks ignored, deleted records not
// counted). A typed number is checked with it before it is stored.
bool MasikCikkKoddal(engine::Engine& e, const std::string& dir, const std::string& kod, uint32_t sajat);

// Moves the article numbered regi into main group prefix: under the append
// lock computes the group's number, and under the record lock gives the
// article that number and the group's defaults. The new number, or empty
// when the lock was refused, the group is full or regi is not found.
std::string CsoportValtas(engine::Engine& e, const std::string& dir, const std::string& prefix,
                          const std::string& regi, const ZarolasiRend& zarolas = {});

// The defaults a new article takes from its main group (focsoportok.dbf,
// exact key), or the built-in ones when the group is not found; applied to
// the current record of cikk (the caller writes it).
void CsoportAlapertekek(engine::Engine& e, const std::string& dir, const std::string& prefix, Tabla& cikk);

enum class Torolheto { Igen, VanKeszlet, BizonylatonSzerepel };
// Whether the article may be deleted: not while it has stock (in the
// article record or a warehouse line) or a document or product sheet
// names it.
Torolheto CikkTorolheto(engine::Engine& e, const std::string& dir, const std::string& kod);

// The price change by a factor over the given articles: ELADAR times the
// factor where the VAT choice matches ("" every rate, else "25", "15" or
// "5"), then, with kerekit, every given article's ELADAR rounded to a whole
// number. Each article is changed under its record lock. Answers the
// articles that could not be locked.
std::vector<std::string> ArValtozas(engine::Engine& e, const std::string& dir, const std::vector<std::string>& kodok,
                                    double szorzo, const std::string& afa, bool kerekit,
                                    const ZarolasiRend& zarolas = {});
// The factor's limits.
constexpr double kMinSzorzo = 0.1, kMaxSzorzo = 9.9;

}  // namespace stock
