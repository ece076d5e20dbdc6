#include "documents/atvetel.h"

#include "documents/munkatabla.h"

namespace documents {

std::vector<int> SzabadSorok(const TTetelek& munkaSorok) {
    std::vector<int> out;
    bool elso = false;
    for (size_t i = 0; i < munkaSorok.size(); ++i) {
        const TTetelSor& s = munkaSorok[i];
        if (s.keszlet == 0) elso = true;
        if (elso && !s.Irando()) out.push_back(static_cast<int>(i) + 1);
    }
    return out;
}

QString MunkaSorokbaAtvetel(TBizonylatLepesek& l, const TTetelek& sorok,
                            const std::function<void(TTetelSor&, const TTetelSor&)>& kitolt) {
    if (sorok.empty()) return QStringLiteral("A kiválasztott bizonylatnak nincs átvehető tétele.");
    const std::vector<int> szabad = SzabadSorok(MunkaSorok(l.Tablak().work));
    if (szabad.size() < sorok.size())
        return QStringLiteral("A kiválasztott bizonylat %1 tétele nem fér el a %2 szabad sorban; nem lett átvéve semmi.")
            .arg(sorok.size())
            .arg(szabad.size());
    const QString kod = l.Szoveg(QStringLiteral("KOD"));
    for (size_t i = 0; i < sorok.size(); ++i) {
        TTetelSor s = kitolt ? l.MunkaSor(szabad[i]) : sorok[i];
        if (kitolt) kitolt(s, sorok[i]);
        s.kod = kod;
        l.MunkaSorIras(szabad[i], s);
    }
    l.Tablak().work.First();
    return {};
}

QString AtvetelMunkatablaba(TBizonylatLepesek& l, const TTetelek& forras,
                            const std::function<TTetelSor(const TTetelSor& forras, TTetelSor cel)>& atir) {
    const QString hiba = MunkaSorokbaAtvetel(l, forras, [&atir](TTetelSor& sor, const TTetelSor& f) { sor = atir(f, sor); });
    if (hiba.isEmpty()) l.Osszesites();
    return hiba;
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
