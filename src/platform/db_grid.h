// TDBGrid: a grid over the records of a data source, one row per record of
// the dataset's record window. It asks the dataset for as many records as
// it has visible rows, so scrolling a large table costs what scrolling a
// small one does. The vertical scroll bar follows RecNo/RecordCount when the
// dataset is sequenced, and is a three-position bar (top, middle, bottom)
// otherwise.
//
// Keys: Up/Down move one record, PgUp/PgDn one page, Ctrl+Home/Ctrl+End to
// the first/last record, Left/Right/Home/End and Tab (with dgTabs) change
// the column. With dgEditing (and without dgRowSelect) typing or F2 opens the
// cell editor and puts the dataset into edit; Enter, Tab or a move to another
// row writes the cell, Esc drops it; leaving the row posts the record. Esc
// outside the editor cancels a pending edit of the dataset. Every key goes
// to OnKeyDown/OnKeyPress first (also keys typed into the cell editor; Enter
// there writes the cell before the handlers run); keys the grid does not use
// (Enter, Esc in browse state, letters in a read-only grid) go on to the
// form.
#pragma once

#include "platform/control.h"
#include "platform/data_link.h"

#include <QFrame>

#include <memory>
#include <vector>

class QLineEdit;
class QScrollBar;
class QTableView;
class QAbstractItemModel;

namespace platform {

class TDataSource;
class TDBGrid;
class TGridLink;
class TGridModel;
class TGridView;

enum TDBGridOption : unsigned {
    dgEditing = 1u << 0,
    dgTitles = 1u << 1,
    dgIndicator = 1u << 2,
    dgColLines = 1u << 3,
    dgRowLines = 1u << 4,
    dgTabs = 1u << 5,
    dgRowSelect = 1u << 6,
    dgAlwaysShowSelection = 1u << 7,
};
using TDBGridOptions = unsigned;

// One column: a field by name, with a title and a width in pixels (0: from
// the field's DisplayWidth).
class TColumn {
public:
    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    QString Title() const;  // the field's DisplayLabel unless set
    void SetTitle(const QString& title);
    int Width() const { return width_; }
    void SetWidth(int width);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
    TField* Field() const;  // nullptr while the dataset is closed
    int Index() const;

private:
    friend class TDBGrid;
    explicit TColumn(TDBGrid* grid) : grid_(grid) {}

    TDBGrid* grid_;
    QString fieldName_;
    QString title_;
    int width_ = 0;
    bool visible_ = true;
    bool readOnly_ = false;
};

class TDBGrid : public TControl<QFrame> {
public:
    explicit TDBGrid(QWidget* parent, const QString& name = {});
    ~TDBGrid() override;

    TDataSource* DataSource() const;
    void SetDataSource(TDataSource* source);
    TDBGridOptions Options() const { return options_; }
    void SetOptions(TDBGridOptions options);
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }

    // Columns. Without added columns the grid shows every visible field.
    TColumn* AddColumn(const QString& fieldName, const QString& title = {}, int width = 0);
    void ClearColumns();
    int ColumnCount() const { return static_cast<int>(columns_.size()); }
    TColumn* Columns(int index) const { return columns_.at(index).get(); }

    // The current column (index among all columns, hidden ones included).
    int SelectedIndex() const { return selectedIndex_; }
    void SetSelectedIndex(int index);
    TField* SelectedField() const;
    // Rows the grid shows (the records it asks the dataset for).
    int VisibleRowCount() const { return visibleRows_; }
    bool EditorMode() const;
    // The open cell editor, nullptr when none.
    QLineEdit* InplaceEditor() const;
    // Opens the cell editor on the current cell when editing is allowed.
    void ShowEditor();

    QTableView* View() const;
    QAbstractItemModel* Model() const;
    QScrollBar* ScrollBar() const { return scrollBar_; }

    TNotifyEvent OnColEnter, OnColExit;
    std::function<void(TColumn& column)> OnCellClick;

protected:
    // Keys reach the grid through its view; what the view leaves goes on to
    // the form.
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

private:
    friend class TColumn;
    friend class TGridLink;
    friend class TGridView;
    friend class TGridModel;
    friend class TGridDelegate;

    TDataSet* DataSet() const;
    const std::vector<std::unique_ptr<TColumn>>& ShownColumns() const;
    void RebuildDefaultColumns();
    void ColumnsChanged();
    void Sync();
    void UpdateRowCount();
    void UpdateScrollBar();
    void ScrollAction(int action);
    void ScrollReleased();
    bool CanEditCell(int column) const;
    bool CommitCell(int row, int column, const QString& text);
    void CommitEditor();
    void CellChosen(int row, int column);
    void HandleKey(QKeyEvent* event);
    bool DefaultKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);
    void MoveColumn(int step);
    void FocusEntered();
    void FocusLeft();
    void Navigate(const std::function<void(TDataSet&)>& move);

    std::unique_ptr<TGridLink> link_;
    TGridModel* model_;
    TGridView* view_;
    QScrollBar* scrollBar_;
    std::vector<std::unique_ptr<TColumn>> columns_;   // added by the form
    std::vector<std::unique_ptr<TColumn>> defaults_;  // from the fields
    TDBGridOptions options_ = dgEditing | dgTitles | dgIndicator | dgColLines | dgRowLines | dgTabs;
    bool readOnly_ = false;
    int selectedIndex_ = 0;
    int visibleRows_ = 1;
    bool syncing_ = false;
};

}  // namespace platform
