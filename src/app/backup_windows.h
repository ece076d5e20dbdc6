// Wires the backup functions into the main window's openers:
//   mentes        "Adatmentés készítése": the backup window, shown modally
//   visszatoltes  "Adatmentés visszatöltése": the restore window, modally
//   gyorsMentes   the quick backup (button and exit), no window shown
// Each call creates its window and destroys it when it closes.
#pragma once

#include "app/backup_places.h"
#include "app/window_openers.h"

namespace app {

void installBackupWindows(TWindowOpeners& openers, const TBackupPlaces& places = {});

}  // namespace app
