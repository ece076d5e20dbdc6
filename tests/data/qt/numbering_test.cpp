// The numbering step: codes and document numbers issued under the append
// lock, serials raised under the counter record's lock, and two processes
// that number at once without issuing a code twice.
#include "data/numbering.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QSet>
#include <QThread>
#include <functional>

#include "register_fixture.h"

namespace data::testing {
namespace {

// Another workstation: a child process that runs body and exits with its
// answer; one byte per step through two pipes.
class MasikGep {
public:
    explicit MasikGep(std::function<int(MasikGep&)> body) {
        if (::pipe(hozza_) != 0 || ::pipe(tole_) != 0) std::abort();
        pid_ = ::fork();
        if (pid_ == 0) ::_exit(body(*this));
    }
    // Parent side.
    void Szol() { (void)!::write(hozza_[1], "x", 1); }
    bool Var() {
        char c;
        return ::read(tole_[0], &c, 1) == 1;
    }
    int Vege() {
        int status = 0;
        ::waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
    }
    // Child side.
    void Jelez() { (void)!::write(tole_[1], "x", 1); }
    void Megvar() {
        char c;
        (void)!::read(hozza_[0], &c, 1);
    }

private:
    pid_t pid_ = -1;
    int hozza_[2]{}, tole_[2]{};
};

class Numbering : public RegisterTest {
protected:
    std::unique_ptr<dataset::TTzDbf> Tabla(const char* file, const char* nev = "szamozo") {
        auto t = std::make_unique<dataset::TTzDbf>();
        t->SetName(QLatin1String(nev));
        t->ShowProgress = false;
        BindToCatalogue(*t, file, runtime);
        t->Open();
        return t;
    }
    // A child that holds a lock on the table with its own engine until told.
    MasikGep ZarTarto(const char* file, bool rekord) {
        const std::string utvonal = path(file).toStdString();
        return MasikGep([utvonal, rekord](MasikGep& g) {
            engine::Engine e;
            e.setErrorHandler([](uint16_t, const std::string&) {});
            e.Select(1);
            const bool ok = e.USE(utvonal) && e.Go(1) && (rekord ? e.RLock() : e.ALock());
            g.Jelez();
            g.Megvar();
            return ok ? 0 : 1;
        });
    }
    // The component's workarea holds no lock.
    static bool ZarNelkul(dataset::TTzDbf& t) {
        return engine::Engine::global().area(t.WorkArea()).lockKind == engine::LockKind::None;
    }
    static void Felvesz(dataset::TTzDbf& t, const QString& kod) {
        t.Append();
        t.FieldByName(QStringLiteral("KOD"))->SetAsString(kod);
        t.Post();
    }
};

TEST_F(Numbering, DocumentNumbersContinueTheLastSequenceAndStepOverTakenOnes) {
    struct Eset {
        QStringList megvan;
        const char* aktev;
        const char* vart;
    } esetek[] = {
        {{}, "2024", "2024-00001"},
        {{"2024-00041"}, "2024", "2024-00042"},
        {{"2003-00057", "2003-00012"}, "2004", "2004-00058"},  // a new year continues the sequence
        {{"2024-A0007"}, "2024", "2024-00001"},                // not a number: from 0
        {{"2024-00007", "2024-09999"}, "2024", "2024-10000"},  // continues past 09999
        {{"2024-99999"}, "2024", ""},  // used up: nothing is issued
    };
    for (const Eset& e : esetek) {
        auto t = Tabla("mszkifej.dbf");
        t->Zap();
        for (const QString& kod : e.megvan) Felvesz(*t, kod);
        QString kapott;
        const TKiadottKod k = UjKod(*t, BizonylatSzamSzabaly(e.aktev, 1), [&](const QString& kod) {
            kapott = kod;
            Felvesz(*t, kod);
        });
        EXPECT_TRUE(k.zarolva);
        EXPECT_EQ(k.kod, e.vart) << e.megvan.join(',').toStdString();
        EXPECT_EQ(kapott, e.vart);
        EXPECT_EQ(t->RecordCount(), e.megvan.size() + (*e.vart ? 1 : 0));
        EXPECT_TRUE(ZarNelkul(*t)) << "the posted append released the lock";
    }
}

TEST_F(Numbering, ARuleThatRunsOutIssuesNothing) {
    auto t = Tabla("mszkifej.dbf");
    Felvesz(*t, "2024-00001");
    TKodSzabaly szabaly = BizonylatSzamSzabaly("2024", 1);
    szabaly.elso = [](dataset::TTzCDataSet&, bool) { return QStringLiteral("2024-00001"); };
    szabaly.kovetkezo = [](const QString&) { return QString(); };
    bool hivva = false;
    const TKiadottKod k = UjKod(*t, szabaly, [&](const QString&) { hivva = true; });
    EXPECT_TRUE(k.zarolva);
    EXPECT_EQ(k.kod, "");
    EXPECT_FALSE(hivva);
    EXPECT_TRUE(ZarNelkul(*t));
}

TEST_F(Numbering, AnotherWorkstationsAppendLockIssuesNothingAndAFailedAppendReleasesTheLock) {
    auto t = Tabla("ugyfelek.dbf");
    Felvesz(*t, "00007");
    MasikGep masik = ZarTarto("ugyfelek.dbf", false);
    ASSERT_TRUE(masik.Var());
    bool hivva = false;
    const TKiadottKod k = UjKod(*t, UgyfelKodSzabaly(2), [&](const QString&) { hivva = true; }, {1, 10});
    EXPECT_FALSE(k.zarolva);
    EXPECT_FALSE(hivva);
    EXPECT_EQ(t->RecordCount(), 1);
    masik.Szol();
    EXPECT_EQ(masik.Vege(), 0);

    EXPECT_THROW(UjKod(*t, UgyfelKodSzabaly(2), [](const QString&) { throw platform::EAbort(); }), platform::EAbort);
    EXPECT_TRUE(ZarNelkul(*t)) << "the throwing caller left no lock behind";
    EXPECT_TRUE(UjKod(*t, UgyfelKodSzabaly(2), [&](const QString& kod) { Felvesz(*t, kod); }).zarolva);
    EXPECT_EQ(Lathato(*t, "KOD"), (QStringList{"00007", "00008"}));
}

// Two workstations add partners at once; each code is read inside the lock,
// so none is issued twice however the two interleave.
TEST_F(Numbering, TwoProcessesAddingPartnersAtOnceNeverShareACode) {
    constexpr int kEgyenkent = 12;
    Tabla("ugyfelek.dbf")->Close();  // created with its index
    auto felvetel = [this](int db) {
        auto t = Tabla("ugyfelek.dbf");
        for (int i = 0; i < db; ++i) {
            const TKiadottKod k = UjKod(*t, UgyfelKodSzabaly(2), [&](const QString& kod) {
                QThread::msleep(3);  // the other one tries meanwhile
                Felvesz(*t, kod);
            }, {400, 5});
            if (!k.zarolva) return 1;
        }
        return 0;
    };
    MasikGep masik([&](MasikGep&) { return felvetel(kEgyenkent); });
    EXPECT_EQ(felvetel(kEgyenkent), 0);
    EXPECT_EQ(masik.Vege(), 0);

    const QStringList kodok = Oszlop("ugyfelek.dbf", "KOD");
    EXPECT_EQ(kodok.size(), 2 * kEgyenkent);
    EXPECT_EQ(QSet<QString>(kodok.begin(), kodok.end()).size(), kodok.size()) << kodok.join(',').toStdString();
    EXPECT_TRUE(kodok.contains(OtJegyu(2 * kEgyenkent)));
}

TEST_F(Numbering, SerialCountersAreRaisedUnderTheRecordLockFromWhatIsOnDisk) {
    struct Eset {
        const char* szamlalo;
        const char* vart;
    } esetek[] = {{"", "00001"}, {"00057", "00058"}, {"  012", "00013"}};
    Feltolt("system.dbf", {{{"SZAMLASZAM", ""}}});
    auto t = Tabla("system.dbf");
    for (const Eset& e : esetek) {
        {
            // Written behind the component's back, as by another workstation.
            auto masik = Tabla("system.dbf", "masik");
            masik->Edit();
            masik->FieldByName("SZAMLASZAM")->SetAsString(e.szamlalo);
            masik->Post();
        }
        EXPECT_EQ(SorozatSzam(*t, "SZAMLASZAM"), e.vart);
        EXPECT_EQ(Oszlop("system.dbf", "SZAMLASZAM"), QStringList{e.vart});
    }

    MasikGep masik = ZarTarto("system.dbf", true);
    ASSERT_TRUE(masik.Var());
    EXPECT_EQ(SorozatSzam(*t, "SZAMLASZAM", {1, 10}), "") << "the record is locked elsewhere";
    EXPECT_EQ(Oszlop("system.dbf", "SZAMLASZAM"), QStringList{"00013"}) << "nothing written";
    masik.Szol();
    EXPECT_EQ(masik.Vege(), 0);
}

}  // namespace
}  // namespace data::testing
