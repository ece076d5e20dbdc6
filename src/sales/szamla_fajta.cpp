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
    f.afaAlapok = {{5, "AFAALAP5"}, {12, "AFAALAP12"}, {15, "AFAALAP15"}, {20, "AFAALAP20"}, {25, "AFAALAP25"}};
    f.akkMezo = "AFAALAPAKK";
    f.tamMezo = "AFAALAPAKM";
    f.nullaMezo = "AFAALAP0";
    f.kerekitheto = true;
    f.szamlalo = "SZAMLASZAM";
    f.evSzabaly2003 = true;
    f.forrasJeloles = ForrasJeloles;
    f.raktarKapcsolo = true;
    f.konyveles = std::move(konyveles);
    return f;
}

}  // namespace sales
