/*
 * Builds the advance-invoice list on TEgyszeruLista over the advance header and item tables, with
 * the customer-discount option and three VAT fields. The constructor hides one button, sets the
 * header columns, adds the finance and VAT tabs, and adds four radio groups that write layout
 * fields of the header. It also moves the items onto a page control with a remark page, and adds
 * the offer take-over and an "elolegfej" NAV export button. PanelAllapot runs the base update and
 * then sets whether the remark can be edited.
 */
#include "sales/Ueladasok_eloleg.h"

#include "data/Uadat.h"
#include "platform/containers.h"

#include <QVBoxLayout>
#include "sales/Unavexport.h"
#include "sales/atvetelek.h"
#include "sales/lista_lapok.h"

namespace sales {

Teladasok_eloleg::Teladasok_eloleg(const documents::TBizonylatFajta& fajta, data::Tadat& adat,
                                   data::TRuntime& runtime, QWidget* owner)
    : TEgyszeruLista(fajta, {.vevoKedvezmeny = true}, TAfaMezok::Harom, *adat.Telolegfej, *adat.Telolegtet, runtime, owner) {
    // BitBtn13 is hidden from the inherited button row.
    Elrejt({BitBtn13});
    Fejoszlopok({{"KOD", "Számlaszám", 85},
                 {"SZLSZAM", "Sorszám", 85},
                 {"AVKOD", "Vevő", 50},
                 {"AVNEV", "Vevő neve", 190},
                 {"SZAMLFT", "Alap.össz.", 85},
                 {"AFA_ERTEK", "ÁFA", 75},
                 {"DATUM", "Kelte", 85},
                 {"LEZARVA", "Z", 18},
                 {"raktarbol", "R", 18},
                 {"NY_PELDANY", "P", 25},
                 {"CALLO", "A", 18},
                 {"CGRAFIKUS", "G", 18},
                 {"STORNO", "Stornózva", 85}});
    // The finance tab comes from a shared helper, while the VAT tab is built here with its own
    // columns on Dfej.
    DBGrid3 = PenzugyLap(PageControl1, Dfej);
    DBGrid4 = Lap(PageControl1, Dfej, "TabSheet3", "ÁFA összesítés.", "DBGrid4");
    OszlopokHozzaadasa(DBGrid4, {{"KOD", "Számlaszám", 85},
                                 {"SZAMLFT", "Nettó össz.", 85},
                                 {"AFA_ERTEK", "ÁFA össz.", 80},
                                 {"AFAALAP27", "Alap 27%", 75},
                                 {"AFAALAP18", "Alap 18%", 75},
                                 {"AFAALAP0", "Alap 5%", 75},
                                 {"AFAALAP12", "Alap 15%", 75},
                                 {"AFAALAP25", "Alap 25%", 75}});
    // Each option is a caption, an optional tooltip and the value written to the field: "Álló"
    // writes true to ALLO_SZAML, "Fekvő" writes false.
    ElrendezesCsoport("RadioGroupAllo", "Számla elrendezés:", "ALLO_SZAML",
                      {{"Álló", "Számla elrendezése legyen A4 álló.", true},
                       {"Fekvő", "Számla elrendezése legyen A4 fekvő.", false}});
    ElrendezesCsoport("RadioGroupDesign", "Számla design:", "GRAF_SZAML", {{"Norm.", nullptr, false}, {"Design", nullptr, true}});
    // This group writes text values to UIKOD instead of a boolean.
    ElrendezesCsoport("RadioGroupSuru", "", "UIKOD", {{"Sűrű elr.", nullptr, QStringLiteral("SUR")},
                                                      {"Arányos", nullptr, QStringLiteral("...")}});
    ElrendezesCsoport("RadioGroupSorok", "Egy elem sorszám:", "GRAF_SZAML", {{"1.", nullptr, false}, {"2.", nullptr, true}});
    MegjegyzesLap();
    // The offer take-over fills the item form Tetelek() through its steps. adat and runtime are
    // captured by reference, so both must outlive the list.
    AtvetelGombok([this, &adat, &runtime] { AjanlatbolAtvetel(Tetelek(), Lepesek(), adat, runtime, {}); }, {}, adat,
                  runtime);
    NyomtatoGombok()->addWidget(NavExportGomb(*this, runtime, "elolegfej"));
}

// Swaps DBGrid2 out of the list layout for a new page control. The grid is then re-parented onto
// the "Tételek" page, and a memo bound to Dfej's MEGJEGYZES fills the second page.
void Teladasok_eloleg::MegjegyzesLap() {
    auto* lapok = new platform::TPageControl(this, QStringLiteral("PageControl2"));
    layout()->replaceWidget(DBGrid2, lapok);
    platform::TTabSheet* tetelek = lapok->AddPage(QStringLiteral("TabSheetTetelek"), QStringLiteral("Tételek"));
    (new QVBoxLayout(tetelek))->addWidget(DBGrid2);
    platform::TTabSheet* megjegyzes =
        lapok->AddPage(QStringLiteral("TabSheetMegjegyzes"), QStringLiteral("A számlához tartozó megjegyzés"));
    DBMemo1 = new platform::TDBMemo(megjegyzes, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(Dfej);
    DBMemo1->SetDataField(QStringLiteral("MEGJEGYZES"));
    (new QVBoxLayout(megjegyzes))->addWidget(DBMemo1);
}

void Teladasok_eloleg::PanelAllapot() {
    TEgyszeruLista::PanelAllapot();
    // DBMemo1 stays nullptr until MegjegyzesLap runs, so an earlier call skips it. The remark is
    // editable only for an active, non-empty header whose LEZARVA is not "L".
    if (DBMemo1)
        DBMemo1->SetReadOnly(!Fej.Active() || Fej.IsEmpty() ||
                             Fej.FieldByName(QStringLiteral("LEZARVA"))->AsString() == QLatin1String("L"));
}

}  // namespace sales
