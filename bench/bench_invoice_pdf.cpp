// A 100-item invoice from its header and item tables to a PDF file (layout
// and writing), against a reference that writes the same 100 item lines
// straight onto PDF pages with QPainter (same run). Reported as time per
// invoice.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "dataset/tz_dbf.h"
#include "engine/engine.h"
#include "platform/data_source.h"
#include "platform/field.h"
#include "print/szamla_jelentes.h"
#include "report/output.h"

namespace {

// Builds a fresh invoice header table and item table through the data catalogue, fills them with
// kItems generated lines, and times turning them into a PDF through SzamlaJelentes, Prepare and
// WritePdf. Only the report building and writing sit inside the timed loop. The reference draws
// comparable text lines with QPainter onto a QPdfWriter. Both benchmarks write into the
// per-process directory that main creates and removes.
constexpr int kItems = 100;
const QString kDir = QString("/tmp/raktar-bench-invoice-%1/").arg(::getpid());

void Set(dataset::TTzDbf& t, const char* field, const QVariant& value) {
    t.FieldByName(QString::fromLatin1(field))->SetValue(value);
}

// Binds the table to the catalogue entry for file under rt's paths, then opens it with order 0
// before returning it.
std::unique_ptr<dataset::TTzDbf> Table(const char* file, data::TRuntime& rt) {
    auto t = std::make_unique<dataset::TTzDbf>();
    t->SetName(QString("bench_%1").arg(file));
    t->ShowProgress = false;
    data::BindToCatalogue(*t, file, rt);
    t->Open();
    t->SetOrderTo(0);
    return t;
}

// Line i gets quantity i % 5 + 1, unit price 100*i + 0.5 and a VAT rate taken from rates by i % 6.
// For example, i = 1 gives rate 20, quantity 2, value 2 * 100.5 = 201 and VAT 40.2. The header
// totals are the sums over all lines, so they agree with the items.
void Fill(dataset::TTzDbf& header, dataset::TTzDbf& items) {
    const int rates[] = {25, 20, 12, 5, 15, 0};
    double net = 0, vat = 0;
    for (int i = 1; i <= kItems; ++i) {
        const double rate = rates[i % 6], value = (i % 5 + 1) * (100.0 * i + 0.5);
        items.Append();
        Set(items, "KOD", "2004-00012");
        Set(items, "NEV", QString("Irodai cikk %1").arg(i));
        Set(items, "ITJ", "4820");
        Set(items, "KESZLET", i % 5 + 1);
        Set(items, "MEGYSEG", "db");
        Set(items, "EGYSEGAR", 100.0 * i + 0.5);
        Set(items, "AFA", rate);
        Set(items, "ERTEK", value);
        Set(items, "AFAERTEK", value * rate / 100);
        items.Post();
        net += value;
        vat += value * rate / 100;
    }
    header.Append();
    Set(header, "KOD", "2004-00012");
    Set(header, "AVNEV", "Kovács és Társa Kft.");
    Set(header, "DATUM", QDate(2004, 3, 15));
    Set(header, "ALLO_SZAML", true);
    Set(header, "SZAMLFT", net);
    Set(header, "AFA_ERTEK", vat);
    header.Post();
}

void BM_InvoiceToPdf(benchmark::State& state) {
    // Resetting the engine and deleting the directory makes each call create the tables empty;
    // otherwise Fill would append another kItems lines to those of an earlier call.
    engine::Engine::global().reset();
    QDir(kDir).removeRecursively();  // the tables afresh on every call
    QDir().mkpath(kDir);
    data::TRuntime rt;
    rt.netUtvona = rt.lokUtvona = kDir;
    rt.tulajdonos = "Példa Nagykereskedés Bt.";
    auto header = Table("mszkifej.dbf", rt);
    auto items = Table("mktet.dbf", rt);
    Fill(*header, *items);
    platform::TDataSource headerSource, itemSource;
    headerSource.SetDataSet(header.get());
    itemSource.SetDataSet(items.get());
    // The report reads the header and the items through data sources rather than from the tables
    // directly.
    print::TSzamlaForras source;
    source.fej = report::DataSetData(&headerSource);
    source.tetelek = report::DataSetData(&itemSource);
    source.rt = &rt;
    int pages = 0;
    for (auto _ : state) {
        // Report construction, Prepare and the write all fall inside the timed part, and the same
        // PDF file is overwritten on each iteration.
        auto report = print::SzamlaJelentes(print::TSzamlaElrendezes::Allo, source);
        const report::TXRPageModel model = report->Prepare();
        pages = model.PageCount();
        if (!report::WritePdf(model, kDir + "szamla.pdf")) state.SkipWithError("PDF not written");
    }
    state.counters["pages"] = pages;
    state.counters["items"] = items->RecordCount();
    header->Close();
    items->Close();
}

void BM_PlainPdfOfTheSameLines(benchmark::State& state) {
    for (auto _ : state) {
        QPdfWriter writer(kDir + "plain.pdf");
        writer.setResolution(1200);
        QPainter painter(&writer);
        painter.setFont(QFont("Liberation Sans", 7));
        // At 1200 dpi the page height is split into 60 line heights. A new page starts at i = 55,
        // so 100 lines fill two pages, and y restarts two lines from the top after the break.
        const int line = writer.height() / 60;
        for (int i = 1; i <= kItems; ++i) {
            if (i % 55 == 0) writer.newPage();
            const int y = (i % 55 + 2) * line;
            painter.drawText(0, y, QString("4820  Irodai cikk %1").arg(i));
            // Seven number columns start a third of the way across the page, spaced a tenth of the
            // width apart.
            for (int c = 0; c < 7; ++c)
                painter.drawText(writer.width() / 3 + c * writer.width() / 10, y, QString::number(i * 100.5 + c, 'f', 2));
        }
    }
}

BENCHMARK(BM_InvoiceToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainPdfOfTheSameLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QDir().mkpath(kDir);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    QDir(kDir).removeRecursively();
    return 0;
}
