/*
 * Copies lines from another document into the work rows being edited. SzabadSorok finds the free
 * rows after the last row in use, and MunkaSorokbaAtvetel writes the lines into them through
 * TBizonylatLepesek and then recomputes the totals. The other functions build the lines to take:
 * stored items, advance items each followed by its deduction row, and receipt lines priced from
 * the article master. A take-over writes everything or nothing.
 */
#include "documents/atvetel.h"

#include "documents/bizonylat_lepesek.h"
#include "documents/munkatabla.h"

namespace documents {

std::vector<int> SzabadSorok(const TTetelek& munkaSorok) {
    // After the last row in use, so that no row the user filled is
    // overwritten and the lines taken stay together.
    size_t elso = 0;
    for (size_t i = 0; i < munkaSorok.size(); ++i) {
        const TTetelSor& s = munkaSorok[i];
        // A row is in use when it has a nonzero keszlet, a name or an article number, or when
        // Irando() holds. For example, with rows at indexes 2 and 6 in use, elso becomes 7 and the
        // free rows are 8 up to kSorok.
        if (s.keszlet != 0 || !s.nev.isEmpty() || !s.cikkszam.isEmpty() || s.Irando()) elso = i + 1;
    }
    std::vector<int> out;
    // Row numbers are 1-based (index + 1). When the last row is in use, the list is empty.
    for (size_t i = elso; i < static_cast<size_t>(kSorok); ++i) out.push_back(static_cast<int>(i) + 1);
    return out;
}

namespace {

// What a take-over copies of a stored line: article number, quantity,
// tariff number, name, unit, rate and price.
TTetelSor AtvettSor(const TTetelSor& t) {
    TTetelSor s;
    s.cikkszam = t.cikkszam;
    s.keszlet = t.keszlet;
    s.itj = t.itj;
    s.nev = t.nev;
    s.megyseg = t.megyseg;
    s.afa = t.afa;
    // The stored price fills both egysegar and tegysegar, so the two start out equal.
    s.egysegar = s.tegysegar = t.egysegar;
    return s;
}

}  // namespace

TTetelek AtvehetoSorok(dataset::TTzDbf& tet, const QString& kod) {
    TTetelek out;
    for (const TTetelSor& t : TaroltTetelek(tet, kod)) out.push_back(AtvettSor(t));
    return out;
}

TTetelek ElolegLevonassal(const TTetelek& elolegTetelek) {
    TTetelek out;
    for (const TTetelSor& t : elolegTetelek) {
        out.push_back(AtvettSor(t));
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

QString MunkaSorokbaAtvetel(TBizonylatLepesek& l, const TTetelek& sorok,
                            const std::function<void(TTetelSor&, const TTetelSor&)>& kitolt) {
    if (sorok.empty()) return QStringLiteral("A kiválasztott bizonylatnak nincs átvehető tétele.");
    const std::vector<int> szabad = SzabadSorok(MunkaSorok(l.Tablak().work));
    // The check runs before any row is written. For example, 7 lines and 5 free rows report 2
    // missing rows and leave the work table untouched.
    if (szabad.size() < sorok.size())
        return QStringLiteral("A bizonylat tételei nem férnek el a %1 soros munkatáblában: még %2 sor hiányzik. "
                              "Semmit nem vettem át.")
            .arg(kSorok)
            .arg(sorok.size() - szabad.size());
    const QString kod = l.Szoveg(QStringLiteral("KOD"));
    for (size_t i = 0; i < sorok.size(); ++i) {
        // With kitolt, the free row's current contents are read and then filled from the line.
        // Without it, the line replaces the row.
        TTetelSor s = kitolt ? l.MunkaSor(szabad[i]) : sorok[i];
        if (kitolt) kitolt(s, sorok[i]);
        // Every written row gets the KOD of the document being edited, whatever KOD the source
        // line carried.
        s.kod = kod;
        l.MunkaSorIras(szabad[i], s);
    }
    // The work table goes back to its first row, and Osszesites writes the new totals into the
    // header values.
    l.Tablak().work.First();
    l.Osszesites();
    return {};
}

QString AtvetelMunkatablaba(TBizonylatLepesek& l, const TTetelek& forras,
                            const std::function<TTetelSor(const TTetelSor& forras, TTetelSor cel)>& atir) {
    // atir gets the row by value, and its result is assigned back to the row that
    // MunkaSorokbaAtvetel then writes.
    return MunkaSorokbaAtvetel(l, forras, [&atir](TTetelSor& sor, const TTetelSor& f) { sor = atir(f, sor); });
}

TTetelSor BevetelbolSor(const TTetelSor& f, TTetelSor cel, const std::optional<TCikk>& cikk) {
    cel.cikkszam = f.cikkszam;
    cel.keszlet = f.keszlet;
    cel.itj = f.itj;
    cel.nev = f.nev;
    cel.megyseg = f.megyseg;
    cel.afa = f.afa;
    // A found article sets the price from eladar[0]; otherwise the receipt line's own price is
    // kept.
    cel.egysegar = cikk ? cikk->eladar[0] : f.egysegar;
    cel.tegysegar = cel.egysegar;
    return cel;
}

QString BevetelbolAtvetel(TBizonylatLepesek& l, const TTetelek& bevetelSorok,
                          const std::function<std::optional<TCikk>(const QString&)>& cikkKereses) {
    return AtvetelMunkatablaba(l, bevetelSorok, [&cikkKereses](const TTetelSor& f, TTetelSor cel) {
        return BevetelbolSor(f, std::move(cel), cikkKereses ? cikkKereses(f.cikkszam) : std::nullopt);
    });
}

}  // namespace documents
