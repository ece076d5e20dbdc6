// TDBGrid: the current cell, keys and the cell editor.
#include "platform/data_source.h"
#include "platform/dataset.h"
#include "platform/db_grid.h"
#include "platform/db_grid_parts.h"
#include "platform/field.h"

#include <QCoreApplication>
#include <QLineEdit>

namespace platform {

void TDBGrid::SetSelectedIndex(int index) {
    int columns = static_cast<int>(ShownColumns().size());
    if (index < 0 || index >= columns || index == selectedIndex_) return;
    // OnColExit fires while selectedIndex_ still names the old column, and OnColEnter fires after
    // it names the new one.
    Fire(OnColExit);
    selectedIndex_ = index;
    // syncing_ makes the currentChanged this causes return early in CellChosen, instead of calling
    // back into this method.
    if (model_->rowCount() > 0 && !syncing_) {
        syncing_ = true;
        view_->setCurrentIndex(model_->index(link_->ActiveRecord(), index));
        syncing_ = false;
    }
    Fire(OnColEnter);
}

TField* TDBGrid::SelectedField() const {
    const auto& columns = ShownColumns();
    return selectedIndex_ < static_cast<int>(columns.size()) ? columns[selectedIndex_]->Field() : nullptr;
}

bool TDBGrid::EditorMode() const { return view_->Delegate()->Editor() != nullptr; }

QLineEdit* TDBGrid::InplaceEditor() const { return qobject_cast<QLineEdit*>(view_->Delegate()->Editor()); }

bool TDBGrid::CanEditCell(int column) const {
    const auto& columns = ShownColumns();
    // Editing needs dgEditing, no dgRowSelect and a grid that is not read-only; then a writable
    // column whose field allows modification.
    if (!(options_ & dgEditing) || (options_ & dgRowSelect) || readOnly_) return false;
    if (column < 0 || column >= static_cast<int>(columns.size()) || columns[column]->ReadOnly()) return false;
    TField* field = columns[column]->Field();
    if (!field || !field->CanModify()) return false;
    // The dataset is already editing, or the data source's AutoEdit lets the first change start
    // editing.
    return link_->Editing() || (link_->DataSource() && link_->DataSource()->AutoEdit());
}

void TDBGrid::ShowEditor() {
    if (EditorMode() || !CanEditCell(selectedIndex_)) return;
    bool editing = false;
    SafeCall([&] { editing = link_->Edit(); });
    if (editing && model_->rowCount() > 0)
        view_->edit(model_->index(link_->ActiveRecord(), selectedIndex_));
}

// Writes the editor's text into the field of the active record; an
// unchanged text is no modification.
bool TDBGrid::CommitCell(int row, int column, const QString& text) {
    TField* field = ShownColumns()[column]->Field();
    // A commit for a row other than the active record is refused, since the field reads only the
    // active record.
    if (!field || row != link_->ActiveRecord()) return false;
    bool written = false;
    SafeCall([&] {
        if (!link_->Edit()) return;
        // Comparing with Text skips SetText for an unchanged cell, so opening and closing the
        // editor writes nothing, yet written is still true.
        if (field->Text() != text) field->SetText(text);
        written = true;
    });
    return written;
}

void TDBGrid::CommitEditor() {
    TGridDelegate* delegate = view_->Delegate();
    if (QWidget* editor = delegate->Editor()) {
        // commitData reaches CommitCell through setModelData and setData; closeEditor then
        // destroys the editor, which clears the delegate's pointer.
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

// The user put the current cell elsewhere (a click).
void TDBGrid::CellChosen(int row, int column) {
    // This ignores the currentChanged caused by Sync or SetSelectedIndex themselves.
    if (syncing_) return;
    if (column != selectedIndex_) SetSelectedIndex(column);
    int active = link_->ActiveRecord();
    // The distance is in window rows: clicking row 5 with the active record at row 2 moves the
    // dataset forward by 3.
    if (row != active) Navigate([distance = row - active](TDataSet& ds) { ds.MoveBy(distance); });
    // Sync then puts the view's current index back on the active record, wherever the move left
    // it.
    Sync();
}

void TDBGrid::HandleKey(QKeyEvent* event) {
    TKeyOutcome outcome = RunKeyHandlers(this, *event, OnKeyDown, OnKeyPress);
    if (outcome.swallowed) return event->accept();
    QKeyEvent* key = outcome.replacement ? outcome.replacement.get() : event;
    event->setAccepted(DefaultKey(key->key(), key->modifiers(), key->text()));
}

// Answers whether the grid used the key.
bool TDBGrid::DefaultKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
    TDataSet* ds = DataSet();
    if (!ds) return false;
    bool ctrl = modifiers & Qt::ControlModifier;
    int rows = visibleRows_;
    switch (key) {
    case Qt::Key_Up: Navigate([](TDataSet& d) { d.Prior(); }); return true;
    case Qt::Key_Down: Navigate([](TDataSet& d) { d.Next(); }); return true;
    case Qt::Key_PageUp: Navigate([rows](TDataSet& d) { d.MoveBy(-rows); }); return true;
    case Qt::Key_PageDown: Navigate([rows](TDataSet& d) { d.MoveBy(rows); }); return true;
    case Qt::Key_Home:
        if (ctrl) Navigate([](TDataSet& d) { d.First(); });
        else MoveColumn(-static_cast<int>(ShownColumns().size()));
        return true;
    case Qt::Key_End:
        if (ctrl) Navigate([](TDataSet& d) { d.Last(); });
        else MoveColumn(static_cast<int>(ShownColumns().size()));
        return true;
    case Qt::Key_Left: MoveColumn(-1); return true;
    case Qt::Key_Right: MoveColumn(1); return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        if (!(options_ & dgTabs)) return false;
        MoveColumn(key == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier) ? -1 : 1);
        return true;
    case Qt::Key_F2: ShowEditor(); return true;
    case Qt::Key_Escape:
        if (ds->State() != dsEdit && ds->State() != dsInsert) return false;
        SafeCall([ds] { ds->Cancel(); });
        return true;
    default: break;
    }
    // A printable key without Ctrl opens the editor on an editable cell and replaces its content
    // with the typed character.
    if (text.isEmpty() || !text[0].isPrint() || ctrl || !CanEditCell(selectedIndex_)) return false;
    ShowEditor();
    if (QLineEdit* editor = InplaceEditor()) editor->setText(text);
    return true;
}

// Steps over hidden columns; a long step stops at the first or last one.
void TDBGrid::MoveColumn(int step) {
    if (options_ & dgRowSelect) return;
    const auto& columns = ShownColumns();
    int count = static_cast<int>(columns.size()), direction = step < 0 ? -1 : 1, target = selectedIndex_;
    // Example: a step of 1 from column 0 with column 1 hidden lands on column 2. A step of -100
    // ends on the first visible column because the loop stops at the edge.
    for (int i = selectedIndex_ + direction, left = std::abs(step); i >= 0 && i < count && left > 0; i += direction)
        if (columns[i]->Visible()) {
            target = i;
            --left;
        }
    SetSelectedIndex(target);
}

void TDBGrid::FocusEntered() { Fire(OnEnter); }

void TDBGrid::FocusLeft() {
    // The open editor is written before OnExit runs, so the handlers see the field's new value.
    CommitEditor();
    Fire(OnExit);
}

}  // namespace platform
