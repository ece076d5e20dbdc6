// Patience with another workstation's short locks. A table component
// refuses a write at once when its append or record lock is held
// elsewhere; while a TZarTurelem lives, such a refusal is retried with the
// numbering step's bounded retries (numbering.h) before it counts. Two
// workstations storing documents at the same moment then wait for each
// other instead of one of them stopping half-way through its items. When
// the retries are used up the write is refused as before ("Lock failed").
#pragma once

#include "data/numbering.h"
#include "dataset/tz_dbf.h"

namespace data {

class TZarTurelem {
public:
    // t: a file-backed table component; anything else is left alone.
    explicit TZarTurelem(dataset::TTzCDataSet& t, TZarProba proba = {});
    ~TZarTurelem();
    TZarTurelem(const TZarTurelem&) = delete;
    TZarTurelem& operator=(const TZarTurelem&) = delete;

private:
    dataset::TTzFileDataSet* t_;
    dataset::TTzFileDataSet::TLockFailedEvent insert_, post_, delete_;
};

}  // namespace data
