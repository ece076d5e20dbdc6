// The article master's business steps, below its window: issuing a new
// article number, the main-group defaults, the delete check and the price
// change by a factor. Plain C++ over the engine.
//
// Article numbers: the three-character main-group code and an eight-digit
// serial. A new number is the last number in article-number order plus one,
// stepping over numbers that exist; the number and its record are issued
// under the append lock of cikktorzs.dbf with the last number read after
// taking it, and deleted records count as existing, so no number is issued
// twice.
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

// Appends a new article under the next number: AFA "20", NEV "ures" and the
// defaults of its main group. An exhausted prefix looks for a free serial
// from 1 up (Hatar when one was found that way, Nincs when none is left).
UjCikkEredmeny UjCikk(engine::Engine& e, const std::string& dir, const ZarolasiRend& zarolas = {});

// The number for an article moved into main group prefix: prefix and the
// first free serial from 00000005. Run it with the append lock held
// (CsoportValtas does); empty when the group is full.
std::string CsoportSzam(Tabla& cikk, const std::string& prefix);

// Under the append lock: computes the number for main group prefix and
// hands it to write (which stores it in the article being edited) before
// the lock is released. False when the lock was refused or the group full.
bool CsoportValtas(engine::Engine& e, const std::string& dir, const std::string& prefix,
                   const std::function<void(const std::string& kod)>& write, const ZarolasiRend& zarolas = {});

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
