/*
 * Builds the sales-invoice list as the framework's list over the computed header and item tables,
 * with Teladasimp as its item form, the invoice take-overs and an "mszkifej" NAV export button.
 * Oszlopok lays out the main grid, a print panel of four bound check boxes with the remark memo,
 * three read-only extra tabs and the item columns. Every added control and tab reads the header
 * data source Dfej. PanelAllapot first runs the framework's own state update and then switches the
 * print panel on or off.
 */
#include "sales/Ueladasok.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "data/Uadat.h"
#include "platform/field.h"
#include "sales/Ueladasimp.h"
#include "sales/Unavexport.h"
#include "sales/bizonylat_mezok.h"
#include "sales/atvetelek.h"

namespace sales {
namespace {

// These wrappers let the base-class initializer receive the computed header and item tables
// directly.
dataset::TTzDbf& FejTabla(data::Tadat& adat) { return FejSzamitott(*adat.tmszkifej); }
dataset::TTzDbf& TetelTabla(data::Tadat& adat) { return TetelSzamitott(*adat.Tmktet); }

}  // namespace

Teladasok::Teladasok(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
                     QWidget* owner)
    : documents::TBizonylatLista(fajta, FejTabla(adat), TetelTabla(adat), new Teladasimp(runtime), runtime, owner) {
    // Oszlopok creates NyomtatasiPanel and the extra grids. NyomtatasiPanel starts as nullptr, so
    // a PanelAllapot call reached before this line skips the panel.
    Oszlopok();
    SzamlaAtvetelekBekotese(*this, adat, runtime);
    NyomtatoGombok()->addWidget(NavExportGomb(*this, runtime, "mszkifej"));
}

Teladasok::~Teladasok() = default;

void Teladasok::PanelAllapot() {
    TBizonylatLista::PanelAllapot();
    // The panel is enabled when there is no header row, or when the row's LEZARVA is anything but
    // "L". This freezes the print settings of a closed invoice.
    if (NyomtatasiPanel)
        NyomtatasiPanel->setEnabled(Fej.IsEmpty() || Fej.FieldByName(QStringLiteral("LEZARVA"))->AsString() != QLatin1String("L"));
}

// The cast holds because the constructor hands a Teladasimp to the base list.
Teladasimp& Teladasok::Tetelek() { return static_cast<Teladasimp&>(TBizonylatLista::Tetelek()); }

void Teladasok::Oszlopok() {
    const TOszlop szamlak[] = {{"KOD", "Számlaszám", 85},    {"UIKOD", "Üzl.", 35},      {"cdeviza", "Dev.", 35},
                               {"AVKOD", "Vevő", 50},        {"AVNEV", "Vevő neve", 190}, {"SZAMLFT", "Alap.össz.", 85},
                               {"AFA_ERTEK", "ÁFA", 75},     {"DATUM", "Kelte", 85},      {"LEZARVA", "Z", 18},
                               {"raktarbol", "R", 18},       {"NY_PELDANY", "P", 25},     {"CALLO", "A", 18},
                               {"CGRAFIKUS", "G", 18},       {"csuru", "S", 18},          {"STORNO", "Stornózva", 85}};
    sales::Oszlopok(DBGrid1, szamlak);

    NyomtatasiPanel = new platform::TGroupBox(FoLap(), QStringLiteral("NyomtatasiPanel"));
    // Two by two check boxes with the note beside them: fits a 1024 px screen.
    auto* panel = new QGridLayout(NyomtatasiPanel);
    // db fills a column top to bottom before moving right: 0 goes to (0,0), 1 to (1,0), 2 to (0,1)
    // and 3 to (1,1). So DBGrafikus sits above DBKetsoros, and DBAllo sits above DBSuru.
    int db = 0;
    auto doboz = [&](const char* nev, const char* mezo, const char* felirat) {
        auto* c = new platform::TDBCheckBox(NyomtatasiPanel, QLatin1String(nev), QString::fromUtf8(felirat));
        c->SetDataSource(Dfej);
        c->SetDataField(QLatin1String(mezo));
        panel->addWidget(c, db % 2, db / 2);
        ++db;
        return c;
    };
    DBGrafikus = doboz("DBGrafikus", "GRAF_SZAML", "Be = grafikus számlaformátum, Ki = nincs háttérgrafika");
    DBKetsoros = doboz("DBKetsoros", "KETSOROS", "Be = kétsoros formátum, Ki = egysoros formátum");
    DBAllo = doboz("DBAllo", "ALLO_SZAML", "Be = Álló elrendezés, Ki = fekvő elrendezés");
    DBSuru = doboz("DBSuru", "SURU", "Növetl tételszámú sűrű formátum");
    DBMemo1 = new platform::TDBMemo(NyomtatasiPanel, QStringLiteral("DBMemo1"));
    DBMemo1->SetDataSource(Dfej);
    DBMemo1->SetDataField(QStringLiteral("MEGJEGYZES"));
    DBMemo1->setMaximumHeight(48);
    // The memo spans both rows of column 2. Stretch factor 1 on that column gives it all the spare
    // width.
    panel->addWidget(DBMemo1, 0, 2, 2, 1);
    panel->setColumnStretch(2, 1);
    FoLap()->layout()->addWidget(NyomtatasiPanel);

    // Each extra tab holds a read-only grid on Dfej, so it shows the same header rows as the main
    // grid under a different set of columns.
    auto lap = [&](const char* nev, const char* felirat, const char* racs) {
        platform::TTabSheet* l = PageControl1->AddPage(QLatin1String(nev), QString::fromUtf8(felirat));
        auto* g = new platform::TDBGrid(l, QLatin1String(racs));
        g->SetReadOnly(true);
        g->SetDataSource(Dfej);
        (new QVBoxLayout(l))->addWidget(g);
        return g;
    };
    DBGrid3 = lap("TabSheet2", "Pénzügy orientált megjelenítés.", "DBGrid3");
    const TOszlop penzugy[] = {{"KOD", "Számlaszám", 85},      {"FIZMOD", "Fizetés módja", 85},
                               {"SZAMLFT", "Alap.össz:", 90},  {"AFA_ERTEK", "ÁFA érték", 85},
                               {"TELJ_DAT", "Kiáll.dátuma", 80}, {"FIZ_HAT", "Fiz.határidö", 80},
                               {"TELJESITVE", "Átutalva", 80}, {"LEZARVA", "Z", 18}};
    sales::Oszlopok(DBGrid3, penzugy);
    DBGrid4 = lap("TabSheet3", "ÁFA összesítés.", "DBGrid4");
    const TOszlop afa[] = {{"SZAMLFT", "Nettó össz.", 85}, {"AFA_ERTEK", "ÁFA össz.", 80},
                           {"AFAALAP27", "Alap 27%", 75},  {"AFAALAP18", "Alap 18%", 75}, {"AFAALAPAKK", "Alap AKK", 75},
                           {"AFAALAPAKM", "Alap TAM", 75}, {"AFAALAP5", "Alap 5%", 75},    {"AFAALAP12", "Alap 12%", 75},
                           {"AFAALAP15", "Alap 15%", 75},  {"AFAALAP20", "Alap 20%", 75},  {"AFAALAP25", "Alap 25%", 75}};
    sales::Oszlopok(DBGrid4, afa);
    DBGrid5 = lap("TabSheet4", "Forrás bizonylatok", "DBGrid5");
    DBGrid5->AddColumn(QStringLiteral("KOD"), QStringLiteral("Számlaszám"), 85);
    // Adds header fields SZALLITO1 to SZALLITO8, captioned "Szállitó 1." to "Szállitó 8.", each 85
    // wide.
    for (int i = 1; i <= 8; ++i)
        DBGrid5->AddColumn(QStringLiteral("SZALLITO%1").arg(i), QStringLiteral("Szállitó %1.").arg(i), 85);

    // The item grid DBGrid2 gets its own columns. The three one-letter flags R, G and B come last.
    const TOszlop tetelek[] = {{"CIKKSZAM", "Cikkszám", 95}, {"NEV", "Tétel megnevezése", 230}, {"AFA", "ÁFA", 40},
                               {"AFANEV", "0.ért", 40},           {"KESZLET", "Bev.me.", 65},         {"MEGYSEG", "M.e.", 40},
                               {"EGYSEGAR", "Egységár", 85}, {"ERTEK", "Érték", 90},            {"KEDVEZMENY", "K. %", 40},
                               {"raktarbol", "R", 18},       {"c_kgarjegy", "G", 18},           {"cbizomanyos", "B", 18}};
    sales::Oszlopok(DBGrid2, tetelek);
}

}  // namespace sales
