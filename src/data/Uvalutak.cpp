/*
 * Sets up the currency register over valutak.dbf: a description for the register base with two
 * orders and two filters, a grid-only layout with three columns, and activation through the shared
 * name-order helper.
 */
#include "data/Uvalutak.h"

#include "data/Umegyek.h"

namespace data {
namespace {

TTorzsLeiras AblakLeiras() {
    TTorzsLeiras l;
    l.nev = QStringLiteral("Tfvalutak");
    l.felirat = QStringLiteral("Éves árfolyam");
    l.tabla = "valutak.dbf";
    l.komponens = QStringLiteral("TzDbfvalutak");
    l.kereses = {2, 1, {3}, {20}, true, false};
    l.rendezes1 = {QStringLiteral("Megnevezés"), 1};
    l.rendezes2 = {QStringLiteral("Kódszám"), 2};
    // The filter captions pair with the expressions by position: "Kódszám" with upper(kod),
    // "Megnevezés" with upper(nev).
    l.szuroNevek = {QStringLiteral("Kódszám"), QStringLiteral("Megnevezés")};
    l.szuroMezok = {QStringLiteral("upper(kod)"), QStringLiteral("upper(nev)")};
    l.alapSzuro = 1;
    // No panel is built, so the constructor adds only grid columns.
    l.panel = false;
    l.csakHangEngedellyel = true;
    return l;
}

}  // namespace

Tfvalutak::Tfvalutak(Tadat& adat, TRuntime& runtime, QWidget* owner)
    : TTorzsAblak(AblakLeiras(), adat, runtime, owner) {
    DBGrid1->AddColumn(QStringLiteral("KOD"), QStringLiteral("Kód"), 60);
    DBGrid1->AddColumn(QStringLiteral("NEV"), QStringLiteral("Megnevezés"), 220);
    DBGrid1->AddColumn(QStringLiteral("ARFOLYAMEV"), QStringLiteral("Árfolyam"), 110);
    AlapElrendezes();
    resize(620, 440);
}

void Tfvalutak::Aktivalas() { NevSzerintElofeltoltessel(*this); }

}  // namespace data
