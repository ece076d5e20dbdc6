// Marking the source of a new sales or advance invoice: when its items were
// taken from an offer (NEV "A") or a goods receipt (NEV "B"), that
// document's DRENDNEV gets the invoice's serial. The source is looked up by
// the number held in DRENDNEV; a source not found is left alone.
#pragma once

#include <QString>
#include <QVariant>

#include <map>

namespace data {
struct TRuntime;
}

namespace sales {

void ForrasJeloles(const std::map<QString, QVariant>& fej, data::TRuntime& rt);

}  // namespace sales
