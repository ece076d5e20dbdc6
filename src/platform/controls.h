// The standard controls of our windows: thin named Qt widgets. Each takes
// its designer name as objectName, so tests and code find it by that name.
#pragma once

#include "platform/control.h"
#include "platform/dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>

class QButtonGroup;

namespace platform {

class TLabel : public TControl<QLabel> {
public:
    explicit TLabel(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
};

class TEdit : public TControl<QLineEdit> {
public:
    explicit TEdit(QWidget* parent, const QString& name = {});
    QString Text() const { return text(); }
    void SetText(const QString& text) { setText(text); }
    int MaxLength() const { return maxLength(); }
    void SetMaxLength(int length) { setMaxLength(length > 0 ? length : 32767); }
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }
    void SelectAll() { selectAll(); }

    TNotifyEvent OnChange;  // the text changed, by the user or by code
};

// A push button with a caption, an optional picture (glyph) and a modal
// result: clicking sets the form's ModalResult first, then runs OnClick
// (which may set it back to mrNone to keep the form open).
class TBitBtn : public TControl<QPushButton> {
public:
    explicit TBitBtn(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    // Loads the picture from a PNG file; false when it cannot be read.
    bool LoadGlyph(const QString& fileName);
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result) { modalResult_ = result; }
    // Clicks as the user does (nothing when disabled).
    void Click() { click(); }
    // As narrow as the caption: the style widens short captions ("<", "Z")
    // to a full button, which makes rows of them wider than the screen.
    void Compact();

protected:
    bool ClickOnMouseRelease() const override { return false; }

private:
    void Clicked();
    TModalResult modalResult_ = mrNone;
};

// A flat button, usually with a glyph only.
class TSpeedButton : public TBitBtn {
public:
    explicit TSpeedButton(QWidget* parent, const QString& name = {}, const QString& caption = {});
};

class TCheckBox : public TControl<QCheckBox> {
public:
    explicit TCheckBox(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }  // no OnClick

protected:
    bool ClickOnMouseRelease() const override { return false; }
};

class TRadioButton : public TControl<QRadioButton> {
public:
    explicit TRadioButton(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption) { setText(caption); }
    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked) { setChecked(checked); }  // no OnClick

protected:
    bool ClickOnMouseRelease() const override { return false; }
};

// A framed group of radio buttons, one per item; ItemIndex is the checked
// one (-1: none). OnClick follows the user's choice.
class TRadioGroup : public TControl<QGroupBox> {
public:
    explicit TRadioGroup(QWidget* parent, const QString& name = {}, const QString& caption = {});
    QString Caption() const { return title(); }
    void SetCaption(const QString& caption) { setTitle(caption); }
    QStringList Items() const { return items_; }
    void SetItems(const QStringList& items);
    int Columns() const { return columns_; }
    void SetColumns(int columns);
    int ItemIndex() const;
    void SetItemIndex(int index);  // no OnClick
    QRadioButton* Button(int index) const;

protected:
    bool ClickOnMouseRelease() const override { return false; }

private:
    void Rebuild();
    QStringList items_;
    int columns_ = 1;
    QButtonGroup* group_;
};

enum TComboBoxStyle { csDropDown, csDropDownList };

class TComboBox : public TControl<QComboBox> {
public:
    explicit TComboBox(QWidget* parent, const QString& name = {}, TComboBoxStyle style = csDropDown);
    QStringList Items() const;
    void SetItems(const QStringList& items);
    void AddItem(const QString& item) { addItem(item); }
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int index) { setCurrentIndex(index); }  // no OnChange
    QString Text() const { return currentText(); }
    void SetText(const QString& text);
    TComboBoxStyle Style() const { return isEditable() ? csDropDown : csDropDownList; }
    void SetStyle(TComboBoxStyle style) { setEditable(style == csDropDown); }

    TNotifyEvent OnChange;  // the user picked an item or typed
};

class TMemo : public TControl<QPlainTextEdit> {
public:
    explicit TMemo(QWidget* parent, const QString& name = {});
    QString Text() const { return toPlainText(); }
    void SetText(const QString& text) { setPlainText(text); }
    QStringList Lines() const;
    void SetLines(const QStringList& lines);
    bool ReadOnly() const { return isReadOnly(); }
    void SetReadOnly(bool readOnly) { setReadOnly(readOnly); }

    TNotifyEvent OnChange;
};

}  // namespace platform
