/*
 * Keeps the register windows that are created on first use, and opens the others afresh each time.
 * installRegisterWindows makes one TRegisterWindows owned by owner and publishes it through
 * instance. It then fills the openers, whose create entries let the splash build the resident
 * windows in advance. The address form and the towns window may appear in either order; whichever
 * comes second links the two.
 */
#include "app/register_windows.h"

#include "app/Uregisztracio.h"
#include "data/Uafakodok.h"
#include "data/Ucikkfocsoportok.h"
#include "data/Ufbevelaimp.h"
#include "data/Umegyek.h"
#include "data/Unaptar.h"
#include "data/Uugyfelek.h"
#include "data/Uuzletkotok.h"
#include "data/Uvalutak.h"
#include "data/Uvarosok.h"
#include "data/Uvtsz.h"
#include "data/runtime.h"
#include "platform/field.h"

namespace app {
namespace {

// The last constructed object sets this and its destructor clears it, so instance gives null
// before installation and after destruction.
TRegisterWindows* g_windows = nullptr;

template <class T>
std::unique_ptr<T> Letrehoz(data::Tadat& adat, data::TRuntime& runtime) {
    return std::unique_ptr<T>(platform::CreateForm<T>(adat, runtime));
}

}  // namespace

TRegisterWindows::TRegisterWindows(data::Tadat& adat, data::TRuntime& runtime, data::TAlapBeallitas alap,
                                   QObject* owner)
    : QObject(owner),
      adat_(adat),
      runtime_(runtime),
      alap_(alap),
      jelszobekeres_(platform::CreateForm<TJelszobekeres>(runtime)),
      belepes_(adat, runtime, *jelszobekeres_, alap) {
    g_windows = this;
}

TRegisterWindows::~TRegisterWindows() {
    if (g_windows == this) g_windows = nullptr;
    ugyfelek_.reset();  // before its record form
}

TRegisterWindows* TRegisterWindows::instance() { return g_windows; }

data::Tcikkfocsoportok& TRegisterWindows::Cikkfocsoportok() {
    if (!cikkfocsoportok_) cikkfocsoportok_ = Letrehoz<data::Tcikkfocsoportok>(adat_, runtime_);
    return *cikkfocsoportok_;
}

data::Tfbevelaimp& TRegisterWindows::Fbevelaimp() {
    if (!fbevelaimp_) {
        fbevelaimp_ = Letrehoz<data::Tfbevelaimp>(adat_, runtime_);
        // A towns window that already exists is linked now; otherwise Varosok links it when it is
        // created.
        if (varosok_) fbevelaimp_->SetVarosok(varosok_.get());
    }
    return *fbevelaimp_;
}

data::Tfugyfelek& TRegisterWindows::Ugyfelek() {
    // The partner window receives the address form, so creating it creates that form first.
    if (!ugyfelek_) ugyfelek_.reset(platform::CreateForm<data::Tfugyfelek>(adat_, runtime_, &Fbevelaimp()));
    return *ugyfelek_;
}

data::Tfvarosok& TRegisterWindows::Varosok() {
    if (!varosok_) {
        varosok_ = Letrehoz<data::Tfvarosok>(adat_, runtime_);
        if (fbevelaimp_) fbevelaimp_->SetVarosok(varosok_.get());
    }
    return *varosok_;
}

data::Tvtsz& TRegisterWindows::Vtsz() {
    if (!vtsz_) vtsz_ = Letrehoz<data::Tvtsz>(adat_, runtime_);
    return *vtsz_;
}

data::Tnaptar& TRegisterWindows::Naptar() {
    if (!naptar_) naptar_ = Letrehoz<data::Tnaptar>(adat_, runtime_);
    return *naptar_;
}

template <class T>
void TRegisterWindows::Egyszeri() {
    std::unique_ptr<T> ablak = Letrehoz<T>(adat_, runtime_);
    ablak->ShowModal();
}

// Customers and suppliers share the partner table; it is read afresh.
void TRegisterWindows::Beszallitok() {
    data::Tfugyfelek& u = Ugyfelek();
    u.Tabla->Close();
    u.Tabla->Open();
    u.ShowModal();
    u.Tabla->Close();
    u.Tabla->Open();
}

QString TRegisterWindows::UgyfelValasztas(QString& nev) {
    data::Tfugyfelek& u = Ugyfelek();
    u.ShowModal();
    const QString kod = u.betuk->Text();
    // A code of "XXX" gives an empty name; otherwise the name is NEV1 of the table's current
    // record.
    nev = kod == QLatin1String("XXX") ? QString() : u.Tabla->FieldByName(QStringLiteral("NEV1"))->AsString();
    return kod;
}

QString TRegisterWindows::DolgozoValasztas(const QString& elozo) {
    std::unique_ptr<data::Tfuzletkotok> ablak = Letrehoz<data::Tfuzletkotok>(adat_, runtime_);
    // The previous code is put in the field first, and whatever the field holds at closing is
    // returned, even if unchanged.
    ablak->betuk->SetText(elozo);
    ablak->ShowModal();
    return ablak->betuk->Text();
}

void TRegisterWindows::Regisztracio() {
    std::unique_ptr<Tregisztracio> ablak(platform::CreateForm<Tregisztracio>(runtime_, alap_));
    ablak->ShowModal();
}

TRegisterWindows* installRegisterWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime,
                                         QObject* owner, data::TAlapBeallitas alap) {
    auto* w = new TRegisterWindows(adat, runtime, std::move(alap), owner);
    // Creating the article group window also creates the address form, so one splash step covers
    // both.
    openers.createCikkfocsoportok = [w] {
        w->Cikkfocsoportok();
        w->Fbevelaimp();
    };
    openers.createUgyfelek = [w] { w->Ugyfelek(); };
    openers.createVarosok = [w] { w->Varosok(); };
    openers.createVtsz = [w] { w->Vtsz(); };
    openers.createNaptar = [w] { w->Naptar(); };

    // Resident windows stay alive between modal showings, while the Egyszeri ones are destroyed on
    // closing.
    openers.ugyfelek = [w] { w->Ugyfelek().ShowModal(); };
    openers.beszallitok = [w] { w->Beszallitok(); };
    openers.cikkfocsoportok = [w] { w->Cikkfocsoportok().ShowModal(); };
    openers.naptar = [w] { w->Naptar().ShowModal(); };
    openers.varosok = [w] { w->Varosok().ShowModal(); };
    openers.vtsz = [w] { w->Vtsz().ShowModal(); };
    openers.dolgozok = [w] { w->Egyszeri<data::Tfuzletkotok>(); };
    openers.megyek = [w] { w->Egyszeri<data::Tfmegyek>(); };
    openers.valutak = [w] { w->Egyszeri<data::Tfvalutak>(); };
    openers.afakodok = [w] { w->Egyszeri<data::Tfafakodok>(); };

    openers.regisztracio = [w] { w->Regisztracio(); };
    openers.belepes = [w, &runtime] {
        // Login runs only while the current employee code is "XXX"; otherwise the entry does
        // nothing.
        if (runtime.dolgozoKod == QLatin1String("XXX")) w->Belepes().Belepes();
    };
    openers.dolgozoValtas = [w] { w->Belepes().DolgozoValtas(); };
    openers.ugyfelValasztas = [w](QString& nev) { return w->UgyfelValasztas(nev); };
    return w;
}

}  // namespace app
