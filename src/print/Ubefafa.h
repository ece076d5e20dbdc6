// Tbefafa: the VAT summary of the sales invoices ("Befizetendő ÁFA") or of
// the goods receipts ("Visszaigényelhető ÁFA") over a period: a month, a
// quarter or a year chosen from the lists, or two typed dates. "Mennyi ?"
// shows the bases, VAT and totals of every rate, the taxable totals and
// the flat-rate tax (EVA); the print buttons preview the documents of one
// rate or the EVA list of the period.
//
// The dates are checked when they are left and before every use: a text
// that is no date is replaced by today's date after a message.
#pragma once

#include <map>
#include <memory>

#include "dataset/tz_dbf.h"
#include "platform/controls.h"
#include "platform/data_source.h"
#include "platform/form.h"
#include "data/idoszak.h"
#include "print/afa_osszesites.h"
#include "report/report.h"

namespace data {
struct TRuntime;
}

namespace print {

class Tbefafa : public platform::TForm {
    Q_OBJECT

public:
    // vasarlas: the goods receipts (else the sales invoices).
    Tbefafa(data::TRuntime& rt, bool vasarlas, QWidget* owner = nullptr);
    ~Tbefafa() override;

    platform::TComboBox *honapok, *negyedev, *ev;
    platform::TEdit *datumtol, *datumig;
    // Result boxes: "alap5", "afa5", "ossz5", ... for every rate; "nulla",
    // "befalap", "befafa", "evaalap", "eva".
    std::map<QString, platform::TEdit*> dobozok;
    platform::TBitBtn* BitBtn1;  // "Mennyi ?"
    std::map<int, platform::TBitBtn*> nyomtatas;  // "Nyomtatás 25%" ... by rate
    platform::TBitBtn *BitBtn5, *BitBtn6;  // "Nyomtatás EVA", "Kilépés"
    std::unique_ptr<dataset::TTzDbf> fejek;
    platform::TDataSource Dfejek;

    void BitBtn1Click();               // "Mennyi ?"
    void NyomtatasClick(int kulcs);    // the documents of one rate
    void BitBtn5Click();               // EVA list
    void evChange();
    void honapokChange();
    void negyedevChange();

    // What the last "Mennyi ?" computed.
    const TAfaOsszesites& Eredmeny() const { return eredmeny_; }
    // The report of one rate (0: EVA) over the period (for tests and
    // benchmarks; the buttons preview it).
    std::unique_ptr<report::TXReport> Jelentes(int kulcs);

private:
    bool Szures(const QString& feltetel = {});
    void Mutat(const data::TDatumTartomany& t);
    int Ev() const;

    data::TRuntime& rt_;
    bool vasarlas_;
    TAfaOsszesites eredmeny_;
};

// The menu entry: refused for a business year of 2003 or earlier, else the
// window shown modally and destroyed.
void AfaKimutatas(data::TRuntime& rt, bool vasarlas);

}  // namespace print
