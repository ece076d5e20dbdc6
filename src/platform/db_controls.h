// Data-aware edit controls: each shows one field of the active record of
// its data source and writes the user's change back.
//
// Typing into a control of a browsing dataset puts the dataset into edit
// (when the data source's AutoEdit allows); a control whose field or dataset
// cannot be modified refuses the key. The typed value is written into the
// field when the control loses the focus, when Enter is pressed in an edit,
// and when the dataset posts. Esc in an edit with a pending change brings
// back the field's value.
#pragma once

#include "platform/control.h"
#include "platform/data_link.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace platform {

class TDataSource;

// The data source, field and read-only flag every data-aware control has.
class TFieldControl {
public:
    TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(TDataSource* source) { link_.SetDataSource(source); }
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name) { link_.SetFieldName(name); }
    TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }

protected:
    // Puts the dataset into edit for a change of the control; false when
    // the field cannot be changed now.
    bool BeginChange();
    // Writes a pending change; an error is shown and the change stays.
    void WritePending();

    TFieldDataLink link_;
};

class TDBEdit : public TControl<QLineEdit>, public TFieldControl {
public:
    explicit TDBEdit(QWidget* parent, const QString& name = {});
    QString Text() const { return text(); }

    TNotifyEvent OnChange;  // the text changed, by the user or by code

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowField();
    void UpdateReadOnly();
    bool focused_ = false;
};

// Checked when the field is true. A click writes the field at once.
class TDBCheckBox : public TControl<QCheckBox>, public TFieldControl {
public:
    explicit TDBCheckBox(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }

protected:
    bool ClickOnMouseRelease() const override { return false; }
    void nextCheckState() override;

private:
    void ShowField();
};

class TDBMemo : public TControl<QPlainTextEdit>, public TFieldControl {
public:
    explicit TDBMemo(QWidget* parent, const QString& name = {});
    QString Text() const { return toPlainText(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ShowField();
    bool loading_ = false;
};

}  // namespace platform
