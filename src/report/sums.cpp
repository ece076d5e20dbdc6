/*
 * Keeps a running total and count for one sum, fed from a data field or an expression; setting one
 * clears the other.
 */
#include "report/sums.h"

namespace report {

void TXRSum::SetData(TXRDataPtr data, const QString& field) {
    data_ = std::move(data);
    field_ = field;
    expression_ = nullptr;
}

void TXRSum::SetExpression(std::function<double()> expression) {
    expression_ = std::move(expression);
    data_.reset();
    field_.clear();
}

void TXRSum::Add(double value) { value_ += value; }

void TXRSum::Reset() {
    value_ = 0.0;
    count_ = 0;
}

void TXRSum::Accumulate() {
    // An unbound sum neither adds nor counts; Add on its own never raises the count.
    if (expression_) {
        Add(expression_());
    } else if (data_) {
        Add(data_->Value(field_).toDouble());  // null adds 0
    } else {
        return;
    }
    ++count_;
}

}  // namespace report
