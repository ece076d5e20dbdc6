/*
 * Passes one dataset's events to its data links and then to the form's callbacks, and derives its
 * own state from the dataset's state and the enabled flag. It registers itself in the dataset's
 * source list, and each change of dataset or link list makes the dataset recompute its buffer
 * count. Links learn of state changes through UpdateState before OnStateChange fires.
 */
#include "platform/data_source.h"

#include "platform/data_link.h"
#include "platform/dataset.h"

#include <algorithm>

namespace platform {

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

TDataSource::~TDataSource() {
    // Iterates a copy because SetDataSource calls RemoveLink, which erases from links_.
    for (TDataLink* link : std::vector<TDataLink*>(links_)) link->SetDataSource(nullptr);
    if (dataSet_) {
        auto& sources = dataSet_->dataSources_;
        sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
        dataSet_->UpdateBufferCount();
    }
}

void TDataSource::SetDataSet(TDataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) {
        auto& sources = dataSet_->dataSources_;
        sources.erase(std::remove(sources.begin(), sources.end(), this), sources.end());
        // The old dataset recomputes without this source's links, the new one with them.
        dataSet_->UpdateBufferCount();
    }
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->dataSources_.push_back(this);
    UpdateState();
    if (dataSet_) dataSet_->UpdateBufferCount();
}

void TDataSource::SetEnabled(bool enabled) {
    enabled_ = enabled;
    UpdateState();
}

void TDataSource::Edit() {
    // dsBrowse implies an enabled source with a dataset, so dataSet_ is non-null.
    if (autoEdit_ && state_ == dsBrowse) dataSet_->Edit();
}

void TDataSource::DetachDataSet() {
    dataSet_ = nullptr;
    UpdateState();
}

// The links follow the dataset's state; a source that becomes active also
// reports a data change.
void TDataSource::UpdateState() {
    TDataSetState state = (dataSet_ && enabled_) ? dataSet_->State() : dsInactive;
    if (state == state_) return;
    // Example: Open moves the state from dsInactive to dsBrowse, so OnDataChange fires once with a
    // null field.
    bool opened = state_ == dsInactive;
    state_ = state;
    // A copy, since a link's handlers may detach links during the loop.
    for (TDataLink* link : std::vector<TDataLink*>(links_)) link->UpdateState();
    if (OnStateChange) OnStateChange(*this);
    if (opened && OnDataChange) OnDataChange(*this, nullptr);
}

void TDataSource::DataEvent(TDataEvent event, intptr_t info) {
    if (event == deUpdateState) {
        UpdateState();
        return;
    }
    // An inactive source passes no other events to its links.
    if (state_ == dsInactive) return;
    // Links refresh before form code sees the change.
    for (TDataLink* link : std::vector<TDataLink*>(links_)) link->DataEvent(event, info);
    switch (event) {
    case deFieldChange:
        if (OnDataChange) OnDataChange(*this, reinterpret_cast<TField*>(info));
        break;
    case deRecordChange:
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        if (OnDataChange) OnDataChange(*this, nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData) OnUpdateData(*this);
        break;
    default: break;
    }
}

void TDataSource::AddLink(TDataLink* link) {
    links_.push_back(link);
    link->UpdateState();
    if (dataSet_) dataSet_->UpdateBufferCount();
}

void TDataSource::RemoveLink(TDataLink* link) {
    links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    if (dataSet_) dataSet_->UpdateBufferCount();
}

}  // namespace platform
