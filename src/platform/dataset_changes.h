// What the user changed in the record a dataset is editing.
//
// Edit remembers the values it read; a descendant that writes onto the
// record as stored now (read again under its lock) asks for the data fields
// whose values differ from those and writes only them, so values another
// workstation stored in the meantime stay as stored.
#pragma once

#include <vector>

namespace platform {

class TDataSet;
class TField;

// The data fields of ds whose values in the record being edited differ
// from the values Edit read; every data field when ds is not in an edit
// begun by Edit.
std::vector<TField*> ChangedSinceEdit(const TDataSet& ds);

}  // namespace platform
