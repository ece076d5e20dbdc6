/*
 * Opens the product-sheet, assembly and disassembly lists modally, and the stock repair window.
 * Each opener builds a fresh window on the stack or in a unique_ptr, so nothing lives between
 * openings.
 */
#include "app/production_windows.h"

#include "app/document_windows.h"
#include "data/Uadat.h"
#include "documents/bizonylat_tetelek.h"
#include "print/gyartas_jelentes.h"
#include "stock/Ugyartas.h"
#include "stock/Ukeszletjav.h"
#include "stock/gyartas_fajta.h"

namespace app {
namespace {

// The product-sheet list as picker: the chosen sheet's number.
std::optional<QString> LapValasztas(data::Tadat& adat, data::TRuntime& runtime) {
    // The sheet list is shown modally as a picker; an empty chosen code gives no value to the
    // caller.
    stock::Tgyartas lapok(stock::GyartmanyFajta(), adat, runtime);
    lapok.SetValaszto(true);
    lapok.ShowModal();
    const QString kod = lapok.Valasztott();
    if (kod.isEmpty()) return std::nullopt;
    return kod;
}

void Lista(documents::TBizonylatFajta fajta, data::Tadat& adat, data::TRuntime& runtime) {
    print::GyartasNyomtatasBekotese(fajta, &runtime);
    stock::Tgyartas lista(fajta, adat, runtime);
    stock::Tgyartasimp& t = lista.Tetelek();
    t.valasztok = stock::AlkatreszValasztok(DocumentPickers(adat), t.Lap());
    // Only an item form without a sheet of its own gets the sheet picker and the sheet item table
    // to choose from.
    if (!t.Lap()) {
        t.lapValasztas = [&adat, &runtime] { return LapValasztas(adat, runtime); };
        t.lapTetelek = adat.Tgyartmanytet;
    }
    lista.ShowModal();
}

}  // namespace

void installProductionWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime) {
    openers.gyartasiLapok = [&adat, &runtime] { Lista(stock::GyartmanyFajta(), adat, runtime); };
    openers.gyartas = [&adat, &runtime] { Lista(stock::GyartasFajta(runtime), adat, runtime); };
    openers.bontas = [&adat, &runtime] { Lista(stock::BontasFajta(runtime), adat, runtime); };
    openers.foraktarEllenorzes = [&runtime] {
        std::unique_ptr<stock::Tkeszletjav> ablak(platform::CreateForm<stock::Tkeszletjav>(runtime));
        ablak->ShowModal();
    };
}

}  // namespace app
