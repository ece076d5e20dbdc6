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

#include "documents/bizonylat_lista.h"
#include "documents/egyszeru_tetelek.h"

namespace sales {

struct TOszlop {
    const char *mezo, *cim;
    int szeles;
};

void OszlopokHozzaadasa(platform::TDBGrid* g, std::initializer_list<TOszlop> oszlopok);

class TEgyszeruLista : public documents::TBizonylatLista {
public:
    // fej, tet: the data module's components of the kind.
    TEgyszeruLista(const documents::TBizonylatFajta& fajta, documents::TEgyszeruBeallitas beallitas,
                   dataset::TTzDbf& fej, dataset::TTzDbf& tet, data::TRuntime& runtime, QWidget* owner = nullptr);

    documents::TEgyszeruTetelek& Tetelek() {
        return static_cast<documents::TEgyszeruTetelek&>(TBizonylatLista::Tetelek());
    }
    // Shown modally as a picker; avkod not empty: only that customer's
    // documents are offered.
    std::optional<QString> Valasztas(const QString& avkod = {});

protected:
    void Fejoszlopok(std::initializer_list<TOszlop> oszlopok) { OszlopokHozzaadasa(DBGrid1, oszlopok); }
    void Elrejt(std::initializer_list<QWidget*> vezerlok);
    // The item form's take-over buttons "&Ajánlatból" (running ajanlatbol;
    // none: the button does nothing), "&Bevételezésből" and "&Szállítóból"
    // (not available yet).
    void AtvetelGombok(std::function<void()> ajanlatbol);
};

}  // namespace sales
