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

}  // namespace documents
