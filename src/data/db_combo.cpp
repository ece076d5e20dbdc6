/*
 * Binds an editable combo box to a field through link_: the link's data-change callback redraws
 * the box from the field, and its update callback writes the current text back. The loading_ flag
 * marks changes made by the code itself, so filling the list or showing a value never counts as a
 * user edit.
 */
#include "data/db_combo.h"

#include <QLineEdit>

#include "platform/field.h"

namespace data {

TDBComboBox::TDBComboBox(QWidget* parent, const QString& name) : TControl(parent) {
    setObjectName(name);
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    link_.SetControl(this);
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] { link_.Field()->SetAsString(currentText()); };
    // A picked item is written at once; when BeginChange refuses, the display returns to the
    // field's value.
    connect(this, &QComboBox::activated, this, [this] {
        if (!BeginChange()) return ShowField();
        link_.Modified();
        WritePending();
    });
    // Typing only marks the field modified; the text is written later through WritePending or the
    // link's update callback.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (loading_) return;
        if (BeginChange())
            link_.Modified();
        else
            ShowField();
    });
}

void TDBComboBox::SetItems(const QStringList& items) {
    loading_ = true;
    clear();
    addItems(items);
    loading_ = false;
    ShowField();
}

// An item not in the list is ignored; emitting activated sends a chosen item down the same path as
// a user's pick.
void TDBComboBox::Choose(const QString& item) {
    const int index = findText(item);
    if (index < 0) return;
    setCurrentIndex(index);
    emit activated(index);
}

void TDBComboBox::ShowField() {
    platform::TField* field = link_.Field();
    const QString value = field ? field->AsString() : QString();
    loading_ = true;
    const int index = findText(value);
    setCurrentIndex(index);
    // A value missing from the list is shown as free text, with index -1 leaving no item selected.
    if (index < 0) setEditText(value);
    loading_ = false;
}

void TDBComboBox::focusOutEvent(QFocusEvent* event) {
    if (IsFocusMove(event)) WritePending();
    TControl::focusOutEvent(event);
}

void TDBComboBox::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) WritePending();
    TControl::keyPressEvent(event);
}

}  // namespace data
