// TDataLink: what a data-aware control (or any other reader) attaches to a
// data source. It sees BufferCount() records of the dataset's record window:
// rows 0 .. RecordCount()-1, of which ActiveRecord() is the active record.
// Setting ActiveRecord (through TActiveRecordScope) makes the dataset's
// fields read another row of the link for a moment, which is how a grid
// paints rows other than the active one.
//
// TFieldDataLink binds one field by name, for edit controls.
#pragma once

#include "platform/db_types.h"

#include <QString>

#include <functional>

class QWidget;

namespace platform {

class TDataSource;

class TDataLink {
public:
    TDataLink() = default;
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* dataSource);
    // The dataset of an enabled data source, else nullptr.
    TDataSet* DataSet() const;
    bool Active() const { return active_; }   // the dataset is open
    bool Editing() const { return editing_; } // in edit or insert state
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);

    // Rows this link wants to see; the dataset buffers at least as many.
    int BufferCount() const { return bufferCount_; }
    void SetBufferCount(int count);
    int RecordCount() const;   // rows available (at most BufferCount)
    int ActiveRecord() const;  // row of the dataset's active record
    void SetActiveRecord(int row);

    // Puts the dataset into edit (AutoEdit allowing); answers Editing().
    bool Edit();
    // Asks this link's control for its pending edit.
    void UpdateRecord();

protected:
    virtual void ActiveChanged() {}
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int distance) { (void)distance; DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    // field == nullptr: the whole record.
    virtual void RecordChanged(TField* field) { (void)field; }
    virtual void UpdateData() {}
    virtual void EditingChanged() {}
    virtual void CheckBrowseMode() {}
    virtual void FocusControl(TField* field) { (void)field; }

private:
    friend class TDataSource;

    void DataEvent(TDataEvent event, intptr_t info);
    void UpdateState();
    int UpdateRange(int scrolled);
    void SetActive(bool active);
    void SetEditing(bool editing);

    TDataSource* dataSource_ = nullptr;
    int bufferCount_ = 1;
    int firstRecord_ = 0;  // window index of this link's row 0
    bool active_ = false;
    bool editing_ = false;
    bool readOnly_ = false;
    bool updating_ = false;
};

// Makes the link's row current for field reads while it lives.
class TActiveRecordScope {
public:
    TActiveRecordScope(TDataLink& link, int row);
    ~TActiveRecordScope();
    TActiveRecordScope(const TActiveRecordScope&) = delete;
    TActiveRecordScope& operator=(const TActiveRecordScope&) = delete;

private:
    TDataLink& link_;
    int saved_;
};

class TFieldDataLink : public TDataLink {
public:
    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    TField* Field() const { return field_; }
    // The control that takes the focus for FocusControl.
    QWidget* Control() const { return control_; }
    void SetControl(QWidget* control) { control_ = control; }
    // Whether the control may write the field now.
    bool CanModify() const;
    // The control holds text the field does not have yet.
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    // Drops the control's pending edit (OnDataChange reloads it).
    void Reset() { RecordChanged(nullptr); }

    std::function<void()> OnDataChange;    // show the field's value
    std::function<void()> OnEditingChange; // Editing() changed
    std::function<void()> OnUpdateData;    // write the pending edit
    std::function<void()> OnActiveChange;  // opened or closed

protected:
    void ActiveChanged() override;
    void LayoutChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;
    void EditingChanged() override;
    void FocusControl(TField* field) override;

private:
    void UpdateField();

    QString fieldName_;
    TField* field_ = nullptr;
    QWidget* control_ = nullptr;
    bool modified_ = false;
};

}  // namespace platform
