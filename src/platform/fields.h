// The typed fields. Each stores one kind of value in the record buffer:
//   TStringField  QString (at most Size characters)
//   TIntegerField int
//   TLargeintField qlonglong (whole numbers wider than 32 bits)
//   TFloatField   double
//   TDateField    QDate (null when empty); shown and typed as yyyy.mm.dd
//   TBooleanField bool
//   TMemoField    whatever the dataset's blob stream reads and writes;
//                 the text is reached through TDataSet::CreateBlobStream
#pragma once

#include "platform/field.h"

namespace platform {

class TStringField : public TField {
public:
    explicit TStringField(TDataSet* dataSet = nullptr, const QString& name = {},
                          int size = 20, TFieldKind kind = fkData);
    int DataSize() const override { return Size() + 1; }

    QString AsString() const override;
    void SetAsString(const QString& value) override;  // cut to Size
    int AsInteger() const override;
    void SetAsInteger(int value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;
    bool AsBoolean() const override;  // true when it starts with T or Y
    void SetAsBoolean(bool value) override;
    QDate AsDate() const override;
    void SetAsDate(const QDate& value) override;

protected:
    QVariant Normalize(const QVariant& value) const override;
    int DefaultDisplayWidth() const override { return Size(); }
};

// Integers and floats: DisplayFormat and EditFormat take FormatFloat
// patterns ("0.00", "#,##0", "0."); empty means the plain number.
class TNumericField : public TField {
public:
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }
    QString EditFormat() const { return editFormat_; }
    void SetEditFormat(const QString& format) { editFormat_ = format; }

protected:
    TNumericField(TDataSet* dataSet, TFieldType type, const QString& name,
                  TFieldKind kind);
    QString FormatNumber(double value, bool displayText) const;

private:
    QString displayFormat_;
    QString editFormat_;
};

class TIntegerField : public TNumericField {
public:
    explicit TIntegerField(TDataSet* dataSet = nullptr, const QString& name = {},
                           TFieldKind kind = fkData);
    int DataSize() const override { return 4; }

    QString AsString() const override;
    void SetAsString(const QString& value) override;  // empty clears
    int AsInteger() const override;
    void SetAsInteger(int value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;  // rounded

protected:
    QVariant Normalize(const QVariant& value) const override;
    QString GetText(bool displayText) const override;
};

class TLargeintField : public TNumericField {
public:
    explicit TLargeintField(TDataSet* dataSet = nullptr, const QString& name = {},
                            TFieldKind kind = fkData);
    int DataSize() const override { return 8; }

    QString AsString() const override;
    void SetAsString(const QString& value) override;  // empty clears
    int AsInteger() const override;  // refuses a value beyond 32 bits
    void SetAsInteger(int value) override;
    qlonglong AsLargeInt() const override;
    void SetAsLargeInt(qlonglong value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;  // rounded

protected:
    QVariant Normalize(const QVariant& value) const override;
    QString GetText(bool displayText) const override;
};

class TFloatField : public TNumericField {
public:
    explicit TFloatField(TDataSet* dataSet = nullptr, const QString& name = {},
                         TFieldKind kind = fkData);
    int DataSize() const override { return 8; }
    // Significant digits of the plain text (no DisplayFormat); 15 by default.
    int Precision() const { return precision_; }
    void SetPrecision(int precision) { precision_ = precision; }

    QString AsString() const override;
    void SetAsString(const QString& value) override;  // empty clears
    int AsInteger() const override;                   // rounded
    void SetAsInteger(int value) override;
    double AsFloat() const override;
    void SetAsFloat(double value) override;

protected:
    QVariant Normalize(const QVariant& value) const override;
    QString GetText(bool displayText) const override;

private:
    int precision_ = 15;
};

class TDateField : public TField {
public:
    explicit TDateField(TDataSet* dataSet = nullptr, const QString& name = {},
                        TFieldKind kind = fkData);
    int DataSize() const override { return 8; }
    // Date pattern with y, m and d (e.g. "yyyy.mm.dd"); empty means the
    // short date format of FormatSettings().
    QString DisplayFormat() const { return displayFormat_; }
    void SetDisplayFormat(const QString& format) { displayFormat_ = format; }

    QString AsString() const override;
    // Empty text or the blank template "    .  .  " clears; other text must
    // be a valid date ("'%s' is not a valid date").
    void SetAsString(const QString& value) override;
    double AsFloat() const override;  // day count from 1899-12-30
    void SetAsFloat(double value) override;
    QDate AsDate() const override;
    void SetAsDate(const QDate& value) override;  // an invalid date clears

protected:
    QVariant Normalize(const QVariant& value) const override;
    QString GetText(bool displayText) const override;

private:
    QString displayFormat_;
};

class TBooleanField : public TField {
public:
    explicit TBooleanField(TDataSet* dataSet = nullptr, const QString& name = {},
                           TFieldKind kind = fkData);
    int DataSize() const override { return 2; }
    // "TrueText;FalseText", "True;False" by default.
    QString DisplayValues() const { return displayValues_; }
    void SetDisplayValues(const QString& values) { displayValues_ = values; }

    QString AsString() const override;
    void SetAsString(const QString& value) override;
    bool AsBoolean() const override;
    void SetAsBoolean(bool value) override;

protected:
    QVariant Normalize(const QVariant& value) const override;
    int DefaultDisplayWidth() const override { return 5; }

private:
    QString TrueText() const;
    QString FalseText() const;
    QString displayValues_ = QStringLiteral("True;False");
};

// Memo text. AsString reads the whole text through the dataset's blob
// stream (UTF-8 bytes); SetAsString writes it back the same way. The grid
// shows "(MEMO)" for a non-empty memo and "(memo)" for an empty one.
class TMemoField : public TField {
public:
    explicit TMemoField(TDataSet* dataSet = nullptr, const QString& name = {},
                        TFieldKind kind = fkData);
    int DataSize() const override { return 4; }

    QString AsString() const override;
    void SetAsString(const QString& value) override;

protected:
    QVariant Normalize(const QVariant& value) const override { return value; }
    QString GetText(bool displayText) const override;
};

}  // namespace platform
