// The table dataset component, lower layers.
//
// TTzPrimDataset maps the platform dataset's cursor protocol onto the "Tzi"
// operations, each answering 0, 1402 (before the first record), 1403 (after
// the last record), 1404 (no file name) or an engine error code.
// TTzDataSet implements them on the engine: it owns one workarea while open,
// converts field values between the engine's decoded record (Latin-2 text,
// engine date texts) and the platform's values, and keeps the before-first and
// after-last marks.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include "dataset/tz_fields.h"
#include "engine/engine.h"
#include "platform/dataset.h"

namespace dataset {

constexpr int kTziOk = 0;
constexpr int kTziBof = 1402;
constexpr int kTziEof = 1403;
constexpr int kTziNoFileName = 1404;

// A path as the engine opens it: the file system's bytes (UTF-8), never
// converted like table text.
std::string FilePath(const QString& path);

class TTzPrimDataset : public platform::TDataSet {
    Q_OBJECT

public:
    explicit TTzPrimDataset(QObject* owner = nullptr) : platform::TDataSet(owner) {}

protected:
    virtual QString TziErrorText(int code) = 0;
    virtual bool TziIsEmpty() = 0;
    virtual int TziSetToBegin() = 0;
    virtual int TziSetToEnd() = 0;
    virtual int TziOpen() = 0;
    virtual int TziClose() = 0;
    virtual int TziGetRecordCount(int& count) = 0;
    virtual int TziForceReread() = 0;
    virtual int TziAppendRecord() = 0;
    virtual int TziDeleteRecord() = 0;
    virtual int TziInitRecord() = 0;
    virtual int TziPostRecord() = 0;
    virtual int TziGetRecordSize() = 0;
    virtual int TziGetRecord() = 0;
    virtual int TziGetNextRecord() = 0;
    virtual int TziGetPriorRecord() = 0;
    virtual int TziGetFieldData(const platform::TField& field, QVariant& value) = 0;
    virtual int TziSetFieldData(const platform::TField& field, const QVariant& value) = 0;
    virtual int TziSetRecNo(int recNo) = 0;
    virtual int TziLocateRecord(const QString& keyFields, const QVariantList& values, platform::TLocateOptions options,
                                bool& found) = 0;
    virtual int TziGotoBookmark(platform::TBookmark bookmark) = 0;
    virtual int TziSetToBookmark(platform::TBookmark& bookmark) = 0;

    // Raises for a failed operation.
    void Check(int code);

    // The platform's cursor protocol.
    void InternalOpen() override;
    void InternalClose() override;
    void InternalFirst() override;
    void InternalLast() override;
    platform::TGetResult GetRecord(platform::TGetMode mode) override;
    platform::TBookmark GetCursorBookmark() override;
    QVariant GetFieldData(const platform::TField& field) override;
    void SetFieldData(const platform::TField& field, const QVariant& value) override;
    void InternalInitRecord(platform::TRecordBuffer& buffer) override;
    void InternalAddRecord(bool append) override;
    void InternalPost() override;
    void InternalDelete() override;
    void InternalRefresh() override;
    void InternalGotoBookmark(platform::TBookmark bookmark) override;
    void InternalSetRecNo(int recNo) override;
    int GetRecordCount() override;
    bool InternalIsEmpty() override;
    bool LocateRecord(const QString& keyFields, const QVariantList& values, platform::TLocateOptions options) override;
};

class TTzDataSet : public TTzPrimDataset {
    Q_OBJECT

public:
    explicit TTzDataSet(QObject* owner = nullptr) : TTzPrimDataset(owner) {}

    // The engine every dataset works through.
    static engine::Engine& E() { return engine::Engine::global(); }
    // RecNo is a position only in physical order without a filter.
    bool IsSequenced() override;
    int WorkArea() const { return workArea_; }
    const TDbfFieldProps& FieldProps() const { return props_; }
    // The table structure used to create a missing file: "name, type,
    // length, decimals" per line.
    QStringList DbfFields;

protected:
    // Makes the dataset's workarea current; a dataset that is not open
    // reports "Database is not open" through the engine.
    bool SelectArea(const char* tag);
    // The engine's last error as an answer code (0 when none).
    int EngineResult() const;
    void BuildFieldDefs();
    void SetWorkArea(int area);
    void ClearMarks() { beforeFirst_ = afterLast_ = false; }

    QString TziErrorText(int code) override;
    bool TziIsEmpty() override;
    int TziSetToBegin() override;
    int TziSetToEnd() override;
    int TziGetRecordCount(int& count) override;
    int TziForceReread() override;
    int TziInitRecord() override;
    int TziGetRecordSize() override;
    int TziGetRecord() override;
    int TziGetNextRecord() override;
    int TziGetPriorRecord() override;
    int TziGetFieldData(const platform::TField& field, QVariant& value) override;
    int TziSetFieldData(const platform::TField& field, const QVariant& value) override;
    int TziSetRecNo(int recNo) override;
    int TziLocateRecord(const QString& keyFields, const QVariantList& values, platform::TLocateOptions options,
                        bool& found) override;
    int TziGotoBookmark(platform::TBookmark bookmark) override;
    int TziSetToBookmark(platform::TBookmark& bookmark) override;
    platform::TField* CreateField(const platform::TFieldDef& def) override;

public:
    // Memo fields read and write through a TTzBlobStream.
    std::unique_ptr<QIODevice> CreateBlobStream(platform::TField* field, platform::TBlobStreamMode mode) override;

protected:

    bool beforeFirst_ = false;
    bool afterLast_ = false;

private:
    bool LocateOneField(const QString& field, const QVariant& value, platform::TLocateOptions options);

    int workArea_ = 0;
    TDbfFieldProps props_;
};

}  // namespace dataset
