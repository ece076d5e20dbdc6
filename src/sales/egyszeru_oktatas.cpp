/*
 * Builds the two training-mode guidance texts of the simple item forms: the first says how the
 * item price is chosen, with or without a customer, and the second how items are entered through
 * the red "R/C" column.
 */
#include "sales/egyszeru_oktatas.h"

namespace sales {

QStringList EgyszeruOktatoTetelek(bool vevo) {
    // Only this first text depends on vevo; the item-entry text is the same for every form.
    const QString elso =
        vevo ? QStringLiteral("Először a vevőt válassza ki: kattintson a vevő nevére vagy a \"Vevők\" gombra.\n"
                              "Az \"Alkalmazott ártipus\" dönti el, melyik eladási ár kerül a tételekbe;\n"
                              "az \"Akt.kedv.\" rovat kedvezménye ebből még levonódik.")
             : QStringLiteral("A nyugtán nincs vevő: a tételek a cikk eladási árát kapják,\n"
                              "az \"Akt.kedv.\" rovat kedvezményével csökkentve.");
    return {elso,
            QStringLiteral("A tételsor piros \"R/C\" oszlopán nyomjon Entert (vagy kattintson rá),\n"
                           "és válassza ki a cikket a raktári törzsből.\n"
                           "Enterrel lép a mennyiség, majd az egységár oszlopára;\n"
                           "negatív egységár bruttó (ÁFÁ-s) árként értendő. Egy bizonylaton legfeljebb 80 tétel lehet.\n"
                           "Az ablakot az OK vagy a Mégse gombbal hagyja el.")};
}

}  // namespace sales
