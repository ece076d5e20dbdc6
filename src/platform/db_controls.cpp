/*
 * Implements the data-aware edit, check box and memo. Each constructor wires TFieldDataLink
 * callbacks, so a data change redraws the control through ShowField and an update request copies
 * the control's value into the field. Keys first pass through RunKeyHandlers. A key that would
 * change the value must then get BeginChange to put the dataset into edit, or it is accepted and
 * dropped. WritePending carries the value to the record on Enter in the edit, on a focus move and
 * on each check box click.
 */
#include "platform/db_controls.h"

#include "platform/field.h"

namespace platform {

namespace {

// Keys that change the text of an edit control.
bool ChangesText(const QKeyEvent& event) {
    // Paste and Cut are tested before the modifier check because their shortcuts carry Ctrl.
    if (event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut)) return true;
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete) return true;
    // Any other Ctrl or Alt chord counts as a shortcut and never starts an edit.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    QString text = event.text();
    // Keys whose text starts with a control character, such as Tab or Esc, are not typing.
    return !text.isEmpty() && text[0].isPrint();
}

bool IsEnter(const QKeyEvent& event) {
    return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
}

}  // namespace

bool TFieldControl::BeginChange() {
    if (!link_.CanModify()) return false;
    bool editing = false;
    // If the call does not complete, editing keeps false and the caller drops the key.
    SafeCall([&] { editing = link_.Edit(); });
    return editing;
}

void TFieldControl::WritePending() {
    // Nothing is written unless the link holds a change and the dataset is editing.
    if (link_.IsModified() && link_.Editing()) SafeCall([this] { link_.UpdateRecord(); });
}

// ---- TDBEdit -------------------------------------------------------------

TDBEdit::TDBEdit(QWidget* parent, const QString& name) : TControl(parent) {
    setObjectName(name);
    link_.SetControl(this);
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnEditingChange = [this] { UpdateReadOnly(); };
    link_.OnActiveChange = [this] { UpdateReadOnly(); };
    link_.OnUpdateData = [this] { link_.Field()->SetText(text()); };
    // textEdited fires only for user edits, so setText in ShowField never marks the link modified;
    // textChanged fires for both, so OnChange also sees programmatic changes.
    connect(this, &QLineEdit::textEdited, this, [this] { link_.Modified(); });
    connect(this, &QLineEdit::textChanged, this, [this] { Fire(OnChange); });
    UpdateReadOnly();
}

// The edit text while focused and editable, the display text otherwise.
void TDBEdit::ShowField() {
    TField* field = link_.Field();
    if (!field) {
        setText(QString());
        return;
    }
    setAlignment(field->Alignment() == taRightJustify ? Qt::AlignRight
                 : field->Alignment() == taCenter     ? Qt::AlignHCenter
                                                      : Qt::AlignLeft);
    // A string field of Size 20 limits typing to 20 characters; other fields get 32767, the
    // QLineEdit default.
    setMaxLength(field->DataType() == ftString && field->Size() > 0 ? field->Size() : 32767);
    // The focus handlers set focused_ and call this again, which switches between the raw text to
    // edit and the formatted one.
    setText(focused_ && link_.CanModify() ? field->Text() : field->DisplayText());
    UpdateReadOnly();
}

void TDBEdit::UpdateReadOnly() { setReadOnly(!link_.CanModify()); }

void TDBEdit::keyPressEvent(QKeyEvent* event) {
    TKeyOutcome outcome = RunKeyHandlers(this, *event, OnKeyDown, OnKeyPress);
    if (outcome.swallowed) return event->accept();
    QKeyEvent* key = outcome.replacement ? outcome.replacement.get() : event;
    // Without a pending change, Esc goes on to QLineEdit and may reach the form.
    if (key->key() == Qt::Key_Escape && link_.IsModified()) {
        link_.Reset();
        selectAll();
        return event->accept();
    }
    if (IsEnter(*key)) WritePending();
    else if (ChangesText(*key) && !BeginChange()) return event->accept();
    QLineEdit::keyPressEvent(key);
    event->setAccepted(key->isAccepted());
}

void TDBEdit::focusInEvent(QFocusEvent* event) {
    focused_ = true;
    if (!link_.IsModified()) ShowField();
    TControl::focusInEvent(event);
}

void TDBEdit::focusOutEvent(QFocusEvent* event) {
    if (IsFocusMove(event)) {
        WritePending();
        focused_ = false;
        if (!link_.IsModified()) ShowField();
    }
    TControl::focusOutEvent(event);
}

// ---- TDBCheckBox ---------------------------------------------------------

TDBCheckBox::TDBCheckBox(QWidget* parent, const QString& name, const QString& caption)
    : TControl(caption, parent) {
    setObjectName(name);
    link_.SetControl(this);
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnUpdateData = [this] { link_.Field()->SetAsBoolean(isChecked()); };
    // Marking the change and writing it at once means a click needs no focus move to reach the
    // field.
    connect(this, &QCheckBox::clicked, this, [this] {
        link_.Modified();
        WritePending();
        Fire(OnClick);
    });
}

void TDBCheckBox::ShowField() {
    TField* field = link_.Field();
    setChecked(field && !field->IsNull() && field->AsBoolean());
}

// The box toggles only when the field may change.
void TDBCheckBox::nextCheckState() {
    if (BeginChange()) QCheckBox::nextCheckState();
}

// ---- TDBMemo -------------------------------------------------------------

TDBMemo::TDBMemo(QWidget* parent, const QString& name) : TControl(parent) {
    setObjectName(name);
    link_.SetControl(this);
    link_.OnDataChange = [this] { ShowField(); };
    link_.OnEditingChange = [this] { setReadOnly(!link_.CanModify()); };
    link_.OnUpdateData = [this] { link_.Field()->SetAsString(toPlainText()); };
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged fires for loads too, and loading_ keeps ShowField's setPlainText from
        // marking the link modified.
        if (!loading_) link_.Modified();
    });
    setReadOnly(true);
}

void TDBMemo::ShowField() {
    TField* field = link_.Field();
    loading_ = true;
    setPlainText(field ? field->AsString() : QString());
    loading_ = false;
    setReadOnly(!link_.CanModify());
}

void TDBMemo::keyPressEvent(QKeyEvent* event) {
    TKeyOutcome outcome = RunKeyHandlers(this, *event, OnKeyDown, OnKeyPress);
    if (outcome.swallowed) return event->accept();
    QKeyEvent* key = outcome.replacement ? outcome.replacement.get() : event;
    // Enter inserts a line here, so it needs BeginChange like any typing.
    if ((ChangesText(*key) || IsEnter(*key)) && !BeginChange()) return event->accept();
    QPlainTextEdit::keyPressEvent(key);
    event->setAccepted(key->isAccepted());
}

void TDBMemo::focusOutEvent(QFocusEvent* event) {
    // Enter and Esc have no special meaning in the memo, so only a focus move writes.
    if (IsFocusMove(event)) WritePending();
    TControl::focusOutEvent(event);
}

}  // namespace platform
