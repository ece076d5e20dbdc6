/*
 * Sets up the customs tariff number register over itjsztj.dbf with a code column, a name column
 * and two panel fields, saving through the register base's reopening save.
 */
#include "data/Uvtsz.h"

namespace data {
namespace {

TTorzsLeiras AblakLeiras() {
    TTorzsLeiras l;
    l.nev = QStringLiteral("Tvtsz");
    l.felirat = QStringLiteral("Vámtarifa számok táblázata");
    l.tabla = "itjsztj.dbf";
    l.komponens = QStringLiteral("TzDbfitjsztj");
    l.kereses = {1, 2, {10}, {16}, false, false};
    // Unlike the other registers, the first order is by the code (tariff number) and the second by
    // name.
    l.rendezes1 = {QStringLiteral("Vámtarifaszám"), 1};
    l.rendezes2 = {QStringLiteral("megnevezés"), 2};
    l.hatter = QStringLiteral("kiskekhatter.png");
    l.ujMuvelet = QStringLiteral("Uj VTSZ szám felvitele ->");
    l.javitMuvelet = QStringLiteral("VTSZ adatmódosítás ->");
    l.torlesMuvelet = QStringLiteral("VTSZ törlése->");
    l.torlesDel = true;
    return l;
}

}  // namespace

Tvtsz::Tvtsz(Tadat& adat, TRuntime& runtime, QWidget* owner) : TTorzsAblak(AblakLeiras(), adat, runtime, owner) {
    DBGrid1->AddColumn(QStringLiteral("KOD"), QStringLiteral("Vámtarifaszám"), 130);
    DBGrid1->AddColumn(QStringLiteral("NEV"), QStringLiteral("Megnevezés"), 280);
    DBEdit1 = PanelMezo(QStringLiteral("DBEdit1"), QStringLiteral("KOD"), QStringLiteral("VTSZ"));
    DBEdit2 = PanelMezo(QStringLiteral("DBEdit2"), QStringLiteral("NEV"), QStringLiteral("Megnevezés"));
    AlapElrendezes();
    resize(640, 460);
}

// The code and name are not checked before saving, and the save always reports success.
bool Tvtsz::PanelMentes() {
    MentesUjranyitassal();
    return true;
}

}  // namespace data
