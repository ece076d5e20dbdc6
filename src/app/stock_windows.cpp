/*
 * Owns the article master window and opens the other stock windows as modal dialogs that are
 * created and destroyed on each call. Foraktar is the only place the master is created, and it
 * also registers it as stock::Tfforaktar's resident picker. The warehouse picker's chosen code is
 * passed on to the sub-warehouse windows.
 */
#include "app/stock_windows.h"

#include "data/runtime.h"
#include "stock/Ualraktar.h"
#include "stock/Uforakkarton.h"
#include "stock/Ufforaktar.h"
#include "stock/Uraktarak.h"

namespace app {

TStockWindows::TStockWindows(data::Tadat& adat, data::TRuntime& runtime, QObject* owner)
    : QObject(owner), adat_(adat), runtime_(runtime) {}

TStockWindows::~TStockWindows() {
    // The resident pointer is cleared only while it still points at this instance, so a master
    // registered since then is not unset.
    if (foraktar_ && stock::Tfforaktar::Rezidens() == foraktar_.get()) stock::Tfforaktar::SetRezidens(nullptr);
}

stock::Tfforaktar& TStockWindows::Foraktar() {
    if (!foraktar_) {
        foraktar_.reset(platform::CreateForm<stock::Tfforaktar>(adat_, runtime_));
        stock::Tfforaktar::SetRezidens(foraktar_.get());
    }
    return *foraktar_;
}

void TStockWindows::Anyagkarton() { stock::AnyagkartonMegnyitas(runtime_, Foraktar()); }

QString TStockWindows::RaktarValasztas() {
    std::unique_ptr<stock::Traktarak> raktarak(platform::CreateForm<stock::Traktarak>(adat_, runtime_));
    raktarak->ShowModal();
    // The code field is read after the modal window has closed but before the unique_ptr destroys
    // the window.
    return raktarak->betuk->Text();
}

void TStockWindows::Alraktarak() {
    std::unique_ptr<stock::Traktarak> raktarak(platform::CreateForm<stock::Traktarak>(adat_, runtime_));
    raktarak->ShowModal();
}

void TStockWindows::AlraktarKeszlet() {
    // Without a choice the window shows the (empty) stock of "XXX".
    const QString raktar = RaktarValasztas();
    std::unique_ptr<stock::Tfalraktar> ablak(platform::CreateForm<stock::Tfalraktar>(runtime_, raktar));
    ablak->ShowModal();
}

void TStockWindows::AlraktarEgyCikk() {
    const QString raktar = RaktarValasztas();
    const std::optional<QString> cikk = Foraktar().Valasztas();
    // A cancelled article choice opens nothing, while the warehouse choice is used whatever it
    // returned.
    if (!cikk) return;
    std::unique_ptr<stock::Tfalraktar_egycikk> ablak(
        platform::CreateForm<stock::Tfalraktar_egycikk>(runtime_, raktar, *cikk));
    ablak->ShowModal();
}

TStockWindows* installStockWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime,
                                   QObject* owner) {
    auto* w = new TStockWindows(adat, runtime, owner);
    openers.createCikkimp = [] {};  // the record form is created with the article master
    openers.createForaktar = [w] { w->Foraktar(); };
    openers.foraktar = [w] { w->Foraktar().ShowModal(); };
    openers.anyagkarton = [w] { w->Anyagkarton(); };
    openers.alraktarak = [w] { w->Alraktarak(); };
    openers.alraktarKeszlet = [w] { w->AlraktarKeszlet(); };
    openers.alraktarEgyCikk = [w] { w->AlraktarEgyCikk(); };
    return w;
}

}  // namespace app
