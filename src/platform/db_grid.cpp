/*
 * Builds TDBGrid from a QTableView over a TGridModel, placed beside the grid's own QScrollBar and
 * kept in step with the dataset through a TGridLink. The shown columns are the form's columns_
 * when any exist, else defaults_ built from the dataset's visible fields. Every column change
 * clears each column's cached field, resets the model, recomputes widths and calls Sync. Sync
 * moves the view's current index to the active record and selected column and redraws the scroll
 * bar, with syncing_ blocking the re-entry this triggers. Record moves go through Navigate, which
 * first commits the open cell editor.
 */
#include "platform/db_grid.h"

#include "platform/data_source.h"
#include "platform/dataset.h"
#include "platform/db_grid_parts.h"
#include "platform/field.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace platform {

namespace {

// These are the bar positions for a dataset without record numbers: top when Bof, bottom when Eof,
// middle otherwise. The gaps leave positions 1 and 3 where a dragged thumb can be released.
constexpr int kScrollTop = 0, kScrollMiddle = 2, kScrollBottom = 4;  // unsequenced bar

bool Inside(const QWidget* outer, const QWidget* w) { return w && (w == outer || outer->isAncestorOf(w)); }

}  // namespace

// ---- TColumn -------------------------------------------------------------

void TColumn::SetFieldName(const QString& name) {
    fieldName_ = name;
    // Each setter re-resolves fields and lays out the whole grid again through ColumnsChanged.
    grid_->ColumnsChanged();
}

QString TColumn::Title() const {
    if (!title_.isEmpty()) return title_;
    TField* field = Field();
    return field ? field->DisplayLabel() : fieldName_;
}

void TColumn::SetTitle(const QString& title) {
    title_ = title;
    grid_->ColumnsChanged();
}

void TColumn::SetWidth(int width) {
    width_ = width;
    grid_->ColumnsChanged();
}

void TColumn::SetVisible(bool visible) {
    visible_ = visible;
    grid_->ColumnsChanged();
}

TField* TColumn::Field() const {
    // The lookup is cached until ColumnsChanged clears resolved_, so a null result from a closed
    // dataset also sticks until then.
    if (!resolved_) {
        TDataSet* ds = grid_->DataSet();
        field_ = ds && ds->Active() ? ds->FindField(fieldName_) : nullptr;
        resolved_ = true;
    }
    return field_;
}

// This is the position among the shown columns, hidden ones included; it is -1 when the column
// belongs to the list not currently shown.
int TColumn::Index() const {
    const auto& columns = grid_->ShownColumns();
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].get() == this) return static_cast<int>(i);
    return -1;
}

// ---- TDBGrid: set-up -----------------------------------------------------

TDBGrid::TDBGrid(QWidget* parent, const QString& name)
    : TControl(parent), link_(std::make_unique<TGridLink>(*this)) {
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    model_ = new TGridModel(*this);
    view_ = new TGridView(*this);
    view_->setModel(model_);
    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName(QStringLiteral("scrollBar"));
    layout->addWidget(view_);
    layout->addWidget(scrollBar_);
    setFocusProxy(view_);
    connect(scrollBar_, &QScrollBar::actionTriggered, this, [this](int action) { ScrollAction(action); });
    connect(scrollBar_, &QScrollBar::sliderReleased, this, [this] { ScrollReleased(); });
    // Enter and exit are decided from the application-wide focus change, so focus moving among the
    // view, the cell editor and the scroll bar fires neither event.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (!now) return;  // the window lost the activation: no move
        if (Inside(this, now) && !Inside(this, old)) FocusEntered();
        else if (!Inside(this, now) && Inside(this, old)) FocusLeft();
    });
    SetOptions(options_);
}

// The view and the model go before the link and the columns they read.
TDBGrid::~TDBGrid() {
    // The application-wide connection is dropped first, so no focus change during teardown reaches
    // FocusLeft.
    disconnect(qApp, nullptr, this, nullptr);
    delete view_;
    delete model_;
    link_.reset();
}

TDataSource* TDBGrid::DataSource() const { return link_->DataSource(); }
void TDBGrid::SetDataSource(TDataSource* source) { link_->SetDataSource(source); }
TDataSet* TDBGrid::DataSet() const { return link_->Active() ? link_->DataSet() : nullptr; }
QTableView* TDBGrid::View() const { return view_; }
QAbstractItemModel* TDBGrid::Model() const { return model_; }

void TDBGrid::SetOptions(TDBGridOptions options) {
    options_ = options;
    view_->horizontalHeader()->setVisible(options & dgTitles);
    view_->verticalHeader()->setVisible(options & dgIndicator);
    view_->setShowGrid(options & (dgColLines | dgRowLines));
    view_->setSelectionBehavior(options & dgRowSelect ? QAbstractItemView::SelectRows
                                                      : QAbstractItemView::SelectItems);
    Sync();
}

TColumn* TDBGrid::AddColumn(const QString& fieldName, const QString& title, int width) {
    columns_.push_back(std::unique_ptr<TColumn>(new TColumn(this)));
    TColumn* column = columns_.back().get();
    // Members are set directly rather than through the setters, so ColumnsChanged runs only once.
    column->fieldName_ = fieldName;
    column->title_ = title;
    column->width_ = width;
    ColumnsChanged();
    return column;
}

void TDBGrid::ClearColumns() {
    columns_.clear();
    RebuildDefaultColumns();
}

const std::vector<std::unique_ptr<TColumn>>& TDBGrid::ShownColumns() const {
    return columns_.empty() ? defaults_ : columns_;
}

void TDBGrid::RebuildDefaultColumns() {
    defaults_.clear();
    if (TDataSet* ds = DataSet(); ds && columns_.empty())
        for (TField* field : ds->Fields())
            if (field->Visible()) {
                defaults_.push_back(std::unique_ptr<TColumn>(new TColumn(this)));
                defaults_.back()->fieldName_ = field->FieldName();
            }
    ColumnsChanged();
}

namespace {

// What a column must show whole whatever width it was given: a code or
// number of up to 12 characters, a date, and a short title.
int LegkisebbSzelesseg(const QFontMetrics& metrics, TField* field, const QString& title) {
    int width = 0;
    if (field && field->DataType() == ftString && field->Size() > 0 && field->Size() <= 12)
        width = metrics.horizontalAdvance(QString(field->Size(), QLatin1Char('0')));
    if (field && field->DataType() == ftDate) width = metrics.horizontalAdvance(QStringLiteral("0000.00.00"));
    if (title.size() <= 16) width = std::max(width, metrics.horizontalAdvance(title));
    return width > 0 ? width + 10 : 0;
}

}  // namespace

// Widths in pixels: the column's own, else the field's display width in
// average characters, never narrower than the title; codes, dates and short
// titles are never cut.
void TDBGrid::ColumnsChanged() {
    // Both lists drop their cached field, since the dataset or the field names may have changed.
    for (const auto* list : {&columns_, &defaults_})
        for (const auto& column : *list) column->resolved_ = false;
    // The reset gives the model its new column count before widths are applied to the view's
    // columns.
    model_->Reset();
    const auto& columns = ShownColumns();
    QFontMetrics metrics = view_->fontMetrics();
    for (size_t i = 0; i < columns.size(); ++i) {
        const TColumn& c = *columns[i];
        TField* field = c.Field();
        // Example: with no set width, DisplayWidth 15, an average char width of 7 and a 60 px
        // title, the width is max(105, 60) + 8 = 113. Without a field, 10 characters are assumed.
        int width = c.Width() > 0 ? c.Width()
                                  : std::max(metrics.averageCharWidth() * (field ? field->DisplayWidth() : 10),
                                             metrics.horizontalAdvance(c.Title())) + 8;
        // A set width can still grow here: a string field of up to 12 characters, a date or a
        // title of up to 16 characters is never cut.
        width = std::max(width, LegkisebbSzelesseg(metrics, field, c.Title()));
        view_->setColumnWidth(static_cast<int>(i), width);
        // Hidden columns keep their index, so view column i always matches ShownColumns()[i].
        view_->setColumnHidden(static_cast<int>(i), !c.Visible());
    }
    Sync();
}

// ---- TDBGrid: following the dataset --------------------------------------

void TDBGrid::Sync() {
    // setCurrentIndex below triggers currentChanged, which reaches CellChosen; that returns at
    // once while syncing_ is set.
    if (syncing_) return;
    syncing_ = true;
    model_->Refresh();
    int columns = static_cast<int>(ShownColumns().size());
    selectedIndex_ = std::clamp(selectedIndex_, 0, std::max(0, columns - 1));
    if (model_->rowCount() > 0 && columns > 0) {
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect;
        if (options_ & dgRowSelect) flags |= QItemSelectionModel::Rows;
        // The view row is the active record's slot within the link's record window, not its record
        // number.
        view_->selectionModel()->setCurrentIndex(model_->index(link_->ActiveRecord(), selectedIndex_), flags);
    }
    UpdateScrollBar();
    syncing_ = false;
}

void TDBGrid::UpdateRowCount() {
    // The guards keep both values at least 1, so a viewport shorter than a row still asks for one
    // record.
    int rowHeight = std::max(1, view_->verticalHeader()->defaultSectionSize());
    int rows = std::max(1, view_->viewport()->height() / rowHeight);
    if (rows == visibleRows_) return;
    visibleRows_ = rows;
    link_->SetBufferCount(rows);
    Sync();
}

void TDBGrid::UpdateScrollBar() {
    TDataSet* ds = DataSet();
    QSignalBlocker block(scrollBar_);
    scrollBar_->setEnabled(ds != nullptr);
    if (!ds) {
        scrollBar_->setRange(0, 0);
        return;
    }
    if (ds->IsSequenced()) {
        int count = ds->RecordCount();
        // RecNo 1..count maps onto 0..count-1; record 5 of 40 puts the thumb at 4 on a 0..39
        // range.
        scrollBar_->setRange(0, std::max(0, count - 1));
        scrollBar_->setPageStep(visibleRows_);
        scrollBar_->setValue(std::clamp(ds->RecNo() - 1, 0, std::max(0, count - 1)));
    } else {
        scrollBar_->setRange(kScrollTop, kScrollBottom);
        scrollBar_->setPageStep(1);
        scrollBar_->setValue(ds->Bof() ? kScrollTop : ds->Eof() ? kScrollBottom : kScrollMiddle);
    }
}

// Arrows step a record, the trough pages; the thumb acts when released.
void TDBGrid::ScrollAction(int action) {
    int rows = visibleRows_;
    switch (action) {
    case QAbstractSlider::SliderSingleStepAdd: Navigate([](TDataSet& ds) { ds.Next(); }); break;
    case QAbstractSlider::SliderSingleStepSub: Navigate([](TDataSet& ds) { ds.Prior(); }); break;
    case QAbstractSlider::SliderPageStepAdd: Navigate([rows](TDataSet& ds) { ds.MoveBy(rows); }); break;
    case QAbstractSlider::SliderPageStepSub: Navigate([rows](TDataSet& ds) { ds.MoveBy(-rows); }); break;
    case QAbstractSlider::SliderToMinimum: Navigate([](TDataSet& ds) { ds.First(); }); break;
    case QAbstractSlider::SliderToMaximum: Navigate([](TDataSet& ds) { ds.Last(); }); break;
    default: return;
    }
    UpdateScrollBar();
    // actionTriggered fires before the slider applies the action, so setting the position to the
    // recomputed value overrides the slider's own step.
    scrollBar_->setSliderPosition(scrollBar_->value());
}

void TDBGrid::ScrollReleased() {
    TDataSet* ds = DataSet();
    if (!ds) return;
    int position = scrollBar_->sliderPosition(), rows = visibleRows_;
    // SetRecNo counts from 1, hence position + 1. On a three-position bar, a thumb released at 1
    // pages back and one released at 3 pages forward.
    if (ds->IsSequenced()) Navigate([position](TDataSet& d) { d.SetRecNo(position + 1); });
    else if (position <= kScrollTop) Navigate([](TDataSet& d) { d.First(); });
    else if (position >= kScrollBottom) Navigate([](TDataSet& d) { d.Last(); });
    else if (position < kScrollMiddle) Navigate([rows](TDataSet& d) { d.MoveBy(-rows); });
    else if (position > kScrollMiddle) Navigate([rows](TDataSet& d) { d.MoveBy(rows); });
    UpdateScrollBar();
}

void TDBGrid::Navigate(const std::function<void(TDataSet&)>& move) {
    TDataSet* ds = DataSet();
    if (!ds) return;
    // The open cell editor is written into the current record before the dataset moves away from
    // it.
    CommitEditor();
    SafeCall([&] { move(*ds); });
}

}  // namespace platform
