/*
 * Implements the steps the register windows share. Each step converts Qt text to the engine's
 * Latin-2 bytes before it reaches the table component, and converts results back. The table
 * component is driven only through its order, find, bookmark and lock calls, so each function
 * leaves the table positioned as its header describes.
 */
#include "data/torzs_logika.h"

#include "engine/latin2.h"
#include "engine/safe_literal.h"
#include "platform/field.h"
#include "platform/format_text.h"

namespace data {
namespace {

// The engine works in Latin-2, so text crosses over through UTF-8 in both directions.
std::string ToLatin2(const QString& s) { return engine::utf8ToLatin2(s.toUtf8().toStdString()); }
QString FromLatin2(const std::string& s) { return QString::fromUtf8(engine::latin2ToUtf8(s).c_str()); }

// The longest expression the expression language reads.
constexpr int kKifejezesHossz = 256;

}  // namespace

QString NagyBetus(const QString& text) { return FromLatin2(engine::UpperStr(ToLatin2(text))); }

QString SzuroKifejezes(const QString& szoveg, const QString& mezo) {
    if (szoveg.isEmpty()) return {};
    // For example, text "ab" and field "upper(nev1)" give At(<literal of AB>,upper(nev1))# 0,
    // which keeps records whose field contains the upper-cased text.
    std::string kifejezes =
        "At(" + engine::exprLiteral(engine::UpperStr(ToLatin2(szoveg))) + "," + ToLatin2(mezo) + ")# 0";
    // The limit is checked on the Latin-2 byte length. An over-long expression gives no filter
    // rather than a cut-off one.
    if (kifejezes.size() > static_cast<size_t>(kKifejezesHossz)) return {};
    return FromLatin2(kifejezes);
}

int TKorlat::Hossz(platform::TDataSet& t) const {
    // A fixed bound wins. With no fixed bound and no field, hossz (0) comes back, so no text fits
    // that tag and its search is skipped.
    if (hossz > 0 || !mezo) return hossz;
    platform::TField* f = t.FindField(QLatin1String(mezo));
    // A missing field also gives 0, which blocks the search on that tag.
    return f ? static_cast<int>(f->AsString().size()) : 0;
}

QString GepeltSzoveg(const TKeresesiSzabaly& s, const QString& eddig, QChar betu) {
    // Backspace on an empty text stays empty, since left() of a negative count is empty.
    if (betu == QLatin1Char('\b') && s.visszatorles) return eddig.left(eddig.size() - 1);
    if (!betu.isPrint()) return eddig;
    return eddig + (s.nagybetu ? NagyBetus(QString(betu)) : QString(betu));
}

bool GepeltKereses(dataset::TTzCDataSet& t, const TKeresesiSzabaly& s, const QString& szoveg) {
    if (szoveg.isEmpty()) return false;
    const int hossz = static_cast<int>(szoveg.size());
    t.SetOrderTo(s.kodTag);
    // The bound is read only after the order is set, from whatever record the table is on at that
    // moment.
    if (hossz <= s.kodKorlat.Hossz(t) && t.Find(szoveg)) return true;
    t.SetOrderTo(s.nevTag);
    return hossz <= s.nevKorlat.Hossz(t) && t.Find(szoveg);
}

bool MasikAzonosKod(dataset::TTzCDataSet& t, int kodTag, const QString& kodMezo) {
    // The bookmark is needed both to return afterwards and to tell the posted record apart from
    // its duplicates.
    const platform::TBookmark sajat = t.GetBookmark();
    const QString kod = NagyBetus(t.FieldByName(kodMezo)->AsString());
    t.SetOrderTo(kodTag);
    bool masik = false;
    if (!kod.isEmpty() && t.Find(kod)) {
        // Equal codes sit together on the code tag, so the walk stops at the first record with a
        // different code.
        for (; !t.Eof() && NagyBetus(t.FieldByName(kodMezo)->AsString()) == kod; t.Next())
            if (t.GetBookmark() != sajat) {
                masik = true;
                break;
            }
    }
    t.GotoBookmark(sajat);
    return masik;
}

bool UjRekordAppendZarral(dataset::TTzCDataSet& t, int probak, int szunetMs) {
    if (!ZarKiserlet([&t] { return t.ALock(); }, TZarProba{probak, szunetMs})) return false;
    t.AppendBlank();
    // The append lock is released right after the append, so other workstations can append while
    // this record stays locked for editing.
    t.UnLock();
    t.RLock();
    return true;
}

}  // namespace data
