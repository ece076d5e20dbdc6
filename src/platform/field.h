// TField: one column of a dataset, read and written through the dataset's
// active record. The typed descendants live in fields.h.
//
// Ownership: a field created with a dataset (or given one by SetDataSet)
// belongs to that dataset, which deletes it; deleting a field removes it from
// its dataset. Fields created before Open are persistent and survive Close;
// the dataset creates the missing data fields on Open and deletes them again
// on Close.
#pragma once

#include "platform/db_types.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace platform {

class TField {
public:
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    // Identity.
    const QString& FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    TFieldKind FieldKind() const { return kind_; }
    void SetFieldKind(TFieldKind kind);
    bool Calculated() const { return kind_ == fkCalculated; }
    TFieldType DataType() const { return dataType_; }
    TDataSet* DataSet() const { return dataSet_; }
    void SetDataSet(TDataSet* dataSet);
    // 1-based position among the table's fields; 0 for calculated fields.
    int FieldNo() const { return fieldNo_; }
    // Position in DataSet()->Fields() and slot in every record buffer; -1
    // while the dataset is closed.
    int Index() const { return index_; }
    // Length of a string field; the declared width of a numeric one.
    int Size() const { return size_; }
    void SetSize(int size);
    // Bytes the value takes in a record of the table.
    virtual int DataSize() const = 0;

    // Presentation.
    QString DisplayLabel() const;  // FieldName unless set
    void SetDisplayLabel(const QString& label) { displayLabel_ = label; }
    QString DisplayName() const { return DisplayLabel(); }
    int DisplayWidth() const;  // in characters; from the size unless set
    void SetDisplayWidth(int width) { displayWidth_ = width; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment) { alignment_ = alignment; }
    // Whether the field can be written now (dataset editable, field not
    // read-only).
    bool CanModify() const;

    // The value of the dataset's active record (of the record being
    // calculated in OnCalcFields). Reading never raises: a closed or empty
    // dataset reads as null. Writing needs edit or insert state
    // ("Dataset not in edit or insert mode") and a writable field
    // ("Field '%s' cannot be modified"); calculated fields are written in
    // OnCalcFields.
    QVariant Value() const;
    void SetValue(const QVariant& value);
    bool IsNull() const { return !Value().isValid(); }
    void Clear() { SetValue(QVariant()); }

    virtual QString AsString() const;
    virtual void SetAsString(const QString& value);
    virtual int AsInteger() const;
    virtual void SetAsInteger(int value);
    // 64-bit whole numbers; other fields pass through AsInteger/SetAsInteger
    // (a value beyond 32 bits is refused there, never cut).
    virtual qlonglong AsLargeInt() const;
    virtual void SetAsLargeInt(qlonglong value);
    virtual double AsFloat() const;
    virtual void SetAsFloat(double value);
    virtual bool AsBoolean() const;
    virtual void SetAsBoolean(bool value);
    virtual QDate AsDate() const;
    virtual void SetAsDate(const QDate& value);
    QDateTime AsDateTime() const;
    void SetAsDateTime(const QDateTime& value);

    // Text as shown (grids, labels) and as edited (edit controls).
    QString DisplayText() const;
    QString Text() const;
    // Typed text: parsed by the field's rules; empty text clears the field.
    void SetText(const QString& text);

    // Events. OnValidate sees the new value and raises to refuse it; the old
    // value is then kept. OnChange follows every accepted change.
    std::function<void(TField& sender)> OnValidate;
    std::function<void(TField& sender)> OnChange;
    std::function<void(TField& sender, QString& text, bool displayText)> OnGetText;
    std::function<void(TField& sender, const QString& text)> OnSetText;

    // Asks the data-aware control bound to this field to take the focus.
    void FocusControl();

protected:
    TField(TDataSet* dataSet, TFieldType type, const QString& name,
           TFieldKind kind);

    // The text of the value: display text or edit text.
    virtual QString GetText(bool displayText) const;
    // Stores typed text (after OnSetText had its chance).
    virtual void SetTextValue(const QString& text) { SetAsString(text); }
    // The value as this field stores it (QString, int, double, QDate, bool),
    // or raises EDatabaseError when it cannot be converted.
    virtual QVariant Normalize(const QVariant& value) const = 0;
    virtual int DefaultDisplayWidth() const { return 10; }

    [[noreturn]] void AccessError(const QString& typeName) const;

private:
    friend class TDataSet;

    TDataSet* dataSet_ = nullptr;
    TFieldType dataType_;
    QString fieldName_;
    TFieldKind kind_;
    int fieldNo_ = 0;
    int index_ = -1;
    int size_ = 0;
    QString displayLabel_;
    int displayWidth_ = 0;
    bool visible_ = true;
    bool readOnly_ = false;
    TAlignment alignment_ = taLeftJustify;
};

}  // namespace platform
