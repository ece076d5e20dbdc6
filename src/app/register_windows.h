// The register windows, the sign-in and the settings dialog as the main
// window opens them.
//
// installRegisterWindows fills the window openers:
//   createCikkfocsoportok  article main groups and the partners' record form
//   createUgyfelek, createVarosok, createVtsz, createNaptar
//                          the other resident registers (created once, shown
//                          modally any number of times; a register that is
//                          opened before its create hook ran is created then)
//   ugyfelek               partners ("Vevök"), shown modally
//   beszallitok            partners again ("Beszállitók"), the register's
//                          table closed and reopened before and after
//   cikkfocsoportok, naptar, varosok, vtsz
//                          shown modally
//   dolgozok, megyek, valutak
//                          created, shown modally, destroyed
//
// The openers only open: the rights check and the breadcrumb of a function
// belong to the main window, which calls them.
//   regisztracio           the settings dialog, created, shown, destroyed;
//                          the main window runs its initialisation afterwards
//   belepes                the sign-in, when nobody is signed in (code
//                          "XXX"); call it on every activation of the main
//                          window
//   dolgozoValtas          "Dolgozó váltás"
//   ugyfelValasztas        the partners register as a picker: the chosen
//                          KOD and its NEV1, or "XXX"
//
// What the main window and the start-up provide:
//   - TRuntime::dolgozoMutat shows the signed-in employee ("code name") in
//     the employee label Ldolgkod; nincsjogodhozza, muveletsorMutat and hang
//     as for every window;
//   - the initialisation copies JELSZO of system.dbf into TRuntime::jelszo
//     as it is stored (a hash), sets beirtJelszo to a seven-digit value,
//     the code to "XXX" and the name to empty;
//   - the first-run setup of a new data directory writes
//     data::ElsoBeallitasiJelszo(alap) into JELSZO of system.dbf and calls
//     data::AlapDolgozokFelvetele(adat, alap), with
//     alap = data::TAlapBeallitas::Betolt() (data/alapbeallitas.h).
#pragma once

#include <QObject>
#include <memory>

#include "app/UJelszobekeres.h"
#include "app/window_openers.h"
#include "data/alapbeallitas.h"

namespace data {
class Tadat;
struct TRuntime;
class Tcikkfocsoportok;
class Tfbevelaimp;
class Tfugyfelek;
class Tfvarosok;
class Tvtsz;
class Tnaptar;
}  // namespace data

namespace app {

class TRegisterWindows : public QObject {
public:
    TRegisterWindows(data::Tadat& adat, data::TRuntime& runtime, data::TAlapBeallitas alap, QObject* owner = nullptr);
    ~TRegisterWindows() override;

    // The windows installed last (for document windows that pick records).
    static TRegisterWindows* instance();

    // The resident windows, created on first use.
    data::Tcikkfocsoportok& Cikkfocsoportok();
    data::Tfbevelaimp& Fbevelaimp();
    data::Tfugyfelek& Ugyfelek();
    data::Tfvarosok& Varosok();
    data::Tvtsz& Vtsz();
    data::Tnaptar& Naptar();
    TJelszobekeres& Jelszobekeres() { return *jelszobekeres_; }
    TBelepes& Belepes() { return belepes_; }

    // Shows a window that is created for one opening.
    template <class T>
    void Egyszeri();
    // "Beszállitók".
    void Beszallitok();
    // The partners register as a picker: KOD and NEV1, or "XXX".
    QString UgyfelValasztas(QString& nev);
    // The employees register as a picker, on the code elozo when it has
    // one: the chosen KOD, or "XXX".
    QString DolgozoValasztas(const QString& elozo);
    void Regisztracio();

private:
    data::Tadat& adat_;
    data::TRuntime& runtime_;
    data::TAlapBeallitas alap_;
    std::unique_ptr<data::Tcikkfocsoportok> cikkfocsoportok_;
    std::unique_ptr<data::Tfbevelaimp> fbevelaimp_;
    std::unique_ptr<data::Tfugyfelek> ugyfelek_;
    std::unique_ptr<data::Tfvarosok> varosok_;
    std::unique_ptr<data::Tvtsz> vtsz_;
    std::unique_ptr<data::Tnaptar> naptar_;
    std::unique_ptr<TJelszobekeres> jelszobekeres_;
    TBelepes belepes_;
};

// Creates the windows' holder (owned by owner) and fills the openers.
TRegisterWindows* installRegisterWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime,
                                         QObject* owner = nullptr,
                                         data::TAlapBeallitas alap = data::TAlapBeallitas::Betolt());

}  // namespace app
