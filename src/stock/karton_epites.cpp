// Rebuilding the stock card of one article.
#include "stock/karton_epites.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

#include "engine/latin2.h"
#include "stock/arak.h"

namespace stock {

// Index order matters: the collector passes these positions (0 purchase through 6 assembly part),
// and the be flags agree with BejovoKod.
const std::vector<Mozgas>& Mozgasok() {
    static const std::vector<Mozgas> m = {
        {"vasarlas", "V", true}, {"eladas", "E", false},  {"szallito", "S", false}, {"bontas-", "B", false},
        {"bontas+", "+", true},  {"gyartas+", "G", true}, {"gyartas-", "-", false},
    };
    return m;
}

// The same set as the entries of Mozgasok marked incoming.
bool BejovoKod(const std::string& mozgnem) { return mozgnem == "V" || mozgnem == "+" || mozgnem == "G"; }

namespace {

// One gathered line: the card values plus what sorting and the work table need.
struct Sor {
    KartonSor s;
    std::string kulcs;  // stored date + direction digit
    int mozgas = 0;     // index into Mozgasok()
};

std::string rtrim(const std::string& s) { return engine::RTrimStr(s); }

// Gathers the article's movements from the central tables into sorok in call order; the stable
// sort keeps that order among lines of equal key.
class Gyujto {
public:
    Gyujto(engine::Engine& e, const std::string& dir, const std::string& cikk) : e_(e), dir_(dir), cikk_(cikk) {}

    std::vector<Sor> sorok;

    // Items of the article in an item table, with their header.
    void Tetelek(const char* tetel, const char* fej, int mozgas, bool tetelKapu, bool fejKapu) {
        // Items are opened on index 2, where Keres positions on the article's first item; headers
        // on index 1 are looked up by KOD.
        Tabla t(e_, dir_, tetel, 2);
        Tabla h(e_, dir_, fej, 1);
        if (!t.nyitva() || !h.nyitva() || !t.Keres(cikk_)) return;
        t.Valaszt();
        while (!e_.dEOF() && rtrim(t.Szoveg("CIKKSZAM")) == rtrim(cikk_)) {
            // tetelKapu admits only items flagged KESZLETBOL, and fejKapu only items whose header
            // exists and is flagged EGYEDIVEVO. With neither set, an item without a header is
            // still taken, with no date or partner.
            if (!tetelKapu || t.Logikai("KESZLETBOL")) {
                const bool vanFej = h.Keres(t.Szoveg("KOD"));
                if (!fejKapu || (vanFej && h.Logikai("EGYEDIVEVO"))) Hozzaad(t, vanFej ? &h : nullptr, mozgas);
            }
            // Hozzaad and the header lookup select other areas, so the item table is made current
            // again before skipping.
            t.Valaszt();
            if (!e_.SKIP(1)) break;
        }
    }

    // Headers whose product is the article (assembly, disassembly).
    void Termekek(const char* fej, int mozgas) {
        // Headers are read in record order (index 0) and compared to the article one by one.
        Tabla h(e_, dir_, fej, 0);
        if (!h.nyitva()) return;
        h.Valaszt();
        for (bool ok = e_.GoTop(); ok && !e_.dEOF(); ok = e_.SKIP(1)) {
            if (rtrim(h.Szoveg("AVKOD")) != rtrim(cikk_)) continue;
            Sor r;
            r.mozgas = mozgas;
            r.s.kod = h.Szoveg("KOD");
            r.s.datum = h.Datum("DATUM");
            r.s.keszlet = h.Szam("KESZLET");
            // Unit price from the header's total: SZAMLFT 1200 for 4 pieces gives 300; a zero
            // quantity gives 0 instead of a division.
            r.s.eladar = r.s.keszlet != 0 ? h.Szam("SZAMLFT") / r.s.keszlet : 0;
            r.s.avkod = h.Szoveg("AVKOD");
            r.s.avnev = h.Szoveg("AVNEV");
            Tesz(r);
            h.Valaszt();
        }
    }

private:
    void Hozzaad(Tabla& t, Tabla* h, int mozgas) {
        const Mozgas& m = Mozgasok()[static_cast<size_t>(mozgas)];
        Sor r;
        r.mozgas = mozgas;
        r.s.kod = t.Szoveg("KOD");
        r.s.keszlet = t.Szam("KESZLET");
        // Only purchases keep the item price as BESZAR, and every other line keeps it as ELADAR;
        // the averaging reads the price back from the same field.
        if (m.be && m.kod[0] == 'V') r.s.beszar = t.Szam("EGYSEGAR");
        else r.s.eladar = t.Szam("EGYSEGAR");
        if (h) {
            r.s.datum = h->Datum("DATUM");
            // For parts of a disassembly or assembly ('+' or '-'), the partner fields show the
            // header's product rather than a customer.
            const bool gyartas = m.kod[0] == '+' || m.kod[0] == '-';
            if (gyartas) {
                r.s.avkod = h->Szoveg("AVKOD");
                r.s.avnev = h->Szoveg("AVNEV");
            } else {
                // A delivery note names its customer on the item.
                r.s.avkod = m.kod[0] == 'S' ? t.Szoveg("AVKOD") : h->Szoveg("AVKOD");
                r.s.avnev = Partner(r.s.avkod);
            }
        }
        Tesz(r);
    }

    std::string Partner(const std::string& kod) {
        // The customer table is opened once, at the first lookup, and kept for the collector's
        // life.
        if (!ugyfelek_) ugyfelek_ = std::make_unique<Tabla>(e_, dir_, "ugyfelek.dbf", 2);
        // A blank code or an unknown customer gives an empty name.
        if (rtrim(kod).empty() || !ugyfelek_->Keres(kod)) return {};
        return ugyfelek_->Szoveg("NEV1");
    }

    void Tesz(Sor& r) {
        const Mozgas& m = Mozgasok()[static_cast<size_t>(r.mozgas)];
        r.s.cikkszam = cikk_;
        r.s.mozgnem = m.kod;
        // Incoming lines take '0', except the assembled product 'G', which takes '1' like outgoing
        // lines: a purchase dated 20191231 gets key "201912310", while that day's assembled
        // product gets "201912311".
        const char irany = m.be && m.kod[0] != 'G' ? '0' : '1';
        r.s.idokod = IdoKod(r.s.datum, irany);
        // Without a header the date is empty, so the key is just the digit, and such lines sort
        // before every dated line.
        r.kulcs = r.s.datum + irany;
        sorok.push_back(r);
    }

    engine::Engine& e_;
    std::string dir_, cikk_;
    std::unique_ptr<Tabla> ugyfelek_;
};

// The walk over the ordered lines: moving average, numbers, balance.
void Atlagolas(std::vector<Sor>& sorok, KartonEredmeny& out) {
    // s is the running quantity, t the running value and a the moving average.
    double s = 0, t = 0, a = 0;
    int ssz = 0;
    for (Sor& r : sorok) {
        KartonSor& k = r.s;
        const bool be = Mozgasok()[static_cast<size_t>(r.mozgas)].be;
        if (be) {
            // Purchase prices sit in beszar, and the prices of other incoming lines in eladar.
            const double ar = k.mozgnem == "V" ? k.beszar : k.eladar;
            // Example: 10 bought at 100 onto an empty stock gives s 10, t 1000, a 100; 10 more at
            // 200 gives s 20, t 3000, a 150; selling 5 then gives s 15, t 2250, with 150 as that
            // line's price.
            if (KerekitParos(s, 2) <= 0) {
                s += k.keszlet;
                t = s * ar;  // the average restarts from this line's price
                a = ar;
            } else {
                s += k.keszlet;
                t += ar * k.keszlet;
            }
            a = AtlagAr(t, s, a);
            out.be += k.keszlet;
        } else {
            s -= k.keszlet;
            t -= k.keszlet * a;
            out.ki += k.keszlet;
        }
        // Every line, incoming or outgoing, shows the average after it and the balance of all
        // lines so far.
        k.egysegar = a;
        k.ssz = ++ssz;
        k.egyenleg = out.be - out.ki;
    }
}

// Empties the card table when nobody else has it open.
// The card table's rebuild lock: one byte of "forg100.@k@" beside it, with
// an open-file-description lock, so that two rebuilds (two workstations, or
// two in one program) never delete and append the same article's lines at
// once. Tried as the lock policy says; released with the object.
class KartonZar {
public:
    // The lock file is created when missing; if it cannot be opened, zarva stays false and the
    // rebuild gives up.
    KartonZar(const std::string& kozpontiDir, const ZarolasiRend& rend) {
        const std::string ut = kozpontiDir + "forg100.@k@";
        fd_ = ::open(ut.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (fd_ < 0) return;
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = 0;
        fl.l_len = 1;
        // ujraprobalas counts the retries after the first try: with 3 retries and 200 ms, there
        // are four tries and at most 600 ms of pauses.
        for (int i = 0;; ++i) {
            if (::fcntl(fd_, F_OFD_SETLK, &fl) == 0) {
                zarva_ = true;
                return;
            }
            if (i >= rend.ujraprobalas) break;
            ::usleep(static_cast<useconds_t>(rend.szunetMs) * 1000);
        }
    }
    // Closing the only descriptor of the open file description releases the lock.
    ~KartonZar() {
        if (fd_ >= 0) ::close(fd_);
    }
    KartonZar(const KartonZar&) = delete;
    KartonZar& operator=(const KartonZar&) = delete;
    bool zarva() const { return zarva_; }

private:
    int fd_ = -1;
    bool zarva_ = false;
};

// Opens the table exclusively in a free area, under an alias made unique by that area's number,
// and zaps it. If another user has the table open, the exclusive open fails, the error is cleared
// and the table stays as it was. Reports are silenced meanwhile, and the previous area is selected
// again.
void KartonUrites(engine::Engine& e, const std::string& path) {
    engine::Engine::ReportingOff quiet(e);
    const int saved = e.currentArea();
    if (e.Select(0) && e.USE(path + " EXCLUSIVE ALIAS STOCKZAP" + std::to_string(e.currentArea()))) {
        e.Zap();
        e.USE("");
    }
    e.clearError();
    e.Select(saved);
}

}  // namespace

KartonEredmeny KartonEpites(engine::Engine& e, const std::string& kozpontiDir, const std::string& helyiDir,
                            const std::string& cikkszam, const ZarolasiRend& zarolas) {
    KartonEredmeny out;
    const std::string cikk = rtrim(cikkszam);
    // A blank article number returns an empty card that still counts as done.
    if (cikk.empty()) return out;
    const int saved = e.currentArea();
    ZarolasiKeret keret(e, zarolas);
    Gyujto g(e, kozpontiDir, cikkszam);
    // The arguments are items, headers, the Mozgasok index, then whether an item needs KESZLETBOL
    // and whether its header must exist with EGYEDIVEVO. Invoices and delivery notes are filtered
    // on the item flag; invoices, receipts and offers are filtered on the header.
    g.Tetelek("kbtet.dbf", "kulbefej.dbf", 0, false, false);
    g.Tetelek("mktet.dbf", "mszkifej.dbf", 1, true, true);
    g.Tetelek("nyugtatet.dbf", "nyugtafej.dbf", 1, false, true);
    g.Tetelek("ajtet.dbf", "ajanlatfej.dbf", 1, false, true);
    g.Tetelek("szktet.dbf", "szallkifej.dbf", 2, true, false);
    g.Termekek("bontasfej.dbf", 3);
    g.Tetelek("bontastet.dbf", "bontasfej.dbf", 4, false, false);
    // The assembled product is gathered before its parts; both take '1', so on one date the
    // product precedes them.
    g.Termekek("gyartasfej.dbf", 5);
    g.Tetelek("gyartastet.dbf", "gyartasfej.dbf", 6, false, false);
    // Stable sort on the date plus direction digit; lines with equal keys keep their gathering
    // order.
    std::stable_sort(g.sorok.begin(), g.sorok.end(), [](const Sor& x, const Sor& y) { return x.kulcs < y.kulcs; });
    Atlagolas(g.sorok, out);

    {
        // The working lines, in card order, in this workstation's work table.
        const std::string drPath = helyiDir + "dr_tet.dbf";
        // The local work table is emptied when it can be opened exclusively, then filled in card
        // order, with the full key in its IDOKOD.
        KartonUrites(e, drPath);
        Tabla dr(e, helyiDir, "dr_tet.dbf", 1);
        dr.Valaszt();
        for (const Sor& r : g.sorok) {
            const Mozgas& m = Mozgasok()[static_cast<size_t>(r.mozgas)];
            dr.Hozzafuz([&](Tabla& t) {
                t.SetSzoveg("CIKKSZAM", r.s.cikkszam);
                t.SetSzoveg("ALLOMANY", m.allomany);
                t.SetSzoveg("IDOKOD", r.kulcs);
                t.SetSzam("KESZLET", r.s.keszlet);
                t.SetSzam("EGYSEGAR", r.s.egysegar);
                t.SetDatum("DATUM", r.s.datum);
                t.SetSzoveg("AVKOD", r.s.avkod);
                t.SetSzoveg("AVNEV", r.s.avnev);
                t.SetSzoveg("KOD", r.s.kod);
                t.SetSzam("BESZAR", r.s.beszar);
                t.SetSzam("ELADAR", r.s.eladar);
            });
        }
    }

    // The card lock is taken only now, after the local work, and held until return, covering the
    // emptying, the deletions and the appends.
    const KartonZar zar(kozpontiDir, zarolas);
    if (!zar.zarva()) {
        out.rendben = false;
        e.Select(saved);
        return out;
    }
    const std::string forgPath = kozpontiDir + "forg100.dbf";
    // Emptied only when nobody else has it open; otherwise the deletion below removes just this
    // article's lines.
    KartonUrites(e, forgPath);
    Tabla forg(e, kozpontiDir, "forg100.dbf", 2);
    if (!forg.nyitva()) {
        out.rendben = false;
    } else {
        // The article's own lines, when the table could not be emptied.
        std::vector<uint32_t> regi;
        forg.Valaszt();
        if (forg.Keres(cikk)) {
            while (!e.dEOF() && rtrim(forg.Szoveg("CIKKSZAM")) == cikk) {
                // Record numbers are collected first and deleted afterwards, so deletions do not
                // disturb the walk along the article's lines.
                regi.push_back(e.RecNo());
                if (!e.SKIP(1)) break;
            }
        }
        for (uint32_t rec : regi) {
            forg.Valaszt();
            // A line that cannot be reached or locked stays on the card; the result is marked
            // failed, but the other lines are still processed.
            if (!e.Go(rec) || !e.RLock()) {
                out.rendben = false;
                continue;
            }
            e.DeleteRec();
            e.UnlockRec(rec);
        }
        for (Sor& r : g.sorok) {
            // A failed append marks the result failed, yet the line still goes into out.sorok, so
            // the returned card is complete either way.
            if (KartonSorHozzafuzes(forg, r.s) != Valasz::Rendben) out.rendben = false;
            out.sorok.push_back(r.s);
        }
    }
    e.Select(saved);
    return out;
}

}  // namespace stock
