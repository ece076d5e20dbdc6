/*
 * Fills three openers. Each lambda holds its own copy of places, so later changes to the caller's
 * object do not reach them.
 */
#include "app/backup_windows.h"

#include "app/Ufbetoltes.h"
#include "app/Umentes.h"

#include <memory>

namespace app {

void installBackupWindows(TWindowOpeners& openers, const TBackupPlaces& places) {
    openers.mentes = [places] {
        std::unique_ptr<Tmentes> window(platform::CreateForm<Tmentes>(places));
        window->ShowModal();
    };
    openers.visszatoltes = [places] {
        std::unique_ptr<Tfbetoltes> window(platform::CreateForm<Tfbetoltes>(places));
        window->ShowModal();
    };
    openers.gyorsMentes = [places] { GyorsMentes(places); };
}

}  // namespace app
