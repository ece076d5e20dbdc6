// Tszallitorendelesek: the list of orders to suppliers ("Rendelési
// bizonylatok beszállítók felé") over szallitorendfej.dbf and
// szallitorendtet.dbf, with the layout choices "Álló"/"Fekvő" and
// "Norm."/"Design" of the printed order; no storno. A direct print closes
// the order (through the kind's print hook).
#pragma once

#include "platform/db_controls.h"
#include "purchase/beszerzes_lista.h"

namespace data {
class Tadat;
}

namespace purchase {

class Tszallitorendelesekimp;

class Tszallitorendelesek : public TBeszerzesLista {
    Q_OBJECT

public:
    Tszallitorendelesek(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
                        QWidget* owner = nullptr);

    Tszallitorendelesekimp& Tetelek();
    platform::TDBCheckBox *DBAllo, *DBGrafikus;
};

}  // namespace purchase
