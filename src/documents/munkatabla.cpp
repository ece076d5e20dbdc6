#include "documents/munkatabla.h"

#include <algorithm>
#include <vector>

#include "platform/field.h"

namespace documents {
namespace {

void TetelHatokor(dataset::TTzCDataSet& tet) {
    tet.SetRecordChangeHandler({});
    tet.SetFilterTo(QString());
    tet.SetWhileTo(QString());
    tet.SetOrderTo(1);
}

}  // namespace

TTetelek TaroltTetelek(dataset::TTzCDataSet& tet, const QString& kod) {
    TetelHatokor(tet);
    TTetelek out;
    if (kod.trimmed().isEmpty() || !tet.FindExact(kod)) return out;
    for (; !tet.Eof(); tet.Next()) {
        TTetelSor s = SorOlvasas(tet);
        if (s.kod != kod.trimmed()) break;
        out.push_back(std::move(s));
    }
    // Entry order by line number; lines without one keep the index order.
    std::stable_sort(out.begin(), out.end(), [](const TTetelSor& a, const TTetelSor& b) {
        return a.sorszam > 0 && b.sorszam > 0 && a.sorszam < b.sorszam;
    });
    return out;
}

void MunkatablaToltes(dataset::TTzCDataSet& work, const QString& kod, const TTetelek& sorok) {
    work.DisableControls();
    work.Zap();
    for (int i = 0; i < kSorok; ++i) {
        TTetelSor s = i < static_cast<int>(sorok.size()) ? sorok[static_cast<size_t>(i)] : TTetelSor{};
        s.kod = kod;
        s.sorszam = 0;
        work.Append();
        SorIras(work, s);
        work.Post();
    }
    work.First();
    work.EnableControls();
}

TTetelek MunkaSorok(dataset::TTzCDataSet& work) {
    work.CheckBrowseMode();
    TTetelek out;
    const platform::TBookmark b = work.GetBookmark();
    work.DisableControls();
    for (work.First(); !work.Eof(); work.Next()) out.push_back(SorOlvasas(work));
    if (b) work.GotoBookmark(b);
    work.EnableControls();
    return out;
}

void TetelekTorlese(dataset::TTzCDataSet& tet, const QString& kod) {
    TetelHatokor(tet);
    if (kod.trimmed().isEmpty() || !tet.FindExact(kod)) return;
    // One walk over the key finds the records, which are deleted after it:
    // a table that shows deleted records keeps a deleted one in its place,
    // where seeking the key again would find it again.
    std::vector<int> rekordok;
    for (; !tet.Eof() && tet.FieldByName(QStringLiteral("KOD"))->AsString().trimmed() == kod.trimmed(); tet.Next())
        rekordok.push_back(tet.RecNo());
    for (int rekord : rekordok) {
        tet.Go(rekord);
        tet.Delete();
    }
}

TTetelek TetelekIrasa(dataset::TTzCDataSet& tet, const QString& kod, const TTetelek& sorok, bool szovegsorok) {
    TetelekTorlese(tet, kod);
    TTetelek irt;
    int sorszam = 0;
    for (const TTetelSor& s : sorok) {
        if (!s.Irando() || (!szovegsorok && s.keszlet == 0)) continue;
        TTetelSor t = s;
        t.kod = kod;
        t.sorszam = ++sorszam;
        irt.push_back(t);
    }
    // Entry order under the KOD tag both as written and after the tag is
    // rebuilt: a rebuilt tag orders equal keys by record number, so the
    // records are appended line 1 first; a key written to the tag goes
    // before the equal keys already there, so each record gets its KOD
    // afterwards, from the last line to the first (a rewrite that keeps a
    // key does not touch it).
    std::vector<int> rekordok;
    tet.DisableControls();
    for (const TTetelSor& s : irt) {
        tet.Append();
        SorIras(tet, s);
        tet.FieldByName(QStringLiteral("KOD"))->SetAsString(QString());
        tet.Post();
        rekordok.push_back(tet.RecNo());
    }
    for (auto it = rekordok.rbegin(); it != rekordok.rend(); ++it) {
        tet.Go(*it);
        tet.Edit();
        tet.FieldByName(QStringLiteral("KOD"))->SetAsString(kod);
        tet.Post();
    }
    tet.EnableControls();
    return irt;
}

}  // namespace documents
