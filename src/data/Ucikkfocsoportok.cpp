/*
 * Builds the article main-group register on the shared register base. A description record gives
 * the table, the search fields, two orderings and the action texts. The constructor then adds grid
 * columns and a panel of edits and check boxes, all bound to DataSource1. Each "from purchase"
 * check box is placed in column 2 of the row its multiplier edit has just filled. Other check
 * boxes each take a fresh row, and a new record gets KESZLETBOL switched on after the base's own
 * new-record step.
 */
#include "data/Ucikkfocsoportok.h"

#include <QGridLayout>

namespace data {
namespace {

// The description is built in the base-class initializer, so it is complete before the constructor
// body adds any control.
TTorzsLeiras AblakLeiras() {
    TTorzsLeiras l;
    l.nev = QStringLiteral("Tcikkfocsoportok");
    l.felirat = QStringLiteral("Cikkszámok föcsoport azonositója ( első három jegye )");
    l.tabla = "focsoportok.dbf";
    l.komponens = QStringLiteral("TzDbffocsoportok");
    l.kereses = {1, 2, {0, "KOD"}, {0, "NEV"}, false, false};
    // The number is the index tag, as NevSzerintElofeltoltessel passes rendezes1.tag to
    // SetOrderTo: tag 1 orders by code and tag 2 by name here.
    l.rendezes1 = {QStringLiteral("Kód szerint"), 1};
    l.rendezes2 = {QStringLiteral("Név szerint"), 2};
    l.hatter = QStringLiteral("kekhatter.png");
    l.ujMuvelet = QStringLiteral("Új cikkfőcsoport felvitele. ->");
    l.javitMuvelet = QStringLiteral("Cikkfőcsoportok adatmódosítása ->");
    l.torlesMuvelet = QStringLiteral("Föcsoport törlése->");
    l.torlesKerdes = QStringLiteral(" Valóban akarja törölni a föcsoportot ?");
    l.panelRacsHelyett = true;
    return l;
}

}  // namespace

Tcikkfocsoportok::Tcikkfocsoportok(Tadat& adat, TRuntime& runtime, QWidget* owner)
    : TTorzsAblak(AblakLeiras(), adat, runtime, owner) {
    // Arguments are field name, column caption and width.
    DBGrid1->AddColumn(QStringLiteral("KOD"), QStringLiteral("Kód"), 50);
    DBGrid1->AddColumn(QStringLiteral("NEV"), QStringLiteral("Megnevezése"), 260);
    DBGrid1->AddColumn(QStringLiteral("ARSZORZO"), QStringLiteral("Ár szorzó"), 70);
    Hatter(Panel1, QStringLiteral("lkekhatter.png"));

    DBEdit1 = PanelMezo(QStringLiteral("DBEdit1"), QStringLiteral("KOD"), QStringLiteral("Fócsoport kód"));
    DBEdit2 = PanelMezo(QStringLiteral("DBEdit2"), QStringLiteral("NEV"), QStringLiteral("Megnevezése"));
    DBEdit3 = PanelMezo(QStringLiteral("DBEdit3"), QStringLiteral("ARSZORZO"), QStringLiteral("Eladási ár szorzó"));
    // rowCount() - 1 is the last row, the one holding the ARSZORZO edit, so the example text sits
    // beside that multiplier.
    PanelRacs()->addWidget(new platform::TLabel(Panel1, QStringLiteral("Label5"), QStringLiteral("pl- 1,1 = +10%")),
                           PanelRacs()->rowCount() - 1, 2);
    DBEdit4 = PanelMezo(QStringLiteral("DBEdit4"), QStringLiteral("TIZEDES"), QStringLiteral("Tizedesek"));

    // The three lists are matched by index. For example, i = 2 gives DBEdit7 on ARSZ1 and
    // DBCheckBox3 on ARK_AR1.
    const char* mezok[6] = {"ARSZKISKER", "ARSZNAGYK", "ARSZ1", "ARSZ2", "ARSZ3", "ARSZ4"};
    const char* jelolok[6] = {"ARK_KISKER", "ARK_NAGYKE", "ARK_AR1", "ARK_AR2", "ARK_AR3", "ARK_AR4"};
    const QStringList feliratok = {QStringLiteral("Kisker. ár szorzó"), QStringLiteral("Nagyker. ár szorzó"),
                                   QStringLiteral("1. árszint szorzó"), QStringLiteral("2. árszint szorzó"),
                                   QStringLiteral("3. árszint szorzó"), QStringLiteral("4. árszint szorzó")};
    // The count 6 must match the three lists and the szorzok and beszerzesbol arrays.
    for (int i = 0; i < 6; ++i) {
        szorzok[i] = PanelMezo(QStringLiteral("DBEdit%1").arg(5 + i), QLatin1String(mezok[i]), feliratok[i]);
        beszerzesbol[i] = new platform::TDBCheckBox(Panel1, QStringLiteral("DBCheckBox%1").arg(1 + i),
                                                    QStringLiteral("Beszerzésből"));
        beszerzesbol[i]->SetDataSource(DataSource1);
        beszerzesbol[i]->SetDataField(QLatin1String(jelolok[i]));
        // Same column-2 placement as the ARSZORZO example: the check box shares the row of
        // szorzok[i].
        PanelRacs()->addWidget(beszerzesbol[i], PanelRacs()->rowCount() - 1, 2);
        panelSorrend << beszerzesbol[i];
    }
    DBCheckBox7 =
        Jelolo(QStringLiteral("DBCheckBox7"), QStringLiteral("BIZOMANYOS"), QStringLiteral("Az anyag bizományos"));
    DBCheckBox8 = Jelolo(QStringLiteral("DBCheckBox8"), QStringLiteral("KESZLETBOL"),
                         QStringLiteral("Az anyag értékesitése csökkenti a raktári készletet"));
    DBCheckBox9 =
        Jelolo(QStringLiteral("DBCheckBox9"), QStringLiteral("K_GARJEGY"), QStringLiteral("Kell adni garanciajegyet"));
    DBEdit11 = PanelMezo(QStringLiteral("DBEdit11"), QStringLiteral("ITJSZTJ"), QStringLiteral("VTSZ"));
    DBEdit12 = PanelMezo(QStringLiteral("DBEdit12"), QStringLiteral("GARHONAP"), QStringLiteral("Garancia hónapban"));
    // The combo is not made by PanelMezo, so it is bound by hand and placed with PanelSor.
    DBComboBox1 = new TDBComboBox(Panel1, QStringLiteral("DBComboBox1"));
    DBComboBox1->SetDataSource(DataSource1);
    DBComboBox1->SetDataField(QStringLiteral("ARKATEGORI"));
    QStringList kategoriak;
    // Gives 26 items, "00" to "25", each zero-padded to two digits (i = 7 gives "07").
    for (int i = 0; i <= 25; ++i) kategoriak << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    DBComboBox1->SetItems(kategoriak);
    PanelSor(QStringLiteral("Kedvezmény kat."), DBComboBox1);
    AlapElrendezes();
    resize(760, 720);
}

// Creates a check box on Panel1, bound to DataSource1 and to field mezo. It goes on a new row
// spanning columns 1 and 2, is appended to panelSorrend and is returned for the caller to keep.
platform::TDBCheckBox* Tcikkfocsoportok::Jelolo(const QString& nev, const QString& mezo, const QString& felirat) {
    auto* jelolo = new platform::TDBCheckBox(Panel1, nev, felirat);
    jelolo->SetDataSource(DataSource1);
    jelolo->SetDataField(mezo);
    PanelRacs()->addWidget(jelolo, PanelRacs()->rowCount(), 1, 1, 2);
    panelSorrend << jelolo;
    return jelolo;
}

void Tcikkfocsoportok::UjRekord() {
    TTorzsAblak::UjRekord();
    // Runs after the base step, so the flag is written into the record that step has made current.
    Tabla->FieldByName(QStringLiteral("KESZLETBOL"))->SetAsBoolean(true);
}

}  // namespace data
