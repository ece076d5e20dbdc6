// TTorzsAblak: what every register window has. A grid over the register's
// own table component, the search text `betuk` that also carries the
// result back to the caller, the optional filter field `mszuro` with its
// field selector `msturomezonev`, two order radios, "OK" and an exit
// button, the navigation buttons, the pop-up entries for a new, changed and
// deleted record, and an edit panel (`Panel1`, hidden until a record is
// edited) with its own "OK" and "Mégse".
//
// Picker protocol: a caller may put a code into `betuk` before showing the
// window; after it closed, `betuk` holds the chosen record's KOD (the table
// is then positioned on that record and stays open) or "XXX" when the user
// left without a choice.
//
// Keys: a printable key typed in the grid, or in the window while no
// control has the focus, goes to the typed search; Enter in the grid is
// "OK", Esc the exit; Home, End, PgUp and PgDn move to the first and last
// record and by a page. Enter in the search field searches its whole text,
// Enter in the filter field sets or removes the filter.
//
// The window's own boxes and forms do not count as leaving it: activation
// runs when the window is shown, deactivation when it closes.
#pragma once

#include <QStringList>

#include "data/torzs_logika.h"
#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/data_source.h"
#include "platform/db_controls.h"
#include "platform/db_grid.h"
#include "platform/form.h"
#include "platform/menus.h"

class QGridLayout;

namespace data {

class Tadat;
struct TRuntime;

// One order radio: its caption and the tag it selects.
struct TRendezes {
    QString felirat;
    int tag = 1;
};

// What differs from register to register.
struct TTorzsLeiras {
    QString nev;        // form name ("Tfvarosok")
    QString felirat;    // window caption
    const char* tabla;  // catalogue file ("varosok.dbf")
    QString komponens;  // table component name ("TzDbfvarosok")
    TKeresesiSzabaly kereses;
    TRendezes rendezes1, rendezes2;
    int alapRendezes = 1;  // the radio checked at creation (1 or 2)
    int lapMeret = 10;     // records per page for PgUp / PgDn
    // Filter selector: captions and the field expression each puts into
    // the filter; empty when the register has no filter.
    QStringList szuroNevek, szuroMezok;
    int alapSzuro = 0;
    QString hatter;                                  // background picture of the window
    QString ujMuvelet, javitMuvelet, torlesMuvelet;  // breadcrumbs
    QString torlesKerdes = QStringLiteral(" Valóban akarja törölni az adatsort ?");
    bool torlesDel = false;            // the delete entry's key is Del (else Alt+Del)
    bool appendZar = false;            // new records under the append lock
    bool panel = true;                 // edits in the panel (else in the grid)
    bool panelRacsHelyett = false;     // a tall panel takes the grid's place while open
    bool csakHangEngedellyel = false;  // sounds only when sounds are on
};

class TTorzsAblak : public platform::TForm {
    Q_OBJECT

public:
    TTorzsAblak(const TTorzsLeiras& leiras, Tadat& adat, TRuntime& runtime, QWidget* owner = nullptr);
    ~TTorzsAblak() override;

    const TTorzsLeiras& Leiras() const { return leiras_; }
    // The register's table component (named by the description).
    dataset::TTzDbf* Tabla;
    platform::TDataSource* DataSource1;
    platform::TDBGrid* DBGrid1;
    platform::TEdit* betuk;
    platform::TEdit* mszuro = nullptr;
    platform::TComboBox* msturomezonev = nullptr;
    platform::TRadioButton *RadioButton1, *RadioButton2;
    platform::TBitBtn *BitBtn1, *BitBtn2;  // "OK", exit
    platform::TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SpeedButton5,
        *SpeedButton6;  // first, previous, next, last, page back, page forward
    platform::TPopupMenu* PopupMenu1;
    platform::TMenuItem *Ujtetel1, *Modositas1, *Torles1;
    platform::TGroupBox* Panel1;           // the edit panel
    platform::TBitBtn *BitBtn8, *BitBtn9;  // the panel's "OK" and "Mégse"

    // "INS", "MOD" or "DEL" while an operation runs.
    QString modosit;
    // How often and how far apart a held append lock is tried again.
    int zarProbak = 50, zarSzunetMs = 100;

    // Handlers, named as the window knows them.
    void FormActivate();
    void FormDeactivate();
    void betukKeyPress(QChar key);  // a key for the typed search
    void betukEnter();              // Enter in the search field
    void mszuroEnter();             // Enter in the filter field
    void RadioButtonClick();        // an order radio was chosen
    void OKClick();                 // hand back the current KOD
    void KilepesClick(bool esc);    // hand back "XXX"
    void UjtetelClick();
    void ModositasClick();
    void TorlesClick();
    void PanelOKClick();
    void PanelMegseClick();

    // The tag the radios choose.
    int Rendezes() const;
    bool Szerkeszt() const { return !Panel1->isHidden(); }

protected:
    // ---- for the registers -------------------------------------------
    // Puts the controls into the standard arrangement; extra widgets of the
    // register go under the grid. Registers call it at the end of their
    // constructor (the partners register arranges its own).
    void AlapElrendezes(QWidget* alatta = nullptr);
    // A labelled field of the edit panel, in the panel's next row.
    platform::TDBEdit* PanelMezo(const QString& nev, const QString& mezo, const QString& felirat);
    void PanelSor(const QString& felirat, QWidget* vezerlo);
    QGridLayout* PanelRacs() const { return panelRacs_; }
    // The controls Enter walks through in the panel (then the panel's OK).
    QList<QWidget*> panelSorrend;
    // Sets the window's background picture (nothing when it is missing).
    static void Hatter(QWidget* w, const QString& kep);

    // The steps a register may change.
    virtual void Aktivalas();
    virtual void Deaktivalas();
    virtual void UjRekord();  // appends and starts editing (INS)
    // The panel's OK: checks and posts; false keeps the panel open.
    virtual bool PanelMentes();
    virtual void PanelNyitas();  // the panel opens for modosit

    void PanelBezaras();
    // After the panel's record was posted: true when no other record has
    // its code. Otherwise the message is shown and, for a new record, the
    // record is deleted and the panel closes; a changed record gets its
    // code emptied and the focus goes to kodMezo.
    bool EgyediKod(const QString& uzenet, QWidget* kodMezo);
    // Posts, closes and opens the table again and returns to the record.
    void MentesUjranyitassal();
    // Positions on the code put into betuk by a caller (on the code tag).
    void ElofeltoltesreAll();
    // A field of the record being edited has a code that the data module's
    // table (tag kodTag) already holds in another record.
    bool MarLetezo(dataset::TTzDbf& adatModul, int kodTag, const QString& kod) const;
    void GridKeyDown(int& key, Qt::KeyboardModifiers shift);
    void GridKeyPress(QChar& key);
    void Hang(const QString& kod) const;
    // Shown when another workstation kept the append lock too long.
    static QString ZarUzenet();
    void SzuroKi();
    bool VanElofeltoltes() const;  // a code was preset in betuk

    Tadat& adat_;
    TRuntime& runtime_;

private:
    void Epites();
    void BillentyukBekotese();
    void Lapozas(int irany);

    TTorzsLeiras leiras_;
    QGridLayout* panelRacs_ = nullptr;
    QString muveletElotte_;
    bool megjelenitve_ = false;
};

}  // namespace data
