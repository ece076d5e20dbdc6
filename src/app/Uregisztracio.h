// Tregisztracio: the settings dialog ("Regisztrációs,számla  és alapadatok
// beállitása"). Seven pages edit the settings tables: the owner's data and
// logo, the password switch and the settings password, the sound events,
// the invoice texts and options, the central data directory, the rounding
// switch with the document counters, and the print fonts.
//
// Its own table components: Tzsystem (central system.dbf), tzsystem_lok
// (the local directory's system.dbf, which says where the central database
// is), Tzsystem1 (system1.dbf), Tzhang (hang.dbf) and Tzsystem_plus (the
// local directory's system_plus.dbf); they show deleted records too.
//
// Saving writes the choices of the unbound controls into the tables and
// the run-time settings; cancelling drops the pending changes. The main
// window runs its initialisation again after the dialog closed.
//
// The settings password can be changed on the "Adatbiztonság" page: the
// old password must match the stored one and the new one be typed twice
// alike; it is stored as a hash (data/jelszo.h).
//
// The last page, "NAV Online számla", sets up the reporting of invoices to
// the tax authority (Uregisztracio_nav.cpp). Saving checks it first: when
// it is refused, nothing is saved and the dialog stays open on that page.
#pragma once

#include <functional>

#include "app/CmdExecThread.h"
#include "data/alapbeallitas.h"
#include "dataset/tz_dbf.h"
#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/data_source.h"
#include "platform/db_controls.h"
#include "platform/db_grid.h"
#include "platform/form.h"
#include "report/printers.h"
#include "platform/pictures.h"

class QGridLayout;

namespace data {
struct TRuntime;
}

namespace app {

class Tregisztracio : public platform::TForm {
    Q_OBJECT

public:
    Tregisztracio(data::TRuntime& runtime, data::TAlapBeallitas alap, QWidget* owner = nullptr);
    ~Tregisztracio() override;

    dataset::TTzDbf *Tzsystem, *tzsystem_lok, *Tzsystem1, *Tzhang, *Tzsystem_plus;
    platform::TDataSource *Dsystem, *Dsystem_lok, *Dsystem1, *Dhang, *Dsystem_plus;
    app::TCmdExecComponent* CmdExec1;  // plays the sounds
    // Runs a sound command instead of CmdExec1 when set (tests).
    std::function<void(const QString& command)> OnParancs;

    platform::TPageControl* PageControl1;
    // "Regisztráció,cég adatok"
    platform::TImage* Image1;        // the invoice logo
    platform::TCheckBox* CheckBox1;  // "Kell logó a számlán."
    // "Adatbiztonság"
    platform::TRadioButton *RadioButton1, *RadioButton2;  // password on / off
    platform::TEdit *Edit2, *Edit3, *Edit4;               // old, new, new again
    platform::TBitBtn* BitBtn5;                           // "Az uj jelszó érvényesitése"
    // "Hang"
    platform::TRadioButton *RadioButton3, *RadioButton4;  // sounds off / on
    platform::TDBGrid* DBGrid1;
    platform::TEdit* Edit5;                          // the chosen sound file
    platform::TBitBtn *BitBtn6, *BitBtn7, *BitBtn8;  // "<- hangproba", "hangproba ", "Hang ok"
    // "Számlaformátum"
    platform::TEdit* Edit1;          // site code
    platform::TCheckBox* CheckBox2;  // graphic invoices (disabled)
    // "Számlaformátum II."
    platform::TCheckBox* CheckBox3;  // rounded totals
    // Documents as PDF files: this workstation's folder, and PDF in place
    // of the printer (kept in the user's configuration, not in a table).
    platform::TEdit* PdfMappa;
    platform::TCheckBox* PdfHelyett;
    // "Nyomt.betü.tip."
    platform::TBitBtn *BitBtn9, *BitBtn10;  // the two font buttons
    // "NAV Online számla"
    platform::TCheckBox* CheckBox4;           // reporting on
    platform::TComboBox* ComboBox1;           // the service address
    platform::TEdit *Edit6, *Edit7, *Edit8, *Edit9;  // login, password, signature key, exchange key
    platform::TLabel *Label1, *Label2, *Label3;      // whether each secret is stored
    platform::TLabel* Label4;                        // the first reported day
    // The key file the secrets are sealed with (empty: the user's own).
    QString NavKulcsFajl;
    // Under the pages: save, cancel.
    platform::TBitBtn *BitBtn1, *BitBtn2;

    // The edit of a field of a table component, by component and field.
    platform::TDBEdit* Mezo(dataset::TTzDbf* tabla, const QString& mezo) const;

    void FormActivate();
    void HalozatExit();   // leaving the central-directory edit
    void Edit1Exit();     // the site code keeps its first character
    void Image1Click();   // reloads logo.png
    void BitBtn5Click();  // a new settings password
    void BitBtn6Click();  // choose a sound file and play it
    void BitBtn7Click();  // play the current row's sound
    void BitBtn8Click();  // store the chosen file in the current row
    void BetuClick();     // a font for SZOVEG1
    void MentesClick();   // save and close
    void MegseClick();    // close without saving

    // The part of a chosen file name after "/wav/", at most 30 characters.
    static QString HangFajl(const QString& valasztott);

private:
    dataset::TTzDbf* Tabla(const QString& nev, const char* file, bool helyi);
    platform::TDBEdit* DBEdit(QWidget* parent, platform::TDataSource* source, const QString& mezo);
    void Sor(QGridLayout* racs, const QString& felirat, QWidget* w);
    void CegLap();
    void BiztonsagLap();
    void HangLap();
    void SzamlaLap();
    void HalozatLap();
    void Szamla2Lap();
    void BetuLap();
    void NavLap();
    void NavBetolt();
    bool NavMentes();
    void Lejatszas(const QString& parancs);
    void Bezaras();

    data::TRuntime& runtime_;
    data::TAlapBeallitas alap_;
    QList<QPair<dataset::TTzDbf*, platform::TDBEdit*>> edits_;
    report::TXRPdfChoice pdf_;  // as the dialog found it
};

}  // namespace app
