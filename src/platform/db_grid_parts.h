// The inner parts of TDBGrid: its data link, the item model over the link's
// rows, the table view and the cell editor's delegate. Only db_grid*.cpp
// use them.
#pragma once

#include "platform/data_link.h"

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>

namespace platform {

class TDBGrid;

class TGridLink : public TDataLink {
public:
    explicit TGridLink(TDBGrid& grid) : grid_(grid) {}

protected:
    void ActiveChanged() override;
    void LayoutChanged() override;
    void DataSetChanged() override;
    void DataSetScrolled(int distance) override;
    void RecordChanged(TField* field) override;
    void EditingChanged() override;

private:
    TDBGrid& grid_;
};

// One row per record the link sees, one column per grid column.
class TGridModel : public QAbstractTableModel {
public:
    explicit TGridModel(TDBGrid& grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

    // The rows follow the link (rows added or removed at the end, every
    // cell reported changed).
    void Refresh();
    // The columns changed.
    void Reset();

private:
    int LinkRows() const;
    TField* FieldAt(int column) const;

    TDBGrid& grid_;
    int rows_ = 0;
    int columns_ = 0;
};

class TGridDelegate : public QStyledItemDelegate {
public:
    explicit TGridDelegate(TDBGrid& grid, QObject* parent) : QStyledItemDelegate(parent), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    QWidget* Editor() const { return editor_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TDBGrid& grid_;
    mutable QWidget* editor_ = nullptr;
};

class TGridView : public QTableView {
public:
    explicit TGridView(TDBGrid& grid);
    TGridDelegate* Delegate() const { return delegate_; }
    using QAbstractItemView::edit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint) override;

private:
    TDBGrid& grid_;
    TGridDelegate* delegate_;
};

}  // namespace platform
