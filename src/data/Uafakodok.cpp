/*
 * Sets up the VAT code register on the shared register window. AblakLeiras describes the table,
 * the search, the sort order and the texts, and the constructor adds the grid columns and the edit
 * fields. The overrides reload the table on activation, lock the code field while an existing
 * record is edited, and check a record on save. PanelMentes writes the edits into the record,
 * validates them and turns the code and kind to upper case, posts the record, then asks EgyediKod
 * whether the code is unique.
 */
#include "data/Uafakodok.h"

#include "dataset/tz_dbf.h"
#include "platform/dialogs.h"
#include "platform/field.h"

namespace data {
namespace {

TTorzsLeiras AblakLeiras() {
    TTorzsLeiras l;
    l.nev = QStringLiteral("Tfafakodok");
    l.felirat = QStringLiteral("Áfa mentességi és hatályon kívüli kódok");
    l.tabla = "afakod.dbf";
    l.komponens = QStringLiteral("TzDbfafakod");
    // One tag: the code is searched and ordered by it either way.
    l.kereses = {1, 1, {8}, {8}, true, false};
    l.rendezes1 = {QStringLiteral("Kód"), 1};
    l.rendezes2 = {QStringLiteral("Kód"), 1};
    l.ujMuvelet = QStringLiteral("Uj áfakód felvitele ->");
    l.javitMuvelet = QStringLiteral("Áfakód modositása ->");
    l.torlesMuvelet = QStringLiteral("Áfakód törlése->");
    l.torlesKerdes = QStringLiteral(" Valóban akarja törölni az áfakódot ?");
    l.appendZar = true;
    return l;
}

// Reads a field trimmed, so padding or spaces alone count as empty in the checks.
QString Mezo(dataset::TTzDbf& t, const char* nev) { return t.FieldByName(QLatin1String(nev))->AsString().trimmed(); }

}  // namespace

Tfafakodok::Tfafakodok(Tadat& adat, TRuntime& runtime, QWidget* owner)
    : TTorzsAblak(AblakLeiras(), adat, runtime, owner) {
    DBGrid1->AddColumn(QStringLiteral("KOD"), QStringLiteral("Kód"), 80);
    DBGrid1->AddColumn(QStringLiteral("TIPUS"), QStringLiteral("M/K"), 40);
    DBGrid1->AddColumn(QStringLiteral("INDOK"), QStringLiteral("Indok (a számlára kerül)"), 520);
    DBEdit1 = PanelMezo(QStringLiteral("DBEdit1"), QStringLiteral("KOD"), QStringLiteral("Kód"));
    DBEdit2 = PanelMezo(QStringLiteral("DBEdit2"), QStringLiteral("TIPUS"),
                        QStringLiteral("M = adómentes, K = áfa hatályán kívüli"));
    DBEdit3 = PanelMezo(QStringLiteral("DBEdit3"), QStringLiteral("INDOK"), QStringLiteral("Indok"));
    AlapElrendezes();
    resize(760, 440);
}

void Tfafakodok::Aktivalas() {
    dataset::TTzDbf& t = *Tabla;
    if (!t.Active()) t.Open();
    // An earlier filter is cleared and the data refreshed before the seek, so the find is not
    // limited by that filter.
    if (t.Filtered()) t.SetFilterTo(QString());
    t.Refresh();
    if (mszuro) mszuro->SetText(QString());
    RadioButton1->SetChecked(true);
    t.SetOrderTo(1);
    const QString kod = betuk->Text().trimmed();
    // The code in betuk is looked up unless it is empty or "XXX"; in those cases the cursor stays
    // where Refresh left it.
    if (!kod.isEmpty() && kod != QLatin1String("XXX")) t.Find(kod);
    DBGrid1->SetDataSource(DataSource1);
}

void Tfafakodok::PanelNyitas() {
    // The code can be typed only for a new record (modosit "INS").
    DBEdit1->setEnabled(modosit == QLatin1String("INS"));
    TTorzsAblak::PanelNyitas();
}

bool Tfafakodok::PanelMentes() {
    Tabla->UpdateRecord();
    const QString kod = Mezo(*Tabla, "KOD"), tipus = Mezo(*Tabla, "TIPUS").toUpper(), indok = Mezo(*Tabla, "INDOK");
    // Example: TIPUS "m" becomes "M" and passes, while "X" or an empty INDOK stops the save with a
    // message and returns false before Post.
    if (kod.isEmpty() || indok.isEmpty() || (tipus != QLatin1String("M") && tipus != QLatin1String("K"))) {
        platform::ShowMessage(QStringLiteral("Hiányos adatmegadás: a kód, a típus (M vagy K) és az indok kell."));
        return false;
    }
    Tabla->FieldByName(QStringLiteral("KOD"))->SetAsString(kod.toUpper());
    Tabla->FieldByName(QStringLiteral("TIPUS"))->SetAsString(tipus);
    Tabla->Post();
    // Uniqueness is checked only after Post has stored the record, and the result of EgyediKod
    // becomes the result of the save.
    return EgyediKod(QStringLiteral("Hibás azonosító kód."), DBEdit1);
}

}  // namespace data
