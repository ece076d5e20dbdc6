// The posting service and the stock card.
//
// BM_Konyveles80 posts an 80-row invoice (80 distinct articles; the article
// master, the warehouse lines and the card lines are touched, each table
// with its tags) through the posting service; BM_NyersRMW80 is the
// reference: the same 80 articles read, changed and written back as plain
// engine calls (seek, lock, read, replace, unlock). BM_Karton rebuilds the
// card of one article with 100 movements over a ledger of N item lines
// (goods-receipt and invoice items, generated directly into the tables).
// BM_Javitas is the stock repair of 10 000 articles over N item lines (half
// receipts, half invoices): every article's quantity is first spoiled with
// plain engine writes (not timed), then the check recounts every article
// and the repair writes all 10 000 back through the posting service; its
// counters give the CPU and wall time of the check and of the writing
// apart (ms per iteration).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <map>
#include <string>

#include "data/catalogue.h"
#include "engine/engine.h"
#include "stock/karton_epites.h"
#include "stock/keszlet_javitas.h"
#include "stock/konyveles.h"
#include "stock/tabla.h"

namespace {

const std::string kRoot = "/tmp/raktar-bench-stock-" + std::to_string(::getpid());

std::string Cikkszam(int i) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "001%08d", i);
    return buf;
}

// A data directory with n articles.
std::string Cikkek(engine::Engine& e, const std::string& name, int n) {
    const std::string dir = kRoot + "/" + name + "/";
    std::filesystem::create_directories(dir);
    stock::Tabla t(e, dir, "cikktorzs.dbf", 1);
    for (int i = 1; i <= n; ++i)
        t.Hozzafuz([&](stock::Tabla& r) {
            r.SetSzoveg("KOD", Cikkszam(i));
            r.SetSzoveg("NEV", "Cikk " + std::to_string(i));
            r.SetSzam("KESZLET", 1000);
        });
    return dir;
}

void BM_Konyveles80(benchmark::State& state) {
    engine::Engine e;
    const std::string dir = Cikkek(e, "konyveles", 1000);
    stock::KonyvelesiBeallitas b;
    b.kozpontiDir = dir;
    stock::KeszletKonyvelo k(e, b);
    std::vector<stock::Tetel> tetelek;
    for (int i = 0; i < 80; ++i) {
        stock::Tetel t;
        t.cikkszam = Cikkszam(1 + i * 12);
        t.nev = "tetel";
        t.keszlet = 1;
        t.egysegar = 10;
        tetelek.push_back(t);
    }
    stock::Fej fej;
    fej.kod = "2024-00001";
    fej.datum = fej.teljDat = "20240315";
    for (auto _ : state) benchmark::DoNotOptimize(k.Konyvel(stock::Fajta::Szamla, fej, tetelek).rendben);
    state.counters["ms/bizonylat"] = benchmark::Counter(state.iterations() * 1e-3, benchmark::Counter::kIsRate |
                                                                                     benchmark::Counter::kInvert);
}

void BM_NyersRMW80(benchmark::State& state) {
    engine::Engine e;
    const std::string dir = Cikkek(e, "nyers", 1000);
    e.Select(1);
    e.USE(dir + "cikktorzs.dbf");
    e.SetIndexTo(dir + "cikktorzs.mdx");
    e.Set_Order_To(1);
    const int mezo = e.FieldNo("KESZLET");
    for (auto _ : state) {
        for (int i = 0; i < 80; ++i) {
            e.FindExact(Cikkszam(1 + i * 12));
            const uint32_t rec = e.RecNo();
            e.RLock();
            e.GetDbfRecord(rec);
            e.Scatter();
            e.values().setNumber(mezo, e.values().number(mezo) - 1);
            e.Replace();
            e.UnlockRec(rec);
        }
    }
    state.counters["ms/bizonylat"] = benchmark::Counter(state.iterations() * 1e-3, benchmark::Counter::kIsRate |
                                                                                     benchmark::Counter::kInvert);
}

// Item lines written without their index, then the index built at once.
void Tetelsorok(engine::Engine& e, const std::string& dir, const char* fej, const char* tet, int sorok) {
    const data::TableDecl& td = data::table(tet);
    const data::TableDecl& hd = data::table(fej);
    e.CreateDbf(dir + td.file, data::fieldSpecs(td));
    e.CreateDbf(dir + hd.file, data::fieldSpecs(hd));
    e.Select(1);
    e.USE(dir + hd.file + " EXCLUSIVE");
    const int dokumentumok = sorok / 80 + 1;
    for (int d = 1; d <= dokumentumok; ++d) {
        e.ClearRecord();
        char kod[16];
        std::snprintf(kod, sizeof kod, "2024-%05d", d % 100000);
        e.values().setText(e.FieldNo("KOD"), kod);
        e.values().setText(e.FieldNo("DATUM"), "2024.01.01");
        e.values().setLogical(e.FieldNo("EGYEDIVEVO"), true);
        e.Append();
    }
    e.MakeIndex(data::tagSpecs(hd));
    e.setProductionIndexFlag(true);
    e.USE(dir + td.file + " EXCLUSIVE");
    const int kodMezo = e.FieldNo("KOD"), cikkMezo = e.FieldNo("CIKKSZAM"), q = e.FieldNo("KESZLET"),
              p = e.FieldNo("EGYSEGAR"), kb = e.FieldNo("KESZLETBOL");
    for (int i = 0; i < sorok; ++i) {
        e.ClearRecord();
        char kod[16];
        std::snprintf(kod, sizeof kod, "2024-%05d", (i / 80 + 1) % 100000);
        engine::FieldValues v = e.values();
        v.setText(kodMezo, kod);
        // Every (sorok / 50)-th line is the measured article's: 50 per table.
        v.setText(cikkMezo, Cikkszam(i % (sorok / 50) == 0 ? 1 : 2 + i % 999));
        v.setNumber(q, 1 + i % 7);
        v.setNumber(p, 100 + i % 50);
        if (kb > 0) v.setLogical(kb, true);
        e.Append();
    }
    e.MakeIndex(data::tagSpecs(td));
    e.setProductionIndexFlag(true);
    e.USE("");
}

// A directory of n articles and a ledger of sorok item lines, half goods
// receipts, half invoices.
std::string Fokonyv(engine::Engine& e, const std::string& name, int n, int sorok) {
    const std::string dir = Cikkek(e, name + std::to_string(sorok), n);
    Tetelsorok(e, dir, "kulbefej.dbf", "kbtet.dbf", sorok / 2);
    Tetelsorok(e, dir, "mszkifej.dbf", "mktet.dbf", sorok / 2);
    return dir;
}

void BM_Karton(benchmark::State& state) {
    const int sorok = static_cast<int>(state.range(0));
    engine::Engine e;
    const std::string dir = Fokonyv(e, "karton", 1000, sorok);
    std::filesystem::create_directories(dir + "helyi");
    size_t n = 0;
    for (auto _ : state) n = stock::KartonEpites(e, dir, dir + "helyi/", Cikkszam(1)).sorok.size();
    state.counters["kartonsorok"] = static_cast<double>(n);
    state.counters["fokonyv_sorok"] = sorok;
}

// Process CPU time and wall time in milliseconds.
struct Ido {
    double cpu = 0, fal = 0;
    static Ido Most() {
        timespec c{}, f{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c);
        clock_gettime(CLOCK_MONOTONIC, &f);
        return {c.tv_sec * 1e3 + c.tv_nsec / 1e6, f.tv_sec * 1e3 + f.tv_nsec / 1e6};
    }
    Ido operator-(const Ido& o) const { return {cpu - o.cpu, fal - o.fal}; }
    Ido& operator+=(const Ido& o) {
        cpu += o.cpu;
        fal += o.fal;
        return *this;
    }
};

// Every article's KESZLET set to -1 by plain sequential writes.
void Elront(engine::Engine& e, const std::string& dir) {
    e.Select(1);
    e.USE(dir + "cikktorzs.dbf EXCLUSIVE");
    const int q = e.FieldNo("KESZLET");
    for (bool ok = e.GoTop(); ok && !e.dEOF(); ok = e.SKIP(1)) {
        e.values().setNumber(q, -1);
        e.Replace();
    }
    e.USE("");
}

void BM_Javitas(benchmark::State& state) {
    const int sorok = static_cast<int>(state.range(0));
    engine::Engine e;
    const std::string dir = Fokonyv(e, "javitas", 10000, sorok);
    stock::KonyvelesiBeallitas b;
    b.kozpontiDir = dir;
    stock::KeszletKonyvelo k(e, b);
    size_t javitva = 0, tetelek = 0;
    Ido ellenorzes, javitas;  // the two steps apart, CPU and wall
    for (auto _ : state) {
        state.PauseTiming();
        Elront(e, dir);
        state.ResumeTiming();
        Ido t0 = Ido::Most();
        const stock::KeszletSzamlalas s = stock::KeszletEllenorzes(e, dir);
        Ido t1 = Ido::Most();
        javitva = stock::KeszletJavitas(k, s.elteresek).javitva;
        Ido t2 = Ido::Most();
        ellenorzes += t1 - t0;
        javitas += t2 - t1;
        tetelek = s.tetelek;
    }
    state.counters["javitott_cikk"] = static_cast<double>(javitva);
    state.counters["tetelsorok"] = static_cast<double>(tetelek);
    const double n = static_cast<double>(state.iterations());
    state.counters["ellenorzes_cpu_ms"] = ellenorzes.cpu / n;
    state.counters["ellenorzes_fal_ms"] = ellenorzes.fal / n;
    state.counters["javitas_cpu_ms"] = javitas.cpu / n;
    state.counters["javitas_fal_ms"] = javitas.fal / n;
}

BENCHMARK(BM_Konyveles80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NyersRMW80)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Javitas)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Karton)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);

struct Takaritas {
    ~Takaritas() { std::filesystem::remove_all(kRoot); }
} takaritas;

}  // namespace

BENCHMARK_MAIN();
