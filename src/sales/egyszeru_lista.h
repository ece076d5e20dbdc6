// TEgyszeruLista: the list form of the simple sales kinds (advance
// invoices, receipts, offers, customer orders): the framework's list with
// the kind's header and item columns, the buttons the kind has, and the
// simple item form (TEgyszeruTetelek). The data module's components of the
// kind get the calculated header fields osszesen, raktarbol, CALLO,
// CGRAFIKUS and the item field bruttoertek, and never show deleted records
// (a modified document's replaced items would otherwise read back).
//
// As a picker (Valasztas) the list is shown with its editing buttons
// disabled; it answers the chosen document's number, or nothing when the
// user left with "Mégse".
#pragma once

#include <initializer_list>
#include <optional>
#include <vector>

#include "documents/atvetel.h"
#include "documents/bizonylat_lista.h"
#include "documents/egyszeru_tetelek.h"
#include "sales/atvetelek.h"

namespace sales {

// The calculated VAT fields of a kind's components: Harom, afa0/ossz0,
// afa12/ossz12 and afa25/ossz25 of the 5, 15 and 25 % bases held in
// AFAALAP0, AFAALAP12 and AFAALAP25 (advance invoices, receipts); Ot, one
// per base field AFAALAP0, 5, 12, 15 and 25 at its own rate, and on the
// items alap/afa/ossz 0, 12 and 25 of the lines at 5, 15 and 25 % (offers,
// customer orders).
enum class TAfaMezok { Harom, Ot };

struct TOszlop {
    const char *mezo, *cim;
    int szeles;
};

void OszlopokHozzaadasa(platform::TDBGrid* g, std::initializer_list<TOszlop> oszlopok);

class TEgyszeruLista : public documents::TBizonylatLista {
public:
    // fej, tet: the data module's components of the kind.
    TEgyszeruLista(const documents::TBizonylatFajta& fajta, documents::TEgyszeruBeallitas beallitas, TAfaMezok afa,
                   dataset::TTzDbf& fej, dataset::TTzDbf& tet, data::TRuntime& runtime, QWidget* owner = nullptr);

    documents::TEgyszeruTetelek& Tetelek() {
        return static_cast<documents::TEgyszeruTetelek&>(TBizonylatLista::Tetelek());
    }
    // Shown modally as a picker; avkod not empty: only that customer's
    // documents are offered.
    std::optional<QString> Valasztas(const QString& avkod = {});
    // The goods-receipt picker of "&Bevételezésből" (none: not available).
    std::function<std::optional<documents::TAtvettBizonylat>()> bevetelValasztas;

protected:
    // One choice of a layout group: its caption, hint and the value it
    // gives the header field.
    struct TElrendezes {
        const char* felirat;
        const char* sugo;
        QVariant ertek;
    };
    // A layout group beside the print buttons: a choice sets the header's
    // field (nothing on a closed document); the checked choice is the
    // highlighted document's.
    platform::TRadioGroup* ElrendezesCsoport(const char* nev, const char* felirat, const char* mezo,
                                             std::initializer_list<TElrendezes> valasztasok);
    void PanelAllapot() override;
    void Fejoszlopok(std::initializer_list<TOszlop> oszlopok) { OszlopokHozzaadasa(DBGrid1, oszlopok); }
    void Elrejt(std::initializer_list<QWidget*> vezerlok);
    // The item form's take-over buttons: "&Ajánlatból" runs ajanlatbol
    // (none: the button does nothing); "&Bevételezésből" takes the goods
    // receipt that bevetelValasztas picks and "&Szállítóból" a delivery
    // note, as mod says (the customer's notes only, the source marked).
    void AtvetelGombok(std::function<void()> ajanlatbol, TAjanlatAtvetel mod, data::Tadat& adat,
                       data::TRuntime& rt);

private:
    struct TCsoport {
        platform::TRadioGroup* csoport;
        QString mezo;
        std::vector<QVariant> ertekek;
    };
    void Elrendezes(const TCsoport& cs, int index);
    std::vector<TCsoport> csoportok_;
};

}  // namespace sales
