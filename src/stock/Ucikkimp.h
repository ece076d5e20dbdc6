// Tcikkimp: the record form of one article, over the article master's
// data source. The article master opens it for a new article (edit mode
// "INS") and for a change ("MOD"); "&Rendben" posts and closes, "&Mégse"
// deletes a new record or cancels the change. Leaving the article number
// warns of a duplicate, leaving the tariff number of an empty one, and
// leaving the retail price fills the wholesale prices, their markups and
// their "computed" marks that are still empty. The ">" buttons choose the
// main group (a new number in that group), the tariff number and the
// supplier.
//
// The stock quantities and values (reserved, ordered, received, issued) are
// shown read-only: only postings change them.
#pragma once

#include <functional>

#include <QGridLayout>

#include "data/db_combo.h"
#include "platform/controls.h"
#include "platform/data_source.h"
#include "platform/db_controls.h"
#include "platform/form.h"
#include "platform/pictures.h"

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data

namespace stock {

class Tcikkimp : public platform::TForm {
    Q_OBJECT

public:
    Tcikkimp(data::Tadat& adat, data::TRuntime& runtime, platform::TDataSource* forras, QWidget* owner = nullptr);

    // Set by the article master before showing the form.
    QString modosit;  // "INS" or "MOD"

    platform::TDBEdit *DBEdit1, *DBEdit2, *megyseg, *itjsztj, *vonalkod;  // KOD, NEV, MEGYSEG, ITJSZTJ, VONALKOD
    data::TDBComboBox *afa, *afanev, *kedvkat;                             // AFA, AFANEV, KEDV_KAT
    data::TDBComboBox* afakod;  // AFAKOD: the exemption code of a 0 % article (from afakod.dbf)
    // Fills afakod's list from the register (a blank first).
    void AfaKodokListaja();
    platform::TDBEdit *eladar, *utbeszar, *szallito;
    platform::TDBEdit* eladarK[4];
    platform::TDBEdit* arszorzo[4];
    platform::TDBCheckBox* beszarbol[4];
    platform::TDBEdit* tizAr[4];
    platform::TBitBtn *Rendben, *Megse, *CsoportGomb, *VtszGomb, *SzallitoGomb;
    platform::TImage* fenykep;  // a click chooses the photo file (`KEP`)

    void RendbenClick();
    void MegseClick();
    void KodExit();
    void ItjsztjExit();
    void EladarExit();
    void CsoportClick();
    void VtszClick();
    void SzallitoClick();
    void FenykepClick();

    // Pickers (tests and the program may replace them): the chosen code or
    // "XXX".
    std::function<QString()> csoportValaszto, vtszValaszto, szallitoValaszto;

private:
    platform::TDBEdit* Mezo(const QString& field, int width = 0, bool readOnly = false);
    platform::TDBCheckBox* Jelolo(const QString& field, const QString& caption);
    platform::TDataSet& DS() const;
    void Hely(const QString& felirat, QWidget* w, QWidget* extra = nullptr);

    data::Tadat& adat_;
    data::TRuntime& runtime_;
    platform::TDataSource* forras_;
    QGridLayout* racs_;
    int sor_ = 0, oszlop_ = 0;
    QList<QWidget*> lanc_;
};

}  // namespace stock
