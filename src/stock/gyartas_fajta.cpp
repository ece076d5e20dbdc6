/*
 * Builds the document-kind descriptions for product sheets, assemblies and disassemblies, and
 * supplies the editing steps those kinds use. Assembly and disassembly share one setup from
 * Termeles, and each then overrides only its names and table files. The product sheet is set up on
 * its own and gets no posting service, default values or pre-store check. TermekCikk serves as the
 * pre-store check of the two posting kinds. UjMasikbol, ReszekLapbol and AlkatreszKitolt work on
 * an open TBizonylatLepesek, reading its header and work rows, and the first two end with
 * Osszesites to refresh the totals.
 */
#include "stock/gyartas_fajta.h"

#include "data/runtime.h"
#include "documents/munkatabla.h"
#include "engine/latin2.h"
#include "platform/field.h"
#include "stock/bizonylat_konyveles.h"
#include "stock/tabla.h"

namespace stock {
namespace {

// One base per rate: 0, 5, 12, 15 and 25 %.
std::vector<documents::TAfaAlap> Alapok() {
    return {{0, "AFAALAP0"}, {5, "AFAALAP5"}, {12, "AFAALAP12"}, {15, "AFAALAP15"}, {25, "AFAALAP25"}};
}

// Common setup of assembly and disassembly; the callers set names and files afterwards, so
// whatever they assign wins over this.
documents::TBizonylatFajta Termeles(const data::TRuntime& rt, Fajta fajta,
                                    std::shared_ptr<documents::TKonyveles> konyveles) {
    documents::TBizonylatFajta f;
    f.afaAlapok = Alapok();
    f.stornozhato = false;
    f.lezartUzenet.clear();  // assembly documents stay modifiable
    f.raktarKapcsolo = false;
    f.tetelekFelirat = QStringLiteral("A sávval jelzett bizonylat alkatrészei");
    // With no posting service given, the stock posting service for this kind is built from the
    // run-time.
    f.konyveles = konyveles ? std::move(konyveles) : BizonylatKonyveles(fajta, rt);
    // A new header starts with a product quantity of 1.
    f.ujAlapertekek = [](std::map<QString, QVariant>& fej) { fej[QStringLiteral("KESZLET")] = 1.0; };
    // The check keeps only the run-time's address, so the runtime object must outlive the returned
    // kind.
    const data::TRuntime* r = &rt;
    f.tarolasElott = [r](const std::map<QString, QVariant>& fej) {
        auto it = fej.find(QStringLiteral("AVKOD"));
        const QString avkod = it == fej.end() ? QString() : it->second.toString().trimmed();
        // Returns an empty string when the trimmed AVKOD names an article; a missing AVKOD becomes
        // an empty number, which TermekCikk rejects without a lookup.
        return TermekCikk(*r, avkod) ? QString() : QStringLiteral("Ismeretlen cikkszám.");
    };
    return f;
}

}  // namespace

// Only names, files, rates and the locked-document message are set; konyveles, ujAlapertekek and
// tarolasElott keep their defaults.
documents::TBizonylatFajta GyartmanyFajta() {
    documents::TBizonylatFajta f;
    f.listaNev = QStringLiteral("Tgyartmanyok");
    f.tetelNev = QStringLiteral("Tgyartmanyimp");
    f.listaFelirat = QStringLiteral("Gyártási lapok");
    f.tetelFelirat = QStringLiteral("Egy termék gyártási lapja");
    f.muvelet = QStringLiteral("Gyártási lapok ->");
    f.fej = "gyartmanyfej.dbf";
    f.tet = "gyartmanytet.dbf";
    f.work = "gyartmanytetwork.dbf";
    f.afaAlapok = Alapok();
    f.stornozhato = false;
    f.lezartUzenet = QStringLiteral("A rendelési bizonylatlezárt, nem módositható");
    f.raktarKapcsolo = false;
    f.tetelekFelirat = QStringLiteral("A sávval jelzett gyártási lap alkatrészei");
    return f;
}

documents::TBizonylatFajta GyartasFajta(const data::TRuntime& runtime, std::shared_ptr<documents::TKonyveles> k) {
    documents::TBizonylatFajta f = Termeles(runtime, Fajta::Gyartas, std::move(k));
    f.listaNev = QStringLiteral("Tgyartas");
    f.tetelNev = QStringLiteral("Tgyartasimp");
    f.listaFelirat = QStringLiteral("Termékek gyártás bizonylatai");
    f.tetelFelirat = QStringLiteral("Adott késztermék alkatrészei");
    f.muvelet = QStringLiteral("Termék gyártása ->");
    f.fej = "gyartasfej.dbf";
    f.tet = "gyartastet.dbf";
    f.work = "gyartastetwork.dbf";
    // Only assembly gets this help text.
    f.oktatoLista = QStringLiteral(
        "Ebben a menüpontban saját termékeit tudja bevezetni\n"
        " a raktári készletbe. A késztermék mennyisége növekszik, \n"
        "míg az öket alkotó alkatrészek kiadásba kerülnek.\n"
        "Lehet gyártási lap alapján terméket készíteni, de lehet \n"
        "ennek mellőzésével az alkatrészlista egyenkénti megadásával.");
    return f;
}

documents::TBizonylatFajta BontasFajta(const data::TRuntime& runtime, std::shared_ptr<documents::TKonyveles> k) {
    documents::TBizonylatFajta f = Termeles(runtime, Fajta::Bontas, std::move(k));
    f.listaNev = QStringLiteral("Tbontas");
    f.tetelNev = QStringLiteral("Tbontasimp");
    f.listaFelirat = QStringLiteral("Termékek bontási bizonylatai");
    f.tetelFelirat = QStringLiteral("Adott késztermék szétbontott alkatrészei");
    f.muvelet = QStringLiteral("Termék bontása ->");
    f.fej = "bontasfej.dbf";
    f.tet = "bontastet.dbf";
    f.work = "bontastetwork.dbf";
    return f;
}

bool TermekCikk(const data::TRuntime& runtime, const QString& cikkszam) {
    // A blank number is rejected before any table is opened.
    if (cikkszam.trimmed().isEmpty()) return false;
    engine::Engine& e = engine::Engine::global();
    // Opening the article table changes the engine's current area; saving it here and selecting it
    // again below leaves the caller's area current.
    const int saved = e.currentArea();
    bool van = false;
    {
        Tabla t(e, runtime.netUtvona.toStdString(), "cikktorzs.dbf", 1);
        // Also false when the article table cannot be opened; the trimmed number is searched in
        // Latin-2 on index 1.
        van = t.nyitva() && t.Keres(engine::utf8ToLatin2(cikkszam.trimmed().toStdString()));
    }
    e.Select(saved);
    return van;
}

QString UjMasikbol(documents::TBizonylatLepesek& l) {
    dataset::TTzCDataSet& fej = l.Tablak().fej;
    // Ends any pending edit first, so the fields read below are the stored values.
    fej.CheckBrowseMode();
    if (fej.IsEmpty()) return QStringLiteral("Nincs kiválasztott bizonylat.");
    // The product and remark fields and the stored items are taken before Uj starts the new
    // document, so they come from the sheet that was current.
    std::map<QString, QVariant> marad;
    for (const char* m : {"AVKOD", "AVNEV", "AVNEV1"})
        marad[QLatin1String(m)] = fej.FieldByName(QLatin1String(m))->AsString().trimmed();
    documents::TTetelek sorok =
        documents::TaroltTetelek(l.Tablak().tet, fej.FieldByName(QStringLiteral("KOD"))->AsString().trimmed());
    const QString hiba = l.Uj();
    if (!hiba.isEmpty()) return hiba;
    for (const auto& [m, v] : marad) l.Beallit(m, v);
    // The copied items are re-keyed to the new document's KOD before they go into the work table.
    for (documents::TTetelSor& s : sorok) s.kod = l.Szoveg(QStringLiteral("KOD"));
    documents::MunkatablaToltes(l.Tablak().work, l.Szoveg(QStringLiteral("KOD")), sorok);
    l.Osszesites();
    return {};
}

void ReszekLapbol(documents::TBizonylatLepesek& l, dataset::TTzCDataSet& lapTet, const QString& lapKod) {
    const documents::TTetelek reszek = documents::TaroltTetelek(lapTet, lapKod);
    const double db = l.Szam(QStringLiteral("KESZLET"));
    // Work rows are numbered from 1, and new parts start at the first row whose quantity is 0:
    // with rows 1 and 2 filled, the first part goes into row 3. Rows after that empty row are not
    // examined.
    int n = 1;
    while (n <= documents::kSorok && l.MunkaSor(n).keszlet != 0) ++n;
    for (const documents::TTetelSor& r : reszek) {
        // Parts beyond the last work row (kSorok) are dropped.
        if (n > documents::kSorok) break;
        documents::TTetelSor s = l.MunkaSor(n);
        s.cikkszam = r.cikkszam;
        // Scaled by the header's quantity: a part listed twice on the sheet, for 3 products, gets
        // 6.
        s.keszlet = r.keszlet * db;
        s.itj = r.itj;
        s.nev = r.nev;
        s.megyseg = r.megyseg;
        s.afa = r.afa;
        s.egysegar = r.egysegar;
        l.MunkaSorIras(n++, s);
    }
    l.Osszesites();
}

void AlkatreszKitolt(documents::TTetelSor& sor, const documents::TCikk& cikk, double ar, const QString& kod) {
    sor.nev = cikk.nev;
    sor.itj = cikk.itjsztj;
    sor.afa = cikk.afa;
    // A freshly chosen part always starts at quantity 1; kod ties the row to its document.
    sor.keszlet = 1;
    sor.megyseg = cikk.megyseg;
    sor.egysegar = ar;
    sor.kod = kod;
    sor.cikkszam = cikk.kod;
}

}  // namespace stock
