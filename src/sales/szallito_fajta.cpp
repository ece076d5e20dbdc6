#include "sales/szallito_fajta.h"

namespace sales {

documents::TBizonylatFajta SzallitoFajta(std::shared_ptr<documents::TKonyveles> konyveles) {
    documents::TBizonylatFajta f;
    f.listaNev = QStringLiteral("Tszallitok");
    f.tetelNev = QStringLiteral("Tszallitoimp");
    f.listaFelirat = QStringLiteral("Szálllító levelek");
    f.tetelFelirat = QStringLiteral("Szállitólevél bizonylat tételei");
    f.muvelet = QStringLiteral("Szállítólevelek->");
    f.fej = "szallkifej.dbf";
    f.tet = "szktet.dbf";
    f.work = "szktetwork.dbf";
    f.afaAlapok = {{0, "AFAALAP0"},   {5, "AFAALAP5"},   {12, "AFAALAP12"},
                   {15, "AFAALAP15"}, {20, "AFAALAP20"}, {25, "AFAALAP25"}};
    // Only lines with a quantity are written: no text-only lines.
    f.szovegsorok = false;
    f.tamSzabaly = false;
    f.raktarKapcsolo = false;
    // A storno note takes over the customer, the dates and the payment; the
    // whole name, town and tax number too, so that the printed counter-note
    // names the same buyer.
    for (const char* m : {"AVKOD", "AVNEV", "AVNEV1", "AVCIM", "AVIRSZAM", "AVVAROS", "AVADOSZAM", "TELJESITVE",
                          "FIZ_HAT", "TELJ_DAT", "DATUM", "FIZMOD"})
        f.stornoMezok.push_back(QLatin1String(m));
    f.konyveles = std::move(konyveles);
    return f;
}

}  // namespace sales
