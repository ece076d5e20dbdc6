/*
 * Counties register on the shared base, plus an activation helper taking any register window. The
 * helper clears the filter and the search text, refreshes, and jumps to a code preset in betuk. It
 * then switches to the rendezes1 order and binds the grid. Saving checks that code and name are
 * filled before posting, then returns EgyediKod's verdict.
 */
#include "data/Umegyek.h"

#include "platform/dialogs.h"
#include "platform/field.h"

namespace data {
namespace {

TTorzsLeiras AblakLeiras() {
    TTorzsLeiras l;
    l.nev = QStringLiteral("Tfmegyek");
    l.felirat = QStringLiteral("Megyekódok és értelmezéseik");
    l.tabla = "megyek.dbf";
    l.komponens = QStringLiteral("TzDbfmegyek");
    l.kereses = {2, 1, {4}, {20}, true, false};
    l.rendezes1 = {QStringLiteral("Megnevezés"), 1};
    l.rendezes2 = {QStringLiteral("Kódszám"), 2};
    l.ujMuvelet = QStringLiteral("Uj megye felvitele ->");
    l.javitMuvelet = QStringLiteral("Megyék adatmodositása ->");
    l.torlesMuvelet = QStringLiteral("Megye törlése->");
    l.torlesKerdes = QStringLiteral(" Valóban akarja törölni a megyét ?");
    l.appendZar = true;
    return l;
}

}  // namespace

void NevSzerintElofeltoltessel(TTorzsAblak& ablak) {
    dataset::TTzDbf& t = *ablak.Tabla;
    if (!t.Active()) t.Open();
    // The filter is removed only when one is set.
    if (t.Filtered()) t.SetFilterTo(QString());
    t.Refresh();
    if (ablak.mszuro) ablak.mszuro->SetText(QString());
    ablak.RadioButton1->SetChecked(true);
    const QString kod = ablak.betuk->Text().trimmed();
    // Empty text or "XXX" means no preset code, and no search is made.
    if (!kod.isEmpty() && kod != QLatin1String("XXX")) {
        // The search runs under the code tag before the order switches, and the grid is bound only
        // after that.
        t.SetOrderTo(ablak.Leiras().kereses.kodTag);
        t.Find(kod);
    }
    t.SetOrderTo(ablak.Leiras().rendezes1.tag);
    ablak.DBGrid1->SetDataSource(ablak.DataSource1);
}

Tfmegyek::Tfmegyek(Tadat& adat, TRuntime& runtime, QWidget* owner) : TTorzsAblak(AblakLeiras(), adat, runtime, owner) {
    DBGrid1->AddColumn(QStringLiteral("KOD"), QStringLiteral("Kód"), 60);
    DBGrid1->AddColumn(QStringLiteral("NEV"), QStringLiteral("Megnevezés"), 280);
    DBEdit1 = PanelMezo(QStringLiteral("DBEdit1"), QStringLiteral("KOD"), QStringLiteral("Kód"));
    DBEdit2 = PanelMezo(QStringLiteral("DBEdit2"), QStringLiteral("NEV"), QStringLiteral("Megnevezés"));
    AlapElrendezes();
    resize(560, 440);
}

void Tfmegyek::Aktivalas() { NevSzerintElofeltoltessel(*this); }

void Tfmegyek::PanelNyitas() {
    // KOD can be typed only for a new record.
    DBEdit1->setEnabled(modosit == QLatin1String("INS"));
    TTorzsAblak::PanelNyitas();
}

// Empty fields keep the panel open; a code another county has is emptied.
bool Tfmegyek::PanelMentes() {
    // Pulls the edits' contents into the fields before they are read.
    Tabla->UpdateRecord();
    const QString kod = Tabla->FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
    const QString nev = Tabla->FieldByName(QStringLiteral("NEV"))->AsString().trimmed();
    if (kod.isEmpty() || nev.isEmpty()) {
        platform::ShowMessage(QStringLiteral("Hiányos adatmegadás."));
        return false;
    }
    Tabla->Post();
    // The record is already posted when EgyediKod runs, and its result becomes this method's
    // result.
    return EgyediKod(QStringLiteral("Hibás azonosító kód."), DBEdit1);
}

}  // namespace data
