// The first-data dialog of a new installation: the owner's company data,
// the business year, the logo switch and the two invoice texts, edited
// straight in the settings record. "Tovább" posts the record and closes.
#pragma once

#include "platform/controls.h"
#include "platform/db_controls.h"
#include "platform/form.h"

namespace platform {
class TDataSource;
}

namespace app {

class Tregadatini : public platform::TForm {
    Q_OBJECT

public:
    // source: the open system.dbf on its settings record.
    explicit Tregadatini(platform::TDataSource* source, QWidget* owner = nullptr);

    platform::TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9;
    platform::TDBCheckBox* DBCheckBox1;
    platform::TDBMemo *DBMemo1, *DBMemo2;
    platform::TBitBtn* BitBtn1;

    void BitBtn1Click();

private:
    platform::TDataSource* source_;
};

}  // namespace app
