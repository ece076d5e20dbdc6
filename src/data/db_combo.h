// TDBComboBox: a drop-down list bound to a text field, for the fields that
// the forms offer a fixed list for (payment method, price category, the
// discount category of a main group). It shows the field's value, also one
// that is not in the list; choosing an item or typing writes the field
// (typing when the control is left, or on Enter, or when the dataset posts).
#pragma once

#include <QComboBox>

#include "platform/control.h"
#include "platform/db_controls.h"

namespace data {

class TDBComboBox : public platform::TControl<QComboBox>, public platform::TFieldControl {
public:
    explicit TDBComboBox(QWidget* parent, const QString& name = {});
    void SetItems(const QStringList& items);
    QString Text() const { return currentText(); }
    // Chooses the item as the user does (writes the field).
    void Choose(const QString& item);

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowField();
    bool loading_ = false;
};

}  // namespace data
