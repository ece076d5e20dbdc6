// The maintenance functions of the "Technikai programok" menu as the main
// window opens them:
//   torzsadatTorles  "Törzsadatok törlése"
//   bizonylatTorles  "Bizonylatok  tőrlése" (asks the new start number)
//   evzaras          "Tárgyév lezárása, következő megnyitása" (asks
//                    "old year → new year")
//   tomorites        "Adatbázis tömöritése"
//   indexeles        "Adatbázis indexelése"
//   adathelyesseg    "Adathelyesség ellenőrzése" (its menu entry is off)
// The destructive ones are refused while another workstation uses their
// tables, say what they will do and ask, then offer the quick backup. All
// show the busy window with their progress and end with their message.
// "Főraktár készletek ellenőrzése" belongs to the stock repair.
#pragma once

#include "app/window_openers.h"

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data

namespace app {

void installMaintenanceWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime);

}  // namespace app
