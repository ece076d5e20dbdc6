// The article lists: stock lists, article master list, price list and the
// articles without stock.
#include "print/listak.h"

#include "data/Uadat.h"
#include "data/runtime.h"
#include "platform/dialogs.h"
#include "print/afa_osszesites.h"
#include "print/lista_jelentes.h"
#include "print/lista_nyitas.h"
#include "stock/Ufforaktar.h"

namespace print {

namespace {

// Filter used by the stock lists: only records whose keszlet is not 0 are shown, so negative stock
// is listed too.
const QString kNullaKeszlet = QStringLiteral("keszlet <> 0 ");

// An empty std::function falls back to the preview, so a caller can take the finished report
// without showing it.
void Futtat(report::TXReport& r, const std::function<void(report::TXReport&)>& futtat) {
    if (futtat)
        futtat(r);
    else
        r.Preview();
}

// The fragment line of the article list: what the window's filter shows.
QString ToredekSor(stock::Tfforaktar& ablak) {
    // With no filter control, or only blanks in it, the sub-title is empty. The field name is left
    // blank when its control is missing.
    if (!ablak.mszuro || ablak.mszuro->Text().trimmed().isEmpty()) return {};
    const QString mezo = ablak.msturomezonev ? ablak.msturomezonev->Text() : QString();
    return QStringLiteral("A megjelenitett tételek azok, a hol a ") + ablak.mszuro->Text().trimmed() +
           QStringLiteral(" kifejezés szerepel a(z) ") + mezo + QStringLiteral(" mezőben.");
}

// Runs a list over the window's table, opening it for the run when closed.
void AblakLista(stock::Tfforaktar& ablak, const data::TRuntime& rt, const QString& szuro, bool szurovel,
                const std::function<void(report::TXReport&)>& futtat) {
    // Whether the table was open decides what is restored. A table opened here gets order 1 and is
    // closed at the end. An open table keeps its order. With szurovel, any filter it had is
    // replaced and then cleared to none.
    const bool nyitva = ablak.Tabla->Active();
    if (!nyitva) {
        ablak.Tabla->Open();
        ablak.Tabla->SetOrderTo(1);
    }
    if (szurovel) ablak.Tabla->SetFilterTo(szuro);
    // Rewinds before building, so the detail band starts at the first record that passes the
    // filter.
    ablak.Tabla->First();
    // CikkListaJelentes reads ablak.arlista for the title, so the caller sets it before this call
    // (KeszletLista does so first).
    std::unique_ptr<report::TXReport> r = CikkListaJelentes(ablak, rt);
    Futtat(*r, futtat);
    if (szurovel) ablak.Tabla->SetFilterTo(QString());
    if (!nyitva) ablak.Tabla->Close();
}

// An article number typed as a range bound: up to 11 characters of the
// table's character set.
bool Cikkszam(const QString& s) {
    // A character outside Latin-1 changes on the round trip, so the comparison fails. "A-123"
    // passes, a 12-character number fails on length, and an empty bound passes.
    return s.size() <= 11 && QString::fromLatin1(s.toLatin1()) == s;
}

}  // namespace

// Any value not matched below, such as the one AnyagtorzsLista clears, gets the master-list title.
// The five stock titles end in a blank that ListaJelentes trims.
QString CikkListaCim(const QString& arlista) {
    if (arlista == QLatin1String("egysegar")) return QStringLiteral("Pillanatnyi készlet listája elszámolói áron. ");
    if (arlista == QLatin1String("maxbeszar"))
        return QStringLiteral("Pillanatnyi készlet listája maximális beszerzési áron. ");
    if (arlista == QLatin1String("eladar")) return QStringLiteral("Pillanatnyi készlet listája eladási áron. ");
    if (arlista == QLatin1String("utbeszar"))
        return QStringLiteral("Pillanatnyi készlet listája utolsó beszerzési áron. ");
    if (arlista == QLatin1String("beszar")) return QStringLiteral("Pillanatnyi készlet listája beszerzési áron. ");
    return QStringLiteral("Anyagtörzs lista eladási egységárral");
}

std::unique_ptr<report::TXReport> CikkListaJelentes(stock::Tfforaktar& ablak, const data::TRuntime& rt) {
    TListaLeiras l;
    l.nev = QStringLiteral("cikklista");
    l.cim = CikkListaCim(ablak.arlista);
    l.alcim = ToredekSor(ablak);
    // Each entry gives heading, fields, left edge and width in mm, and an optional number pattern.
    // Quantity lists KESZLET and MEGYSEG joined by a blank. aktear and aktertek are read by name
    // from ablak.DataSource1.
    l.oszlopok = {{QStringLiteral("Cikkszám"), {QStringLiteral("KOD")}, 0, 26},
                  {QStringLiteral("Megnevezése"), {QStringLiteral("NEV")}, 27, 70},
                  {QStringLiteral("Mennyisége"), {QStringLiteral("KESZLET"), QStringLiteral("MEGYSEG")}, 98, 28},
                  {QStringLiteral("Egységára (Ft)"), {QStringLiteral("aktear")}, 127, 28, QStringLiteral("0.00")},
                  {QStringLiteral("Értéke Ft)"), {QStringLiteral("aktertek")}, 156, 34, QStringLiteral("0.00")}};
    l.osszegFelirat = QStringLiteral("Nyomtatott készlet összértéke : (Ft)");
    // One total, the sum of aktertek over the printed records, right-aligned in 140–190 mm.
    l.osszegek = {{QStringLiteral("aktertek"), 140, 50, QStringLiteral("0. Ft")}};
    return ListaJelentes(l, report::DataSetData(ablak.DataSource1), rt);
}

void KeszletLista(stock::Tfforaktar& ablak, const data::TRuntime& rt, const QString& arlista,
                  const std::function<void(report::TXReport&)>& futtat) {
    ablak.arlista = arlista;
    AblakLista(ablak, rt, kNullaKeszlet, true, futtat);
}

void AnyagtorzsLista(stock::Tfforaktar& ablak, const data::TRuntime& rt,
                     const std::function<void(report::TXReport&)>& futtat) {
    ablak.arlista.clear();
    AblakLista(ablak, rt, {}, false, futtat);
}

std::unique_ptr<report::TXReport> ArJelentes(data::Tadat& adat, const data::TRuntime& rt, TArMod mod,
                                             const QString& tol, const QString& ig) {
    // The bounds are checked before the table is opened. On a bad bound the result is nullptr and
    // the table is untouched; ArLista turns that into a message.
    if (!Cikkszam(tol) || !Cikkszam(ig)) return nullptr;
    dataset::TTzDbf* t = adat.tcikktorzs;
    // Drops any scope or filter another window left on the shared table and orders it by tag 1
    // before the range filter is set.
    KorlatlanNyitas(*t, 1);
    // Both bounds pass through Literal before they enter the filter expression.
    const QString tartomany = QStringLiteral("(kod >= %1).and. (kod <= %2)").arg(Literal(tol), Literal(ig));
    // Both modes require a non-zero sale price. Kifutott adds keszlet <= 0, so articles with
    // negative stock also appear.
    t->SetFilterTo(mod == TArMod::Arjegyzek ? QStringLiteral("(eladar <> 0 ) .and. ") + tartomany
                                            : QStringLiteral("(eladar <> 0 ) .and. (keszlet <= 0).and. ") + tartomany);
    t->First();
    TListaLeiras l;
    l.nev = QStringLiteral("arlista");
    l.cim = mod == TArMod::Arjegyzek ? QStringLiteral("Árjegyzék nyomtatása") : QStringLiteral("Nullás készletű anyagok");
    l.alcim = Idoszak(tol, ig);
    l.oszlopok = {{QStringLiteral("Cikkszám"), {QStringLiteral("KOD")}, 0, 26},
                  {QStringLiteral("Megnevezése"), {QStringLiteral("NEV")}, 27, 80},
                  {QStringLiteral("Me. egység"), {QStringLiteral("MEGYSEG")}, 108, 18},
                  {QStringLiteral("Egységár (Ft)"), {QStringLiteral("ELADAR")}, 127, 30, QStringLiteral("0.00")},
                  {QStringLiteral("Bruttó egységár (Ft)"), {QStringLiteral("brutto_eladar")}, 158, 32,
                   QStringLiteral("0.00")}};
    // The report walks the filtered table through the data module's source for it. The table stays
    // open for the caller.
    return ListaJelentes(l, report::DataSetData(adat.Source(t)), rt);
}

void ArLista(data::Tadat& adat, const data::TRuntime& rt, TArMod mod,
             const std::function<bool(QString& tol, QString& ig)>& tartomany) {
    QString tol, ig;
    // A missing callback or a cancelled dialog returns before anything is opened.
    if (!tartomany || !tartomany(tol, ig)) return;
    // Bounds are trimmed first, so padding blanks neither count toward the 11 characters nor enter
    // the filter.
    std::unique_ptr<report::TXReport> r = ArJelentes(adat, rt, mod, tol.trimmed(), ig.trimmed());
    if (!r) {
        platform::ShowMessage(QStringLiteral("Hibás cikkszám: legfeljebb 11 karakter adható meg."));
        return;
    }
    // The preview runs while the table is still open and filtered; it is closed only afterwards.
    r->Preview();
    adat.tcikktorzs->Close();
}

QString HibasDatumUzenet() {
    return QStringLiteral("Hibás dátum. A dátumokat éééé.hh.nn alakban adja meg (például 2005.03.31).");
}

}  // namespace print
