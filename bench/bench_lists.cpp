// Every list of the "Listák" menu rendered to PDF over a demonstration
// business (`raktar-db demo DIR --documents 10000`): the records gathered,
// laid out and written. The goal is an absolute one (each list under two
// seconds on the machine it runs on); the slowest list is printed at the
// end. A plain PDF of as many lines as the longest list, written straight
// with QPainter in the same run, is shown beside it for reading.
//
// The directory is RAKTAR_BENCH_DEMO, or /tmp/raktar-bench-lists, built
// with raktar-db when it holds no invoices yet.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "data/Uadat.h"
#include "data/runtime.h"
#include "engine/engine.h"
#include "print/Ubefafa.h"
#include "print/listak.h"
#include "report/output.h"
#include "stock/Ufforaktar.h"

namespace {

// Renders each list of a demonstration database to PDF, one benchmark per list. All of them share
// a static runtime from Rt() and a static Tadat from Adat(), both over the directory Dir()
// returns. Pdf prepares and writes a report and records the largest page count seen, which
// BM_PlainPdfOfTheLongestList, registered last, turns into its line count. Jelento keeps each
// benchmark's wall seconds per iteration, and main prints the slowest list against the two-second
// goal. Demo builds the database with the RAKTAR_DB command only when its header table is absent.
QString Dir() {
    const QString d = qEnvironmentVariable("RAKTAR_BENCH_DEMO");
    // A path taken from the environment gets a trailing slash added, so callers can append file
    // names directly.
    return d.isEmpty() ? QStringLiteral("/tmp/raktar-bench-lists/") : (d.endsWith('/') ? d : d + '/');
}

data::TRuntime& Rt() {
    // The runtime is built on the first call and kept for the whole process, so every benchmark
    // sees the same paths and settings.
    static data::TRuntime rt = [] {
        data::TRuntime r;
        r.netUtvona = r.lokUtvona = Dir();
        r.aktev = QStringLiteral("2026");
        r.tulajdonos = QStringLiteral("Példa Nagykereskedés Bt.");
        r.programCim = QStringLiteral("Raktárkészlet kezelő");
        return r;
    }();
    return rt;
}

data::Tadat& Adat() {
    // This object is constructed from Rt() on first use, and its tables stay shared between
    // benchmarks, which is why several benchmark runs close a table at their end.
    static data::Tadat adat(Rt());
    return adat;
}

// The range is wide enough to include every document of the demonstration period.
const QString kTol = QStringLiteral("1990.01.01"), kIg = QStringLiteral("2099.12.31");
std::map<std::string, double> g_leglassabb;  // list -> seconds per run (wall)
// Stores page count times 50 as an estimate of lines, and the value only ever grows.
int g_legtobbSor = 0;

void Pdf(benchmark::State& state, report::TXReport* r) {
    // A null report skips the benchmark, and returning the void call ends Pdf at once.
    if (!r) return state.SkipWithError("no report");
    const report::TXRPageModel m = r->Prepare();
    // RAKTAR_LISTA_PDF: keep each list's PDF there, named after its report.
    const QString minta = qEnvironmentVariable("RAKTAR_LISTA_PDF");
    const QString fajl = minta.isEmpty() ? Dir() + "lista.pdf"
                                         : minta + '/' + r->Name() + ".pdf";
    if (!report::WritePdf(m, fajl)) state.SkipWithError("PDF not written");
    state.counters["pages"] = m.PageCount();
    // Example: a 12-page list raises the estimate to 600 lines unless a longer list came before
    // it.
    g_legtobbSor = std::max(g_legtobbSor, m.PageCount() * 50);
}

// lista runs once per timed iteration and receives state so that Pdf can set counters and report
// errors.
void Run(benchmark::State& state, const std::function<void(benchmark::State&)>& lista) {
    for (auto _ : state) lista(state);
}

// The VAT summary window over the whole demonstration period.
std::unique_ptr<print::Tbefafa> Afa(bool vasarlas) {
    // The caller chooses vasarlas: false for the three sales benchmarks and true for
    // BM_VisszaigenyelhetoAfa25.
    std::unique_ptr<print::Tbefafa> w(platform::CreateForm<print::Tbefafa>(Rt(), vasarlas));
    w->datumtol->SetText(kTol);
    w->datumig->SetText(kIg);
    return w;
}

void BM_AfaOsszesites(benchmark::State& state) {
    auto w = Afa(false);
    // This benchmark times the window's button handler directly and does not call Pdf itself.
    Run(state, [&](benchmark::State&) { w->BitBtn1Click(); });
}
void BM_AfaLista25(benchmark::State& state) {
    auto w = Afa(false);
    Run(state, [&](benchmark::State& s) { Pdf(s, w->Jelentes(25).get()); });
}
void BM_EvaLista(benchmark::State& state) {
    auto w = Afa(false);
    Run(state, [&](benchmark::State& s) { Pdf(s, w->Jelentes(0).get()); });
}
void BM_VisszaigenyelhetoAfa25(benchmark::State& state) {
    auto w = Afa(true);
    Run(state, [&](benchmark::State& s) { Pdf(s, w->Jelentes(25).get()); });
}
void BM_KeszletLista(benchmark::State& state) {
    std::unique_ptr<stock::Tfforaktar> w(platform::CreateForm<stock::Tfforaktar>(Adat(), Rt()));
    Run(state, [&](benchmark::State& s) {
        // KeszletLista hands its report to this callback, which writes the PDF inside the timed
        // run.
        print::KeszletLista(*w, Rt(), QStringLiteral("egysegar"), [&](report::TXReport& r) { Pdf(s, &r); });
    });
}
void BM_AnyagtorzsLista(benchmark::State& state) {
    std::unique_ptr<stock::Tfforaktar> w(platform::CreateForm<stock::Tfforaktar>(Adat(), Rt()));
    Run(state, [&](benchmark::State& s) {
        print::AnyagtorzsLista(*w, Rt(), [&](report::TXReport& r) { Pdf(s, &r); });
    });
}
void BM_Arjegyzek(benchmark::State& state) {
    Run(state, [&](benchmark::State& s) {
        Pdf(s, print::ArJelentes(Adat(), Rt(), print::TArMod::Arjegyzek, "00000", "99999").get());
        // Closing the item table is part of each timed run, so every run starts with that table
        // closed.
        Adat().tcikktorzs->Close();
    });
}
void BM_KifutottAnyagok(benchmark::State& state) {
    Run(state, [&](benchmark::State& s) {
        Pdf(s, print::ArJelentes(Adat(), Rt(), print::TArMod::Kifutott, "00000", "99999").get());
        Adat().tcikktorzs->Close();
    });
}
void BM_TermekToplista(benchmark::State& state) {
    Run(state, [&](benchmark::State& s) {
        // The counting pass runs before each report and is included in the timing.
        print::TermekSzamlalas(Adat(), kTol, kIg);
        Pdf(s, print::ToplistaJelentes(Adat(), Rt(), false, kTol, kIg).get());
        Adat().tcikktorzs->Close();
    });
}
void BM_VevoToplista(benchmark::State& state) {
    Run(state, [&](benchmark::State& s) {
        print::VevoSzamlalas(Adat(), kTol, kIg);
        Pdf(s, print::ToplistaJelentes(Adat(), Rt(), true, kTol, kIg).get());
        Adat().Tugyfelek->Close();
    });
}
void BizonylatLista(benchmark::State& state, print::TBizonylatLista l) {
    Run(state, [&](benchmark::State& s) {
        // Gathers the chosen kind of document and publishes how many were gathered as the
        // documents counter. The work table is closed after the PDF is written.
        const int n = print::BizonylatGyujtes(Adat(), l, kTol, kIg, QStringLiteral("00000"));
        s.counters["documents"] = n;
        Pdf(s, print::BizonylatListaJelentes(Adat(), Rt(), kTol, kIg, QStringLiteral("00000")).get());
        Adat().TzDbfbizfej_work->Close();
    });
}
void BM_SzamlakListaja(benchmark::State& s) { BizonylatLista(s, print::TBizonylatLista::Szamlak); }
void BM_BevetelezesekListaja(benchmark::State& s) { BizonylatLista(s, print::TBizonylatLista::Bevetelezesek); }
void BM_AjanlatokListaja(benchmark::State& s) { BizonylatLista(s, print::TBizonylatLista::Ajanlatok); }
void BM_SzallitolevelekListaja(benchmark::State& s) { BizonylatLista(s, print::TBizonylatLista::Szallitolevelek); }

void BM_PlainPdfOfTheLongestList(benchmark::State& state) {
    for (auto _ : state) {
        QPdfWriter writer(Dir() + "plain.pdf");
        writer.setResolution(1200);
        QPainter painter(&writer);
        painter.setFont(QFont("Liberation Sans", 9));
        const int line = writer.height() / 60;
        // The line count falls back to 50 when no list ran first, for example under a filter that
        // selects only this benchmark. A new page starts at every 50th line.
        for (int i = 1; i <= std::max(g_legtobbSor, 50); ++i) {
            if (i % 50 == 0) writer.newPage();
            const int y = (i % 50 + 5) * line;
            painter.drawText(0, y, QString("2026-%1  00012 Kovács és Társa Kft.").arg(i, 5, 10, QChar('0')));
            for (int c = 0; c < 3; ++c)
                painter.drawText(writer.width() / 2 + c * writer.width() / 6, y, QString::number(i * 100.5 + c, 'f', 2));
        }
    }
}

// Each benchmark runs three iterations, reported in milliseconds. Registration order is the run
// order, so the plain PDF comes after every list.
#define LISTA(fn) BENCHMARK(fn)->Unit(benchmark::kMillisecond)->Iterations(3)
LISTA(BM_AfaOsszesites);
LISTA(BM_AfaLista25);
LISTA(BM_EvaLista);
LISTA(BM_VisszaigenyelhetoAfa25);
LISTA(BM_KeszletLista);
LISTA(BM_AnyagtorzsLista);
LISTA(BM_Arjegyzek);
LISTA(BM_KifutottAnyagok);
LISTA(BM_TermekToplista);
LISTA(BM_VevoToplista);
LISTA(BM_SzamlakListaja);
LISTA(BM_BevetelezesekListaja);
LISTA(BM_AjanlatokListaja);
LISTA(BM_SzallitolevelekListaja);
LISTA(BM_PlainPdfOfTheLongestList);

// Keeps the wall time of each list run for the summary.
class Jelento : public benchmark::ConsoleReporter {
public:
    // Prints as usual, then stores real seconds per iteration under the benchmark's name for each
    // run without an error. A later run with the same name overwrites the earlier value.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs)
            if (!r.error_occurred && r.iterations > 0)
                g_leglassabb[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
    }
};

bool Demo() {
    // The presence of the header table is taken to mean that the database is complete.
    if (QFile::exists(Dir() + "mszkifej.dbf")) return true;
    QDir().mkpath(Dir());
    const std::string d = Dir().toStdString();
    const std::string init = std::string(RAKTAR_DB) + " init " + d + " --local >/dev/null";
    const std::string demo = std::string(RAKTAR_DB) + " demo " + d + " --documents 10000 >/dev/null";
    // init must succeed before demo runs. Output is discarded, and any nonzero exit status counts
    // as failure.
    return std::system(init.c_str()) == 0 && std::system(demo.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!Demo()) {
        std::fprintf(stderr, "no demonstration database in %s\n", qPrintable(Dir()));
        return 1;
    }
    // This is set once, before any benchmark runs.
    engine::Engine::global().settings.exceptionMode = true;
    benchmark::Initialize(&argc, argv);
    Jelento jelento;
    benchmark::RunSpecifiedBenchmarks(&jelento);
    benchmark::Shutdown();
    std::string nev;
    double ido = 0;
    for (const auto& [n, t] : g_leglassabb)
        if (n.find("Plain") == std::string::npos && t > ido) nev = n, ido = t;
    std::printf("\nslowest list: %s %.3f s per run (goal: under 2 s) %s\n", nev.c_str(), ido,
                ido < 2.0 ? "met" : "NOT MET");
    // The exit status is 0 whether or not the goal is met.
    return 0;
}
