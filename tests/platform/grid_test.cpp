// TDBGrid over in-memory tables: the record window it asks for, keys,
// editing in place, the scroll bar and its item model.
#include "gtest_dialogs.h"
#include "test_tables.h"

#include "platform/db_grid.h"
#include "platform/fields.h"
#include "platform/form.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace platform::testing {
namespace {

// The code matches AddArticles' KOD: the number padded to five digits, so 7 gives "00007".
QString KodOf(int i) { return QString::number(i).rightJustified(5, '0'); }

// A form with one grid over an article table.
struct GridForm {
    // The table is opened last, after the grid is laid out and shown at the given height. That
    // height decides VisibleRowCount.
    explicit GridForm(int rows, int height = 300) : table(Articles(rows)) {
        source.SetDataSet(table.get());
        grid = new TDBGrid(&form, "DBGrid1");
        new QVBoxLayout(&form);
        form.layout()->addWidget(grid);
        grid->SetDataSource(&source);
        form.resize(500, height);
        form.show();
        table->Open();
    }
    QString Kod() { return table->FieldByName("KOD")->AsString(); }
    // Model rows are the grid's visible window of records, not the whole table, so row 0 is the
    // first record on screen.
    QString Cell(int row, int column) { return grid->Model()->index(row, column).data().toString(); }
    // Keys go where the user's would: into the cell editor when it is open.
    void Type(const QString& text) {
        // The char overload of keyClick takes Latin-1, so the text typed here is plain ASCII.
        for (QChar c : text) QTest::keyClick(Target(), c.toLatin1());
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(Target(), key, modifiers);
    }
    // Once a cell editor is open, keys go to it; otherwise they go to the table view.
    QWidget* Target() {
        return grid->InplaceEditor() ? static_cast<QWidget*>(grid->InplaceEditor()) : grid->View();
    }

    // Members are destroyed in reverse order. The form, and with it the grid, goes before the
    // source and the table, and the dialog driver is destroyed last.
    TGTestDialogs dialogs;
    std::unique_ptr<TMemDataSet> table;
    TDataSource source;
    TForm form;
    // The grid is created with the form as its owner, so the form destroys it.
    TDBGrid* grid;
};

// The same key sequence runs over 80 rows and over 100000 rows, and their fetch counts must match.
// This shows the grid reads only its window, never the whole table.
TEST(DBGrid, ShowsAWindowAndScrollsLikeASmallTable) {
    std::vector<int> costs[2];
    int index = 0;
    for (int rows : {80, 100000}) {
        GridForm f(rows);
        int visible = f.grid->VisibleRowCount();
        EXPECT_GT(visible, 3);
        EXPECT_EQ(f.grid->Model()->rowCount(), visible);
        EXPECT_EQ(f.Cell(0, 0), KodOf(1));
        // The counter is reset before each action and read after it, so each entry is the fetch
        // count of one key.
        auto cost = [&](auto action) {
            f.table->ResetFetchCount();
            action();
            costs[index].push_back(f.table->FetchCount());
        };
        cost([&] { f.Key(Qt::Key_Down); });
        cost([&] { f.Key(Qt::Key_PageDown); });
        cost([&] { f.Key(Qt::Key_PageDown); });
        cost([&] { f.Key(Qt::Key_End, Qt::ControlModifier); });
        EXPECT_EQ(f.Kod(), KodOf(rows));
        // After Ctrl+End the last record sits on the last visible row of the window.
        EXPECT_EQ(f.Cell(visible - 1, 0), KodOf(rows));
        cost([&] { f.Key(Qt::Key_Up); });
        cost([&] { f.Key(Qt::Key_PageUp); });
        cost([&] { f.Key(Qt::Key_Home, Qt::ControlModifier); });
        EXPECT_EQ(f.Kod(), KodOf(1));
        // No single step may fetch more than a window plus one record.
        for (int c : costs[index]) EXPECT_LE(c, visible + 1);
        ++index;
    }
    EXPECT_EQ(costs[0], costs[1]);
}

// Collects what QAbstractItemModelTester reports.
QStringList* modelWarnings = nullptr;
// Debug output is ignored. Other messages are kept only while modelWarnings points at a list.
void CollectWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type != QtDebugMsg && modelWarnings) *modelWarnings << message;
}

TEST(DBGrid, ModelStaysConsistentWhileScrollingAndEditing) {
    GridForm f(500);
    QStringList warnings;
    modelWarnings = &warnings;
    // The handler is installed before the tester is created, so any warning it emits while
    // checking the model is collected.
    QtMessageHandler previous = qInstallMessageHandler(CollectWarning);
    QAbstractItemModelTester tester(f.grid->Model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    f.Key(Qt::Key_PageDown);
    f.Key(Qt::Key_End, Qt::ControlModifier);
    f.table->Append();
    f.table->FieldByName("KOD")->SetAsString("99999");
    f.table->Post();
    f.table->First();
    // The first record is deleted. With DB < 3, only record 2 and the appended row then pass the
    // filter.
    f.table->Delete();
    f.table->SetFiltered(true);
    f.table->OnFilterRecord = [](TDataSet& d, bool& accept) { accept = d.FieldByName("DB")->AsInteger() < 3; };
    f.table->First();
    EXPECT_EQ(f.grid->Model()->rowCount(), 2);  // record 2 and the new one without DB
    // Closing the table empties the model to zero rows.
    f.table->Close();
    EXPECT_EQ(f.grid->Model()->rowCount(), 0);
    // The previous handler is restored before the result is checked, so later output goes where it
    // did before.
    qInstallMessageHandler(previous);
    modelWarnings = nullptr;
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST(DBGrid, EditsACellAndPostsWhenLeavingTheRow) {
    GridForm f(10);
    f.grid->AddColumn("KOD", "Kód");
    f.grid->AddColumn("NEV", "Megnevezés");
    f.grid->AddColumn("DB", "Db");
    EXPECT_EQ(f.grid->Model()->headerData(1, Qt::Horizontal).toString(), "Megnevezés");
    // Down moves to record 2 and Right moves to the NEV column.
    f.Key(Qt::Key_Down);
    f.Key(Qt::Key_Right);
    EXPECT_EQ(f.grid->SelectedField()->FieldName(), "NEV");
    // Typing opens the in-place editor and puts the table in dsEdit.
    f.Type("Csavar");
    ASSERT_TRUE(f.grid->EditorMode());
    EXPECT_EQ(f.table->State(), dsEdit);
    QString seen;
    f.grid->OnKeyPress = [&](QObject*, QChar& key) {
        if (key == '\r') seen = f.table->FieldByName("NEV")->AsString();
    };
    f.Key(Qt::Key_Return);  // writes the cell, then the handler runs
    EXPECT_EQ(seen, "Csavar");
    EXPECT_FALSE(f.grid->EditorMode());
    // Return closes the editor, but the record stays in dsEdit until the row is left.
    EXPECT_EQ(f.table->State(), dsEdit);
    f.Key(Qt::Key_Tab);
    f.Type("x");  // not a number: the box, and the cell keeps its value
    // The expectation must be registered before the Return that writes "x" and opens the box.
    f.dialogs.ExpectMessage("'x' is not a valid integer value", mrOk);
    f.Key(Qt::Key_Return);
    f.Type("42");
    f.Key(Qt::Key_Down);  // writes the cell and posts the record
    EXPECT_EQ(f.table->State(), dsBrowse);
    // Down posted record 2 and moved to record 3; Prior goes back to check the saved values.
    f.table->Prior();
    EXPECT_EQ(f.table->FieldByName("NEV")->AsString(), "Csavar");
    EXPECT_EQ(f.table->FieldByName("DB")->AsInteger(), 42);
    // Model row 1 is record 2, because the window still starts at record 1.
    EXPECT_EQ(f.Cell(1, 1), "Csavar");
}

TEST(DBGrid, EscapeDropsTheCellThenTheRecord) {
    GridForm f(5);
    // Column 1 is NEV. Typing there opens the editor and puts record 1 in dsEdit.
    f.grid->SetSelectedIndex(1);
    f.Type("Rossz");
    f.Key(Qt::Key_Escape);
    EXPECT_FALSE(f.grid->EditorMode());
    EXPECT_EQ(f.table->FieldByName("NEV")->AsString(), "Cikk 1");
    EXPECT_EQ(f.table->State(), dsEdit);
    // The first Escape dropped only the editor's text. The second one cancels the record back to
    // dsBrowse.
    f.Key(Qt::Key_Escape);
    EXPECT_EQ(f.table->State(), dsBrowse);
}

TEST(DBGrid, ReadOnlyAndRowSelectGridsPassKeysOn) {
    GridForm f(5);
    // Without dgEditing and with row select, typed keys, Return included, pass on to the form's
    // OnKeyPress, and the table stays in dsBrowse.
    f.grid->SetOptions(dgTitles | dgRowSelect);
    QString typed;
    f.form.OnKeyPress = [&](QObject*, QChar& key) { typed += key; };
    int chosen = 0;
    f.grid->OnDblClick = [&](QObject*) { ++chosen; };
    f.Type("ab");
    f.Key(Qt::Key_Return);
    EXPECT_EQ(typed, "ab\r");
    EXPECT_EQ(f.table->State(), dsBrowse);
    QPoint cell = f.grid->View()->visualRect(f.grid->Model()->index(2, 1)).center();
    QTest::mouseClick(f.grid->View()->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(f.grid->View()->viewport(), Qt::LeftButton, {}, cell);
    // Only the double click fires OnDblClick, so chosen is 1. The single click moved to model row
    // 2, which is record 3.
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(f.Kod(), KodOf(3)) << "the click chose the row";

    f.grid->SetOptions(dgEditing | dgTitles);
    // Editing is on, but KOD is read-only, so "z" on column 0 opens no editor and goes to the
    // form.
    f.table->FieldByName("KOD")->SetReadOnly(true);
    typed.clear();
    f.grid->SetSelectedIndex(0);
    f.Type("z");
    EXPECT_EQ(typed, "z");
    EXPECT_FALSE(f.grid->EditorMode());
}

TEST(DBGrid, HiddenColumnsKeepTheirIndex) {
    GridForm f(3);
    // AddColumn without a title shows the field name. A hidden column keeps index 0, so NEV stays
    // at index 1.
    f.grid->AddColumn("KOD")->SetVisible(false);
    f.grid->AddColumn("NEV");
    f.grid->AddColumn("DB");
    std::vector<int> entered;
    f.grid->OnColEnter = [&](QObject*) { entered.push_back(f.grid->SelectedIndex()); };
    f.grid->SetSelectedIndex(2);
    f.Key(Qt::Key_Left);
    // Moving left onto a hidden column does not move at all, so no OnColEnter fires. End then
    // enters column 2: the log is {2, 1, 2}.
    f.Key(Qt::Key_Left);  // column 0 is hidden: stays on 1
    f.Key(Qt::Key_End);
    EXPECT_EQ(entered, (std::vector<int>{2, 1, 2}));
    EXPECT_TRUE(f.grid->View()->isColumnHidden(0));
    EXPECT_EQ(f.grid->Columns(1)->Title(), "NEV");
}

TEST(DBGrid, ScrollBarFollowsTheTable) {
    GridForm f(1000);
    QScrollBar* bar = f.grid->ScrollBar();
    // With 1000 records the bar runs from 0 to 999, and its value is RecNo minus 1.
    EXPECT_EQ(bar->maximum(), 999);
    f.Key(Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), f.table->RecNo() - 1);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), f.table->RecNo() - 1);
    int before = f.table->RecNo();
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    // A page step moves the record by exactly VisibleRowCount.
    EXPECT_EQ(f.table->RecNo(), before + f.grid->VisibleRowCount());
    bar->setSliderPosition(499);
    // Releasing the slider at position 499 moves the table to record 500.
    emit bar->sliderReleased();
    EXPECT_EQ(f.Kod(), KodOf(500));

    // Without a sequence (a filter here) the bar has three positions.
    f.table->OnFilterRecord = [](TDataSet& d, bool& accept) { accept = d.FieldByName("DB")->AsInteger() % 2; };
    // Odd DB values pass the filter, and the bar has positions 0, 2 and 4: start, middle and end.
    // A single step from the first record lands on the middle.
    f.table->SetFiltered(true);
    f.table->First();
    EXPECT_EQ(bar->maximum(), 4);
    EXPECT_EQ(bar->value(), 0);
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 2);
    bar->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(bar->value(), 4);
    // The maximum position goes to the last record that passes the filter, DB 999.
    EXPECT_EQ(f.Kod(), KodOf(999));
}

}  // namespace
}  // namespace platform::testing
