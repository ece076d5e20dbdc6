/*
 * Adapts the document framework's posting interface to KeszletKonyvelo. Each call converts the
 * framework's header and lines to Fej and Tetel, turning texts into Latin-2 and dates into
 * yyyyMMdd. It then builds a fresh KeszletKonyvelo from the current run-time central directory and
 * multiplier and posts, reverses or tries the posting kind fixed at construction. The service's
 * Eredmeny comes back as a list of items not posted, and a failed posting never yields an empty
 * list.
 */
#include "stock/bizonylat_konyveles.h"

#include "data/runtime.h"
#include "engine/engine.h"
#include "engine/latin2.h"

namespace stock {
namespace {

std::string L2(const QString& s) { return engine::utf8ToLatin2(s.toStdString()); }
// A date that is not valid becomes eight blanks, the same width as a yyyyMMdd date.
std::string Datum(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")).toStdString() : std::string(8, ' '); }

class TBizonylatKonyveles : public documents::TKonyveles {
public:
    TBizonylatKonyveles(Fajta fajta, const data::TRuntime& rt) : fajta_(fajta), rt_(rt) {}

    documents::TKonyvelesEredmeny Konyveles(const documents::TKonyvelesiFej& f, const documents::TTetelek& s) override {
        return Futtat(false, f, s);
    }
    documents::TKonyvelesEredmeny Visszavetel(const documents::TKonyvelesiFej& f,
                                              const documents::TTetelek& s) override {
        return Futtat(true, f, s);
    }

    // A trial on one shared Proba. The stored document is taken back (-1), then the new one is
    // applied (+1), and the second step is skipped once the first has an error. Either side may be
    // null, as for a new or a deleted document. The answer is the error text.
    QString Proba(const documents::TKonyvelesiFej* regi, const documents::TTetelek& tarolt,
                  const documents::TKonyvelesiFej* uj, const documents::TTetelek& sorok) override {
        stock::Proba proba;
        KeszletKonyvelo k(engine::Engine::global(), Beallitas());
        if (regi) k.Probal(fajta_, FejOf(*regi), TetelekOf(tarolt), -1, proba);
        if (uj && proba.hiba.empty()) k.Probal(fajta_, FejOf(*uj), TetelekOf(sorok), +1, proba);
        return QString::fromStdString(proba.hiba);
    }

private:
    // Read on every call, so a change to the run-time directory or multiplier applies to the next
    // posting.
    KonyvelesiBeallitas Beallitas() const {
        KonyvelesiBeallitas b;
        b.kozpontiDir = rt_.netUtvona.toStdString();
        b.szorzo = rt_.szorzo1;
        return b;
    }

    static Fej FejOf(const documents::TKonyvelesiFej& f) {
        Fej fej;
        fej.kod = L2(f.kod);
        fej.egyedivevo = true;  // the framework posts only documents that move stock
        fej.avkod = L2(f.avkod);
        fej.avnev = L2(f.avnev);
        fej.datum = Datum(f.datum);
        fej.teljDat = Datum(f.teljDat);
        fej.keszlet = f.keszlet;
        fej.szamlft = f.szamlft;
        return fej;
    }

    // Line order is kept, so the indexes in Eredmeny::nemKonyvelt point into sorok.
    static std::vector<Tetel> TetelekOf(const documents::TTetelek& sorok) {
        std::vector<Tetel> tetelek;
        for (const documents::TTetelSor& s : sorok) {
            Tetel t;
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
        return tetelek;
    }

    documents::TKonyvelesEredmeny Futtat(bool vissza, const documents::TKonyvelesiFej& f,
                                         const documents::TTetelek& sorok) {
        const Fej fej = FejOf(f);
        const std::vector<Tetel> tetelek = TetelekOf(sorok);
        KeszletKonyvelo k(engine::Engine::global(), Beallitas());
        const Eredmeny e = vissza ? k.Visszavon(fajta_, fej, tetelek) : k.Konyvel(fajta_, fej, tetelek);
        documents::TKonyvelesEredmeny out;
        // A header product that was not posted is reported by its avkod and avnev.
        if (e.termekNemKonyvelt) out.nemKonyvelt << f.avkod + QStringLiteral(" ") + f.avnev;
        // An index beyond the document's lines is ignored.
        for (size_t i : e.nemKonyvelt)
            if (i < sorok.size()) out.nemKonyvelt << sorok[i].cikkszam + QStringLiteral(" ") + sorok[i].nev;
        // A failure that names no item still returns one entry, the service's message, so the list
        // is not empty.
        if (!e.rendben && out.nemKonyvelt.isEmpty())
            out.nemKonyvelt << QString::fromStdString(e.Uzenet(tetelek));
        return out;
    }

    Fajta fajta_;
    // Held by reference, so the run-time settings must outlive the hook.
    const data::TRuntime& rt_;
};

}  // namespace

std::shared_ptr<documents::TKonyveles> BizonylatKonyveles(Fajta fajta, const data::TRuntime& runtime) {
    return std::make_shared<TBizonylatKonyveles>(fajta, runtime);
}

}  // namespace stock
