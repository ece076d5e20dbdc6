// Whether a document's values fit the fields they are stored in, checked
// before anything of a store is written: a number too wide for its field
// would be stored as '*' fill and read back as 0.
#pragma once

#include <QString>
#include <QVariant>

#include <map>

#include "dataset/tz_dbf.h"
#include "documents/tetel_sor.h"

namespace documents {

// The header values (field name -> value) against the fields of the header
// table; kod names the document in the message. Empty when every number
// fits, else the message of the first that does not.
QString FejErtekekEllenorzese(dataset::TTzCDataSet& fej, const std::map<QString, QVariant>& ertekek,
                              const QString& kod);
// The numbers SorIras writes for each line against the fields of the item
// table.
QString TetelErtekekEllenorzese(dataset::TTzCDataSet& tet, const TTetelek& sorok, const QString& kod);

}  // namespace documents
