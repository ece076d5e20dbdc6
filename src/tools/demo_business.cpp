#include "tools/demo_business.h"

#include <QDir>
#include <QElapsedTimer>

#include <random>
#include <stdexcept>
#include <vector>

#include "data/Uadat.h"
#include "data/alap_zar.h"
#include "data/alapbeallitas.h"
#include "data/runtime.h"
#include "documents/bizonylat_lepesek.h"
#include "documents/konyveles.h"
#include "engine/engine.h"
#include "platform/dialogs.h"
#include "platform/field.h"
#include "sales/szamla_fajta.h"
#include "sales/szamla_konyveles.h"
#include "sales/valasztok.h"
#include "tools/demo_data.h"
#include "tools/demo_gyartas.h"
#include "tools/demo_purchase.h"
#include "tools/demo_kis_bizonylatok.h"

namespace tools {
namespace {

// Boxes of the steps go to the terminal; questions are answered with the
// first button.
class TKonzolDialogok : public platform::TDialogDriver {
public:
    platform::TModalResult ShowModal(platform::TForm&) override { return platform::mrCancel; }
    platform::TModalResult MessageBox(const platform::TMessageRequest& r) override {
        fprintf(stderr, "%s\n", r.Text.toLocal8Bit().constData());
        return r.Buttons & platform::mbYes ? platform::mrYes : platform::mrOk;
    }
    std::optional<QString> OpenFile(const platform::TOpenFileRequest&) override { return std::nullopt; }
    std::optional<QFont> ChooseFont(const QFont&) override { return std::nullopt; }
};

struct TTablak {
    explicit TTablak(data::TRuntime& rt) : rt(rt) {}
    std::unique_ptr<dataset::TTzDbf> Nyit(const char* fajl) {
        auto t = std::make_unique<dataset::TTzDbf>();
        t->ShowProgress = false;
        data::BindToCatalogue(*t, fajl, rt);
        t->SetExclusive(false);  // two workstations may run at once
        t->Open();
        return t;
    }
    data::TRuntime& rt;
};

class TDemo {
public:
    TDemo(const TDemoBeallitas& b, data::TRuntime& rt) : b_(b), rt_(rt), tablak_(rt), veletlen_(b.mag) {}

    TDemoEredmeny Futtat() {
        QElapsedTimer ido;
        ido.start();
        auto system = tablak_.Nyit("system.dbf");
        auto cikkek = tablak_.Nyit("cikktorzs.dbf");
        auto ugyfelek = tablak_.Nyit("ugyfelek.dbf");
        {
            // Two runs starting at once on an empty directory create the
            // business once: the second waits here and looks again. A run
            // killed while creating it leaves what the next one completes.
            const data::TAlapZar zar(dataset::FilePath(system->DbfFileName()));
            system->First();
            if (!TDemoAdatok::Kesz(*system, *cikkek)) {
                e_.ujUzlet = true;
                TDemoAdatok adatok(tablak_.rt);
                adatok.Letrehoz(*system, *cikkek, *ugyfelek, e_);
            }
            // Without employees nobody could sign in to the program afterwards.
            e_.dolgozok = data::AlapDolgozokFelvetele(*tablak_.Nyit("uzletkotok.dbf"), data::TAlapBeallitas::Betolt());
            for (ugyfelek->First(); !ugyfelek->Eof(); ugyfelek->Next()) vevok_.push_back(sales::VevoRekordbol(*ugyfelek));
            for (cikkek->First(); !cikkek->Eof(); cikkek->Next()) cikklista_.push_back(sales::CikkRekordbol(*cikkek));
            e_.partnerek = static_cast<int>(vevok_.size());
            e_.cikkek = static_cast<int>(cikklista_.size());
            system->First();
            rt_.aktev = system->FieldByName(QStringLiteral("AKTEV"))->AsString().trimmed();
            // The opening stock and the first assemblies belong to the new
            // business: due while it has no goods receipt yet (also after a
            // run killed before them).
            if ((e_.ujUzlet || TDemoAdatok::DemoUzlet(*system)) && tablak_.Nyit("kulbefej.dbf")->IsEmpty())
                GyartasDemo(rt_, *system, cikklista_, e_);
        }
        ugyfelek->Close();
        cikkek->Close();

        Beszerzes(*system);
        auto fej = tablak_.Nyit("mszkifej.dbf");
        auto tet = tablak_.Nyit("mktet.dbf");
        auto work = tablak_.Nyit("mktetwork.dbf");
        documents::TBizonylatLepesek lepesek(sales::SzamlaFajta(sales::SzamlaKonyveles(rt_)),
                                             documents::TBizonylatTablak{*fej, *tet, *work, *system}, rt_);
        HelyEllenorzes(lepesek);
        int kesz = 0;
        while (kesz < b_.dokumentumok) {
            const int dobas = Veletlen(0, 99);
            if (dobas < 6 && !sajat_.empty()) {
                if (Storno(lepesek)) ++kesz;
            } else if (dobas < 12 && !sajat_.empty()) {
                Modositas(lepesek);
            } else if (UjSzamla(lepesek)) {
                ++kesz;
            }
            if (b_.halado && (kesz % 50 == 0 || kesz == b_.dokumentumok)) b_.halado(kesz, b_.dokumentumok);
        }
        if (b_.cikk.isEmpty()) e_.szallito = SzallitoDemo(rt_, lepesek, vevok_, cikklista_, b_.dokumentumok / 20, veletlen_);
        if (b_.cikk.isEmpty()) KisBizonylatok(rt_, lepesek, vevok_, cikklista_, veletlen_, b_.dokumentumok / 10, e_.tovabbi);
        e_.masodperc = ido.elapsed() / 1000.0;
        return e_;
    }

private:
    int Veletlen(int tol, int ig) { return std::uniform_int_distribution<int>(tol, ig)(veletlen_); }

    // Goods bought before the run's sales, and orders placed with suppliers
    // (not in a one-article run, whose stock the sales alone decide).
    void Beszerzes(dataset::TTzDbf& system) {
        if (!b_.cikk.isEmpty() || b_.dokumentumok <= 0) return;
        TBeszerzesDemo d{b_.dokumentumok / 20 + 1, b_.dokumentumok / 50 + 1, [this](int t, int i) { return Veletlen(t, i); }};
        const TBeszerzesEredmeny r = BeszerzesDemo(rt_, system, vevok_, cikklista_, d);
        e_.bevetelek = r.bevetelek;
        e_.rendelesek = r.rendelesek;
        e_.sikertelen += r.sikertelen;
    }

    // Every document takes a number of the business year, whose sequence
    // has five digits; years are not closed here, so a run that cannot
    // fit stops before it starts.
    void HelyEllenorzes(documents::TBizonylatLepesek& l) {
        const QString kovetkezo = l.VarhatoKod();
        const int szabad = kovetkezo.isEmpty() ? 0 : 99999 - kovetkezo.mid(5).toInt() + 1;
        if (b_.dokumentumok > szabad)
            throw std::runtime_error(QStringLiteral("the business year %1 has numbers for %2 more documents only "
                                                    "(five-digit sequence; the demo does not close years)")
                                         .arg(l.Aktev())
                                         .arg(szabad)
                                         .toStdString());
    }

    bool Tarolt(const documents::TMentes& m, bool uj) {
        if (!m.tarolva) {
            ++e_.sikertelen;
            fprintf(stderr, "%s\n", m.uzenet.toLocal8Bit().constData());
        }
        // No number: the lock was refused throughout or the year's five-digit
        // sequence is used up; the run stops instead of trying forever.
        if (m.kod.isEmpty()) throw std::runtime_error(m.uzenet.toStdString());
        if (uj) {
            if (e_.elsoKod.isEmpty()) e_.elsoKod = m.kod;
            e_.utolsoKod = m.kod;
        }
        return true;
    }

    bool UjSzamla(documents::TBizonylatLepesek& l) {
        l.Uj();
        const documents::TVevo& v = vevok_[static_cast<size_t>(Veletlen(0, static_cast<int>(vevok_.size()) - 1))];
        l.VevoBeallitas(v);
        const int sorok = b_.cikk.isEmpty() ? Veletlen(1, 6) : 1;
        const double kedv = Veletlen(0, 9) == 0 ? 5 : 0;
        l.Beallit(QStringLiteral("KEDVEZMENY"), kedv);
        for (int i = 1; i <= sorok; ++i) {
            const documents::TCikk& c = Cikk();
            documents::TTetelSor s = l.MunkaSor(i);
            documents::CikkbolKitolt(s, c, v.arkategori.isEmpty() ? QStringLiteral("1") : v.arkategori, kedv, v,
                                     l.Szoveg(QStringLiteral("KOD")));
            s.keszlet = Veletlen(1, 10);
            l.MunkaSorIras(i, s);
        }
        const documents::TMentes m = l.Mentes();
        if (!Tarolt(m, true)) return false;
        ++e_.szamlak;
        sajat_.push_back(m.kod);
        return true;
    }

    const documents::TCikk& Cikk() {
        if (!b_.cikk.isEmpty())
            for (const documents::TCikk& c : cikklista_)
                if (c.kod == b_.cikk) return c;
        return cikklista_[static_cast<size_t>(Veletlen(0, static_cast<int>(cikklista_.size()) - 1))];
    }

    bool Pozicio(documents::TBizonylatLepesek& l, QString& kod) {
        kod = sajat_[static_cast<size_t>(Veletlen(0, static_cast<int>(sajat_.size()) - 1))];
        l.Tablak().fej.SetOrderTo(1);
        return l.Tablak().fej.FindExact(kod);
    }

    bool Storno(documents::TBizonylatLepesek& l) {
        QString kod;
        if (!Pozicio(l, kod) || l.Storno() != QString()) return false;
        const documents::TMentes m = l.Mentes();
        if (!Tarolt(m, true)) return false;
        ++e_.stornok;
        std::erase(sajat_, kod);
        return true;
    }

    void Modositas(documents::TBizonylatLepesek& l) {
        QString kod;
        if (!Pozicio(l, kod) || l.Javitas() != QString()) return;
        documents::TTetelSor s = l.MunkaSor(1);
        s.keszlet += 1;
        l.MunkaSorIras(1, s);
        if (l.Mentes().tarolva) ++e_.modositasok;
    }

    const TDemoBeallitas& b_;
    data::TRuntime& rt_;
    TTablak tablak_;
    std::mt19937 veletlen_;
    TDemoEredmeny e_;
    std::vector<documents::TVevo> vevok_;
    std::vector<documents::TCikk> cikklista_;
    std::vector<QString> sajat_;  // open invoices of this run that may be changed or cancelled
};

}  // namespace

TDemoEredmeny Demo(const TDemoBeallitas& b) {
    QString dir = QDir(b.konyvtar).absolutePath() + QLatin1Char('/');
    if (!QFile::exists(dir + QStringLiteral("mszkifej.dbf")) || !QFile::exists(dir + QStringLiteral("cikktorzs.dbf")))
        throw std::runtime_error("not a database (run raktar-db init DIR --local first): " + dir.toStdString());
    data::TRuntime rt;
    rt.netUtvona = rt.lokUtvona = dir;
    if (b.munkahely > 0) {
        rt.lokUtvona = dir + QStringLiteral("ws-%1/").arg(b.munkahely);
        QDir().mkpath(rt.lokUtvona);
    }
    rt.dolgozoKod = QStringLiteral("001");
    engine::Engine::global().settings.exceptionMode = true;
    // Two workstations append items at once: a refused append lock is tried
    // again instead of ending the run.
    engine::Engine::global().settings.lockRetries = 200, engine::Engine::global().settings.lockPauseMs = 10;
    TKonzolDialogok dialogok;
    platform::TDialogDriver* elozo = platform::SetDialogDriver(&dialogok);
    try {
        TDemo demo(b, rt);
        TDemoEredmeny e = demo.Futtat();
        platform::SetDialogDriver(elozo);
        return e;
    } catch (...) {
        platform::SetDialogDriver(elozo);
        throw;
    }
}

}  // namespace tools
