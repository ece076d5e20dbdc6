// TXRData: what a report reads from a data source. The detail band walks
// the records with First/Next/Eof; labels, memos and sums read fields of
// the current record by name.
//
// DataSetData adapts a platform data source (its dataset, whatever it is at
// the time of reading). Other record sources may implement the interface
// directly; bands and items bound to the same source should share one
// object, so that they see the same current record.
#pragma once

#include <QString>
#include <QVariant>

#include <memory>

namespace platform {
class TDataSource;
}

namespace report {

class TXRData {
public:
    virtual ~TXRData() = default;

    // A walk over the records begins and ends. The platform adapter keeps
    // the data-aware controls still during the walk and puts the dataset
    // back on the record it was on.
    virtual void BeginWalk() {}
    virtual void EndWalk() {}

    virtual void First() = 0;
    virtual void Next() = 0;
    // True past the last record, and always for a closed or empty source.
    virtual bool Eof() const = 0;

    virtual bool HasField(const QString& name) const = 0;
    // The value of a field of the current record: QString, int, double,
    // QDate or bool; null when empty, closed or missing.
    virtual QVariant Value(const QString& name) const = 0;
    // The text a grid would show for the field (a memo's whole text).
    virtual QString DisplayText(const QString& name) const = 0;
};

using TXRDataPtr = std::shared_ptr<TXRData>;

// The adapter over a platform data source; nullptr gives nullptr.
TXRDataPtr DataSetData(platform::TDataSource* source);

}  // namespace report
