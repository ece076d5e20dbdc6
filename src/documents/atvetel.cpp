#include "documents/atvetel.h"

#include "documents/bizonylat_lepesek.h"
#include "documents/munkatabla.h"

namespace documents {

QString MunkaSorokbaAtvetel(TBizonylatLepesek& lepesek, const TTetelek& sorok) {
    if (sorok.empty()) return {};
    const TTetelek munka = MunkaSorok(lepesek.Tablak().work);
    // After the last row in use, so that no row the user filled is
    // overwritten and the lines stay together.
    int elso = 1;  // 1-based
    for (int i = 0; i < static_cast<int>(munka.size()); ++i) {
        const TTetelSor& s = munka[static_cast<size_t>(i)];
        if (s.keszlet != 0 || !s.nev.isEmpty() || !s.cikkszam.isEmpty()) elso = i + 2;
    }
    const int hely = kSorok - elso + 1;
    const int hiany = static_cast<int>(sorok.size()) - hely;
    if (hiany > 0)
        return QStringLiteral("A bizonylat tételei nem férnek el a %1 soros munkatáblában: még %2 sor hiányzik. "
                              "Semmit nem vettem át.")
            .arg(kSorok)
            .arg(hiany);
    const QString kod = lepesek.Szoveg(QStringLiteral("KOD"));
    for (size_t i = 0; i < sorok.size(); ++i) {
        TTetelSor s = sorok[i];
        s.kod = kod;
        lepesek.MunkaSorIras(elso + static_cast<int>(i), s);
    }
    lepesek.Tablak().work.First();
    lepesek.Osszesites();
    return {};
}

TTetelek ElolegLevonassal(const TTetelek& elolegTetelek) {
    TTetelek out;
    for (const TTetelSor& t : elolegTetelek) {
        TTetelSor s;
        s.cikkszam = t.cikkszam;
        s.keszlet = t.keszlet;
        s.itj = t.itj;
        s.nev = t.nev;
        s.megyseg = t.megyseg;
        s.afa = t.afa;
        s.egysegar = s.tegysegar = t.egysegar;
        out.push_back(s);
        TTetelSor l;
        l.nev = QStringLiteral("ELŐLEG");
        l.keszlet = -t.keszlet;
        l.itj = QStringLiteral("előleg");
        l.megyseg = t.megyseg;
        l.afa = t.afa;
        l.egysegar = l.tegysegar = t.egysegar;
        out.push_back(l);
    }
    return out;
}

}  // namespace documents
