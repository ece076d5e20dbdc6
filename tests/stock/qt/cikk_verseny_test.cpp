// An article edited in its window while another workstation posts to it:
// the window writes only what its user changed and the posting stays. The
// quantities and values that only postings change cannot be typed in any
// grid or edit of the article master.
#include <sys/wait.h>
#include <unistd.h>

#include <QTableView>
#include <QTest>

#include "data/qt/register_fixture.h"
#include "stock/Ufforaktar.h"
#include "stock/konyveles.h"

namespace stock::testing {
namespace {

const char* const kCikk = "00100000007";

class CikkVerseny : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        Feltolt("cikktorzs.dbf", {{{"KOD", kCikk}, {"NEV", "Csavar"}, {"ELADAR", 150}, {"KESZLET", 10},
                                   {"OKESZLET", 10}, {"ERTEK", 1000}, {"OERTEK", 1000}, {"EGYSEGAR", 100}}});
        ablak.reset(platform::CreateForm<Tfforaktar>(*adat, runtime));
    }
    void TearDown() override {
        ablak.reset();
        RegisterTest::TearDown();
    }
    // Another workstation: a process of its own posts a goods receipt of
    // q at p to the article through the posting service.
    void MasikMunkahelyBevetelez(double q, double p) {
        const std::string dir = runtime.netUtvona.toStdString();
        const pid_t pid = ::fork();
        if (pid == 0) {
            engine::Engine own;
            own.setErrorHandler([](uint16_t, const std::string&) {});
            KonyvelesiBeallitas b;
            b.kozpontiDir = dir;
            KeszletKonyvelo k(own, b);
            Fej f;
            f.kod = "2026-00001";
            f.datum = f.teljDat = "20261214";
            Tetel t;
            t.cikkszam = kCikk;
            t.nev = "Csavar";
            t.keszlet = q;
            t.egysegar = p;
            t.keszletbol = true;
            ::_exit(k.Konyvel(Fajta::Bevetel, f, {t}).rendben ? 0 : 1);
        }
        int status = -1;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // A field of the article as stored.
    double Tarolt(const char* mezo) {
        dataset::TTzDbf t;
        t.SetName(QStringLiteral("olvaso"));
        t.ShowProgress = false;
        data::BindToCatalogue(t, "cikktorzs.dbf", runtime);
        t.Open();
        t.First();
        const double v = t.FieldByName(QLatin1String(mezo))->AsFloat();
        t.Close();
        return v;
    }
    std::unique_ptr<Tfforaktar> ablak;
};

TEST_F(CikkVerseny, AnEditOpenWhileAnotherWorkstationPostsKeepsBothChanges) {
    dialogs.ExpectForm(QStringLiteral("Tfforaktar"), [&](platform::TForm&) {
        ablak->Tabla->SetOrderTo(1);
        ASSERT_TRUE(ablak->Tabla->FindExact(kCikk));
        dialogs.ExpectForm<Tcikkimp>([&](Tcikkimp& f) {
            ablak->Tabla->FieldByName("NEV")->SetAsString(QStringLiteral("Csavar M6"));
            ablak->Tabla->FieldByName("ELADAR")->SetAsFloat(160);
            // The receipt of 5 at 100 lands while the form is still open.
            MasikMunkahelyBevetelez(5, 100);
            f.Rendben->Click();
        });
        ablak->BitBtn12->Click();
        // The window shows the record as stored now.
        EXPECT_DOUBLE_EQ(ablak->Tabla->FieldByName("KESZLET")->AsFloat(), 15);
        ablak->BitBtn2->Click();
    });
    ablak->ShowModal();
    EXPECT_EQ(Oszlop("cikktorzs.dbf", "NEV"), QStringList{"Csavar M6"});
    EXPECT_DOUBLE_EQ(Tarolt("ELADAR"), 160);
    // The receipt: quantity and value +5 and +500, purchased value 500.
    EXPECT_DOUBLE_EQ(Tarolt("KESZLET"), 15);
    EXPECT_DOUBLE_EQ(Tarolt("OKESZLET"), 15);
    EXPECT_DOUBLE_EQ(Tarolt("ERTEK"), 1500);
    EXPECT_DOUBLE_EQ(Tarolt("OERTEK"), 1500);
    EXPECT_DOUBLE_EQ(Tarolt("BEERTEK"), 500);
    EXPECT_DOUBLE_EQ(Tarolt("UTBESZAR"), 100);
}

TEST_F(CikkVerseny, NoArticleGridOrEditTakesATypedQuantityOrValue) {
    const QStringList konyvelt = {"KESZLET", "OKESZLET", "ERTEK", "OERTEK", "BEERTEK", "KIERTEK", "LEKOTVE", "RENDELVE"};
    dialogs.ExpectForm(QStringLiteral("Tfforaktar"), [&](platform::TForm&) {
        int racsok = 0, vedett = 0;
        for (platform::TDBGrid* racs : ablak->findChildren<platform::TDBGrid*>()) {
            ++racsok;
            for (int c = 0; c < racs->ColumnCount(); ++c) {
                const QString mezo = racs->Columns(c)->FieldName();
                racs->SetSelectedIndex(c);
                racs->ShowEditor();
                if (konyvelt.contains(mezo)) {
                    ++vedett;
                    EXPECT_FALSE(racs->EditorMode()) << mezo.toStdString();
                } else if (mezo == QLatin1String("NEV")) {
                    EXPECT_TRUE(racs->EditorMode()) << "the name stays editable in place";
                }
                // Leave the cell and the record as they were.
                if (racs->EditorMode()) QTest::keyClick(racs->View(), Qt::Key_Escape);
                ablak->Tabla->Cancel();
            }
        }
        EXPECT_GE(racsok, 4);
        EXPECT_GE(vedett, 5);  // Készleten, Készlet, Főraktárban, Összesen, Rendelt me., ...
        // Typed into a field directly, as a script of the window would.
        ablak->Tabla->Edit();
        for (const QString& m : konyvelt) EXPECT_FALSE(ablak->Tabla->FieldByName(m)->CanModify()) << m.toStdString();
        EXPECT_TRUE(ablak->Tabla->FieldByName("NEV")->CanModify());
        ablak->Tabla->Cancel();
        dialogs.ExpectForm<Tcikkimp>([&](Tcikkimp& f) {
            for (const QString& m : konyvelt) {
                auto* e = f.findChild<platform::TDBEdit*>(QStringLiteral("DB") + m);
                if (e) EXPECT_TRUE(e->isReadOnly()) << m.toStdString();
            }
            EXPECT_FALSE(f.DBEdit2->isReadOnly());
            f.Megse->Click();
        });
        ablak->BitBtn12->Click();
        ablak->BitBtn2->Click();
    });
    ablak->ShowModal();
    EXPECT_DOUBLE_EQ(Tarolt("KESZLET"), 10);
}

}  // namespace
}  // namespace stock::testing
