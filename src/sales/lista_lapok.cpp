/*
 * Adds tabs to a sales list's page control: Lap creates a page holding a read-only grid bound to
 * the given data source, and PenzugyLap builds the finance page on it with a fixed set of columns
 * for the header fields.
 */
#include "sales/lista_lapok.h"

#include <QVBoxLayout>

#include "sales/egyszeru_lista.h"

namespace sales {

platform::TDBGrid* Lap(platform::TPageControl* lapok, platform::TDataSource* forras, const char* nev,
                       const char* felirat, const char* racs) {
    platform::TTabSheet* l = lapok->AddPage(QLatin1String(nev), QString::fromUtf8(felirat));
    // The grid is created with the sheet as parent, and the layout below makes it fill the page.
    auto* g = new platform::TDBGrid(l, QLatin1String(racs));
    g->SetReadOnly(true);
    g->SetDataSource(forras);
    (new QVBoxLayout(l))->addWidget(g);
    return g;
}

platform::TDBGrid* PenzugyLap(platform::TPageControl* lapok, platform::TDataSource* forras) {
    platform::TDBGrid* g = Lap(lapok, forras, "TabSheet2", "Pénzügy orientált megjelenítés.", "DBGrid3");
    // Each entry is header field, column caption and column width.
    OszlopokHozzaadasa(g, {{"KOD", "Számlaszám", 85},
                           {"FIZMOD", "Fizetés módja", 85},
                           {"SZAMLFT", "Alap.össz:", 90},
                           {"AFA_ERTEK", "ÁFA érték", 85},
                           {"TELJ_DAT", "Kiáll.dátuma", 80},
                           {"FIZ_HAT", "Fiz.határidö", 80},
                           {"TELJESITVE", "Átutalva", 80},
                           {"LEZARVA", "Z", 18}});
    return g;
}

}  // namespace sales
