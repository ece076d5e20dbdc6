/*
 * Fills one document-kind description for sales invoices. It sets the list and item form names and
 * captions, the header, item and work tables, the map from VAT rate to the header field of its
 * base, the AKK, TAM and zero-rate fields, and the counter field. It also sets the tutor texts of
 * the list and the item form. The posting hook passed in is moved into the description unchanged.
 */
#include "sales/szamla_fajta.h"

#include "sales/forras_jeloles.h"

namespace sales {

documents::TBizonylatFajta SzamlaFajta(std::shared_ptr<documents::TKonyveles> konyveles) {
    documents::TBizonylatFajta f;
    f.listaNev = QStringLiteral("Teladasok");
    f.tetelNev = QStringLiteral("Teladasimp");
    f.listaFelirat = QStringLiteral("Eladási bizonylatok");
    f.tetelFelirat = QStringLiteral("Eladási bizonylat tételei");
    f.muvelet = QStringLiteral("Eladások->");
    f.fej = "mszkifej.dbf";
    f.tet = "mktet.dbf";
    f.work = "mktetwork.dbf";
    // Each pair ties a rate in percent to the header field that holds that rate's base; seven
    // rates are listed here, 18 among them.
    f.afaAlapok = {{5, "AFAALAP5"}, {12, "AFAALAP12"}, {15, "AFAALAP15"}, {20, "AFAALAP20"}, {25, "AFAALAP25"}, {27, "AFAALAP27"}, {18, "AFAALAP18"}};
    f.akkMezo = "AFAALAPAKK";
    f.tamMezo = "AFAALAPAKM";
    f.nullaMezo = "AFAALAP0";
    f.kerekitheto = true;
    // The header field that numbers invoices in series.
    f.szamlalo = "SZAMLASZAM";
    f.evSzabaly2003 = true;
    f.forrasJeloles = ForrasJeloles;
    f.raktarKapcsolo = true;
    // The parameter is moved from, so only the description holds this reference afterwards.
    f.konyveles = std::move(konyveles);
    // One text for the list window, broken into lines at the explicit newlines.
    f.oktatoLista = QStringLiteral(
        "A számla szabadon módosítható, amíg első példányát ki nem nyomtatta.\n"
        "A nyomtatóra küldött első példány lezárja a számlát: ezután már nem\n"
        "módosítható, csak stornózható, és bármikor újra kinyomtatható.\n"
        "A \"?\" gombbal a számlát nyomtatás előtt a képernyőn nézheti meg.");
    // Two texts for the item form, kept in the order listed.
    f.oktatoTetelek = {
        QStringLiteral("Először a vevőt válassza ki: kattintson a vevő nevére vagy a \"Vevők\" gombra.\n"
                       "A vevő árkategóriája és kedvezménye a tételek árában érvényesül."),
        QStringLiteral("A tételsor cikkszám oszlopában írja be a cikkszámot (elég az utolsó hat jegye),\n"
                       "vagy nyomjon Entert, és válassza ki a cikket a raktári törzsből.\n"
                       "Enterrel lép a mennyiség, az egységár és a kedvezmény oszlopára;\n"
                       "negatív egységár bruttó (ÁFÁ-s) árként értendő. Egy bizonylaton legfeljebb 80 tétel lehet.\n"
                       "Az ablakot az OK vagy a Mégse gombbal hagyja el.")};
    return f;
}

}  // namespace sales
