// TBeszerzesLista: the list form of the purchase documents, the
// framework's list without the invoice's own print buttons ("x pld",
// delivery note, warranty cards) and stock switch, with helpers for the
// kinds' grids and pages.
#pragma once

#include <initializer_list>

#include "documents/bizonylat_lista.h"

namespace purchase {

struct TOszlopLeiras {
    const char* mezo;
    const char* cim;  // UTF-8
    int szeles;
};

class TBeszerzesLista : public documents::TBizonylatLista {
    Q_OBJECT

public:
    TBeszerzesLista(const documents::TBizonylatFajta& fajta, dataset::TTzDbf& fej, dataset::TTzDbf& tet,
                    documents::TBizonylatTetelek* tetelek, data::TRuntime& runtime, QWidget* owner = nullptr);

protected:
    static void Oszlopok(platform::TDBGrid* g, std::initializer_list<TOszlopLeiras> oszlopok);
    // A further page of the header tabs with a read-only grid over the headers.
    platform::TDBGrid* Lap(const char* nev, const QString& felirat, const char* racs);
};

}  // namespace purchase
