// Tforakkarton ("Egy anyag kartonja."): the stock card of one article, as
// the rebuild left it in forg100.dbf: the card lines in date order with
// their running number, quantities in and out with their prices and the
// running balance, the article's stock, ordered and reserved quantities,
// the incoming and outgoing sums and what is left. "&Nyomtatás" previews
// the card as a list report.
//
// AnyagkartonMegnyitas is the main window's "Főraktár anyagkartonja": the
// article picker, then the rebuild (work table in the local directory),
// then this window.
#pragma once

#include <memory>

#include "dataset/tz_dbf.h"
#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/data_source.h"
#include "platform/db_grid.h"
#include "platform/form.h"
#include "report/report.h"

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data

namespace stock {

class Tfforaktar;

class Tforakkarton : public platform::TForm {
    Q_OBJECT

public:
    Tforakkarton(data::TRuntime& runtime, const QString& cikkszam, QWidget* owner = nullptr);
    ~Tforakkarton() override;

    dataset::TTzDbf* TzDbfforg100;
    platform::TDataSource* Dforg100;
    platform::TEdit *mcikkszam, *keszlet, *rendelve, *lekotve, *bevossz, *kiadossz, *keszleten;
    platform::TLabel* dbcikknev;
    platform::TPageControl* PageControl1;
    platform::TDBGrid* DBGrid1;
    platform::TBitBtn *BitBtn1, *BitBtn2;  // "&Nyomtatás", "OK/vissza"

    void FormActivate();
    void NyomtatasClick();
    // The card as a list report (built on first use).
    report::TXReport& Jelentes();

private:
    void Szamitott(platform::TDataSet& ds);

    data::TRuntime& runtime_;
    QString cikkszam_, nev_;
    report::TXReport* jelentes_ = nullptr;
};

// Picks an article in the article master, rebuilds its card and shows it.
void AnyagkartonMegnyitas(data::TRuntime& runtime, Tfforaktar& foraktar);

}  // namespace stock
