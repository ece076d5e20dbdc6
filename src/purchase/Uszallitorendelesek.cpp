/*
 * Builds the supplier-order list on the purchase list form. The header grid gets a computed
 * one-letter layout column, and two check boxes bound to the header's layout fields go under it.
 * The item grid and item panel are reshaped for order lines. FejTabla runs as a constructor
 * argument, so the computed field exists before the base class receives the table.
 */
#include "purchase/Uszallitorendelesek.h"

#include <QHBoxLayout>

#include "data/Uadat.h"
#include "platform/fields.h"
#include "purchase/Uszallitorendelesekimp.h"

namespace purchase {
namespace {

// The layout letter of the header grid ("A" portrait, "F" landscape), added
// once to the shared component.
dataset::TTzDbf& FejTabla(data::Tadat& adat) {
    dataset::TTzDbf& t = *adat.Tszallitorendfej;
    // The check makes the helper idempotent: the table is shared through adat, so a second list
    // over it finds CALLO already there and adds neither the field nor the handler again.
    if (t.FindField(QStringLiteral("CALLO"))) return t;
    // The table is closed around the field's creation and reopened only if it was open before, so
    // a closed table stays closed.
    const bool nyitva = t.Active();
    if (nyitva) t.Close();
    new platform::TStringField(&t, QStringLiteral("CALLO"), 1, platform::fkCalculated);
    // Example: a header with ALLO_SZAML true gets CALLO "A", one with false gets "F".
    t.OnCalcFields = [](platform::TDataSet& ds) {
        const bool allo = ds.FieldByName(QStringLiteral("ALLO_SZAML"))->AsBoolean();
        ds.FieldByName(QStringLiteral("CALLO"))->SetAsString(allo ? QStringLiteral("A") : QStringLiteral("F"));
    };
    if (nyitva) t.Open();
    return t;
}

}  // namespace

Tszallitorendelesek::Tszallitorendelesek(const documents::TBizonylatFajta& fajta, data::Tadat& adat,
                                         data::TRuntime& runtime, QWidget* owner)
    : TBeszerzesLista(fajta, FejTabla(adat), *adat.Tszallitorendtet, new Tszallitorendelesekimp(runtime), runtime,
                      owner) {
    BitBtn12->hide();  // orders have no storno
    BitBtn7->setToolTip(QStringLiteral("Uj bizonylat készítése. Ins billentyú"));
    BitBtn3->setToolTip(QStringLiteral("Bizonylat módosítása. ( ALT+M billentyű )"));
    BitBtn4->setToolTip(QStringLiteral("Bizonylat  közvetlen nyomtatása egyenként. (ALT+P billenytyű )"));
    PageControl1->setTabText(0, QStringLiteral("Rendelések."));
    LTetelek->SetCaption(QStringLiteral("A sávval jelzett rendelés tételei"));
    // CALLO shows the computed layout letter; the titles are UTF-8 literals that Oszlopok decodes.
    Oszlopok(DBGrid1, {{"KOD", "Bizonylatszám", 90},
                       {"AVKOD", "Vevő", 50},
                       {"AVNEV", "Vevő neve", 210},
                       {"SZAMLFT", "Alap.össz(Ft)", 95},
                       {"AFA_ERTEK", "ÁFA érték(Ft)", 90},
                       {"DATUM", "Kiáll.dátuma", 85},
                       {"LEZARVA", "Z", 18},
                       {"NY_PELDANY", "P", 25},
                       {"CALLO", "A", 18},
                       {"STORNO", "Stornózva", 85}});
    auto* panel = new QHBoxLayout;
    DBAllo = new platform::TDBCheckBox(FoLap(), QStringLiteral("DBAllo"), QStringLiteral("Álló"));
    DBGrafikus = new platform::TDBCheckBox(FoLap(), QStringLiteral("DBGrafikus"), QStringLiteral("Design"));
    // Both boxes read and write the current header through Dfej: DBAllo on ALLO_SZAML, the field
    // CALLO is computed from, and DBGrafikus on GRAF_SZAML.
    for (auto [c, mezo] : {std::pair{DBAllo, "ALLO_SZAML"}, {DBGrafikus, "GRAF_SZAML"}}) {
        c->SetDataSource(Dfej);
        c->SetDataField(QLatin1String(mezo));
        panel->addWidget(c);
    }
    panel->addStretch(1);
    // The box row is appended as the last item of the main page's layout, below what the base
    // placed there.
    FoLap()->layout()->addItem(panel);
    Oszlopok(DBGrid2, {{"ITJ", "VTSZ", 70},
                       {"CIKKSZAM", "Cikkszám", 95},
                       {"NEV", "Megnevezés", 240},
                       {"AFA", "ÁFA", 40},
                       {"KESZLET", "Bev.me.", 70},
                       {"MEGYSEG", "M.e.", 40},
                       {"EGYSEGAR", "Egységár", 90},
                       {"ERTEK", "Érték", 100}});
    // Order items carry no remarks, serial numbers or warranty.
    for (platform::TDBEdit* e : {DBMegj1, DBMegj2, DBGyariszam, DBGarhonap}) e->SetDataField(QString());
    // Clearing the data field also unbinds the stock and warranty-card check boxes, so they no
    // longer write into the line.
    for (platform::TDBCheckBox* c : {DBKeszletbol, DBGarjegy}) c->SetDataField(QString());
    TetelPanel->hide();
}

Tszallitorendelesekimp& Tszallitorendelesek::Tetelek() {
    // The downcast holds because the constructor hands the base a Tszallitorendelesekimp as its
    // item form.
    return static_cast<Tszallitorendelesekimp&>(TBizonylatLista::Tetelek());
}

}  // namespace purchase
