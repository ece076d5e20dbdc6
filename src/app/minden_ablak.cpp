/*
 * Fills every opener by calling the installers in this order. The stock installer must precede the
 * list installer, which uses its windows and wraps the article master creator set before it.
 */
#include "app/minden_ablak.h"

#include "app/backup_windows.h"
#include "app/document_windows.h"
#include "app/list_windows.h"
#include "app/maintenance_windows.h"
#include "app/register_windows.h"
#include "app/stock_windows.h"

namespace app {

void installAllWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime, QObject* owner) {
    installBackupWindows(openers);
    installRegisterWindows(openers, adat, runtime, owner);
    TStockWindows* keszlet = installStockWindows(openers, adat, runtime, owner);
    installListWindows(openers, adat, runtime, *keszlet, owner);
    installMaintenanceWindows(openers, adat, runtime);
    installDocumentWindows(openers, adat, runtime);
}

}  // namespace app
