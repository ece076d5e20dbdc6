// The stock rules of the document kinds.
#include "stock/szabalyok.h"

namespace stock {

// Maps each document kind to its stock rules and its header and item table names, and holds the
// gates and quantity helpers that the posting applies. SzabalyOf starts from a Szabaly that
// changes nothing and sets only the flags the kind needs. FejMozgat and TetelMozgat decide whether
// a header or item moves stock, and TermekMod with KeszletValtozas give the direction and size of
// a quantity change.
Szabaly SzabalyOf(Fajta f) {
    Szabaly s;
    switch (f) {
        case Fajta::Bevetel: s.cikk = Szabaly::Bevet; s.keszletSor = +1; break;
        case Fajta::Szamla:
            s.cikk = Szabaly::Kiadas; s.kiertek = true; s.fejKapu = true; s.tetelKapu = true;
            s.keszletSor = -1; s.eKarton = true;
            break;
        case Fajta::Nyugta:
        case Fajta::Ajanlat: s.cikk = Szabaly::Kiadas; s.fejKapu = true; s.eKarton = true; break;
        case Fajta::Szallito: s.cikk = Szabaly::Kiadas; s.tetelKapu = true; s.keszletSor = -1; break;
        case Fajta::Eloleg: break;
        case Fajta::VevoRendeles: s.cikk = Szabaly::Lekot; break;
        case Fajta::SzallitoRendeles: s.cikk = Szabaly::Rendel; break;
        case Fajta::Gyartas: s.cikk = Szabaly::Kiadas; s.termek = true; break;
        case Fajta::Bontas: s.cikk = Szabaly::Bevet; s.termek = true; break;
    }
    return s;
}

// A kind value outside the enumerators answers an empty name.
const char* FejTabla(Fajta f) {
    switch (f) {
        case Fajta::Bevetel: return "kulbefej.dbf";
        case Fajta::Szamla: return "mszkifej.dbf";
        case Fajta::Eloleg: return "elolegfej.dbf";
        case Fajta::Nyugta: return "nyugtafej.dbf";
        case Fajta::Szallito: return "szallkifej.dbf";
        case Fajta::Ajanlat: return "ajanlatfej.dbf";
        case Fajta::VevoRendeles: return "vevorendfej.dbf";
        case Fajta::SzallitoRendeles: return "szallitorendfej.dbf";
        case Fajta::Gyartas: return "gyartasfej.dbf";
        case Fajta::Bontas: return "bontasfej.dbf";
    }
    return "";
}

const char* TetTabla(Fajta f) {
    switch (f) {
        case Fajta::Bevetel: return "kbtet.dbf";
        case Fajta::Szamla: return "mktet.dbf";
        case Fajta::Eloleg: return "elolegtet.dbf";
        case Fajta::Nyugta: return "nyugtatet.dbf";
        case Fajta::Szallito: return "szktet.dbf";
        case Fajta::Ajanlat: return "ajtet.dbf";
        case Fajta::VevoRendeles: return "vevorendtet.dbf";
        case Fajta::SzallitoRendeles: return "szallitorendtet.dbf";
        case Fajta::Gyartas: return "gyartastet.dbf";
        case Fajta::Bontas: return "bontastet.dbf";
    }
    return "";
}

namespace {
bool ures(const std::string& s) { return s.find_first_not_of(' ') == std::string::npos; }
}  // namespace

// Kinds without a header gate always move stock.
bool FejMozgat(const Szabaly& sz, const Fej& fej) { return !sz.fejKapu || fej.egyedivevo; }

// Example: a delivery-note item with KESZLETBOL false, or any item with a blank article number,
// moves nothing.
bool TetelMozgat(const Szabaly& sz, const Tetel& t) { return !(sz.tetelKapu && !t.keszletbol) && !ures(t.cikkszam); }

Szabaly::Cikk TermekMod(Fajta f) { return f == Fajta::Gyartas ? Szabaly::Bevet : Szabaly::Kiadas; }

// Bevet adds q and Kiadas subtracts it (q=5 gives -5); reservations and orders change no quantity.
double KeszletValtozas(Szabaly::Cikk mod, double q) {
    switch (mod) {
        case Szabaly::Bevet: return q;
        case Szabaly::Kiadas: return -q;
        default: return 0;
    }
}

}  // namespace stock
