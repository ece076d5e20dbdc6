/*
 * Builds the document-kind descriptors of the goods receipt and the supplier order from a shared
 * purchase base. Each kind gets its table files, form class names, captions, VAT base fields, lock
 * message and help texts. The stock posting object passed in is moved into the descriptor and
 * defaults to null.
 */
#include "purchase/bevetel_fajta.h"

namespace purchase {
namespace {

// What the purchase kinds share: always posted, no serial, no rounding,
// only lines with a quantity are kept.
documents::TBizonylatFajta Beszerzes(std::shared_ptr<documents::TKonyveles> konyveles) {
    documents::TBizonylatFajta f;
    // The zero-rate net base lives in AFAALAP0; the rated bases are listed per kind in afaAlapok.
    f.nullaMezo = "AFAALAP0";
    // Rounding, the warehouse switch and text lines are off for every purchase kind.
    f.kerekitheto = false;
    f.raktarKapcsolo = false;
    f.szovegsorok = false;
    f.konyveles = std::move(konyveles);
    return f;
}

}  // namespace

documents::TBizonylatFajta BevetelFajta(std::shared_ptr<documents::TKonyveles> konyveles) {
    // Each kind copies the base and overwrites only the fields it sets below.
    documents::TBizonylatFajta f = Beszerzes(std::move(konyveles));
    f.listaNev = QStringLiteral("TBevetelek");
    f.tetelNev = QStringLiteral("Tbevetelimp");
    f.listaFelirat = QStringLiteral("Bevételezési bizonylatok");
    f.tetelFelirat = QStringLiteral("Bevételezési bizonylat tételei.");
    f.muvelet = QStringLiteral("Vásárlások->");
    f.fej = "kulbefej.dbf";
    f.tet = "kbtet.dbf";
    f.work = "kbtetwork.dbf";
    // Each pair maps a VAT rate in percent to the header field holding that rate's net base, for
    // example 27 to AFAALAP27.
    f.afaAlapok = {{5, "AFAALAP5"}, {12, "AFAALAP12"}, {15, "AFAALAP15"}, {20, "AFAALAP20"}, {25, "AFAALAP25"}, {27, "AFAALAP27"}, {18, "AFAALAP18"}};
    // The receipt's lock message is cleared, while the order below sets one.
    f.lezartUzenet.clear();
    // A new receipt header starts at rate 1.0; TForintArak::Atvaltas returns prices unchanged at
    // rate 1.
    f.ujAlapertekek = [](std::map<QString, QVariant>& fej) { fej[QStringLiteral("ARFOLYAM")] = 1.0; };
    f.oktatoLista = QStringLiteral(
        "Ezen menüponton keresztül tudja vásárlásait bevezetni\n"
        "készletnyilvántartásába.\n"
        "A saját induló készletét is itt kell felvinni\n"
        "olyan módon hogy készít egy ügyfél bejegyzést a saját cégéről\n"
        "és a bizonylaton bevételezi saját leltározott készletét. ");
    f.oktatoTetelek = {QStringLiteral(
        "Első esetben mindig a beszállítót válassza ki.\n"
        "A tételeket a raktári törzsből veszi át: az első szabad tételsor cikkszám oszlopában\n"
        "írja be a cikkszámot, vagy nyomjon Entert, és válassza ki a cikket a törzsből.\n"
        "Ha az áru még nincs a törzsben, a bevételezés közben ott veheti fel.\n"
        "Egy tételt úgy töröl, hogy a mennyiségét 0-ra állítja.\n"
        "Egy bizonylaton legfeljebb 80 tétel lehet.\n"
        "Az ablakot csak az OK vagy a Mégse gombbal hagyhatja el.\n"
        "A kiskereskedelmi eladási árat a program a beszerzési árból számolja, ha az árszorzó\n"
        "engedélyezett, és értéke 0-tól és 1-től eltér (pl.1.1 = 10% árrés).\n"
        "A négy nagykereskedelmi árat a beszerzési árból a saját szorzóikkal számolja,\n"
        "ahol ez engedélyezett.")};
    return f;
}

documents::TBizonylatFajta SzallitoRendelesFajta(std::shared_ptr<documents::TKonyveles> konyveles) {
    // Starts from the same base as the receipt, so only the fields set below differ.
    documents::TBizonylatFajta f = Beszerzes(std::move(konyveles));
    f.listaNev = QStringLiteral("Tszallitorendelesek");
    f.tetelNev = QStringLiteral("Tszallitorendelesekimp");
    f.listaFelirat = QStringLiteral("Rendelési bizonylatok beszállítók felé");
    f.tetelFelirat = QStringLiteral("Rendelbeszállító felé bizonylat tételei");
    f.muvelet = QStringLiteral("Rendelések beszállító felé->");
    f.fej = "szallitorendfej.dbf";
    f.tet = "szallitorendtet.dbf";
    f.work = "szallitorendtetwork.dbf";
    f.afaAlapok = {{5, "AFAALAP5"}, {12, "AFAALAP12"}, {15, "AFAALAP15"}, {25, "AFAALAP25"}, {27, "AFAALAP27"}, {18, "AFAALAP18"}};
    // Not stornable, matching the order list that hides its storno button.
    f.stornozhato = false;
    f.lezartUzenet = QStringLiteral("A rendelési bizonylatlezárt, nem módositható");
    // The order's help text is given as two strings, the receipt's as one.
    f.oktatoTetelek = {
        QStringLiteral("Először a beszállítót válassza ki: kattintson a nevére vagy a \"Vevők\" gombra.\n"
                       "Az \"Akt.kedv.\" mezőben megadott kedvezménnyel csökken a tételek beszerzési ára."),
        QStringLiteral("A tételsor cikkszám oszlopában írja be a cikkszámot, vagy nyomjon Entert,\n"
                       "és válassza ki a cikket a raktári törzsből: az utolsó beszerzési árán kerül a rendelésre.\n"
                       "A tételeket bevételezésből vagy szállítólevélből is átveheti.\n"
                       "Egy bizonylaton legfeljebb 80 tétel lehet. A rendelt mennyiség a cikk rendelt\n"
                       "mennyiségét növeli. Az ablakot az OK vagy a Mégse gombbal hagyja el.")};
    return f;
}

}  // namespace purchase
