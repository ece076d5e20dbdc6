// Paging through a 100 000-record indexed table in a data-aware grid, from
// the first page to the last, against a plain QTableView over an in-memory
// model of the same rows (same run). Reported as time per page.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>

#include "dataset/tz_dbf.h"
#include "engine/engine.h"
#include "engine/latin2.h"
#include "platform/data_source.h"
#include "platform/db_grid.h"

namespace {

// Times paging through a 100 000-record table in TDBGrid, ordered by a tag on upper(nev), against
// a QTableView over a QStandardItemModel holding the same values. makeTable writes the .dbf file
// once per run directory through the global engine, and table() describes that file for TTzDbf.
// Each benchmark pumps Qt events after every page step so that the view repaints inside the
// timing. main sets the offscreen platform before QApplication exists and removes the directory
// afterwards.
constexpr int kRows = 100000;
// The process id keeps runs happening at the same time from sharing a directory.
const QString kDir = QString("/tmp/raktar-bench-grid-%1").arg(::getpid());

// 7919 shares no factor with 100000, so (i*7919) % kRows is a permutation: every name is distinct
// and the names arrive out of sorted order. For example, i = 1 gives "Cikk 007919".
QString nameOf(int i) { return QString("Cikk %1").arg((i * 7919) % kRows, 6, 10, QLatin1Char('0')); }

std::unique_ptr<dataset::TTzDbf> table() {
    auto t = std::make_unique<dataset::TTzDbf>();
    t->SetName("TzDbfbench");
    t->SetDbfFileName(kDir + "/cikk");
    t->DbfFields = {"kod, C, 11, 0", "nev, C, 40, 0", "ar, N, 12, 2"};
    t->IndexList = {"NEV,F,F,upper(nev)", ""};
    t->ShowProgress = false;
    return t;
}

void makeTable() {
    engine::Engine& e = engine::Engine::global();
    std::string file = (kDir + "/cikk.dbf").toStdString();
    // An existing file is reused, so the rows are written only once per directory.
    if (engine::FileExist(file)) return;
    e.CreateDbf(file, {{"KOD", 'C', 11, 0}, {"NEV", 'C', 40, 0}, {"AR", 'N', 12, 2}});
    e.Select(1);
    e.USE(file + " EXCLUSIVE");
    for (int i = 0; i < kRows; ++i) {
        e.values().setText(1, QString::number(i).toStdString());
        e.values().setText(2, nameOf(i).toStdString());
        e.values().setNumber(3, i * 0.25);
        e.Append();
    }
    e.USE("");
}

void BM_GridPagesIndexedTable(benchmark::State& state) {
    makeTable();
    auto t = table();
    platform::TDataSource source;
    source.SetDataSet(t.get());
    platform::TDBGrid grid(nullptr, "DBGrid1");
    grid.resize(600, 400);
    grid.SetDataSource(&source);
    grid.show();
    t->Open();
    t->SetOrderTo(1);
    // Lets the shown grid lay out and paint its first page before timing starts.
    QCoreApplication::processEvents();
    int pages = 0;
    for (auto _ : state) {
        t->First();
        while (!t->Eof()) {
            // Each step moves one screen, the grid's visible row count. The loop stops once a move
            // reaches end of file, so pages includes the last partial screen.
            t->MoveBy(grid.VisibleRowCount());
            QCoreApplication::processEvents();
            ++pages;
        }
    }
    state.counters["pages"] = pages;
    // One item is one page, so items_per_second reads as pages per second.
    state.SetItemsProcessed(pages);
    t->Close();
}

void BM_PlainTableViewPages(benchmark::State& state) {
    QStandardItemModel model(kRows, 3);
    for (int i = 0; i < kRows; ++i) {
        model.setItem(i, 0, new QStandardItem(QString::number(i)));
        model.setItem(i, 1, new QStandardItem(nameOf(i)));
        model.setItem(i, 2, new QStandardItem(QString::number(i * 0.25)));
    }
    QTableView view;
    view.resize(600, 400);
    view.setModel(&model);
    view.show();
    QCoreApplication::processEvents();
    int pages = 0;
    for (auto _ : state) {
        QScrollBar* bar = view.verticalScrollBar();
        // Steps the scroll bar a page at a time from 0 up to, but not including, its maximum.
        for (int v = 0; v < bar->maximum(); v += bar->pageStep()) {
            bar->setValue(v);
            QCoreApplication::processEvents();
            ++pages;
        }
    }
    state.SetItemsProcessed(pages);
}

BENCHMARK(BM_GridPagesIndexedTable)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainTableViewPages)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // This must be set before QApplication is constructed to take effect.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QDir().mkpath(kDir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(kDir).removeRecursively();
    return 0;
}
