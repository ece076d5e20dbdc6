// Three processes posting to one article at once: nothing may be lost.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "engine/semaphore.h"
#include "stock_fixture.h"

namespace stock::testing {
namespace {

class TobbFolyamat : public StockTest {};

TEST_F(TobbFolyamat, TwoRaiseAndOneLowersTheSameArticle500TimesEach) {
    const std::string A = "00100000001";
    Cikk(A);
    { Tabla k(e, dir(), "keszlet.dbf", 5); }  // the database exists before the workstations start
    // All files are closed so that no open handles are carried into the forked children.
    e.closeAll();
    // The semaphore pause is shortened for the contended run and set back to 10000 afterwards.
    engine::Semaphore::pauseMicros = 1000;
    auto child = [this, &A](Fajta fajta) {
        const pid_t pid = ::fork();
        // The parent only receives the pid. The child goes on with an Engine of its own.
        if (pid != 0) return pid;
        engine::Engine own;
        // Errors are silenced here because failures are detected through r.rendben. _exit ends the
        // child without running the parent's test teardown.
        own.setErrorHandler([](uint16_t, const std::string&) {});
        KonyvelesiBeallitas b;
        b.kozpontiDir = dir();
        b.zarolas = {2000, 1};
        KeszletKonyvelo k(own, b);
        Fej f;
        f.kod = "x";
        for (int i = 0; i < 500; ++i) {
            Eredmeny r = k.Konyvel(fajta, f, {T(A, 1, 2)});
            if (!r.rendben) {
                std::fprintf(stderr, "posting %d: %s\n", i, r.hiba.c_str());
                ::_exit(1);
            }
        }
        ::_exit(0);
    };
    // Two children each add 500 units and one removes 500, so 1000 − 500 leaves 500. At unit price
    // 2, the 500 units give a value of 1000.
    const pid_t p1 = child(Fajta::Bevetel), p2 = child(Fajta::Bevetel), p3 = child(Fajta::Szallito);
    for (pid_t p : {p1, p2, p3}) {
        int status = 0;
        ::waitpid(p, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    engine::Semaphore::pauseMicros = 10000;
    EXPECT_DOUBLE_EQ(CikkSzam(A, "KESZLET"), 500);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "OKESZLET"), 500);
    EXPECT_DOUBLE_EQ(CikkSzam(A, "ERTEK"), 1000);
    EXPECT_DOUBLE_EQ(FoRaktar(A), 500);
    {
        Tabla t(e, dir(), "keszlet.dbf", 0);
        t.Valaszt();
        // Although three processes posted at the same time, only one stock line may exist.
        EXPECT_EQ(e.RecCount(), 1u);  // the line was appended once
    }
    e.closeAll();
    for (const char* f : {"cikktorzs.dbf", "keszlet.dbf"}) {
        // The database tool's check is run on both files. Its output goes to check.txt, which is
        // printed if the check fails.
        const std::string cmd = std::string(RAKTAR_DB_TOOL) + " check " + path(f) + " >" + path("check.txt") + " 2>&1";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << f << ": " << std::string(engine::testing::readFile(path("check.txt")).begin(),
                                                                           engine::testing::readFile(path("check.txt")).end());
    }
}

}  // namespace
}  // namespace stock::testing
