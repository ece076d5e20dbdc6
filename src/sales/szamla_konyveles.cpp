/*
 * Adapts the framework's posting hook to the stock posting service. Each call converts the
 * document header and its lines into the service's Latin-2 records and runs either the posting or
 * its reversal in the central directory. It then turns the result into the list of lines that were
 * not posted. One class serves both directions, and only the flag passed to Futtat differs. The
 * runtime is held by reference and read at each call, so it must outlive the hook.
 */
#include "sales/szamla_konyveles.h"

#include "data/runtime.h"
#include "engine/engine.h"
#include "engine/latin2.h"
#include "stock/konyveles.h"

namespace sales {
namespace {

// The service's records hold Latin-2 bytes, so every text goes through this conversion.
std::string L2(const QString& s) { return engine::utf8ToLatin2(s.toStdString()); }
// A valid date becomes eight digits, year first. An invalid or null date becomes eight spaces
// rather than an empty string.
std::string Datum(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")).toStdString() : std::string(8, ' '); }

class TKeszletKonyveles : public documents::TKonyveles {
public:
    // fajta chooses the document kind the service posts; the runtime is not copied.
    TKeszletKonyveles(const data::TRuntime& rt, stock::Fajta fajta) : rt_(rt), fajta_(fajta) {}

    documents::TKonyvelesEredmeny Konyveles(const documents::TKonyvelesiFej& f, const documents::TTetelek& s) override {
        return Futtat(false, f, s);
    }
    documents::TKonyvelesEredmeny Visszavetel(const documents::TKonyvelesiFej& f,
                                              const documents::TTetelek& s) override {
        return Futtat(true, f, s);
    }

private:
    // vissza selects Visszavon instead of Konyvel; the conversion of header and lines is the same
    // for both.
    documents::TKonyvelesEredmeny Futtat(bool vissza, const documents::TKonyvelesiFej& f,
                                         const documents::TTetelek& sorok) {
        stock::Fej fej;
        fej.kod = L2(f.kod);
        fej.egyedivevo = true;  // the framework posts only documents that move stock
        fej.avkod = L2(f.avkod);
        fej.avnev = L2(f.avnev);
        fej.datum = Datum(f.datum);
        fej.teljDat = Datum(f.teljDat);
        // Filled in the order of sorok, so an index into tetelek names the same input line.
        std::vector<stock::Tetel> tetelek;
        for (const documents::TTetelSor& s : sorok) {
            stock::Tetel t;
            t.kod = L2(s.kod);
            t.cikkszam = L2(s.cikkszam);
            t.nev = L2(s.nev);
            t.keszlet = s.keszlet;
            t.egysegar = s.egysegar;
            t.keszletbol = s.keszletbol;
            t.gyariszam = L2(s.gyariszam);
            t.garhonap = L2(s.garhonap);
            t.megjegyz1 = L2(s.megjegyz1);
            t.megjegyz2 = L2(s.megjegyz2);
            t.kGarjegy = s.kGarjegy;
            tetelek.push_back(std::move(t));
        }
        stock::KonyvelesiBeallitas b;
        // Read at every call, so a changed central directory or multiplier takes effect on the
        // next posting.
        b.kozpontiDir = rt_.netUtvona.toStdString();
        b.szorzo = rt_.szorzo1;
        stock::KeszletKonyvelo k(engine::Engine::global(), b);
        const stock::Eredmeny e = vissza ? k.Visszavon(fajta_, fej, tetelek) : k.Konyvel(fajta_, fej, tetelek);
        documents::TKonyvelesEredmeny out;
        // The service reports indices of unposted lines; each one is shown as article number and
        // name, and any index beyond sorok is skipped.
        for (size_t i : e.nemKonyvelt)
            if (i < sorok.size()) out.nemKonyvelt << sorok[i].cikkszam + QStringLiteral(" ") + sorok[i].nev;
        // A failure that names no line still comes back non-empty: the service's own message
        // becomes the single entry.
        if (!e.rendben && out.nemKonyvelt.isEmpty())
            out.nemKonyvelt << QString::fromStdString(e.Uzenet(tetelek));
        return out;
    }

    // Reference into the caller's runtime; not owned.
    const data::TRuntime& rt_;
    stock::Fajta fajta_;
};

}  // namespace

std::shared_ptr<documents::TKonyveles> SzamlaKonyveles(const data::TRuntime& runtime) {
    // The invoice kind of the generic posting hook.
    return KeszletKonyveles(runtime, stock::Fajta::Szamla);
}

std::shared_ptr<documents::TKonyveles> KeszletKonyveles(const data::TRuntime& runtime, stock::Fajta fajta) {
    // Every call makes a new hook object.
    return std::make_shared<TKeszletKonyveles>(runtime, fajta);
}

}  // namespace sales
