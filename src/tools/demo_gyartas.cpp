/*
 * Builds the demonstration's opening stock and production history through the same document steps
 * the windows use. One or more goods receipts bring every article in at its purchase price. Then
 * two product sheets are stored, assemblies of 10 and 5 are made from them with the first raised
 * to 12, and a disassembly of 2 is posted. Each kind gets its own header, item and work tables
 * through TFajtaTablak. Results are counted into the TDemoEredmeny passed in, and the opening
 * stock is posted before any assembly.
 */
#include "tools/demo_gyartas.h"

#include <memory>
#include <stdexcept>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "documents/bizonylat_lepesek.h"
#include "documents/munkatabla.h"
#include "purchase/bevetel_fajta.h"
#include "stock/bizonylat_konyveles.h"
#include "stock/gyartas_fajta.h"
#include "tools/demo_business.h"

namespace tools {
namespace {

constexpr double kNyitoKeszlet = 20000;  // every article's opening stock

// A kind's tables, open for the steps.
struct TFajtaTablak {
    // The tables are declared before lepesek, so they are opened first and the steps get
    // references to tables that already exist; putting lepesek first would hand it unset pointers.
    TFajtaTablak(data::TRuntime& rt, const documents::TBizonylatFajta& f, dataset::TTzDbf& system)
        : fej(Nyit(rt, f.fej)), tet(Nyit(rt, f.tet)), work(Nyit(rt, f.work)),
          lepesek(f, documents::TBizonylatTablak{*fej, *tet, *work, system}, rt) {}
    // Opens a catalogue table shared rather than exclusive and without a progress display; the
    // caller owns it through the returned pointer.
    static std::unique_ptr<dataset::TTzDbf> Nyit(data::TRuntime& rt, const char* fajl) {
        auto t = std::make_unique<dataset::TTzDbf>();
        t->ShowProgress = false;
        data::BindToCatalogue(*t, fajl, rt);
        t->SetExclusive(false);
        t->Open();
        return t;
    }
    std::unique_ptr<dataset::TTzDbf> fej, tet, work;
    documents::TBizonylatLepesek lepesek;
};

// Stores the current document. A failure is counted; when the answer also carries no document
// number the run stops with its message, otherwise it goes on.
void Tarol(documents::TBizonylatLepesek& l, TDemoEredmeny& e) {
    const documents::TMentes m = l.Mentes();
    if (m.tarolva) return;
    ++e.sikertelen;
    if (m.kod.isEmpty()) throw std::runtime_error(m.uzenet.toStdString());
}

// The opening stock: one goods receipt of every article at its purchase
// price.
void NyitoKeszlet(data::TRuntime& rt, dataset::TTzDbf& system, const std::vector<documents::TCikk>& cikkek,
                  TDemoEredmeny& e) {
    // The receipt kind with the stock posting of goods receipts.
    const documents::TBizonylatFajta f = purchase::BevetelFajta(stock::BizonylatKonyveles(stock::Fajta::Bevetel, rt));
    TFajtaTablak t(rt, f, system);
    // One receipt holds at most kSorok lines, so the articles are spread over as many receipts as
    // needed; i advances only in the inner loop, e.g. 45 articles with a kSorok of 20 make
    // receipts of 20, 20 and 5 lines.
    for (size_t i = 0; i < cikkek.size();) {
        t.lepesek.Uj();
        t.lepesek.Beallit(QStringLiteral("AVNEV"), QStringLiteral("Nyitó készlet"));
        for (int n = 1; n <= documents::kSorok && i < cikkek.size(); ++n, ++i) {
            documents::TTetelSor s = t.lepesek.MunkaSor(n);
            stock::AlkatreszKitolt(s, cikkek[i], cikkek[i].utbeszar, t.lepesek.Szoveg(QStringLiteral("KOD")));
            // Every line brings in kNyitoKeszlet pieces, whatever the article.
            s.keszlet = kNyitoKeszlet;
            t.lepesek.MunkaSorIras(n, s);
        }
        Tarol(t.lepesek, e);
    }
}

struct TLap {
    size_t termek;
    std::vector<std::pair<size_t, double>> reszek;  // article index, quantity per piece
};

}  // namespace

void GyartasDemo(data::TRuntime& rt, dataset::TTzDbf& system, const std::vector<documents::TCikk>& cikkek,
                 TDemoEredmeny& e) {
    NyitoKeszlet(rt, system, cikkek, e);
    // An extension lead from cable and a switch; a painter's set from paint
    // thinner and a brush.
    auto cikk = [&](const char* nev) {
        // Answers the index of the first article whose name starts with the given text;
        // cikkek.size() means none was found.
        for (size_t i = 0; i < cikkek.size(); ++i)
            if (cikkek[i].nev.startsWith(QString::fromUtf8(nev))) return i;
        return cikkek.size();
    };
    const std::vector<TLap> lapok = {{cikk("Hosszabbító"), {{cikk("Kábel"), 3}, {cikk("Kapcsoló"), 1}}},
                                     {cikk("Falfesték"), {{cikk("Hígító"), 0.5}, {cikk("Ecset"), 1}}}};
    for (const TLap& l : lapok) {
        // If any product or part is missing from the articles, no sheet, assembly or disassembly
        // is made; the opening stock already stored stays.
        if (l.termek >= cikkek.size()) return;
        for (const auto& r : l.reszek)
            if (r.first >= cikkek.size()) return;
    }
    TFajtaTablak lap(rt, stock::GyartmanyFajta(), system);
    std::vector<QString> lapKodok;
    for (const TLap& l : lapok) {
        lap.lepesek.Uj();
        lap.lepesek.Beallit(QStringLiteral("AVKOD"), cikkek[l.termek].kod);
        lap.lepesek.Beallit(QStringLiteral("AVNEV"), cikkek[l.termek].nev);
        int n = 1;
        for (const auto& [c, db] : l.reszek) {
            documents::TTetelSor s = lap.lepesek.MunkaSor(n);
            stock::AlkatreszKitolt(s, cikkek[c], cikkek[c].utbeszar, lap.lepesek.Szoveg(QStringLiteral("KOD")));
            s.keszlet = db;
            lap.lepesek.MunkaSorIras(n++, s);
        }
        lapKodok.push_back(lap.lepesek.Szoveg(QStringLiteral("KOD")));
        Tarol(lap.lepesek, e);
        ++e.gyartasiLapok;
    }
    // The sheet numbers are read back from the sheet header table in its current order, and
    // lapIndex below picks the sheet at that position.
    lapKodok = {};
    for (lap.fej->First(); !lap.fej->Eof(); lap.fej->Next())
        lapKodok.push_back(lap.fej->FieldByName(QStringLiteral("KOD"))->AsString().trimmed());

    // Assemblies of 10 and 5, the first then modified to 12.
    auto termeles = [&](TFajtaTablak& t, size_t lapIndex, double db) {
        t.lepesek.Uj();
        t.lepesek.Beallit(QStringLiteral("AVKOD"), cikkek[lapok[lapIndex].termek].kod);
        t.lepesek.Beallit(QStringLiteral("AVNEV"), cikkek[lapok[lapIndex].termek].nev);
        // The quantity to assemble; ReszekLapbol then fills the part lines from the items of the
        // chosen sheet.
        t.lepesek.Beallit(QStringLiteral("KESZLET"), db);
        stock::ReszekLapbol(t.lepesek, *lap.tet, lapKodok[lapIndex]);
        const documents::TMentes m = t.lepesek.Mentes();
        // Unlike Tarol, a failed store here is only counted and never thrown, and the number from
        // the save is answered either way.
        if (!m.tarolva) ++e.sikertelen;
        return m.kod;
    };
    TFajtaTablak gyartas(rt, stock::GyartasFajta(rt), system);
    const QString elso = termeles(gyartas, 0, 10);
    termeles(gyartas, 1, 5);
    // Both assemblies are counted whether or not they were stored.
    e.gyartasok += 2;
    // Positions on the first assembly by its number and opens it for editing; an empty answer from
    // Javitas means the edit could start.
    if (gyartas.fej->FindExact(elso) && gyartas.lepesek.Javitas().isEmpty()) {
        gyartas.lepesek.Beallit(QStringLiteral("KESZLET"), 12.0);
        for (int n = 1; n <= documents::kSorok; ++n) {
            documents::TTetelSor s = gyartas.lepesek.MunkaSor(n);
            // The first line of zero quantity ends the filled lines.
            if (s.keszlet == 0) break;
            // Part quantities follow the new count in proportion: a line of 30 made for 10 pieces
            // becomes 30 * 12 / 10 = 36 for 12.
            s.keszlet = s.keszlet * 12 / 10;
            gyartas.lepesek.MunkaSorIras(n, s);
        }
        Tarol(gyartas.lepesek, e);
        ++e.modositasok;
    }
    // Two extension leads taken apart again.
    TFajtaTablak bontas(rt, stock::BontasFajta(rt), system);
    // A disassembly goes through the same lambda as an assembly, with the first sheet and 2
    // pieces; its failure is counted but not thrown.
    termeles(bontas, 0, 2);
    ++e.bontasok;
}

}  // namespace tools
