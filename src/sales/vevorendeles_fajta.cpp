#include "sales/vevorendeles_fajta.h"

#include "sales/egyszeru_oktatas.h"

namespace sales {

documents::TBizonylatFajta VevoRendelesFajta(std::shared_ptr<documents::TKonyveles> konyveles) {
    documents::TBizonylatFajta f;
    f.listaNev = QStringLiteral("Tvevorendelesek");
    f.tetelNev = QStringLiteral("Tvevorendelesekimp");
    f.listaFelirat = QStringLiteral("Vevők rendelési bizonylatok");
    f.tetelFelirat = QStringLiteral("Vevői rendelés bizonylat tételei");
    f.tetelekFelirat = QStringLiteral("A sávval jelzett rendelés tételei");
    f.muvelet = QStringLiteral("Vevői rendelések ->");
    f.fej = "vevorendfej.dbf";
    f.tet = "vevorendtet.dbf";
    f.work = "ajtetwork.dbf";
    // One base per rate, as the item form totals and the order prints them:
    // every line counts in exactly one base.
    f.afaAlapok = {{0, "AFAALAP0"}, {5, "AFAALAP5"}, {12, "AFAALAP12"}, {15, "AFAALAP15"}, {25, "AFAALAP25"}};
    // Only lines with a quantity are written: no text-only lines.
    f.szovegsorok = false;
    f.stornozhato = false;
    f.lezartUzenet = QStringLiteral("A rendelési bizonylatlezárt, nem módositható");
    f.raktarKapcsolo = false;  // reserving does not depend on the stock flag
    f.konyveles = std::move(konyveles);
    f.ujAlapertekek = [](std::map<QString, QVariant>& fej) {
        fej.erase(QStringLiteral("UIKOD"));
        fej.erase(QStringLiteral("VALUTAKOD"));
    };
    f.oktatoTetelek = EgyszeruOktatoTetelek(true);
    return f;
}

}  // namespace sales
