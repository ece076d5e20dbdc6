// Steps on a stored document that change or print it outside an edit
// ("Z", "R", printing) run under the document's own lock, the one a
// modification or storno holds from its start to its end: while another
// workstation changes the document they wait for it to finish.
#pragma once

#include <QString>

#include <functional>

#include "documents/bizonylat_lepesek.h"

namespace documents {

// Runs f while holding the lock of the document the header table is on,
// with the header read again under it; the message why not (f not run)
// when another workstation holds the lock.
QString DokumentumZarral(TBizonylatTablak& t, const std::function<void()>& f);

}  // namespace documents
