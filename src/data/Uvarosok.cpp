/*
 * Sets up the ZIP code and town register over varosok.dbf with two grid columns and two panel
 * fields. On activation, it opens the table in the first order (by name). It checks a typed code
 * against the table as soon as the code field is left, and saves through the register base's
 * reopening save.
 */
#include "data/Uvarosok.h"

#include <QTimer>

#include "data/Uadat.h"
#include "platform/field.h"

namespace data {
namespace {

TTorzsLeiras AblakLeiras() {
    TTorzsLeiras l;
    l.nev = QStringLiteral("Tfvarosok");
    l.felirat = QStringLiteral("Irányitószámok - települések táblázata");
    l.tabla = "varosok.dbf";
    l.komponens = QStringLiteral("TzDbfvarosok");
    l.kereses = {2, 1, {4}, {15}, true, true};
    l.rendezes1 = {QStringLiteral("megnevezés"), 1};
    l.rendezes2 = {QStringLiteral("kódszám"), 2};
    l.lapMeret = 7;
    l.szuroNevek = {QStringLiteral("Településnév")};
    l.szuroMezok = {QStringLiteral("upper(nev)")};
    l.hatter = QStringLiteral("kiskekhatter.png");
    l.ujMuvelet = QStringLiteral("Uj település felvitele ->");
    l.javitMuvelet = QStringLiteral("Települések adatmodositása ->");
    l.torlesMuvelet = QStringLiteral("Település törlése->");
    l.torlesKerdes = QStringLiteral(" Valóban akarja törölni a települést ?");
    return l;
}

}  // namespace

Tfvarosok::Tfvarosok(Tadat& adat, TRuntime& runtime, QWidget* owner)
    : TTorzsAblak(AblakLeiras(), adat, runtime, owner) {
    DBGrid1->AddColumn(QStringLiteral("KOD"), QStringLiteral("Irányítószám"), 90);
    DBGrid1->AddColumn(QStringLiteral("NEV"), QStringLiteral("Településnév"), 230);
    DBEdit1 = PanelMezo(QStringLiteral("DBEdit1"), QStringLiteral("KOD"), QStringLiteral("Irányítószám"));
    DBEdit2 = PanelMezo(QStringLiteral("DBEdit2"), QStringLiteral("NEV"), QStringLiteral("Településnév"));
    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    AlapElrendezes();
    resize(560, 440);
}

// Opens the table only if it is closed, switches to order 1 (the name order of rendezes1) and
// checks the matching radio button. The grid is bound to the data source last.
void Tfvarosok::Aktivalas() {
    if (!Tabla->Active()) Tabla->Open();
    ElofeltoltesreAll();
    Tabla->SetOrderTo(1);
    RadioButton1->SetChecked(true);
    DBGrid1->SetDataSource(DataSource1);
}

// Acts only while a record is being edited; browsing past the field does nothing. The lookup runs
// on adat_.Tvarosok in order 2, the code order of rendezes2.
void Tfvarosok::DBEdit1Exit() {
    if (!Szerkeszt()) return;
    if (!MarLetezo(*adat_.Tvarosok, 2, DBEdit1->Text().trimmed())) return;
    platform::ShowMessage(QStringLiteral("Már létező irányítószám."));
    // Clearing KOD keeps the duplicate from being posted as it stands.
    Tabla->FieldByName(QStringLiteral("KOD"))->SetAsString(QString());
    // The focus is set on the next turn of the event loop, after the focus change that caused the
    // exit has finished; the DBEdit1 context drops the call if the edit is gone.
    QTimer::singleShot(0, DBEdit1, [this] { DBEdit1->SetFocus(); });
}

// No field checks here: the save always reports success.
bool Tfvarosok::PanelMentes() {
    MentesUjranyitassal();
    return true;
}

}  // namespace data
