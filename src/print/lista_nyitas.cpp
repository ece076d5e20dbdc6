/*
 * Readies a shared table for a list: opened if closed, scope and filter dropped, ordered, rewound.
 */
#include "print/lista_nyitas.h"

#include <QString>

#include "dataset/tz_dbf.h"

namespace print {

void KorlatlanNyitas(dataset::TTzDbf& tabla, int rendezes) {
    if (!tabla.Active()) tabla.Open();
    tabla.SetWhileTo(QString());
    tabla.SetFilterTo(QString());
    tabla.SetOrderTo(rendezes);
    tabla.First();
}

}  // namespace print
