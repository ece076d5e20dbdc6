/*
 * Fills one TBizonylatFajta describing the receipt sale: list and item form names, captions, its
 * three dbf tables and VAT base columns. The posting hook passed in becomes the kind's stock
 * posting, storno is switched off, and each new header gets the fixed anonymous customer. The
 * training texts are those without a customer.
 */
#include "sales/nyugta_fajta.h"

#include "sales/egyszeru_oktatas.h"

namespace sales {

documents::TBizonylatFajta NyugtaFajta(std::shared_ptr<documents::TKonyveles> konyveles) {
    documents::TBizonylatFajta f;
    f.listaNev = QStringLiteral("Tnyugtaseladas");
    f.tetelNev = QStringLiteral("Tnyugtaimp");
    f.listaFelirat = QStringLiteral("Nyugta kiállitásával történő értékesítések");
    f.tetelFelirat = QStringLiteral("Nyugta tételei");
    f.tetelekFelirat = QStringLiteral("A sávval jelzett nyugta tételei");
    f.muvelet = QStringLiteral("Nyugtás eladások->");
    f.fej = "nyugtafej.dbf";
    f.tet = "nyugtatet.dbf";
    f.work = "nyugtatetwork.dbf";
    // Rate-to-column pairs; the names do not follow the rates, e.g. 5 % items sum into AFAALAP0.
    f.afaAlapok = {{5, "AFAALAP0"}, {15, "AFAALAP12"}, {25, "AFAALAP25"}, {27, "AFAALAP27"}, {18, "AFAALAP18"}};
    // Receipts cannot be reversed with a storno document.
    f.stornozhato = false;
    f.raktarKapcsolo = true;
    f.konyveles = std::move(konyveles);
    // A new receipt always starts with customer code "00000" and the name "Nyugtás eladás", and
    // without UIKOD and VALUTAKOD.
    f.ujAlapertekek = [](std::map<QString, QVariant>& fej) {
        fej[QStringLiteral("AVKOD")] = QStringLiteral("00000");
        fej[QStringLiteral("AVNEV")] = QStringLiteral("Nyugtás eladás");
        fej.erase(QStringLiteral("UIKOD"));
        fej.erase(QStringLiteral("VALUTAKOD"));
    };
    f.oktatoTetelek = EgyszeruOktatoTetelek(false);
    return f;
}

}  // namespace sales
