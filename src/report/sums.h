// TXRSum: an accumulator for the totals of summary bands and group footers.
// Bound to a numeric field (or to an expression) it adds the value of each
// detail record that prints; before-print handlers may feed it with Add as
// well. Every sum starts at 0 when a report run begins; a sum with a reset
// group starts again at 0 after each footer of that group.
// Labels and memos show a sum through TXRTextItem::SetSum.
#pragma once

#include "report/report_data.h"

#include <QString>

#include <functional>

namespace report {

class TXRGroup;

class TXRSum {
public:
    explicit TXRSum(const QString& name) : name_(name) {}
    TXRSum(const TXRSum&) = delete;
    TXRSum& operator=(const TXRSum&) = delete;

    QString Name() const { return name_; }

    void SetDataSource(platform::TDataSource* source, const QString& field);  // dataset_data.cpp
    void SetData(TXRDataPtr data, const QString& field);
    void SetExpression(std::function<double()> expression);

    TXRGroup* ResetGroup() const { return resetGroup_; }
    void SetResetGroup(TXRGroup* group) { resetGroup_ = group; }

    void Add(double value);
    void Reset();
    double Value() const { return value_; }
    int Count() const { return count_; }  // detail records added

    // A detail record prints: adds its field or expression value.
    void Accumulate();

private:
    QString name_;
    TXRDataPtr data_;
    QString field_;
    std::function<double()> expression_;
    TXRGroup* resetGroup_ = nullptr;
    double value_ = 0.0;
    int count_ = 0;
};

}  // namespace report
