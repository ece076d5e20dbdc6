/*
 * Calendar register: name days and holidays keyed by a date code, ordered by name (tag 1) or by
 * date (tag 2), with one filter on upper(nev). While editing, two exit handlers check the panel
 * edits: one for a duplicate code, one for a blank name. Deactivation removes the filter.
 */
#include "data/Unaptar.h"

#include "data/Uadat.h"
#include "platform/field.h"

namespace data {
namespace {

TTorzsLeiras AblakLeiras() {
    TTorzsLeiras l;
    l.nev = QStringLiteral("Tnaptar");
    l.felirat = QStringLiteral("Naptár");
    l.tabla = "naptar1.dbf";
    l.komponens = QStringLiteral("TzDbfnaptar1");
    l.kereses = {2, 1, {0, "KOD"}, {0, "NEV"}, false, false};
    l.rendezes1 = {QStringLiteral("Nevek"), 1};
    l.rendezes2 = {QStringLiteral("Dátum"), 2};
    l.alapRendezes = 2;
    l.szuroNevek = {QStringLiteral("Névnapok")};
    l.szuroMezok = {QStringLiteral("upper(nev)")};
    l.hatter = QStringLiteral("kiskekhatter.png");
    l.ujMuvelet = QStringLiteral("Uj naptári nap felvitele ->");
    l.javitMuvelet = QStringLiteral("Naptár bejegyzés módosítása ->");
    l.torlesMuvelet = QStringLiteral("Naptári nap törlése->");
    l.torlesKerdes = QStringLiteral(" Valóban akarja törölni a napot ?");
    return l;
}

}  // namespace

Tnaptar::Tnaptar(Tadat& adat, TRuntime& runtime, QWidget* owner) : TTorzsAblak(AblakLeiras(), adat, runtime, owner) {
    DBGrid1->AddColumn(QStringLiteral("KOD"), QStringLiteral("Dátum"), 80);
    DBGrid1->AddColumn(QStringLiteral("NEV"), QStringLiteral("Névnapok, ünnepek"), 260);
    DBEdit1 = PanelMezo(QStringLiteral("DBEdit1"), QStringLiteral("KOD"), QStringLiteral("Dátum"));
    DBEdit2 = PanelMezo(QStringLiteral("DBEdit2"), QStringLiteral("NEV"), QStringLiteral("Névnapok, ünnepek"));
    DBEdit1->OnExit = [this](QObject*) { DBEdit1Exit(); };
    DBEdit2->OnExit = [this](QObject*) { DBEdit2Exit(); };
    AlapElrendezes();
    resize(600, 460);
}

void Tnaptar::DBEdit1Exit() {
    // Only a message is shown: the duplicate code stays in the field. MarLetezo searches tag 2 of
    // the calendar table held by adat_.
    if (Szerkeszt() && MarLetezo(*adat_.Tnaptar, 2, DBEdit1->Text().trimmed()))
        platform::ShowMessage(QStringLiteral("Már létező kódszám."));
}

void Tnaptar::DBEdit2Exit() {
    // Outside editing, or with a non-blank name, nothing is done.
    if (!Szerkeszt() || !DBEdit2->Text().trimmed().isEmpty()) return;
    platform::ShowMessage(QStringLiteral(" A megnevezés nem maradhat üresen."));
    // Written into the field rather than the edit.
    Tabla->FieldByName(QStringLiteral("NEV"))->SetAsString(QStringLiteral("Hibás megnevezés"));
}

// Leaving the window drops any filter set in it.
void Tnaptar::Deaktivalas() { SzuroKi(); }

}  // namespace data
