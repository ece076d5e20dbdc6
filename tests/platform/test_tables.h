// Small fixtures for the dataset tests: an article table in memory, a
// recorder of dataset events and a data link that counts notifications.
#pragma once

#include "platform/data_link.h"
#include "platform/data_source.h"
#include "platform/field.h"
#include "platform/mem_dataset.h"

#include <QDate>

#include <memory>
#include <string>
#include <vector>

namespace platform::testing {

// KOD C5, NEV C20, AR float, DB integer, DATUM date, AKTIV logical, INFO memo.
// Row i (1-based) has KOD "0000i", NEV "Cikk i", AR i*1.5, DB i,
// DATUM 2024-01-01 + i days.
inline void DefineArticles(TMemDataSet& ds) {
    ds.FieldDefs().Add("KOD", ftString, 5);
    ds.FieldDefs().Add("NEV", ftString, 20);
    ds.FieldDefs().Add("AR", ftFloat, 12, 2);
    ds.FieldDefs().Add("DB", ftInteger, 6);
    ds.FieldDefs().Add("DATUM", ftDate);
    ds.FieldDefs().Add("AKTIV", ftBoolean);
    ds.FieldDefs().Add("INFO", ftMemo);
}

inline void AddArticles(TMemDataSet& ds, int count, int first = 1) {
    for (int i = first; i < first + count; ++i)
        ds.AppendRow({QString::number(i).rightJustified(5, '0'), QString("Cikk %1").arg(i),
                      i * 1.5, i, QDate(2024, 1, 1).addDays(i), i % 2 == 0, QString()});
}

inline std::unique_ptr<TMemDataSet> Articles(int count) {
    auto ds = std::make_unique<TMemDataSet>();
    ds->SetName("TzDbfcikk");
    DefineArticles(*ds);
    AddArticles(*ds, count);
    return ds;
}

// Records the dataset events by name, in order.
struct EventLog {
    std::vector<std::string> events;

    void Attach(TDataSet& ds) {
        auto on = [this](const char* name) { return [this, name](TDataSet&) { events.push_back(name); }; };
        ds.BeforeOpen = on("BeforeOpen");
        ds.AfterOpen = on("AfterOpen");
        ds.BeforeClose = on("BeforeClose");
        ds.AfterClose = on("AfterClose");
        ds.BeforeInsert = on("BeforeInsert");
        ds.AfterInsert = on("AfterInsert");
        ds.BeforeEdit = on("BeforeEdit");
        ds.AfterEdit = on("AfterEdit");
        ds.BeforePost = on("BeforePost");
        ds.AfterPost = on("AfterPost");
        ds.BeforeCancel = on("BeforeCancel");
        ds.AfterCancel = on("AfterCancel");
        ds.BeforeDelete = on("BeforeDelete");
        ds.AfterDelete = on("AfterDelete");
        ds.BeforeScroll = on("BeforeScroll");
        ds.AfterScroll = on("AfterScroll");
        ds.OnNewRecord = on("OnNewRecord");
    }
    std::vector<std::string> Take() { return std::exchange(events, {}); }
};

// A link that asks for a window of rows and counts what it hears.
class CountingLink : public TDataLink {
public:
    explicit CountingLink(TDataSource& source, int rows = 1) {
        SetBufferCount(rows);
        SetDataSource(&source);
    }
    int changes = 0;       // DataSetChanged and DataSetScrolled
    int recordChanges = 0; // RecordChanged
    int activeChanges = 0;

    // The values of one field over the link's rows.
    std::vector<QString> Column(const QString& fieldName) {
        std::vector<QString> values;
        TField* field = DataSet()->FieldByName(fieldName);
        for (int row = 0; row < RecordCount(); ++row) {
            TActiveRecordScope scope(*this, row);
            values.push_back(field->AsString());
        }
        return values;
    }

protected:
    void ActiveChanged() override { ++activeChanges; }
    void DataSetChanged() override { ++changes; }
    void DataSetScrolled(int) override { ++changes; }
    void RecordChanged(TField*) override { ++recordChanges; }
};

}  // namespace platform::testing
