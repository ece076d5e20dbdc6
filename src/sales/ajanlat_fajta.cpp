/*
 * Fills the description of the offer document kind. It sets the list and item form names and
 * captions, the three dbf tables and one VAT base field per rate. It also stores the posting
 * object it is given, the header defaults a new offer drops and the training items.
 */
#include "sales/ajanlat_fajta.h"

#include "sales/egyszeru_oktatas.h"

namespace sales {

documents::TBizonylatFajta AjanlatFajta(std::shared_ptr<documents::TKonyveles> konyveles) {
    documents::TBizonylatFajta f;
    f.listaNev = QStringLiteral("Tajanlatok");
    f.tetelNev = QStringLiteral("Tajanlatimp");
    f.listaFelirat = QStringLiteral("Ajánlati bizonylatok");
    f.tetelFelirat = QStringLiteral("Ajánlati bizonylat tételei");
    f.tetelekFelirat = QStringLiteral("A sávval jelzett ajánlat tételei");
    f.muvelet = QStringLiteral("Ajánlatok->");
    f.fej = "ajanlatfej.dbf";
    f.tet = "ajtet.dbf";
    f.work = "ajtetwork.dbf";
    // Each rate is paired with its header base field, so the 12 % rate goes with AFAALAP12.
    f.afaAlapok = {{0, "AFAALAP0"}, {5, "AFAALAP5"}, {12, "AFAALAP12"}, {15, "AFAALAP15"}, {25, "AFAALAP25"}};
    // Only lines with a quantity are written: no text-only lines.
    f.szovegsorok = false;
    f.raktarKapcsolo = true;
    // konyveles may be empty, which is the header's default argument.
    f.konyveles = std::move(konyveles);
    // A new offer's prefilled header values lose UIKOD and VALUTAKOD, so neither field is set from
    // the defaults.
    f.ujAlapertekek = [](std::map<QString, QVariant>& fej) {
        fej.erase(QStringLiteral("UIKOD"));
        fej.erase(QStringLiteral("VALUTAKOD"));
    };
    f.oktatoTetelek = EgyszeruOktatoTetelek(true);
    return f;
}

}  // namespace sales
