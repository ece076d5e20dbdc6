/*
 * Ends a run: the data module goes first, then the engine closes every remaining table, and
 * outside network mode the central directory's semaphore files are deleted.
 */
#include "app/exit_cleanup.h"

#include <QDir>
#include <QFile>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "engine/engine.h"

namespace app {

int SzemaforokTorlese(const QString& konyvtar) {
    QDir dir(konyvtar);
    int removed = 0;
    const QStringList names = dir.entryList({QStringLiteral("*.@s@")}, QDir::Files | QDir::CaseSensitive);
    for (const QString& name : names)
        if (QFile::remove(dir.filePath(name))) ++removed;
    return removed;
}

void Befejezes(data::TRuntime& rt, data::Tadat* adat) {
    delete adat;
    {
        // Reporting stays off only for this block, around the closeAll call.
        engine::Engine::ReportingOff quiet(engine::Engine::global());
        engine::Engine::global().closeAll();
    }
    if (!rt.halozati()) SzemaforokTorlese(rt.netUtvona);
}

}  // namespace app
