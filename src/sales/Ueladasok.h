// Teladasok: the list of sales invoices ("Eladási bizonylatok"), the
// framework's list over mszkifej.dbf and mktet.dbf with the invoice's four
// tabs ("Számlák." with the print-layout panel and the remark,
// "Pénzügy orientált megjelenítés.", "ÁFA összesítés.", "Forrás
// bizonylatok") and the calculated fields of invoice headers and items.
//
// The print buttons call the invoice kind's print hook (Fajta().nyomtatas
// of the description given); set it to wire printing in.
#pragma once

#include "documents/bizonylat_lista.h"
#include "platform/db_controls.h"

namespace sales {

class Teladasimp;

class Teladasok : public documents::TBizonylatLista {
    Q_OBJECT

public:
    // fajta: the invoice description (sales::SzamlaFajta with its posting).
    Teladasok(const documents::TBizonylatFajta& fajta, data::Tadat& adat, data::TRuntime& runtime,
              QWidget* owner = nullptr);
    ~Teladasok() override;

    Teladasimp& Tetelek();
    platform::TDBGrid *DBGrid3, *DBGrid4, *DBGrid5;  // the other tabs
    platform::TDBCheckBox *DBGrafikus, *DBKetsoros, *DBAllo, *DBSuru;
    platform::TDBMemo* DBMemo1;
    platform::TGroupBox* NyomtatasiPanel = nullptr;

protected:
    void PanelAllapot() override;

private:
    void Oszlopok();
};

}  // namespace sales
