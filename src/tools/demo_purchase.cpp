/*
 * Issues the demonstration's purchase documents, goods receipts first and then orders to
 * suppliers, through the document steps of each kind. Kiallitas opens one kind's three tables,
 * fills each document with a random partner and random articles, and stores it, counting stored
 * documents and failures. BeszerzesDemo runs it once per kind into one result.
 */
#include "tools/demo_purchase.h"

#include <cstdio>
#include <memory>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "documents/bizonylat_lepesek.h"
#include "purchase/beszerzes_bevitel.h"
#include "purchase/bevetel_fajta.h"
#include "stock/bizonylat_konyveles.h"

namespace tools {
namespace {

std::unique_ptr<dataset::TTzDbf> Nyit(data::TRuntime& rt, const char* fajl) {
    auto t = std::make_unique<dataset::TTzDbf>();
    t->ShowProgress = false;
    data::BindToCatalogue(*t, fajl, rt);
    t->SetExclusive(false);
    t->Open();
    return t;
}

// Issues n documents of the kind: a partner and 1 to maxSor lines of
// random articles at their last purchase price.
int Kiallitas(data::TRuntime& rt, dataset::TTzDbf& system, documents::TBizonylatFajta fajta, int n, int maxSor,
              const std::vector<documents::TVevo>& partnerek, const std::vector<documents::TCikk>& cikkek,
              const TBeszerzesDemo& b, int& sikertelen) {
    // The tables live until the function returns, as long as the steps that refer to them.
    auto fej = Nyit(rt, fajta.fej), tet = Nyit(rt, fajta.tet), work = Nyit(rt, fajta.work);
    documents::TBizonylatLepesek l(fajta, {*fej, *tet, *work, system}, rt);
    int kesz = 0;
    for (int i = 0; i < n; ++i) {
        l.Uj();
        // Partners and articles are drawn by index through b.veletlen, so both vectors must be
        // non-empty, which BeszerzesDemo checks.
        l.VevoBeallitas(partnerek[static_cast<size_t>(b.veletlen(0, static_cast<int>(partnerek.size()) - 1))]);
        const int sorok = b.veletlen(1, maxSor);
        for (int s = 1; s <= sorok; ++s) {
            const documents::TCikk& c = cikkek[static_cast<size_t>(b.veletlen(0, static_cast<int>(cikkek.size()) - 1))];
            documents::TTetelSor sor = l.MunkaSor(s);
            purchase::CikkbolBeszerzes(sor, c, l.Szoveg(QStringLiteral("KOD")));
            // Each line buys 5 to 50 pieces.
            sor.keszlet = b.veletlen(5, 50);
            l.MunkaSorIras(s, sor);
        }
        const documents::TMentes m = l.Mentes();
        if (m.tarolva) {
            ++kesz;
        } else {
            ++sikertelen;
            fprintf(stderr, "%s\n", m.uzenet.toLocal8Bit().constData());
        }
    }
    return kesz;
}

}  // namespace

TBeszerzesEredmeny BeszerzesDemo(data::TRuntime& rt, dataset::TTzDbf& system, const std::vector<documents::TVevo>& partnerek,
                                 const std::vector<documents::TCikk>& cikkek, const TBeszerzesDemo& b) {
    TBeszerzesEredmeny e;
    if (partnerek.empty() || cikkek.empty()) return e;
    // Receipts take up to 5 lines and orders up to 3; both add their failures to the same
    // e.sikertelen.
    e.bevetelek = Kiallitas(rt, system, purchase::BevetelFajta(stock::BizonylatKonyveles(stock::Fajta::Bevetel, rt)),
                            b.bevetelek, 5, partnerek, cikkek, b, e.sikertelen);
    e.rendelesek = Kiallitas(rt, system,
                             purchase::SzallitoRendelesFajta(stock::BizonylatKonyveles(stock::Fajta::SzallitoRendeles, rt)),
                             b.rendelesek, 3, partnerek, cikkek, b, e.sikertelen);
    return e;
}

}  // namespace tools
