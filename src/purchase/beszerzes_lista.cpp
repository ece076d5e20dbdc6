/*
 * Adapts the framework's list form to purchase documents. Derived lists get two helpers: one adds
 * grid columns from a fixed table, the other adds a header tab.
 */
#include "purchase/beszerzes_lista.h"

#include <QVBoxLayout>

namespace purchase {

TBeszerzesLista::TBeszerzesLista(const documents::TBizonylatFajta& fajta, dataset::TTzDbf& fej, dataset::TTzDbf& tet,
                                 documents::TBizonylatTetelek* tetelek, data::TRuntime& runtime, QWidget* owner)
    : documents::TBizonylatLista(fajta, fej, tet, tetelek, runtime, owner) {
    for (platform::TBitBtn* b : {BitBtn11, BitBtn8, BitBtn9, BitBtn13}) b->hide();
    BitBtn7->setToolTip(QStringLiteral("Uj bizonylat felvétele."));
    BitBtn3->setToolTip(QStringLiteral("Bizonylat módosítása."));
    // The storno tooltip is set for every purchase list; the supplier order hides BitBtn12 in its
    // own constructor.
    BitBtn12->setToolTip(QStringLiteral("Bizonylat stornózása."));
    SpeedButton3->setToolTip(QStringLiteral("Nyomtatás."));
    BitBtn4->SetCaption(QStringLiteral("Bizonylat"));
    BitBtn4->setToolTip(QStringLiteral("Bizonylat  közvetlen nyomtatása egyenként."));
    bfizetve->setToolTip(QStringLiteral("Pénzügyi teljesítés dátumának megadása"));
}

void TBeszerzesLista::Oszlopok(platform::TDBGrid* g, std::initializer_list<TOszlopLeiras> oszlopok) {
    // Titles are decoded from UTF-8 so accented literals survive, while field names go through
    // QLatin1String and must be plain ASCII.
    for (const TOszlopLeiras& c : oszlopok) g->AddColumn(QLatin1String(c.mezo), QString::fromUtf8(c.cim), c.szeles);
}

platform::TDBGrid* TBeszerzesLista::Lap(const char* nev, const QString& felirat, const char* racs) {
    platform::TTabSheet* l = PageControl1->AddPage(QLatin1String(nev), felirat);
    auto* g = new platform::TDBGrid(l, QLatin1String(racs));
    g->SetReadOnly(true);
    g->SetDataSource(Dfej);
    (new QVBoxLayout(l))->addWidget(g);
    return g;
}

}  // namespace purchase
