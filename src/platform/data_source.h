// TDataSource: the connection between one dataset and the data-aware
// controls (through their data links) and form code (through its events).
#pragma once

#include "platform/db_types.h"

#include <QObject>

#include <functional>
#include <vector>

namespace platform {

class TDataLink;

class TDataSource : public QObject {
    Q_OBJECT

public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    // A disabled source shows its controls an inactive dataset.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Whether typing into a control puts a browsing dataset into edit.
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    // The dataset's state, dsInactive without an enabled open dataset.
    TDataSetState State() const { return state_; }
    // Edit of the dataset when it is browsing and AutoEdit is on.
    void Edit();

    // OnDataChange: the window moved or was refetched (field == nullptr), or
    // one field of the active record changed. Not called while the
    // dataset's controls are disabled.
    std::function<void(TDataSource& sender, TField* field)> OnDataChange;
    std::function<void(TDataSource& sender)> OnStateChange;
    // The dataset asks its controls for pending edits (before Post).
    std::function<void(TDataSource& sender)> OnUpdateData;

    const std::vector<TDataLink*>& DataLinks() const { return links_; }

private:
    friend class TDataSet;
    friend class TDataLink;

    void DataEvent(TDataEvent event, intptr_t info);
    void UpdateState();
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    void DetachDataSet();  // the dataset is being destroyed

    TDataSet* dataSet_ = nullptr;
    bool enabled_ = true;
    bool autoEdit_ = true;
    TDataSetState state_ = dsInactive;
    std::vector<TDataLink*> links_;
};

}  // namespace platform
