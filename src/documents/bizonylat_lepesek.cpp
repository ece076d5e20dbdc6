/*
 * Runs the edit steps of one document kind: new, modify (Javitas), storno, store (Mentes) and
 * cancel, on the tables held in t_. Between steps the header values live in the fej map. Uj,
 * Javitas and Storno fill it and load the work table, and the item form edits the work rows.
 * Mentes then totals the rows, numbers a new document, writes the header and the items, and posts
 * stock. Javitas and Storno take a record lock in zar_. Vege releases it, resets mod_ and is
 * reached from Mentes and Megse.
 */
#include "documents/bizonylat_lepesek.h"

#include "data/runtime.h"
#include "data/zar_turelem.h"
#include "documents/dokumentum_zar.h"
#include "documents/konyveles.h"
#include "documents/munkatabla.h"
#include "documents/szamozas.h"
#include "platform/field.h"

namespace documents {
namespace {

const QString kKod = QStringLiteral("KOD");

const QString kFoglalt = QStringLiteral("A bizonylatot egy másik munkahelyen éppen módosítják vagy stornózzák.");

QString Uzenet2003() {
    return QStringLiteral("Ezzel a verzióval, csak a 2003-at követő években kiállított számlákat módosíthatja.");
}

// A stored document with more lines than the item form holds cannot be
// loaded whole: modifying or cancelling it would lose the lines beyond.
QString TulSokTetel(const TTetelek& tarolt, const char* mit) {
    // kSorok is the work table's row count. If it is 80, a document with 80 lines passes and one
    // with 81 is refused.
    if (tarolt.size() <= static_cast<size_t>(kSorok)) return {};
    return QStringLiteral("A bizonylatnak %1 tétele van, a tételablak legfeljebb %2 sort tud kezelni: a bizonylat "
                          "nem %3.")
        .arg(tarolt.size())
        .arg(kSorok)
        .arg(QString::fromUtf8(mit));
}

}  // namespace

TBizonylatLepesek::TBizonylatLepesek(const TBizonylatFajta& fajta, TBizonylatTablak tablak, data::TRuntime& runtime)
    : fajta_(fajta), t_(tablak), rt_(runtime) {}

// Both new and storno documents append a header, so both report INS. Modifying reports MOD, and no
// edit in progress gives an empty text.
QString TBizonylatLepesek::Modosit() const {
    switch (mod_) {
        case TSzerkesztes::Uj:
        case TSzerkesztes::Storno: return QStringLiteral("INS");
        case TSzerkesztes::Javitas: return QStringLiteral("MOD");
        case TSzerkesztes::Nincs: break;
    }
    return {};
}

// A field missing from fej gives an empty string, 0, false or an invalid date rather than failing.
QString TBizonylatLepesek::Szoveg(const QString& mezo) const {
    auto it = fej.find(mezo);
    return it == fej.end() ? QString() : it->second.toString().trimmed();
}
double TBizonylatLepesek::Szam(const QString& mezo) const {
    auto it = fej.find(mezo);
    return it == fej.end() ? 0 : it->second.toDouble();
}
bool TBizonylatLepesek::Logikai(const QString& mezo) const {
    auto it = fej.find(mezo);
    return it != fej.end() && it->second.toBool();
}
QDate TBizonylatLepesek::Datum(const QString& mezo) const {
    auto it = fej.find(mezo);
    return it == fej.end() ? QDate() : it->second.toDate();
}

QString TBizonylatLepesek::Aktev() {
    t_.system.First();
    // AKTEV is used only when it has exactly four characters; otherwise the runtime's aktev is
    // used.
    const QString ev = t_.system.IsEmpty() ? QString() : t_.system.FieldByName(QStringLiteral("AKTEV"))->AsString().trimmed();
    return ev.size() == 4 ? ev : rt_.aktev;
}

// The next number follows from the KOD of the last header in order 1. The bookmark puts the cursor
// back afterwards. This number is only expected: Mentes draws the real one when it stores.
QString TBizonylatLepesek::VarhatoKod() {
    t_.fej.CheckBrowseMode();
    const platform::TBookmark b = t_.fej.GetBookmark();
    t_.fej.SetOrderTo(1);
    t_.fej.Last();
    const QString utolso = t_.fej.IsEmpty() ? QString() : t_.fej.FieldByName(kKod)->AsString();
    if (b) t_.fej.GotoBookmark(b);
    return KovetkezoBizonylatszam(utolso, Aktev());
}

QString TBizonylatLepesek::StornoBizonylata(const QString& kod) {
    if (kod.trimmed().isEmpty()) return {};
    const platform::TBookmark b = t_.fej.GetBookmark();
    QString talalt;
    // Scans the whole header table and answers the KOD of the first header whose STORNO equals
    // kod.
    for (t_.fej.First(); !t_.fej.Eof(); t_.fej.Next())
        if (t_.fej.FieldByName(QStringLiteral("STORNO"))->AsString().trimmed() == kod.trimmed()) {
            talalt = t_.fej.FieldByName(kKod)->AsString().trimmed();
            break;
        }
    if (b) t_.fej.GotoBookmark(b);
    return talalt;
}

void TBizonylatLepesek::FejOlvasas() {
    fej.clear();
    // Calculated and memo fields are left out, so fej, and through it FejIras, holds only plain
    // data fields.
    for (platform::TField* f : t_.fej.Fields())
        if (!f->Calculated() && f->DataType() != platform::ftMemo) fej[f->FieldName()] = f->Value();
}

void TBizonylatLepesek::FejIras(bool kodIs) {
    for (const auto& [mezo, ertek] : fej) {
        // Mentes passes false, so the KOD already in the record (for a new document, the one drawn
        // when its header was appended) is not overwritten.
        if (!kodIs && mezo == kKod) continue;
        platform::TField* f = t_.fej.FindField(mezo);
        if (f && !f->Calculated()) f->SetValue(ertek);
    }
}

QString TBizonylatLepesek::Uj() {
    const QDate ma = QDate::currentDate();
    fej.clear();
    // The common defaults come first and ujAlapertekek may change them. KOD is set last, so
    // nothing overrides the expected number.
    fej[QStringLiteral("EGYEDIVEVO")] = true;
    fej[QStringLiteral("ALLO_SZAML")] = true;
    fej[QStringLiteral("GRAF_SZAML")] = false;
    fej[QStringLiteral("FIZMOD")] = QStringLiteral("Készpénz");
    for (const char* d : {"DATUM", "FIZ_HAT", "TELJ_DAT"}) fej[QLatin1String(d)] = ma;
    fej[QStringLiteral("UIKOD")] = rt_.dolgozoKod;
    fej[QStringLiteral("VALUTAKOD")] = QStringLiteral("Ft");
    if (fajta_.ujAlapertekek) fajta_.ujAlapertekek(fej);
    fej[kKod] = VarhatoKod();
    mod_ = TSzerkesztes::Uj;
    MunkatablaToltes(t_.work, Szoveg(kKod), {});
    return {};
}

QString TBizonylatLepesek::Javitas() {
    t_.fej.CheckBrowseMode();
    if (t_.fej.IsEmpty()) return QStringLiteral("Nincs kiválasztott bizonylat.");
    const QString kod = t_.fej.FieldByName(kKod)->AsString().trimmed();
    // The first four characters are compared as text, so a code beginning "2003" or any lower year
    // text is refused.
    if (fajta_.evSzabaly2003 && kod.left(4) <= QLatin1String("2003")) return Uzenet2003();
    if (!fajta_.lezartUzenet.isEmpty() && t_.fej.FieldByName(QStringLiteral("LEZARVA"))->AsString() == QLatin1String("L"))
        return fajta_.lezartUzenet;
    if (!StornoBizonylata(kod).isEmpty()) return QStringLiteral("A bizonylatot stornózták, nem módosítható.");
    // Refusals that need no lock come first. Then come the line-count check and the lock, and
    // Refresh rereads the header under the lock before it is read into fej.
    recNo_ = t_.fej.RecNo();
    if (QString tul = TulSokTetel(TaroltTetelek(t_.tet, kod), "módosítható"); !tul.isEmpty()) return tul;
    if (!zar_.Megszerez(t_.fej.DbfFileName(), recNo_))
        return kFoglalt;
    t_.fej.Refresh();
    FejOlvasas();
    // The stored EGYEDIVEVO and header are kept, so Mentes can undo the stock posting exactly as
    // the document was stored.
    regiEgyedivevo_ = Logikai(QStringLiteral("EGYEDIVEVO"));
    regiFej_ = fej;
    mod_ = TSzerkesztes::Javitas;
    MunkatablaToltes(t_.work, kod, TaroltTetelek(t_.tet, kod));
    return {};
}

QString TBizonylatLepesek::Storno() {
    t_.fej.CheckBrowseMode();
    if (!fajta_.stornozhato) return QStringLiteral("Ez a bizonylat nem stornózható.");
    if (t_.fej.IsEmpty()) return QStringLiteral("Nincs kiválasztott bizonylat.");
    const QString kod = t_.fej.FieldByName(kKod)->AsString().trimmed();
    if (!t_.fej.FieldByName(QStringLiteral("STORNO"))->AsString().trimmed().isEmpty())
        return QStringLiteral("Storno bizonylat nem stornózható.");
    const QString storno = StornoBizonylata(kod);
    if (!storno.isEmpty()) return QStringLiteral("A bizonylatot már stornózták: %1").arg(storno);
    recNo_ = t_.fej.RecNo();
    if (QString tul = TulSokTetel(TaroltTetelek(t_.tet, kod), "stornózható"); !tul.isEmpty()) return tul;
    if (!zar_.Megszerez(t_.fej.DbfFileName(), recNo_))
        return kFoglalt;
    // FejOlvasas fills fej, so the current fej is swapped aside, the stored header is read, and
    // the swap puts the stored values into regi.
    TFejErtekek regi;
    std::swap(regi, fej);
    FejOlvasas();
    std::swap(regi, fej);
    fej.clear();
    std::vector<QString> mezok = fajta_.stornoMezok;
    if (mezok.empty())
        for (const char* m : {"AVKOD", "AVNEV", "AVNEV1", "AVCIM", "AVIRSZAM", "AVVAROS", "AVADOSZAM", "SZAMLFT",
                              "AFA_ERTEK", "TELJESITVE", "FIZ_HAT", "TELJ_DAT", "DATUM", "FIZMOD", "EGYEDIVEVO",
                              "ALLO_SZAML", "GRAF_SZAML", "UIKOD", "VALUTAKOD"})
            mezok.push_back(QLatin1String(m));
    // Only the listed fields present in the stored header are copied; the others stay absent.
    for (const QString& m : mezok)
        if (regi.count(m)) fej[m] = regi[m];
    fej[QStringLiteral("LEZARVA")] = QStringLiteral(" ");
    fej[QStringLiteral("STORNO")] = kod;
    stornozott_ = kod;
    fej[kKod] = VarhatoKod();
    TTetelek sorok = TaroltTetelek(t_.tet, kod);
    // The quantities are negated, so the storno's posting reverses the stock effect of the
    // document it cancels.
    for (TTetelSor& s : sorok) s.keszlet = -s.keszlet;
    mod_ = TSzerkesztes::Storno;
    MunkatablaToltes(t_.work, Szoveg(kKod), sorok);
    Osszesites();
    return {};
}

void TBizonylatLepesek::VevoBeallitas(const TVevo& v) {
    fej[QStringLiteral("AVKOD")] = v.kod;
    fej[QStringLiteral("AVNEV")] = v.nev1;
    fej[QStringLiteral("AVNEV1")] = v.nev2;
    fej[QStringLiteral("AVCIM")] = v.cim;
    fej[QStringLiteral("AVIRSZAM")] = v.irszam;
    fej[QStringLiteral("AVVAROS")] = v.varos;
    fej[QStringLiteral("AVADOSZAM")] = v.adoszam;
    fej[QStringLiteral("VALUTAKOD")] = v.valutakod;
    if (!v.fizmod.isEmpty()) fej[QStringLiteral("FIZMOD")] = v.fizmod;
    // For Átutalás the payment deadline is DATUM plus atutHat days; with atutHat 8 it falls eight
    // days after DATUM.
    if (Szoveg(QStringLiteral("FIZMOD")) == QStringLiteral("Átutalás"))
        fej[QStringLiteral("FIZ_HAT")] = Datum(QStringLiteral("DATUM")).addDays(v.atutHat);
}

TTetelSor TBizonylatLepesek::MunkaSor(int n) {
    t_.work.CheckBrowseMode();
    t_.work.Go(n);
    return SorOlvasas(t_.work);
}

void TBizonylatLepesek::MunkaSorIras(int n, const TTetelSor& sor) {
    t_.work.CheckBrowseMode();
    t_.work.Go(n);
    TTetelSor s = sor;
    // The copy's sorszam is set to 0 before it is written; the caller's line is left as it was.
    s.sorszam = 0;
    t_.work.Edit();
    SorIras(t_.work, s);
    t_.work.Post();
}

TOsszesites TBizonylatLepesek::Osszesites() {
    TTetelek sorok = MunkaSorok(t_.work);
    const TOsszesites o = Osszesit(sorok, fajta_, rt_.szam3NemNulla);
    fej[QStringLiteral("SZAMLFT")] = o.netto;
    fej[QStringLiteral("AFA_ERTEK")] = o.afa;
    for (const auto& [mezo, ertek] : o.alapok) fej[mezo] = ertek;
    return o;
}

bool TBizonylatLepesek::RaktarHatas(bool egyedivevo) const {
    // Stock moves only when the kind has a konyveles. Kinds with raktarKapcsolo false always post;
    // the others post only when egyedivevo is true.
    return fajta_.konyveles && (egyedivevo || !fajta_.raktarKapcsolo);
}

TKonyvelesiFej TBizonylatLepesek::KonyvelesiFej(const TFejErtekek& f) const {
    auto ertek = [&f](const char* mezo) {
        auto it = f.find(QLatin1String(mezo));
        return it == f.end() ? QVariant() : it->second;
    };
    TKonyvelesiFej k{ertek("KOD").toString().trimmed(), ertek("AVKOD").toString().trimmed(),
                     ertek("AVNEV").toString().trimmed(), ertek("DATUM").toDate(), ertek("TELJ_DAT").toDate()};
    k.keszlet = ertek("KESZLET").toDouble();
    k.szamlft = ertek("SZAMLFT").toDouble();
    return k;
}

TMentes TBizonylatLepesek::Mentes() {
    TMentes m;
    if (mod_ == TSzerkesztes::Nincs) return m;
    // Another workstation storing at the same moment holds the item
    // table's append lock for a moment: wait for it.
    const data::TZarTurelem fejTurelem(t_.fej), tetTurelem(t_.tet);
    // Totals are recomputed first, so tarolasElott and the stored header see the current work
    // rows.
    Osszesites();
    if (fajta_.tarolasElott) {
        m.uzenet = fajta_.tarolasElott(fej);
        if (!m.uzenet.isEmpty()) {
            // A refusal ends the edit and releases the lock with nothing written.
            Vege();
            return m;
        }
    }
    // A cash payment marks the document settled on its TELJ_DAT.
    if (Szoveg(QStringLiteral("FIZMOD")) == QStringLiteral("Készpénz"))
        fej[QStringLiteral("TELJESITVE")] = fej[QStringLiteral("TELJ_DAT")];
    // A storno counts as new: it gets its own number and a new header record.
    const bool uj = mod_ != TSzerkesztes::Javitas;
    TTetelek sorok = MunkaSorok(t_.work);
    TTetelek tarolt;
    if (uj) {
        const QString kod = UjFejlecSzammal(t_.fej, [this] { return Aktev(); });
        if (kod.isEmpty()) {
            m.uzenet = QStringLiteral(
                "A bizonylatszám kiadása nem sikerült: a bizonylatok táblája foglalt, vagy az év sorszámai "
                "elfogytak (99999).");
            Vege();
            return m;
        }
        fej[kKod] = kod;
        if (fajta_.szamlalo) {
            const QString szlszam = UjSorozatszam(t_.system, fajta_.szamlalo, Aktev());
            fej[QStringLiteral("SZLSZAM")] = szlszam;
            // A missing serial does not stop the store. The message is kept, and it keeps tarolva
            // false.
            if (szlszam.isEmpty()) m.uzenet = QStringLiteral("A számla sorszámának kiadása nem sikerült: a beállítások táblája foglalt.");
        }
    } else {
        // The stored items are read before TetelekIrasa replaces them, because Visszavetel needs
        // them to undo the old posting.
        t_.fej.Go(recNo_);
        tarolt = TaroltTetelek(t_.tet, Szoveg(kKod));
    }
    m.kod = Szoveg(kKod);
    m.szlszam = Szoveg(QStringLiteral("SZLSZAM"));
    // Header first (a new one is already numbered and appended), then the
    // items, then stock.
    t_.fej.Edit();
    FejIras(false);
    t_.fej.Post();
    const TTetelek irt = TetelekIrasa(t_.tet, m.kod, sorok, fajta_.szovegsorok);
    // The old posting is undone with regiEgyedivevo_, and the new posting runs only if nothing was
    // left unposted, so a failed undo is not followed by a second posting.
    if (!uj && RaktarHatas(regiEgyedivevo_)) {
        // The stored document is undone as it was stored (its product,
        // quantity and value may have been edited).
        TFejErtekek regi = regiFej_;
        // The undo uses the old header values but the KOD now in fej.
        regi[kKod] = fej[kKod];
        m.nemKonyvelt += fajta_.konyveles->Visszavetel(KonyvelesiFej(regi), tarolt).nemKonyvelt;
    }
    if (m.nemKonyvelt.isEmpty() && RaktarHatas(Logikai(QStringLiteral("EGYEDIVEVO"))))
        m.nemKonyvelt += fajta_.konyveles->Konyveles(KonyvelesiFej(fej), irt).nemKonyvelt;
    m.tarolva = m.nemKonyvelt.isEmpty() && m.uzenet.isEmpty();
    // Storno documents do not call forrasJeloles; only new documents do.
    if (mod_ == TSzerkesztes::Uj && fajta_.forrasJeloles) fajta_.forrasJeloles(fej, rt_);
    if (!m.nemKonyvelt.isEmpty())
        m.uzenet = QStringLiteral("A következő tételek készletét nem sikerült könyvelni:\n") + m.nemKonyvelt.join(QLatin1Char('\n'));
    Vege();
    return m;
}

void TBizonylatLepesek::Megse() { Vege(); }

void TBizonylatLepesek::Vege() {
    mod_ = TSzerkesztes::Nincs;
    regiFej_.clear();
    stornozott_.clear();
    zar_.Elenged();
}

// Answers false when the table is empty or LEZARVA is already "L"; otherwise it writes "L" and
// answers true.
bool TBizonylatLepesek::Lezaras() {
    t_.fej.CheckBrowseMode();
    if (t_.fej.IsEmpty()) return false;
    platform::TField* l = t_.fej.FieldByName(QStringLiteral("LEZARVA"));
    if (l->AsString() == QLatin1String("L")) return false;
    t_.fej.Edit();
    l->SetAsString(QStringLiteral("L"));
    t_.fej.Post();
    return true;
}

void TBizonylatLepesek::RValtas() {
    t_.fej.CheckBrowseMode();
    if (t_.fej.IsEmpty()) return;
    platform::TField* e = t_.fej.FieldByName(QStringLiteral("EGYEDIVEVO"));
    t_.fej.Edit();
    e->SetAsBoolean(!e->AsBoolean());
    t_.fej.Post();
}

// Runs f on the current header record while it holds that record's lock and after rereading it.
// Answers kFoglalt when the lock cannot be taken. An empty table runs nothing and answers an empty
// text.
QString DokumentumZarral(TBizonylatTablak& t, const std::function<void()>& f) {
    t.fej.CheckBrowseMode();
    if (t.fej.IsEmpty()) return {};
    TBizonylatZar zar;
    if (!zar.Megszerez(t.fej.DbfFileName(), t.fej.RecNo())) return kFoglalt;
    // The document as stored now, under its lock.
    t.fej.Refresh();
    f();
    return {};
}

}  // namespace documents
