#include "purchase/bevetel_fajta.h"

namespace purchase {
namespace {

// What the purchase kinds share: always posted, no serial, no rounding,
// only lines with a quantity are kept.
documents::TBizonylatFajta Beszerzes(std::shared_ptr<documents::TKonyveles> konyveles) {
    documents::TBizonylatFajta f;
    f.nullaMezo = "AFAALAP0";
    f.kerekitheto = false;
    f.raktarKapcsolo = false;
    f.szovegsorok = false;
    f.konyveles = std::move(konyveles);
    return f;
}

}  // namespace

documents::TBizonylatFajta BevetelFajta(std::shared_ptr<documents::TKonyveles> konyveles) {
    documents::TBizonylatFajta f = Beszerzes(std::move(konyveles));
    f.listaNev = QStringLiteral("TBevetelek");
    f.tetelNev = QStringLiteral("Tbevetelimp");
    f.listaFelirat = QStringLiteral("Bevételezési bizonylatok");
    f.tetelFelirat = QStringLiteral("Bevételezési bizonylat tételei.");
    f.muvelet = QStringLiteral("Vásárlások->");
    f.fej = "kulbefej.dbf";
    f.tet = "kbtet.dbf";
    f.work = "kbtetwork.dbf";
    f.afaAlapok = {{5, "AFAALAP5"}, {12, "AFAALAP12"}, {15, "AFAALAP15"}, {20, "AFAALAP20"}, {25, "AFAALAP25"}};
    f.lezartUzenet.clear();
    f.ujAlapertekek = [](std::map<QString, QVariant>& fej) { fej[QStringLiteral("ARFOLYAM")] = 1.0; };
    return f;
}

documents::TBizonylatFajta SzallitoRendelesFajta(std::shared_ptr<documents::TKonyveles> konyveles) {
    documents::TBizonylatFajta f = Beszerzes(std::move(konyveles));
    f.listaNev = QStringLiteral("Tszallitorendelesek");
    f.tetelNev = QStringLiteral("Tszallitorendelesekimp");
    f.listaFelirat = QStringLiteral("Rendelési bizonylatok beszállítók felé");
    f.tetelFelirat = QStringLiteral("Rendelbeszállító felé bizonylat tételei");
    f.muvelet = QStringLiteral("Rendelések beszállító felé->");
    f.fej = "szallitorendfej.dbf";
    f.tet = "szallitorendtet.dbf";
    f.work = "szallitorendtetwork.dbf";
    f.afaAlapok = {{5, "AFAALAP5"}, {12, "AFAALAP12"}, {15, "AFAALAP15"}, {25, "AFAALAP25"}};
    f.stornozhato = false;
    f.lezartUzenet = QStringLiteral("A rendelési bizonylatlezárt, nem módositható");
    return f;
}

}  // namespace purchase
