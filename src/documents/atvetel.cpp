#include "documents/atvetel.h"

#include "documents/bizonylat_lepesek.h"
#include "documents/munkatabla.h"

namespace documents {

int AtvetelMunkatablaba(TBizonylatLepesek& l, const TTetelek& forras,
                        const std::function<TTetelSor(const TTetelSor& forras, TTetelSor cel)>& atir) {
    int sor = 1;
    while (sor <= kSorok && l.MunkaSor(sor).keszlet != 0) ++sor;
    int atvett = 0;
    const QString kod = l.Szoveg(QStringLiteral("KOD"));
    for (const TTetelSor& f : forras) {
        if (sor > kSorok) break;
        TTetelSor cel = atir(f, l.MunkaSor(sor));
        cel.kod = kod;
        l.MunkaSorIras(sor++, cel);
        ++atvett;
    }
    l.Osszesites();
    return atvett;
}

TTetelSor BevetelbolSor(const TTetelSor& f, TTetelSor cel, const std::optional<TCikk>& cikk) {
    cel.cikkszam = f.cikkszam;
    cel.keszlet = f.keszlet;
    cel.itj = f.itj;
    cel.nev = f.nev;
    cel.megyseg = f.megyseg;
    cel.afa = f.afa;
    cel.egysegar = cikk ? cikk->eladar[0] : f.egysegar;
    cel.tegysegar = cel.egysegar;
    return cel;
}

}  // namespace documents
