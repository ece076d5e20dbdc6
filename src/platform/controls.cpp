/*
 * Builds the standard controls and connects their Qt signals to the Delphi-style events: each
 * constructor sets the object name and routes one signal to Fire, which runs the handler under
 * SafeCall. Buttons, check boxes, radio buttons and radio groups report OnClick from a Qt clicked
 * signal, having switched off the mouse-release path. TRadioGroup keeps its item list and column
 * count and recreates its buttons whenever either changes.
 */
#include "platform/controls.h"

#include <algorithm>

#include "platform/form.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QIcon>
#include <QPixmap>

namespace platform {

TLabel::TLabel(QWidget* parent, const QString& name, const QString& caption) : TControl(caption, parent) {
    setObjectName(name);
}

TEdit::TEdit(QWidget* parent, const QString& name) : TControl(parent) {
    setObjectName(name);
    connect(this, &QLineEdit::textChanged, this, [this] { Fire(OnChange); });
}

TBitBtn::TBitBtn(QWidget* parent, const QString& name, const QString& caption) : TControl(caption, parent) {
    setObjectName(name);
    // Keeps a focused button from becoming the dialog's default button, so Enter does not press
    // it.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Clicked(); });
}

bool TBitBtn::LoadGlyph(const QString& fileName) {
    QPixmap picture(fileName);
    if (picture.isNull()) return false;
    setIcon(QIcon(picture));
    setIconSize(picture.size());
    return true;
}

void TBitBtn::Clicked() {
    // The modal result is set before OnClick runs so that the handler can set it back; nothing is
    // set unless the button's window is a TForm.
    if (modalResult_ != mrNone)
        if (auto* form = qobject_cast<TForm*>(window())) form->SetModalResult(modalResult_);
    Fire(OnClick);
}

void TBitBtn::Compact() {
    // Ampersands only mark the accelerator and are not drawn; 40 pixels of text allow 56, and even
    // a narrow caption keeps at least 28.
    const int szoveg = fontMetrics().horizontalAdvance(text().remove(QLatin1Char('&')));
    setMaximumWidth(std::max(szoveg + 16, 28));
}

TSpeedButton::TSpeedButton(QWidget* parent, const QString& name, const QString& caption)
    : TBitBtn(parent, name, caption) {
    setFlat(true);
    // Clicking does not take focus away from the control being edited.
    setFocusPolicy(Qt::NoFocus);
}

TCheckBox::TCheckBox(QWidget* parent, const QString& name, const QString& caption) : TControl(caption, parent) {
    setObjectName(name);
    connect(this, &QCheckBox::clicked, this, [this] { Fire(OnClick); });
}

TRadioButton::TRadioButton(QWidget* parent, const QString& name, const QString& caption)
    : TControl(caption, parent) {
    setObjectName(name);
    connect(this, &QRadioButton::clicked, this, [this] { Fire(OnClick); });
}

// ---- TRadioGroup ---------------------------------------------------------

TRadioGroup::TRadioGroup(QWidget* parent, const QString& name, const QString& caption)
    : TControl(caption, parent), group_(new QButtonGroup(this)) {
    setObjectName(name);
    // The grid is owned by the group box; Rebuild reaches it again through layout().
    new QGridLayout(this);
    // idClicked follows clicks only, so the setChecked calls in SetItemIndex stay silent.
    connect(group_, &QButtonGroup::idClicked, this, [this] { Fire(OnClick); });
}

void TRadioGroup::SetItems(const QStringList& items) {
    items_ = items;
    Rebuild();
}

void TRadioGroup::SetColumns(int columns) {
    columns_ = std::max(1, columns);
    Rebuild();
}

void TRadioGroup::Rebuild() {
    // The checked index is remembered before the buttons are deleted and restored by index; if the
    // new list is shorter, nothing stays checked.
    int checked = ItemIndex();
    for (QAbstractButton* button : group_->buttons()) {
        group_->removeButton(button);
        delete button;
    }
    auto* grid = static_cast<QGridLayout*>(layout());
    // Items fill column by column: 5 items in 2 columns give 3 rows, items 0 to 2 in the first
    // column and 3 to 4 in the second.
    int rows = (items_.size() + columns_ - 1) / columns_;
    for (int i = 0; i < items_.size(); ++i) {
        auto* button = new QRadioButton(items_[i], this);
        button->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        group_->addButton(button, i);
        grid->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
    }
    SetItemIndex(checked);
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
    if (QAbstractButton* button = group_->button(index)) {
        button->setChecked(true);
        return;
    }
    if (QAbstractButton* current = group_->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked directly, so exclusivity
        // is lifted just long enough to clear it.
        group_->setExclusive(false);
        current->setChecked(false);
        group_->setExclusive(true);
    }
}

QRadioButton* TRadioGroup::Button(int index) const {
    return static_cast<QRadioButton*>(group_->button(index));
}

// ---- TComboBox -----------------------------------------------------------

TComboBox::TComboBox(QWidget* parent, const QString& name, TComboBoxStyle style) : TControl(parent) {
    setObjectName(name);
    SetStyle(style);
    // Text typed into the editable box is never added to the items when Enter is pressed.
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::activated, this, [this] { Fire(OnChange); });
    connect(this, &QComboBox::editTextChanged, this, [this] {
        // isModified is set only by typing, since setEditText resets it, so SetText does not fire
        // OnChange.
        if (lineEdit() && lineEdit()->isModified()) Fire(OnChange);
    });
}

QStringList TComboBox::Items() const {
    QStringList items;
    for (int i = 0; i < count(); ++i) items << itemText(i);
    return items;
}

void TComboBox::SetItems(const QStringList& items) {
    clear();
    addItems(items);
    // addItems makes the first item current; -1 leaves nothing selected after a reload.
    setCurrentIndex(-1);
}

// An item with the text becomes current; other text is kept in the edit
// field of an editable box.
void TComboBox::SetText(const QString& text) {
    int index = findText(text);
    // Text that is not among the items gives -1, which clears the selection.
    setCurrentIndex(index);
    if (index < 0 && isEditable()) setEditText(text);
}

// ---- TMemo ---------------------------------------------------------------

TMemo::TMemo(QWidget* parent, const QString& name) : TControl(parent) {
    setObjectName(name);
    connect(this, &QPlainTextEdit::textChanged, this, [this] { Fire(OnChange); });
}

// Empty text gives a list holding one empty line, not an empty list.
QStringList TMemo::Lines() const { return toPlainText().split(QLatin1Char('\n')); }

void TMemo::SetLines(const QStringList& lines) { setPlainText(lines.join(QLatin1Char('\n'))); }

}  // namespace platform
