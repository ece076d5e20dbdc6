// TBizonylatTetelek: the item form of a document kind, modal over the
// kind's work table of 80 rows. It shows the header values of the edit the
// list's steps hold (customer, dates, payment method, origin document,
// currency, discount, employee, stock flag), the item grid with the
// Enter-key entry logic, the per-item panel and the totals, and ends with
// "&OK" (dates checked, totals, confirmed) or "Mégse" (abandoned). The
// steps do the storing; this form only gathers input.
//
// Pickers come in as hooks that hand back an optional choice: the
// customer register, the article master (and the exact article look-up),
// the employee register; the customer of a document is looked up by its
// code, so the price category and the discounts are the document's own
// customer's.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "dataset/tz_dbf.h"
#include "documents/bizonylat_lepesek.h"
#include "documents/tetel_bevitel.h"
#include "platform/controls.h"
#include "platform/data_source.h"
#include "platform/db_controls.h"
#include "platform/db_grid.h"
#include "platform/form.h"

class QGridLayout;
class QHBoxLayout;

namespace data {
struct TRuntime;
}

namespace documents {

struct TValasztok {
    std::function<std::optional<TVevo>(const QString& avkod)> vevoValasztas;  // the register as picker
    std::function<std::optional<TVevo>(const QString& avkod)> vevoKereses;    // by code, no window
    std::function<std::optional<TCikk>(const QString& cikkszam)> cikkValasztas;
    std::function<std::optional<TCikk>(const QString& cikkszam)> cikkKereses;
    std::function<std::optional<QString>(const QString& uikod)> dolgozoValasztas;
    // The main-warehouse lines of the chosen article as a picker of the
    // piece handed over (kinds that pick serial numbers): the chosen line,
    // nothing when the article has no line or none was chosen.
    std::function<std::optional<TTetelSor>(const QString& cikkszam)> raktarSorValasztas;
    // The VAT exemption code register as picker (on the line's code).
    std::function<std::optional<QString>(const QString& afakod)> afaKodValasztas;
};

class TBizonylatTetelek : public platform::TForm {
    Q_OBJECT

public:
    // Grid columns of the entry logic, in the framework's order; a kind
    // with its own column order finds them by field (OszlopHelye).
    enum Oszlop { kKod = 0, kSsz, kCikkszam, kNev, kItj, kAfa, kAfanev, kKeszlet, kMegyseg, kEgysegar, kSzertek,
                  kKedvezmeny, kGyarikod, kRaktarbol, kGarjegy, kBizomanyos, kAfakod };

    TBizonylatTetelek(const TBizonylatFajta& fajta, data::TRuntime& runtime, QWidget* owner = nullptr);
    ~TBizonylatTetelek() override;

    // The steps of the list whose edit this form shows (set before showing).
    void SetLepesek(TBizonylatLepesek* lepesek) { lepesek_ = lepesek; }
    TValasztok valasztok;
    dataset::TTzDbf* TzDbfwork;  // the work table
    platform::TDataSource* Dwork;
    bool Megerositve() const { return megerositve_; }

    // Header block.
    platform::TEdit *AVKOD, *AVNEV, *AVCIM, *DATUM, *TELJ_DAT, *FIZ_HAT, *DCSEKKSZAM, *VALUTAKOD, *KEDVEZMENY,
        *UIKOD, *SZAMLFT, *AFA_ERTEK, *KOD;
    platform::TComboBox* FIZMOD;
    platform::TCheckBox* EGYEDIVEVO;
    platform::TLabel *Lbrutto, *Larkategoria, *LAfaAlap, *LAfa;
    // The caption the gross total follows in Lbrutto.
    QString bruttoFelirat = QStringLiteral("Fizetendö összesen: ");
    platform::TBitBtn *BitBtnVevok, *BitBtnTetelek, *BitBtnPenzugy, *BitBtnDolgozo;
    // Items.
    platform::TDBGrid* DBGrid1;
    platform::TDBEdit *DBMegj1, *DBMegj2, *DBGyariszam, *DBGarhonap;
    platform::TDBCheckBox *DBKeszletbol, *DBGarjegy;
    platform::TBitBtn *BitBtnOK, *BitBtnMegse, *BitBtnMennyi, *BitBtnSorTorles;

    // Handlers.
    void FormActivate();
    void VevokClick();
    void DolgozoClick();
    virtual void TetelEnter();  // Enter (double-click) in the item grid
    void MennyiClick();
    void SorTorlesClick();
    void OKClick();
    void MegseClick();
    QString Arkategoria() const { return arkategoria_; }

    // The grid position of a column of the entry logic: where the grid
    // shows its field.
    int OszlopHelye(Oszlop o) const;

protected:
    // The item grid's columns in the order given, replacing the ones it had:
    // field, title, width (0: hidden); calculated fields and KOD read-only.
    struct TOszlopLeiras {
        const char *mezo, *cim;
        int szeles;
    };
    void OszlopokBeallitasa(const std::vector<TOszlopLeiras>& oszlopok);
    // Room for a kind's own buttons (take-overs) below the grid.
    QHBoxLayout* GombSor() const { return gombSor_; }
    // The header block's grid (a kind adds its own header controls).
    QGridLayout* FejRacs() const { return fejRacs_; }
    // The header controls into the step's values and back.
    virtual void FejbolMezokbe();
    virtual void MezokbolFejbe();
    // Changes the current work row through its line values and saves it.
    void SorModosit(const std::function<void(TTetelSor&)>& f);
    // The customer (supplier) chosen: into the header values and the form.
    void VevoBeallit(const TVevo& v, bool valasztott);
    // Runs a take-over step between the header controls and the step's
    // values, goes to the first row, and shows the step's answer when it
    // took nothing.
    void Atvetel(const std::function<QString()>& lepes);
    TBizonylatLepesek* lepesek_ = nullptr;
    const TBizonylatFajta fajta_;
    data::TRuntime& rt_;

private:
    void Epites();
    void Oszlopok();
    void CikkszamEnter();
    void AfaKodEnter();
    void DatumEll();
    void OsszesitesMutat();

    QString arkategoria_ = QStringLiteral("1");
    std::optional<TVevo> vevo_;
    bool megerositve_ = false;
    bool lezaras_ = false;  // closing through OK or Mégse
    QHBoxLayout* gombSor_ = nullptr;
    QGridLayout* fejRacs_ = nullptr;
};

}  // namespace documents
