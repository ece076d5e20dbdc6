/*
 * Issues the smaller sales documents of the demonstration through the business steps. Each TFajta
 * opens one kind's header, item and work tables. TKis fills a new document with a random customer,
 * price type, discount and lines and stores it, and AtvettSzamla builds an invoice from a stored
 * advance or offer through the invoice steps passed in. KisBizonylatok runs darab rounds of one
 * advance, one receipt, one offer and one order each, with random changes and take-overs, and
 * counts every stored document by kind.
 */
#include "tools/demo_kis_bizonylatok.h"

#include <stdexcept>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "documents/atvetel.h"
#include "documents/bizonylat_lepesek.h"
#include "documents/munkatabla.h"
#include "sales/ajanlat_fajta.h"
#include "sales/eloleg_fajta.h"
#include "sales/nyugta_fajta.h"
#include "sales/szamla_konyveles.h"
#include "sales/vevorendeles_fajta.h"
#include "stock/bizonylat_konyveles.h"

namespace tools {
namespace {

std::unique_ptr<dataset::TTzDbf> Nyit(data::TRuntime& rt, const char* fajl) {
    auto t = std::make_unique<dataset::TTzDbf>();
    t->ShowProgress = false;
    data::BindToCatalogue(*t, fajl, rt);
    t->HideDeletedRecs = true;  // replaced items must not read back
    t->SetExclusive(false);
    t->Open();
    return t;
}

// One kind's tables and steps; a kind that edits another kind's work table
// (orders edit the offers') uses that kind's component of it.
struct TFajta {
    // A shared work table leaves work null and hands the other kind's table to the steps; members
    // are built in declaration order, so the tables exist before lepesek takes references to them.
    TFajta(data::TRuntime& rt, dataset::TTzCDataSet& system, const documents::TBizonylatFajta& f,
           dataset::TTzDbf* kozosWork = nullptr)
        : fej(Nyit(rt, f.fej)), tet(Nyit(rt, f.tet)), work(kozosWork ? nullptr : Nyit(rt, f.work)),
          lepesek(f, documents::TBizonylatTablak{*fej, *tet, kozosWork ? *kozosWork : *work, system}, rt) {}
    std::unique_ptr<dataset::TTzDbf> fej, tet, work;
    documents::TBizonylatLepesek lepesek;
};

class TKis {
public:
    // Keeps references only: the vectors and the generator must outlive the object, and both
    // vectors must be non-empty.
    TKis(const std::vector<documents::TVevo>& vevok, const std::vector<documents::TCikk>& cikkek,
         std::mt19937& veletlen)
        : vevok_(vevok), cikkek_(cikkek), v_(veletlen) {}

    // Inclusive at both ends, e.g. Veletlen(0, 4) gives one of five values.
    int Veletlen(int tol, int ig) { return std::uniform_int_distribution<int>(tol, ig)(v_); }

    // A new document of random lines; answers its number.
    QString Uj(documents::TBizonylatLepesek& l, bool vevo, bool egyedivevo = true) {
        l.Uj();
        // Only customer documents get a customer.
        if (vevo) l.VevoBeallitas(vevok_[static_cast<size_t>(Veletlen(0, static_cast<int>(vevok_.size()) - 1))]);
        l.Beallit(QStringLiteral("EGYEDIVEVO"), egyedivevo);
        const QString tipus = QString::number(Veletlen(0, 4));
        // A 5 percent discount in one case out of five, else none; the same value goes into the
        // header and into every line.
        const double kedv = Veletlen(0, 4) == 0 ? 5 : 0;
        l.Beallit(QStringLiteral("KEDVEZMENY"), kedv);
        // One to three lines, each a random article of 1 to 5 pieces; a document without a
        // customer prices its lines by type "0", the others by the random type drawn above.
        for (int i = 1, n = Veletlen(1, 3); i <= n; ++i) {
            documents::TTetelSor s = l.MunkaSor(i);
            documents::CikkbolEgyszeru(s, cikkek_[static_cast<size_t>(Veletlen(0, static_cast<int>(cikkek_.size()) - 1))],
                                       vevo ? tipus : QStringLiteral("0"), kedv, l.Szoveg(QStringLiteral("KOD")));
            s.keszlet = Veletlen(1, 5);
            l.MunkaSorIras(i, s);
        }
        return Tarolt(l.Mentes());
    }
    // Any failed store stops the whole demonstration with the message of the save.
    QString Tarolt(const documents::TMentes& m) {
        if (!m.tarolva) throw std::runtime_error(m.uzenet.toStdString());
        return m.kod;
    }

private:
    const std::vector<documents::TVevo>& vevok_;
    const std::vector<documents::TCikk>& cikkek_;
    std::mt19937& v_;
};

// A new invoice of one customer whose lines come from a source document.
QString AtvettSzamla(TKis& k, documents::TBizonylatLepesek& szamlak, dataset::TTzDbf& fej, dataset::TTzDbf& tet,
                     const QString& kod, bool eloleg) {
    // Looks the source up by number in index order 1; a source not found gives an empty answer and
    // no invoice.
    fej.SetOrderTo(1);
    if (!fej.FindExact(kod)) return {};
    // The invoice's customer carries only the code and the name read from the source header.
    documents::TVevo v;
    v.kod = fej.FieldByName(QStringLiteral("AVKOD"))->AsString().trimmed();
    v.nev1 = fej.FieldByName(QStringLiteral("AVNEV"))->AsString().trimmed();
    szamlak.Uj();
    szamlak.VevoBeallitas(v);
    documents::TTetelek sorok = documents::AtvehetoSorok(tet, kod);
    if (eloleg) sorok = documents::ElolegLevonassal(sorok);
    // A non-empty answer from the take-over is a reason it could not happen; the half-built
    // invoice is dropped with Megse and the answer is empty.
    if (!documents::MunkaSorokbaAtvetel(szamlak, sorok).isEmpty()) {
        szamlak.Megse();
        return {};
    }
    if (!eloleg) {
        // An offer's invoice gets the offer's number in DRENDNEV, cut to 10 characters: a number
        // 0042 gives "0042 ajánl".
        szamlak.Beallit(QStringLiteral("DRENDNEV"), (kod + QStringLiteral(" ajánlat")).left(10));
        szamlak.Beallit(QStringLiteral("NEV"), QStringLiteral("A"));
    }
    // The remainder of an advance: one more piece of its first line.
    if (eloleg) {
        documents::TTetelSor s = szamlak.MunkaSor(1);
        s.keszlet += 1;
        szamlak.MunkaSorIras(1, s);
    }
    // A take-over that got this far and then fails to store throws, unlike one refused above.
    return k.Tarolt(szamlak.Mentes());
}

}  // namespace

void KisBizonylatok(data::TRuntime& rt, documents::TBizonylatLepesek& szamlak, const std::vector<documents::TVevo>& vevok,
                   const std::vector<documents::TCikk>& cikkek, std::mt19937& veletlen, int darab,
                   std::map<std::string, int>& szamlalok) {
    // Nothing is issued for no rounds, or when there is no customer or article to draw.
    if (darab <= 0 || vevok.empty() || cikkek.empty()) return;
    // Every kind shares the settings table of the invoice steps.
    dataset::TTzCDataSet& system = szamlak.Tablak().system;
    TKis k(vevok, cikkek, veletlen);
    TFajta eloleg(rt, system, sales::ElolegFajta());
    TFajta nyugta(rt, system, sales::NyugtaFajta(stock::BizonylatKonyveles(stock::Fajta::Nyugta, rt)));
    TFajta ajanlat(rt, system, sales::AjanlatFajta(stock::BizonylatKonyveles(stock::Fajta::Ajanlat, rt)));
    // Orders use the offers' work table, so ajanlat is declared before rendeles and outlives it.
    TFajta rendeles(rt, system, sales::VevoRendelesFajta(stock::BizonylatKonyveles(stock::Fajta::VevoRendeles, rt)),
                    ajanlat.work.get());
    for (int i = 0; i < darab; ++i) {
        // Each counter is raised only after its document is stored, since Uj throws on failure.
        const QString e = k.Uj(eloleg.lepesek, true);
        ++szamlalok["advance_invoices"];
        // EGYEDIVEVO is false in one receipt out of ten here and in one offer out of four below.
        k.Uj(nyugta.lepesek, false, k.Veletlen(0, 9) != 0);
        ++szamlalok["cash_receipts"];
        const QString a = k.Uj(ajanlat.lepesek, true, k.Veletlen(0, 3) != 0);
        ++szamlalok["offers"];
        const QString r = k.Uj(rendeles.lepesek, true);
        ++szamlalok["customer_orders"];
        // One order in four is found again by its number, and its first line is raised by 2 pieces
        // before it is stored again.
        if (k.Veletlen(0, 3) == 0) {
            rendeles.fej->SetOrderTo(1);
            if (rendeles.fej->FindExact(r) && rendeles.lepesek.Javitas().isEmpty()) {
                documents::TTetelSor s = rendeles.lepesek.MunkaSor(1);
                s.keszlet += 2;
                rendeles.lepesek.MunkaSorIras(1, s);
                k.Tarolt(rendeles.lepesek.Mentes());
                ++szamlalok["customer_order_changes"];
            }
        }
        // One advance in five and, independently, one offer in five is taken into an invoice;
        // these counters count only stored invoices.
        if (k.Veletlen(0, 4) == 0 && !AtvettSzamla(k, szamlak, *eloleg.fej, *eloleg.tet, e, true).isEmpty()) {
            ++szamlalok["advance_invoices_taken"];
        }
        if (k.Veletlen(0, 4) == 0 && !AtvettSzamla(k, szamlak, *ajanlat.fej, *ajanlat.tet, a, false).isEmpty()) {
            ++szamlalok["offers_taken"];
        }
    }
}

}  // namespace tools
