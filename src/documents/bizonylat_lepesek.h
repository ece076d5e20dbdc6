// The business steps of a document list: new document, modification,
// storno, and their ending with OK (numbering, serial, items, posting,
// header) or Mégse; closing ("Z") and the stock toggle ("R"). Plain
// classes without widgets: the list and item windows gather input, call a
// step and show its answer; tests and `raktar-db demo` call them directly.
//
// The header being edited is held as values (fej) until OK, so that an
// abandoned new document or storno leaves nothing behind in the shared
// files: its number is issued under the header table's append lock only
// when it is stored, and until then the item form shows the number it will
// probably get. A modification or storno holds the document's lock
// (bizonylat_zar.h) from its start to its end.
#pragma once

#include <QStringList>
#include <QVariant>

#include <map>

#include "dataset/tz_dbf.h"
#include "documents/bizonylat_fajta.h"
#include "documents/bizonylat_zar.h"
#include "documents/konyveles.h"
#include "documents/osszesites.h"
#include "documents/tetel_bevitel.h"

namespace data {
struct TRuntime;
}

namespace documents {

using TFejErtekek = std::map<QString, QVariant>;

struct TBizonylatTablak {
    dataset::TTzCDataSet& fej;     // header table, on the document in question
    dataset::TTzCDataSet& tet;     // item table
    dataset::TTzCDataSet& work;    // work table
    dataset::TTzCDataSet& system;  // system.dbf: the year and the serial counters
};

enum class TSzerkesztes { Nincs, Uj, Javitas, Storno };

// What storing an edit came to.
struct TMentes {
    bool tarolva = false;     // the document was stored and posted
    QString kod, szlszam;     // its number and serial
    QString uzenet;           // why not (empty when stored)
    QStringList nemKonyvelt;  // lines whose posting was refused
};

class TBizonylatLepesek {
public:
    TBizonylatLepesek(const TBizonylatFajta& fajta, TBizonylatTablak tablak, data::TRuntime& runtime);

    const TBizonylatFajta& Fajta() const { return fajta_; }
    TBizonylatTablak& Tablak() { return t_; }

    // Starting an edit. Each answers an empty text, or the message why the
    // edit cannot start (nothing then changed). Javitas and Storno work on
    // the header table's current record.
    QString Uj();
    QString Javitas();
    QString Storno();

    TSzerkesztes Szerkesztes() const { return mod_; }
    // "INS" for a new document or a storno, "MOD" for a modification.
    QString Modosit() const;

    // The header values being edited.
    TFejErtekek fej;
    QString Szoveg(const QString& mezo) const;
    double Szam(const QString& mezo) const;
    bool Logikai(const QString& mezo) const;
    QDate Datum(const QString& mezo) const;
    void Beallit(const QString& mezo, const QVariant& ertek) { fej[mezo] = ertek; }

    // The customer chosen: name, address, tax number and currency into the
    // header; the customer's payment method when it has one, and for a bank
    // transfer the due date = issue date + the customer's days.
    void VevoBeallitas(const TVevo& v);
    // Work row n (1-based) as a line, and writing a line back into it.
    TTetelSor MunkaSor(int n);
    void MunkaSorIras(int n, const TTetelSor& sor);

    // Totals of the work rows into the header values ("Mennyi ?").
    TOsszesites Osszesites();
    // Ending the edit with OK: totals, the cash rule, then everything is
    // written. The edit is over afterwards, stored or not.
    TMentes Mentes();
    // Ending with Mégse: nothing is written.
    void Megse();

    // "Z": closes the current document; false when it is closed already.
    bool Lezaras();
    // "R": inverts the stock flag of the current document; no stock changes.
    void RValtas();

    // The number a new document will probably get (for display).
    QString VarhatoKod();
    // The business year, read from system.dbf (the run-time value when the
    // table has none).
    QString Aktev();
    // The document that cancels kod, empty when none.
    QString StornoBizonylata(const QString& kod);

private:
    void FejOlvasas();
    void FejIras(bool kodIs);
    TKonyvelesiFej KonyvelesiFej(const TFejErtekek& f) const;
    bool RaktarHatas(bool egyedivevo) const;
    // The message of the first value of the store that would not fit its
    // field (header, items, the articles the posting changes); empty when
    // everything fits.
    QString ErtekekEllenorzese(const TTetelek& sorok, const TTetelek& tarolt, bool uj);
    void Vege();

    TBizonylatFajta fajta_;
    TBizonylatTablak t_;
    data::TRuntime& rt_;
    TSzerkesztes mod_ = TSzerkesztes::Nincs;
    int recNo_ = 0;             // the header edited (modification)
    bool regiEgyedivevo_ = false;
    TFejErtekek regiFej_;       // the stored header of a modification
    QString stornozott_;        // the document a storno cancels
    TBizonylatZar zar_;
};

}  // namespace documents
