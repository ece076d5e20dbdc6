// The register of VAT exemption and out-of-scope codes (afakod.dbf): the
// code a 0 % line carries, its kind ("M" exempt, "K" outside the scope of
// VAT) and the legal reason printed with the line. Filled with the codes in
// use when the table is created; the owner may correct the texts and add
// codes. New records are appended under the append lock; a code must be
// filled in and unique, the kind M or K, the reason not empty.
#pragma once

#include "data/torzs_ablak.h"

namespace data {

class Tfafakodok : public TTorzsAblak {
    Q_OBJECT

public:
    Tfafakodok(Tadat& adat, TRuntime& runtime, QWidget* owner = nullptr);
    platform::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3;  // KOD (new records only), TIPUS, INDOK

protected:
    void Aktivalas() override;
    void PanelNyitas() override;
    bool PanelMentes() override;
};

}  // namespace data
