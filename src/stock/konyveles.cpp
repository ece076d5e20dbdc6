// The posting service: per document kind, the changes of every item.
#include "stock/konyveles.h"

#include <cmath>
#include <memory>

#include "engine/latin2.h"
#include "stock/arak.h"
#include "stock/karton_sor.h"
#include "stock/szabalyok.h"

namespace stock {
namespace {

// Applies one document's stock changes. Each KeszletKonyvelo::Futtat call builds a Futas with the
// kind's Szabaly and a sign of +1 (post) or -1 (reverse). Run checks the header gate and opens the
// needed tables. It then moves the assembly or disassembly product first, then each item in order:
// the article record under a record lock through Cikk, then its keszlet.dbf line through
// KeszletSor, then, on posting only, a forg100.dbf card line. The first lock refusal or engine
// error stops the run; earlier items stay changed, and the rest are listed in the Eredmeny. A
// completed reversal deletes the document's card lines last.
const char* const kForaktar = "00001";

// True for a string that is empty or holds only spaces, as blank fixed-width fields read.
bool ures(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }

// Copies an article's price set into an ArKeszlet; the fields numbered 1 to 4 fill array indexes 0
// to 3, e.g. ELADAR2 goes to eladarK[1].
ArKeszlet arakOlvas(Tabla& t) {
    ArKeszlet a;
    a.maxbeszar = t.Szam("MAXBESZAR");
    a.eladar = t.Szam("ELADAR");
    for (int k = 0; k < 4; ++k) {
        const std::string n = std::to_string(k + 1);
        a.eladarK[k] = t.Szam("ELADAR" + n);
        a.arszorzo[k] = t.Szam("ARSZORZO" + n);
        a.beszarbol[k] = t.Logikai("BESZARBOL" + n);
    }
    a.tizedes = static_cast<int>(t.Szam("TIZEDES"));
    return a;
}

// Writes back only the prices a price update changes (MAXBESZAR, ELADAR, ELADAR1-4); multipliers,
// BESZARBOL flags and TIZEDES are read as inputs only.
void arakIr(Tabla& t, const ArKeszlet& a) {
    t.SetSzam("MAXBESZAR", a.maxbeszar);
    t.SetSzam("ELADAR", a.eladar);
    for (int k = 0; k < 4; ++k) t.SetSzam("ELADAR" + std::to_string(k + 1), a.eladarK[k]);
}

// The last purchase price an incoming line sets before the price update.
enum class Utbeszar { EgysegarHaNemNulla, ErtekPerMennyiseg };

// One posting or reversal run; it lives for a single Futtat call, so its tables and result are
// never shared between runs.
class Futas {
public:
    Futas(engine::Engine& e, const KonyvelesiBeallitas& b, Fajta f, const Fej& fej, int elojel)
        : e_(e), b_(b), fajta_(f), sz_(SzabalyOf(f)), fej_(fej), s_(elojel) {}

    Eredmeny Run(const std::vector<Tetel>& tetelek);

private:
    bool Nyit();
    // The article's change; egysegarOut gets its settlement price after it.
    Valasz Cikk(const std::string& cikkszam, Szabaly::Cikk mod, double q, double ertek, double utbeszarAr,
                Utbeszar utRule, double* egysegarOut, double* utbeszarOut);
    Valasz KeszletSor(const Tetel& t);
    bool Termek();
    bool Tetelt(const Tetel& t);
    void Hiba(const std::string& where);

    engine::Engine& e_;
    const KonyvelesiBeallitas& b_;
    Fajta fajta_;
    Szabaly sz_;
    const Fej& fej_;
    int s_;
    // Opened by Nyit only as the kind needs, null otherwise, and released at the end of Run.
    std::unique_ptr<Tabla> cikk_, keszlet_, forg_;
    Eredmeny r_;
};

// Keeps only the first error, preferring the engine's own detail over the place name, so a later
// failure cannot hide the cause that stopped the run.
void Futas::Hiba(const std::string& where) {
    if (r_.hiba.empty()) r_.hiba = e_.errorDetail().empty() ? where : e_.errorDetail();
}

// Opens cikktorzs.dbf always, keszlet.dbf (tag 5) only for kinds with a keszlet line, and
// forg100.dbf only for kinds that write or remove card lines; false on the first table that does
// not open.
bool Futas::Nyit() {
    cikk_ = std::make_unique<Tabla>(e_, b_.kozpontiDir, "cikktorzs.dbf", 1);
    if (!cikk_->nyitva()) return false;
    if (sz_.keszletSor != 0) {
        keszlet_ = std::make_unique<Tabla>(e_, b_.kozpontiDir, "keszlet.dbf", 5);
        if (!keszlet_->nyitva()) return false;
    }
    if (sz_.eKarton || fajta_ == Fajta::Bontas) {
        forg_ = std::make_unique<Tabla>(e_, b_.kozpontiDir, "forg100.dbf", 1);
        if (!forg_->nyitva()) return false;
    }
    return true;
}

Valasz Futas::Cikk(const std::string& cikkszam, Szabaly::Cikk mod, double q, double ertek, double utbeszarAr,
                   Utbeszar utRule, double* egysegarOut, double* utbeszarOut) {
    const double s = s_;
    return cikk_->ZaroltModositas(cikkszam, [&](Tabla& t) {
        switch (mod) {
            case Szabaly::Semmi: break;
            // Reservations and orders touch only their counters, never quantities, values or
            // prices.
            case Szabaly::Lekot: t.Hozzaad("LEKOTVE", s * q); break;
            case Szabaly::Rendel: t.Hozzaad("RENDELVE", s * q); break;
            case Szabaly::Kiadas:
                // Example: invoice posting (s=+1) of q=3 at p=100 gives KESZLET and OKESZLET -3,
                // ERTEK and OERTEK -300, KIERTEK +300; the reversal applies the opposite signs.
                t.Hozzaad("KESZLET", s * KeszletValtozas(mod, q));
                t.Hozzaad("OKESZLET", s * KeszletValtozas(mod, q));
                t.Hozzaad("ERTEK", -s * ertek);
                t.Hozzaad("OERTEK", -s * ertek);
                if (sz_.kiertek) t.Hozzaad("KIERTEK", s * ertek);
                // Undoing a receipt, an assembly or a disassembly prices
                // every article it touched again, the outgoing ones too.
                if (s_ < 0 && (fajta_ == Fajta::Bevetel || fajta_ == Fajta::Gyartas || fajta_ == Fajta::Bontas))
                    t.SetSzam("EGYSEGAR", AtlagAr(t.Szam("OERTEK"), t.Szam("OKESZLET"), t.Szam("EGYSEGAR")));
                break;
            case Szabaly::Bevet: {
                t.Hozzaad("KESZLET", s * KeszletValtozas(mod, q));
                t.Hozzaad("OKESZLET", s * KeszletValtozas(mod, q));
                t.Hozzaad("ERTEK", s * ertek);
                t.Hozzaad("OERTEK", s * ertek);
                t.Hozzaad("BEERTEK", s * ertek);
                // The settlement price is recomputed from the updated totals on every incoming
                // change, on posting and reversal alike.
                t.SetSzam("EGYSEGAR", AtlagAr(t.Szam("OERTEK"), t.Szam("OKESZLET"), t.Szam("EGYSEGAR")));
                if (s_ < 0) break;  // a reversal restores no purchase or sale price
                // Item lines set UTBESZAR to their unit price unless it is 0; an assembly product
                // sets it to V/Q, e.g. V=1200, Q=4 gives 300, while Q=0 leaves it unchanged.
                if (utRule == Utbeszar::EgysegarHaNemNulla) {
                    if (utbeszarAr != 0) t.SetSzam("UTBESZAR", utbeszarAr);
                } else if (q != 0) {
                    t.SetSzam("UTBESZAR", ertek / q);
                }
                // A goods receipt prices from its unit price; a zero price is
                // a price not known (a gift, a correction), so it leaves every
                // purchase and sale price as it was instead of zeroing them.
                if (fajta_ == Fajta::Bevetel && utbeszarAr == 0) break;
                // A receipt prices from its own unit price; a disassembly part or an assembly
                // product prices from the UTBESZAR just stored, which stays the older one when the
                // new price was 0.
                const double base = fajta_ == Fajta::Bevetel ? utbeszarAr : t.Szam("UTBESZAR");
                ArKeszlet a = arakOlvas(t);
                BejovoArFrissites(a, base, b_.szorzo);
                arakIr(t, a);
                break;
            }
        }
        // Read after the change, so the caller's card line carries the fresh settlement and last
        // purchase prices.
        if (egysegarOut) *egysegarOut = t.Szam("EGYSEGAR");
        if (utbeszarOut) *utbeszarOut = t.Szam("UTBESZAR");
    });
}

Valasz Futas::KeszletSor(const Tetel& t) {
    const std::string cikk = engine::RTrimStr(t.cikkszam);
    // Key: kForaktar, the article number padded or cut to 11 characters, then the serial number;
    // article AB12 with serial X9 gives kForaktar + AB12 + 7 spaces + X9. It is cut to 46
    // characters and right-trimmed.
    std::string key = std::string(kForaktar) + (cikk + std::string(11, ' ')).substr(0, 11) + t.gyariszam;
    key = engine::RTrimStr(key.substr(0, std::min<size_t>(key.size(), 46)));
    // A line already there is Rendben; otherwise HozzafuzHaNincs appends a zero-quantity line,
    // answering NincsIlyen when it appended and Rendben when another workstation had just done so.
    Valasz v = keszlet_->Keres(key) ? Valasz::Rendben : keszlet_->HozzafuzHaNincs(key, [&](Tabla& k) {
        k.SetSzoveg("AVCIKKSZAM", std::string(kForaktar) + cikk);
        k.SetSzoveg("AVCKGYRSZ", key);
        k.SetSzoveg("AVKOD", kForaktar);
        k.SetSzoveg("GYARISZAM", t.gyariszam);
        k.SetSzam("KESZLET", 0);
        k.SetSzam("KEDVEZMENY", 0);
        k.SetSzoveg("KEDVNEV", "---");
    });
    // Rendben and NincsIlyen both go on: the line exists either way, and the change below seeks it
    // again under its own lock.
    if (v == Valasz::Zarolt || v == Valasz::Hiba) return v;
    // Example: invoice posting (keszletSor -1) of 2 pieces subtracts 2; its reversal adds 2 back.
    const double delta = s_ * sz_.keszletSor * t.keszlet;
    return keszlet_->ZaroltModositas(key, [&](Tabla& k) {
        // Descriptive fields are overwritten with the item's values on every post and reversal;
        // only KESZLET changes as a delta.
        k.SetSzoveg("NEV", t.nev);
        k.SetSzoveg("VOZUZESZAM", kForaktar);
        k.SetSzoveg("CIKKSZAM", cikk);
        k.SetLogikai("KESZLETBOL", t.keszletbol);
        k.SetSzam("EGYSEGAR", t.egysegar);
        k.SetSzoveg("GARHONAP", t.garhonap);
        k.SetSzoveg("MEGJEGYZ1", t.megjegyz1);
        k.SetSzoveg("MEGJEGYZ2", t.megjegyz2);
        k.SetLogikai("K_GARJEGY", t.kGarjegy);
        k.Hozzaad("KESZLET", delta);
    });
}

bool Futas::Tetelt(const Tetel& t) {
    // Items the kind's item gate skips count as done, not as failures.
    if (sz_.tetelKapu && !t.keszletbol) return true;
    // A receipt line without a quantity moves nothing, prices included.
    if (fajta_ == Fajta::Bevetel && t.keszlet == 0) return true;
    const bool vanCikk = TetelMozgat(sz_, t);
    double egysegar = 0, utbeszar = 0;
    if (vanCikk) {
        Valasz v = Cikk(t.cikkszam, sz_.cikk, t.keszlet, t.keszlet * t.egysegar, t.egysegar,
                        Utbeszar::EgysegarHaNemNulla, &egysegar, &utbeszar);
        if (v == Valasz::Hiba) Hiba("cikktorzs");
        // A missing article (NincsIlyen) does not stop the run; a lock refusal or an error does,
        // and Run then lists this item onwards.
        if (v == Valasz::Zarolt || v == Valasz::Hiba) return false;
        // The keszlet line follows only a successful article change, so a refused article lock
        // leaves both unchanged.
        if (v == Valasz::Rendben && sz_.keszletSor != 0) {
            Valasz k = KeszletSor(t);
            if (k == Valasz::Hiba) Hiba("keszlet");
            if (k != Valasz::Rendben) return false;
        }
    }
    // Card lines are written on posting only; a reversal removes them.
    if (s_ < 0 || !vanCikk) return true;
    KartonSor ks;
    // A blank item document number falls back to the header's.
    ks.kod = ures(t.kod) ? fej_.kod : t.kod;
    ks.cikkszam = t.cikkszam;
    ks.keszlet = t.keszlet;
    ks.datum = fej_.teljDat;
    if (sz_.eKarton) {
        ks.avkod = fej_.avkod;
        ks.avnev = fej_.avnev;
        ks.idokod = IdoKod(fej_.datum, '1');
        ks.mozgnem = "E";
        ks.eladar = t.egysegar;
        // eladar is the price sold at; egysegar is the article's settlement price after the issue.
        ks.egysegar = egysegar;
    } else if (fajta_ == Fajta::Bontas) {
        ks.kod = fej_.kod;
        ks.avkod = "b.trm";  // "b.trm." cut to the field
        ks.avnev = engine::utf8ToLatin2("Termék szétszerelése +");
        ks.idokod = IdoKod(fej_.datum, '0');
        ks.mozgnem = "B";
        // For disassembly parts the roles swap: beszar is the fresh settlement price, egysegar the
        // item's price.
        ks.beszar = egysegar;
        ks.egysegar = t.egysegar;
    } else {
        return true;
    }
    Valasz v = KartonSorHozzafuzes(*forg_, ks);
    if (v == Valasz::Hiba) Hiba("forg100");
    return v == Valasz::Rendben;
}

// The product line of an assembly (in) or disassembly (out).
bool Futas::Termek() {
    // Assembly brings the product in, disassembly takes it out.
    const Szabaly::Cikk mod = TermekMod(fajta_);
    double utbeszar = 0;
    // The product's value is the header's V (szamlft), and its last purchase price is taken from
    // V/Q.
    Valasz v = Cikk(fej_.avkod, mod, fej_.keszlet, fej_.szamlft, 0, Utbeszar::ErtekPerMennyiseg, nullptr, &utbeszar);
    if (v == Valasz::Zarolt || v == Valasz::Hiba) {
        if (v == Valasz::Hiba) Hiba("cikktorzs");
        return false;
    }
    // Only a Rendben disassembly posting writes the product's card line; every other outcome here
    // ends with success.
    if (v != Valasz::Rendben || fajta_ != Fajta::Bontas || s_ < 0) return true;
    KartonSor ks;
    ks.kod = fej_.kod;
    ks.avkod = "b.trm";
    ks.avnev = engine::utf8ToLatin2("Termék szétszerelése -");
    ks.idokod = IdoKod(fej_.datum, '1');
    ks.mozgnem = "B";
    ks.cikkszam = fej_.avkod;
    // Both prices carry the product's last purchase price as the article holds it after the
    // change.
    ks.beszar = ks.egysegar = utbeszar;
    ks.keszlet = fej_.keszlet;
    ks.datum = fej_.teljDat;
    return KartonSorHozzafuzes(*forg_, ks) == Valasz::Rendben;
}

Eredmeny Futas::Run(const std::vector<Tetel>& tetelek) {
    // Marks the run failed and lists every item from index from on that has an article number;
    // blank rows are never listed.
    auto fail = [&](size_t from) {
        r_.rendben = false;
        for (size_t i = from; i < tetelek.size(); ++i)
            if (!ures(tetelek[i].cikkszam)) r_.nemKonyvelt.push_back(i);
        return r_;
    };
    // Kinds that change nothing (Eloleg) return success without opening any table.
    if (sz_.cikk == Szabaly::Semmi) return r_;
    if (!FejMozgat(sz_, fej_)) return r_;
    const int savedArea = e_.currentArea();
    // Applies the configured lock retries for the whole run; its destructor restores the engine's
    // previous settings when Run returns.
    ZarolasiKeret keret(e_, b_.zarolas);
    if (!Nyit()) {
        Hiba("open");
        // Nothing was opened, so every item and, for product kinds, the product line count as not
        // posted.
        r_.termekNemKonyvelt = sz_.termek;
        fail(0);
        e_.Select(savedArea);
        return r_;
    }
    // The product is checked before any part moves, so a refused document leaves all articles
    // untouched.
    if (sz_.termek && !cikk_->Keres(fej_.avkod)) {
        // No part moves without its product: a product that is not an
        // article refuses the whole document.
        r_.hiba = "Ismeretlen cikkszám: " + engine::RTrimStr(fej_.avkod);
        r_.termekNemKonyvelt = true;
        fail(0);
    } else if (sz_.termek && !Termek()) {
        r_.termekNemKonyvelt = true;
        fail(0);
    } else {
        // Items post in order; on the first failure the rest are listed and not tried, while
        // earlier items stay changed.
        for (size_t i = 0; i < tetelek.size(); ++i) {
            if (!Tetelt(tetelek[i])) {
                fail(i);
                break;
            }
        }
    }
    // Card lines are deleted only after the whole reversal succeeded: a disassembly by AVKOD,
    // other kinds their E lines. The unary plus turns both captureless lambdas into function
    // pointers so the conditional has one type.
    if (r_.rendben && s_ < 0 && forg_) {
        const bool bontas = fajta_ == Fajta::Bontas;
        bool ok = KartonSorokTorlese(*forg_, fej_.kod,
                                     bontas ? +[](Tabla& t) { return engine::RTrimStr(t.Szoveg("AVKOD")) == "b.trm"; }
                                            : +[](Tabla& t) { return t.Szoveg("MOZGNEM") == "E"; });
        if (!ok) r_.rendben = false;
    }
    // The tables close before the reselect, so the caller's work area is current on return.
    cikk_.reset();
    keszlet_.reset();
    forg_.reset();
    e_.Select(savedArea);
    return r_;
}

}  // namespace

KeszletKonyvelo::KeszletKonyvelo(engine::Engine& e, KonyvelesiBeallitas beallitas) : e_(e), b_(std::move(beallitas)) {}

Eredmeny KeszletKonyvelo::Futtat(Fajta fajta, const Fej& fej, const std::vector<Tetel>& tetelek, int elojel) {
    Futas f(e_, b_, fajta, fej, elojel);
    return f.Run(tetelek);
}

std::vector<Valasz> KeszletKonyvelo::MennyisegBeallitas(const std::vector<MennyisegJavitas>& lista,
                                                        const std::function<void(size_t)>& halad) {
    // Every entry starts as Hiba, so when cikktorzs.dbf does not open, the whole list answers
    // Hiba.
    std::vector<Valasz> out(lista.size(), Valasz::Hiba);
    const int savedArea = e_.currentArea();
    ZarolasiKeret keret(e_, b_.zarolas);
    {
        Tabla cikk(e_, b_.kozpontiDir, "cikktorzs.dbf", 1);
        for (size_t i = 0; cikk.nyitva() && i < lista.size(); ++i) {
            const MennyisegJavitas& m = lista[i];
            bool valtozott = false;
            out[i] = cikk.ZaroltModositas(m.cikkszam, [&](Tabla& t) {
                // A difference of 0.005 or more in either quantity means a posting happened since
                // the check; then nothing is set.
                valtozott = std::fabs(t.Szam("KESZLET") - m.volt) >= 0.005 || std::fabs(t.Szam("OKESZLET") - m.voltO) >= 0.005;
                if (valtozott) return;
                t.SetSzam("KESZLET", m.uj);
                t.SetSzam("OKESZLET", m.uj);
            });
            // A changed article answers NincsIlyen even though its lock was had.
            if (out[i] == Valasz::Rendben && valtozott) out[i] = Valasz::NincsIlyen;
            // Progress every 256 items and at the end: 600 items report 1, 257, 513 and 600.
            if (halad && (i % 256 == 0 || i + 1 == lista.size())) halad(i + 1);
        }
    }
    e_.Select(savedArea);
    return out;
}

Eredmeny KeszletKonyvelo::Konyvel(Fajta fajta, const Fej& fej, const std::vector<Tetel>& tetelek) {
    return Futtat(fajta, fej, tetelek, +1);
}

Eredmeny KeszletKonyvelo::Visszavon(Fajta fajta, const Fej& fej, const std::vector<Tetel>& tetelek) {
    return Futtat(fajta, fej, tetelek, -1);
}

std::string Eredmeny::Uzenet(const std::vector<Tetel>& tetelek) const {
    if (rendben) return {};
    // An empty hiba means the run stopped on a refused lock, which records no engine error; the
    // text names that case.
    std::string text = hiba.empty() ? "A készletkönyvelés nem fejeződött be: egy rekordot más munkahely zárolt.\n"
                                    : "A készletkönyvelés nem fejeződött be: " + engine::latin2ToUtf8(hiba) + "\n";
    if (termekNemKonyvelt) text += "A termék sora nem lett könyvelve.\n";
    if (!nemKonyvelt.empty()) {
        text += "Nem könyvelt tételek:\n";
        // The indexes refer to the item vector the posting got, so the caller must pass the same
        // vector.
        for (size_t i : nemKonyvelt)
            text += engine::latin2ToUtf8(engine::RTrimStr(tetelek[i].cikkszam) + " " + engine::RTrimStr(tetelek[i].nev)) +
                    "\n";
    }
    text += "A technikai programok menü készlet- és kartonjavító alprogramjai helyreállítják ezeket a tételeket.";
    return text;
}

}  // namespace stock
