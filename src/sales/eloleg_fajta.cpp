/*
 * Fills one TBizonylatFajta describing the advance invoice: list and item form names, captions,
 * its three dbf tables, VAT base columns, serial counter and the hooks the framework calls.
 * ForrasJeloles is wired in to mark the offer or goods receipt the items came from, and the
 * training texts are the ones with a customer.
 */
#include "sales/eloleg_fajta.h"

#include "sales/egyszeru_oktatas.h"
#include "sales/forras_jeloles.h"

namespace sales {

documents::TBizonylatFajta ElolegFajta() {
    documents::TBizonylatFajta f;
    f.listaNev = QStringLiteral("Teladasok_eloleg");
    f.tetelNev = QStringLiteral("Teladasimp_eloleg");
    f.listaFelirat = QStringLiteral("Kiállított előlegszámlák");
    f.tetelFelirat = QStringLiteral("Előlegszámla bizonylat tételei");
    f.muvelet = QStringLiteral("Előleg számázás ->");
    f.fej = "elolegfej.dbf";
    f.tet = "elolegtet.dbf";
    f.work = "elolegtetwork.dbf";
    // Documents of 2003 and before are neither modified nor printed.
    f.evSzabaly2003 = true;
    // Each pair maps a VAT rate to the header column its items' base is summed into; the column
    // names do not follow the rates, e.g. 15 % items go to AFAALAP12.
    f.afaAlapok = {{5, "AFAALAP0"}, {15, "AFAALAP12"}, {25, "AFAALAP25"}};
    f.kerekitheto = true;
    f.szamlalo = "ELOLEG_SZ";
    f.raktarKapcsolo = true;
    // A new header drops UIKOD and VALUTAKOD from the defaults the framework prepares.
    f.ujAlapertekek = [](std::map<QString, QVariant>& fej) {
        fej.erase(QStringLiteral("UIKOD"));
        fej.erase(QStringLiteral("VALUTAKOD"));
    };
    f.forrasJeloles = ForrasJeloles;
    f.oktatoTetelek = EgyszeruOktatoTetelek(true);
    return f;
}

}  // namespace sales
