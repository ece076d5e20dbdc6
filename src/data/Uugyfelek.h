// Tfugyfelek: the partners register ("Ügyfelek táblázata") over
// ugyfelek.dbf, which holds customers and suppliers alike. Two grids over
// the same records, the information memo of the highlighted partner, typed
// search on code then name, a filter on name, code, address or town, new,
// changed and deleted partners through the record form Tfbevelaimp, and
// the partner list.
//
// New partners get the code after the last one (five digits, "00001" in
// an empty table); the record is appended and posted at once, then edited
// in the record form with the defaults of a new partner. Cancelling the
// form deletes it again.
#pragma once

#include "data/torzs_ablak.h"

namespace data {

class Tfbevelaimp;
class TUgyfelLista;

class Tfugyfelek : public TTorzsAblak {
    Q_OBJECT

public:
    // recordForm: the form that edits a partner (bound to this register).
    Tfugyfelek(Tadat& adat, TRuntime& runtime, Tfbevelaimp* recordForm, QWidget* owner = nullptr);
    ~Tfugyfelek() override;

    Tfbevelaimp* RecordForm() const { return recordForm_; }
    platform::TDBGrid* DBGrid2;
    platform::TDBMemo* DBMemo1;                                // INFORMACIO
    platform::TBitBtn *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6;  // "Új", "Javít", "Törlés", "Listázás"
    platform::TMenuItem *Nyomtatas1, *Kereses1, *Szukites1, *RendezesKod1, *RendezesNev1;

    void ListazasClick();  // the partner list, previewed
    TUgyfelLista& Lista();

protected:
    void Aktivalas() override;
    void Deaktivalas() override;
    void UjRekord() override;
    void PanelNyitas() override;

private:
    void SzamitottMezok(platform::TDataSet& ds);
    void Elrendezes();

    Tfbevelaimp* recordForm_;
    TUgyfelLista* lista_ = nullptr;
};

}  // namespace data
