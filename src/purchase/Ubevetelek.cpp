/*
 * Builds the goods receipt list on the purchase list over the Tkulbefej header and Tkbtet items,
 * with a new Tbevetelimp as its item form. It relabels the first page, sets the columns of the
 * main grid, of two added pages and of the item grid, and adapts the item panel. BevetelValasztas
 * reuses the list as a modal picker and returns the chosen receipt's code with its stored items.
 */
#include "purchase/Ubevetelek.h"

#include <QLabel>

#include "data/Uadat.h"
#include "documents/munkatabla.h"
#include "platform/field.h"
#include "purchase/Ubevetelimp.h"
#include "purchase/bevetel_fajta.h"

namespace purchase {

TBevetelek::TBevetelek(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
                       QWidget* owner)
    : TBeszerzesLista(fajta, *adat.Tkulbefej, *adat.Tkbtet, new Tbevetelimp(runtime), runtime, owner) {
    PageControl1->setTabText(0, QStringLiteral("Bevételezések."));
    LTetelek->SetCaption(QStringLiteral("A sávval jelzett bevételezés tételei"));
    Oszlopok(DBGrid1, {{"KOD", "Bev.bsz", 85},
                       {"UIKOD", "Dolg.k.", 45},
                       {"AVKOD", "Eladó", 50},
                       {"AVNEV", "Eladó neve", 200},
                       {"SZAMLFT", "Alap.össz: (Ft)", 95},
                       {"AFA_ERTEK", "ÁFA érték (Ft)", 90},
                       {"TELJ_DAT", "Kiáll.dátuma", 85},
                       {"LEZARVA", "Z", 18},
                       {"STORNO", "Stornó bsz.", 85}});
    // Lap adds a tab page and returns its grid. The two added grids are kept in the public
    // members.
    DBGrid3 = Lap("TabSheet2", QStringLiteral("Pénzügyi adatok."), "DBGrid3");
    Oszlopok(DBGrid3, {{"KOD", "Bev.bsz", 85},
                       {"FIZMOD", "Fizetés módja", 85},
                       {"SZAMLFT", "Alap.össz: (Ft)", 95},
                       {"AFA_ERTEK", "ÁFA érték (Ft)", 90},
                       {"TELJ_DAT", "Kiáll.dátuma", 85},
                       {"TELJESITVE", "Átutalva", 85},
                       {"LEZARVA", "Z", 18}});
    DBGrid4 = Lap("TabSheet3", QStringLiteral("ÁFA összesítés."), "DBGrid4");
    // Bases by rate, with today's rates (27, 18, 0, 5 %) before the older ones.
    Oszlopok(DBGrid4, {{"SZAMLFT", "Nettó össz.", 90},
                       {"AFA_ERTEK", "ÁFA össz.", 85},
                       {"AFAALAP27", "Alap 27%", 80},
                       {"AFAALAP18", "Alap 18%", 80},
                       {"AFAALAP0", "Alap 0%", 80},
                       {"AFAALAP5", "Alap 5%", 80},
                       {"AFAALAP12", "Alap 12%", 80},
                       {"AFAALAP15", "Alap 15%", 80},
                       {"AFAALAP20", "Alap 20%", 80},
                       {"AFAALAP25", "Alap 25%", 80}});
    Oszlopok(DBGrid2, {{"CIKKSZAM", "Cikkszám", 95},
                       {"NEV", "Megnevezés", 250},
                       {"AFA", "ÁFA", 40},
                       {"KESZLET", "Mennyiség", 75},
                       {"MEGYSEG", "M.e.", 40},
                       {"EGYSEGAR", "Egységár", 90},
                       {"ERTEK", "Értéke", 100}});
    DBKeszletbol->hide();  // a receipt's items always raise stock
    DBGarjegy->SetCaption(QStringLiteral("Az alkatrészről garanciajegyet kell adni"));
    // The label is found by its exact text. If that text is different, nothing is renamed.
    for (QLabel* l : TetelPanel->findChildren<QLabel*>())
        if (l->text() == QStringLiteral("A garancia időtartama hónapban")) l->setText(QStringLiteral("hónapban"));
}

std::optional<documents::TAtvettBizonylat> BevetelValasztas(data::Tadat& adat, data::TRuntime& runtime) {
    TBevetelek lista(BevetelFajta(), adat, runtime);
    // With these three buttons off, the list can only be browsed and a receipt chosen.
    for (platform::TBitBtn* b : {lista.BitBtn7, lista.BitBtn3, lista.BitBtn12}) b->setEnabled(false);
    lista.ShowModal();
    // The receipt is the header's current record when the dialog closes. Nothing comes back when
    // betuk reads "XXX" or the header table is inactive or empty.
    if (lista.betuk->Text() == QLatin1String("XXX") || !lista.Fej.Active() || lista.Fej.IsEmpty()) return std::nullopt;
    documents::TAtvettBizonylat b;
    b.kod = lista.Fej.FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
    // The items are fetched by the trimmed code.
    b.tetelek = documents::TaroltTetelek(lista.Tet, b.kod);
    return b;
}

// The cast holds because the constructor always gives the base a Tbevetelimp.
Tbevetelimp& TBevetelek::Tetelek() { return static_cast<Tbevetelimp&>(TBizonylatLista::Tetelek()); }

}  // namespace purchase
