// The employees register (uzletkotok.dbf): the employees who sign in, with
// their password and boss flag. New records are appended under the append
// lock; code and name must be filled in and the code unique. A password is
// stored only as its hash (data/jelszo.h), and only when it was typed twice
// alike; leaving both password fields empty keeps the stored one.
#pragma once

#include "data/torzs_ablak.h"

namespace data {

class Tfuzletkotok : public TTorzsAblak {
    Q_OBJECT

public:
    Tfuzletkotok(Tadat& adat, TRuntime& runtime, QWidget* owner = nullptr);
    platform::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9;
    platform::TEdit *jelszo1, *jelszo2;  // "Jelszó " and its confirmation
    platform::TDBCheckBox* DBCheckBox1;  // FONOK

protected:
    void Aktivalas() override;
    void PanelNyitas() override;
    bool PanelMentes() override;

private:
    void cfonokCalc(platform::TDataSet& ds);
};

}  // namespace data
