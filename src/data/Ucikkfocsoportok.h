// The article main groups (focsoportok.dbf): the first three characters of
// every article number, with the defaults a new article of the group takes
// over (price multipliers, decimals, warranty, tariff number, discount
// category). Opening it needs full rights (checked by its opener).
#pragma once

#include "data/db_combo.h"
#include "data/torzs_ablak.h"

namespace data {

class Tcikkfocsoportok : public TTorzsAblak {
    Q_OBJECT

public:
    Tcikkfocsoportok(Tadat& adat, TRuntime& runtime, QWidget* owner = nullptr);
    platform::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;        // KOD, NEV, ARSZORZO, TIZEDES
    platform::TDBEdit* szorzok[6];                                   // ARSZKISKER, ARSZNAGYK, ARSZ1..4
    platform::TDBCheckBox* beszerzesbol[6];                          // ARK_KISKER, ARK_NAGYKE, ARK_AR1..4
    platform::TDBCheckBox *DBCheckBox7, *DBCheckBox8, *DBCheckBox9;  // BIZOMANYOS, KESZLETBOL, K_GARJEGY
    platform::TDBEdit *DBEdit11, *DBEdit12;                          // ITJSZTJ, GARHONAP
    TDBComboBox* DBComboBox1;                                        // ARKATEGORI

protected:
    // A new group's articles lower the stock when sold until the user says
    // otherwise.
    void UjRekord() override;

private:
    platform::TDBCheckBox* Jelolo(const QString& nev, const QString& mezo, const QString& felirat);
};

}  // namespace data
