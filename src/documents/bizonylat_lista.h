// TBizonylatLista: the list form of a document kind. The headers in a grid
// with the items of the highlighted document below (scoped to it), the
// stored item's panel, and the operations: "Új", "Javít", storno, "Z",
// "T", "R", the print buttons, navigation, the typed search, exit and
// "Mégse". The business steps (bizonylat_lepesek.h) do the work; the item
// form of the kind gathers the edit.
//
// Print buttons call the kind's print hook (TBizonylatFajta::nyomtatas)
// with the header and item data sources; until it is installed they say
// that printing is not available yet.
#pragma once

#include <memory>

#include "dataset/tz_dbf.h"
#include "documents/bizonylat_lepesek.h"
#include "documents/bizonylat_tetelek.h"
#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/data_source.h"
#include "platform/db_controls.h"
#include "platform/db_grid.h"
#include "platform/form.h"

class QHBoxLayout;
class QVBoxLayout;

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data

namespace documents {

class TBizonylatLista : public platform::TForm {
    Q_OBJECT

public:
    // fej and tet: the kind's header and item table components (the data
    // module's); tetelek: the kind's item form, owned by this list.
    TBizonylatLista(const TBizonylatFajta& fajta, dataset::TTzDbf& fej, dataset::TTzDbf& tet,
                    TBizonylatTetelek* tetelek, data::TRuntime& runtime, QWidget* owner = nullptr);
    ~TBizonylatLista() override;

    const TBizonylatFajta& Fajta() const { return fajta_; }
    TBizonylatLepesek& Lepesek() { return *lepesek_; }
    TBizonylatTetelek& Tetelek() { return *tetelek_; }

    dataset::TTzDbf& Fej;
    dataset::TTzDbf& Tet;
    dataset::TTzDbf* TzDbfsystem;
    platform::TDataSource *Dfej, *Dtet;
    platform::TPageControl* PageControl1;
    platform::TDBGrid *DBGrid1, *DBGrid2;  // headers, items
    platform::TLabel* LTetelek;            // the caption above the items
    platform::TDBEdit *DBMegj1, *DBMegj2, *DBGyariszam, *DBGarhonap, *DBTeljesitve;
    platform::TDBCheckBox *DBKeszletbol, *DBGarjegy;
    platform::TGroupBox* TetelPanel;
    platform::TBitBtn *BitBtn7, *BitBtn3, *BitBtn12, *lezarogomb, *bfizetve, *BitBtn11;
    platform::TSpeedButton* SpeedButton3;
    platform::TBitBtn *BitBtn4, *BitBtn8, *BitBtn9, *BitBtn13;
    platform::TBitBtn *BitBtn6, *BitBtn1, *BitBtn2, *BitBtn5, *Bbtup, *bbtpgup;
    platform::TEdit* betuk;
    platform::TBitBtn *BitBtvege, *BitBtn_megse;

    // Handlers.
    void FormActivate();
    void FormDeactivate();
    void BitBtn7Click();   // new
    void BitBtn3Click();   // modify
    void BitBtn12Click();  // storno
    void lezarogombClick();
    void bfizetveClick();
    void BitBtn11Click();  // "R"
    void Nyomtatas(TNyomtatasGomb gomb);
    void betukKeyPress(QChar key);
    void betukClick();

    // The last outcome of an edit (for the caller and tests).
    const TMentes& UtolsoMentes() const { return utolso_; }

protected:
    // The first page of the header tabs (the kind adds its columns and the
    // further pages).
    platform::TTabSheet* FoLap() const { return foLap_; }
    QHBoxLayout* NyomtatoGombok() const { return nyomtatoGombok_; }
    // Runs the item form over the edit started, then stores or abandons it.
    void Szerkesztes(const QString& elutasitas);
    // Scopes the item table to the current header.
    void TetelHatokor();
    // Makes the stored item's panel read-only while the document is
    // closed; a kind adds its own closed-state controls.
    virtual void PanelAllapot();

private:
    void Epites();
    void Gomb(platform::TBitBtn* b, std::function<void()> f);
    void Rendrakas(const QString& kod);

    TBizonylatFajta fajta_;
    TBizonylatTetelek* tetelek_;
    data::TRuntime& rt_;
    std::unique_ptr<TBizonylatLepesek> lepesek_;
    platform::TTabSheet* foLap_ = nullptr;
    QHBoxLayout* nyomtatoGombok_ = nullptr;
    TMentes utolso_;
};

}  // namespace documents
