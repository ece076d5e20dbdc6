/*
 * Supplies the pieces behind TDBGrid. TGridLink turns dataset notifications into a column rebuild
 * or a Sync. TGridModel presents the link's record window as a table, reading each cell by briefly
 * making its row the active record. TGridDelegate tracks the open QLineEdit cell editor and routes
 * its keys, while TGridView forwards keys, wheel, resize, clicks and current-cell changes to the
 * grid. The model caches its row and column counts: Reset takes new ones, and Refresh grows or
 * shrinks the rows and marks every cell changed. An edit flows from the editor through
 * setModelData and setData into CommitCell.
 */
#include "platform/db_grid_parts.h"

#include "platform/dataset.h"
#include "platform/db_grid.h"
#include "platform/field.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

namespace platform {

// ---- TGridLink -----------------------------------------------------------

void TGridLink::ActiveChanged() {
    // A dataset that opens, closes or changes its fields needs new default columns before the
    // resync.
    grid_.RebuildDefaultColumns();
    grid_.Sync();
}

void TGridLink::LayoutChanged() { ActiveChanged(); }
void TGridLink::DataSetChanged() { grid_.Sync(); }
void TGridLink::DataSetScrolled(int) { grid_.Sync(); }
void TGridLink::RecordChanged(TField*) { grid_.Sync(); }
void TGridLink::EditingChanged() { grid_.Sync(); }

// ---- TGridModel ----------------------------------------------------------

TGridModel::TGridModel(TDBGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

int TGridModel::LinkRows() const { return grid_.link_->Active() ? grid_.link_->RecordCount() : 0; }

TField* TGridModel::FieldAt(int column) const {
    const auto& columns = grid_.ShownColumns();
    return column >= 0 && column < static_cast<int>(columns.size()) ? columns[column]->Field() : nullptr;
}

// The counts are cached, so the view sees a change only through Refresh and Reset, which announce
// it.
int TGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int TGridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

// Reading another row makes it the dataset's active record for a moment.
QVariant TGridModel::data(const QModelIndex& index, int role) const {
    // The row is checked against the live link rather than the cached count, in case the window
    // shrank before Refresh.
    if (!index.isValid() || index.row() >= LinkRows()) return {};
    TField* field = FieldAt(index.column());
    if (!field) return {};
    if (role == Qt::TextAlignmentRole) {
        Qt::Alignment h = field->Alignment() == taRightJustify ? Qt::AlignRight
                          : field->Alignment() == taCenter     ? Qt::AlignHCenter
                                                               : Qt::AlignLeft;
        return QVariant::fromValue(h | Qt::AlignVCenter);
    }
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    try {
        // The scope points the link at the requested row, so the field reads that record, and
        // restores the active record when it ends.
        TActiveRecordScope scope(*grid_.link_, index.row());
        // The display role gives the formatted text; the edit role gives the raw text the cell
        // editor starts with.
        return role == Qt::DisplayRole ? field->DisplayText() : field->Text();
    } catch (const std::exception&) {
        return {};  // painting shows no box; the error shows where the value is used
    }
}

// Row headers mark the active record: '>' browsing, 'I' editing, '*' new.
QVariant TGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) {
        const auto& columns = grid_.ShownColumns();
        return section < static_cast<int>(columns.size()) ? columns[section]->Title() : QString();
    }
    TDataSet* ds = grid_.DataSet();
    if (!ds || section != grid_.link_->ActiveRecord()) return QString();
    return ds->State() == dsInsert ? QStringLiteral("*") : ds->State() == dsEdit ? QStringLiteral("I")
                                                                               : QStringLiteral(">");
}

Qt::ItemFlags TGridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Only the active row can be edited, since CommitCell writes only to the active record.
    if (index.row() == grid_.link_->ActiveRecord() && grid_.CanEditCell(index.column()))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool TGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    return grid_.CommitCell(index.row(), index.column(), value.toString());
}

void TGridModel::Refresh() {
    int rows = LinkRows();
    // Count changes are announced as inserts or removes at the end: growing from 5 to 9 inserts
    // rows 5 to 8.
    if (rows > rows_) {
        beginInsertRows({}, rows_, rows - 1);
        rows_ = rows;
        endInsertRows();
    } else if (rows < rows_) {
        beginRemoveRows({}, rows, rows_ - 1);
        rows_ = rows;
        endRemoveRows();
    }
    // Every cell and row header is marked changed because a scroll shows different records under
    // the same rows.
    if (rows_ > 0 && columns_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, columns_ - 1));
    if (rows_ > 0) emit headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

void TGridModel::Reset() {
    beginResetModel();
    rows_ = LinkRows();
    columns_ = static_cast<int>(grid_.ShownColumns().size());
    endResetModel();
}

// ---- TGridDelegate -------------------------------------------------------

QWidget* TGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
    auto* editor = new QLineEdit(parent);
    editor->setObjectName(QStringLiteral("editor"));
    editor->setFrame(false);
    TField* field = grid_.ShownColumns()[index.column()]->Field();
    if (field && field->DataType() == ftString && field->Size() > 0) editor->setMaxLength(field->Size());
    // editor_ is what EditorMode, InplaceEditor and the event filter use to find the open editor.
    editor_ = editor;
    return editor;
}

void TGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    static_cast<QLineEdit*>(editor)->setText(index.data(Qt::EditRole).toString());
}

void TGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    model->setData(index, static_cast<QLineEdit*>(editor)->text(), Qt::EditRole);
}

void TGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == editor_) editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

// Keys typed into the cell editor. Keys that leave the cell write it first
// and then reach the grid as if typed there; other keys go through the
// grid's OnKeyDown/OnKeyPress on their way into the editor.
bool TGridDelegate::eventFilter(QObject* watched, QEvent* event) {
    // Only key presses in the tracked editor are handled here; everything else gets the default
    // delegate filtering.
    if (event->type() != QEvent::KeyPress || watched != editor_) return QStyledItemDelegate::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape:
        // RevertModelCache closes the editor without commitData, so the typed text is dropped.
        emit closeEditor(editor_, QAbstractItemDelegate::RevertModelCache);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The cell is written and closed first, then the same key goes to the view, whose
        // keyPressEvent passes it through HandleKey to move the record or column.
        grid_.CommitEditor();
        QCoreApplication::sendEvent(grid_.view_, key);
        return true;
    default: break;
    }
    TKeyOutcome outcome = RunKeyHandlers(&grid_, *key, grid_.OnKeyDown, grid_.OnKeyPress);
    if (outcome.swallowed) return true;
    if (!outcome.replacement) return false;
    auto* line = static_cast<QLineEdit*>(editor_);
    line->insert(outcome.replacement->text());
    return true;
}

// ---- TGridView -----------------------------------------------------------

TGridView::TGridView(TDBGrid& grid) : QTableView(&grid), grid_(grid), delegate_(new TGridDelegate(grid, this)) {
    setObjectName(QStringLiteral("view"));
    setItemDelegate(delegate_);
    // The grid's own scroll bar stands in for the view's, because the view never scrolls
    // vertically.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab goes through HandleKey instead of Qt's cell navigation.
    setTabKeyNavigation(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A fixed row height lets UpdateRowCount divide the viewport height by it.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setHighlightSections(false);
}

void TGridView::keyPressEvent(QKeyEvent* event) { grid_.HandleKey(event); }

void TGridView::wheelEvent(QWheelEvent* event) {
    // One notch is 120 units, and a negative delta moves forward: a delta of -240 gives MoveBy(2).
    int steps = event->angleDelta().y() / 120;
    if (steps != 0) grid_.Navigate([steps](TDataSet& ds) { ds.MoveBy(-steps); });
    event->accept();
}

bool TGridView::viewportEvent(QEvent* event) {
    bool result = QTableView::viewportEvent(event);
    // A resize changes how many rows fit, so the buffer is resized after the view has laid itself
    // out.
    if (event->type() == QEvent::Resize) grid_.UpdateRowCount();
    return result;
}

void TGridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (current.isValid()) grid_.CellChosen(current.row(), current.column());
}

void TGridView::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && event->button() == Qt::LeftButton && grid_.OnCellClick)
        SafeCall([&] { grid_.OnCellClick(*grid_.ShownColumns()[index.column()]); });
}

void TGridView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && grid_.OnDblClick) SafeCall([this] { grid_.OnDblClick(&grid_); });
    event->accept();
}

// Tab stays in the grid when it moves between columns.
bool TGridView::focusNextPrevChild(bool next) {
    // Returning false leaves Tab as a key event, which HandleKey turns into a column move.
    if (grid_.Options() & dgTabs) return false;
    return QTableView::focusNextPrevChild(next);
}

// Every row of the window is visible: only horizontal scrolling happens.
void TGridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    // The record window fits the viewport, so any vertical scroll Qt applied is undone.
    verticalScrollBar()->setValue(0);
}

}  // namespace platform
