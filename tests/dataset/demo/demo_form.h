// A demonstration window over a partners table: a grid, edits bound to the
// current record, navigation buttons, a typed filter, a key search, delete
// with confirmation, and a modal detail form. It exercises the dataset
// component the way the registers do.
#pragma once

#include <memory>

#include "dataset/tz_dbf.h"
#include "platform/controls.h"
#include "platform/data_source.h"
#include "platform/db_controls.h"
#include "platform/db_grid.h"
#include "platform/form.h"

namespace demo {

// Creates the partners table in dir with sample Hungarian data.
void makeSampleTable(const QString& dir, int rows);

class Tfdemoreszlet : public platform::TForm {
    Q_OBJECT

public:
    explicit Tfdemoreszlet(QWidget* owner = nullptr);
    platform::TLabel* nev;
    platform::TBitBtn* BitBtn1;
};

class Tfdemo : public platform::TForm {
    Q_OBJECT

public:
    explicit Tfdemo(const QString& dir, QWidget* owner = nullptr);
    ~Tfdemo() override;

    std::unique_ptr<dataset::TTzDbf> TzDbfugyfelek;
    platform::TDataSource* Dugyfelek;
    platform::TDBGrid* DBGrid1;
    platform::TDBEdit* DBEdit1;
    platform::TDBEdit* DBEdit2;
    platform::TEdit* betuk;
    platform::TBitBtn* elso;
    platform::TBitBtn* elozo;
    platform::TBitBtn* kovetkezo;
    platform::TBitBtn* utolso;
    platform::TBitBtn* keres;
    platform::TBitBtn* szur;
    platform::TBitBtn* torol;
    platform::TBitBtn* reszlet;
    platform::TLabel* allapot;

    void FormActivate();
    void keresClick();
    void szurClick();
    void torolClick();
    void reszletClick();

private:
    void ShowState();
};

}  // namespace demo
