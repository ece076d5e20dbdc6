// The posting service: the one place where a document changes stock.
//
// Every change of an article's quantities, values or prices in
// cikktorzs.dbf, every main-warehouse line of keszlet.dbf and every stock
// card line that a posting writes goes through KeszletKonyvelo. A document
// describes itself (its kind, its header values, its items) and calls
// Konyvel to post or Visszavon to reverse; the service applies, per item,
// the changes of the kind:
//
//   kind              gate                          article record             keszlet line  card
//   Bevetel           always                        +q, +pq values, BEERTEK,   +q            -
//                                                   settlement, price update
//   Szamla            header egyedivevo, item       -q, -pq values, KIERTEK    -q            "E"
//                     keszletbol
//   Nyugta, Ajanlat   header egyedivevo             -q, -pq values             -             "E"
//   Szallito          item keszletbol               -q, -pq values             -q            -
//   Eloleg            -                             nothing                    -             -
//   VevoRendeles      always                        LEKOTVE += q               -             -
//   SzallitoRendeles  always                        RENDELVE += q              -             -
//   Gyartas           always   product: +Q, +V, BEERTEK, settlement, UTBESZAR = V/Q, price update;
//                              parts: -q, -pq
//   Bontas            always   product: -Q, -V; parts: +q, +pq, BEERTEK,       -             "B"
//                              settlement, price update
//
// (values: ERTEK and OERTEK; quantities: KESZLET and OKESZLET.) Reversal
// applies the same changes with the opposite sign (last purchase prices and
// sale prices are not restored), removes the document's card lines, and for
// the incoming kinds recomputes the settlement price.
//
// Each article is changed by an exact seek on its 11-character number, a
// record lock with bounded retries, a re-read, the change applied as a delta
// to the fresh values, the write and the unlock; an item with an empty or
// partial number, or a number not in the article master, changes nothing.
// The keszlet line is found, or appended under the append lock after a
// second look, and then changed the same way. When a lock cannot be had the
// posting stops there: the result lists the items that were not posted and
// is not Rendben.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "stock/tabla.h"

namespace stock {

enum class Fajta {
    Bevetel,           // goods receipt (kulbefej / kbtet)
    Szamla,            // sales invoice (mszkifej / mktet)
    Eloleg,            // advance invoice (elolegfej / elolegtet)
    Nyugta,            // receipt sale (nyugtafej / nyugtatet)
    Szallito,          // delivery note (szallkifej / szktet)
    Ajanlat,           // offer (ajanlatfej / ajtet)
    VevoRendeles,      // customer order (vevorendfej / vevorendtet)
    SzallitoRendeles,  // supplier order (szallitorendfej / szallitorendtet)
    Gyartas,           // assembly (gyartasfej / gyartastet)
    Bontas,            // disassembly (bontasfej / bontastet)
};

// One document item as the posting reads it (names of the item fields).
// Texts are Latin-2 bytes, as the engine stores them; callers holding a
// QString convert with engine::utf8ToLatin2(text.toStdString()).
struct Tetel {
    std::string kod;        // KOD: document number
    std::string cikkszam;   // CIKKSZAM
    std::string nev;        // NEV
    double keszlet = 0;     // KESZLET: q (negative on a storno document)
    double egysegar = 0;    // EGYSEGAR: p
    bool keszletbol = true; // KESZLETBOL (kinds whose items have no such field: true)
    std::string gyariszam;  // GYARISZAM
    std::string garhonap;   // GARHONAP
    std::string megjegyz1, megjegyz2;  // MEGJEGYZ1, MEGJEGYZ2
    bool kGarjegy = false;  // K_GARJEGY
};

// The header values a posting reads.
struct Fej {
    std::string kod;          // KOD
    bool egyedivevo = true;   // EGYEDIVEVO: the document moves stock
    std::string avkod;        // AVKOD: partner; the product's number on assembly and disassembly
    std::string avnev;        // AVNEV
    std::string datum;        // DATUM, stored "YYYYMMDD"
    std::string teljDat;      // TELJ_DAT, stored "YYYYMMDD"
    double keszlet = 0;       // KESZLET: Q of assembly and disassembly
    double szamlft = 0;       // SZAMLFT: V of assembly and disassembly
};

// What a posting did. On failure nemKonyvelt holds the indexes (into the
// item vector) of the items whose stock was not or not completely changed.
struct Eredmeny {
    bool rendben = true;
    std::vector<size_t> nemKonyvelt;
    bool termekNemKonyvelt = false;  // assembly/disassembly: the product line
    std::string hiba;                // engine error text when one occurred
    // The user's message (UTF-8): which items were not posted and that the
    // stock check and repair will correct them (empty when rendben).
    std::string Uzenet(const std::vector<Tetel>& tetelek) const;
};

struct KonyvelesiBeallitas {
    std::string kozpontiDir = "./";  // central data directory, ending in "/"
    double szorzo = 0;               // price multiplier (SZORZO1); 0 and 1: off
    ZarolasiRend zarolas;
};

class KeszletKonyvelo {
public:
    KeszletKonyvelo(engine::Engine& e, KonyvelesiBeallitas beallitas);

    // Posts the items of a document of this kind (a new, modified or storno
    // document's work rows).
    Eredmeny Konyvel(Fajta fajta, const Fej& fej, const std::vector<Tetel>& tetelek);
    // Reverses the stored items of a document (before a modification) and
    // removes its card lines.
    Eredmeny Visszavon(Fajta fajta, const Fej& fej, const std::vector<Tetel>& tetelek);

    // The stock repair's write: each article's KESZLET and OKESZLET set to
    // uj under its lock, only while they still hold the values the check
    // read (volt, voltO). Answers per article Rendben, NincsIlyen when it is
    // gone or was posted meanwhile, Zarolt when its lock was refused; halad
    // gets the number done now and then.
    struct MennyisegJavitas {
        std::string cikkszam;
        double volt = 0, voltO = 0, uj = 0;
    };
    std::vector<Valasz> MennyisegBeallitas(const std::vector<MennyisegJavitas>& lista,
                                           const std::function<void(size_t)>& halad = {});

    // Tries the posting (elojel +1) or the reversal (-1) without locking
    // or writing anything, on the records as they are and as earlier tries
    // in the same trial left them. Answers the message (UTF-8) of the
    // first number that would not fit its field, empty when all fit.
    std::string Probal(Fajta fajta, const Fej& fej, const std::vector<Tetel>& tetelek, int elojel, Proba& proba);

    const KonyvelesiBeallitas& Beallitas() const { return b_; }

private:
    Eredmeny Futtat(Fajta fajta, const Fej& fej, const std::vector<Tetel>& tetelek, int elojel,
                    Proba* proba = nullptr);

    engine::Engine& e_;
    KonyvelesiBeallitas b_;
};

// Reads a document's items from an item table or a work table (a catalogue
// file name in dir) by field names: with kod empty every record in natural
// order (a work table), otherwise the records of that document through tag
// 1, KOD (an item table). Rows without an article number are kept; the
// posting skips them. A missing field reads as empty (KESZLETBOL as true).
std::vector<Tetel> TetelekBeolvasasa(engine::Engine& e, const std::string& dir, const std::string& file,
                                     const std::string& kod = "");
// The header values of document kod from a header table (tag 1, KOD);
// false when there is no such header.
// The current record of an item or header table as the posting reads it.
Tetel TetelRekordbol(Tabla& t);
Fej FejRekordbol(Tabla& t);
bool FejBeolvasasa(engine::Engine& e, const std::string& dir, const std::string& file, const std::string& kod,
                   Fej& fej);

}  // namespace stock
