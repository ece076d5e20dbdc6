// Batch invoicing: due customers get one invoice from their reference
// offer (or its first item at the fixed amount), numbered and given serials
// like every invoice, without stock; a second run the same day makes
// nothing; two runs started at once in two processes make each invoice
// exactly once.
#include <sys/wait.h>
#include <unistd.h>

#include "sales/lebego_szamlak.h"
#include "szallito_fixture.h"

namespace sales {
namespace {

// Sets up a batch-invoicing run over four customers and a three-line reference offer, then checks
// what sales::LebegoSzamlak and its dialog wrapper LebegoSzamlakElkeszitese store. SetUp empties t
// so each run opens its own tables, and builds DATUMSOR lists from today, a week back and
// tomorrow, so which customers are due depends on the current date. mszkifej starts with
// 2006-00007, so new invoice codes continue at 00008. Results are read back through Tabla, Cikk
// and Rekordok of SzallitoTest. The last test forks two processes that a single pipe write starts
// together.
class LebegoSzamlak : public testing::SzallitoTest {
protected:
    void SetUp() override {
        SzallitoTest::SetUp();
        t.clear();  // the run opens its own tables
        ma = QDate::currentDate();
        // A two-date list, seven days ago and today, in yyyy.MM.dd form and separated by a space;
        // customers 00002, 00003 and 00005 use it.
        const QString naptar = ma.addDays(-7).toString(QStringLiteral("yyyy.MM.dd")) + QStringLiteral(" ") +
                               ma.toString(QStringLiteral("yyyy.MM.dd"));
        // Customer 00004 has only tomorrow, so it is not due today.
        const QString holnap = ma.addDays(1).toString(QStringLiteral("yyyy.MM.dd"));
        Feltolt("ugyfelek.dbf",
                {{{"KOD", "00002"}, {"NEV1", "Tisza Zrt."}, {"VAROS", "Szeged"}, {"ADOSZAM", "12345678-2-06"},
                  {"FIZMOD", "Átutalás"}, {"ATUT_HAT", 15}, {"MINTA_SZ", "2006-00003"}, {"DATUMSOR", naptar}},
                 {{"KOD", "00003"}, {"NEV1", "Rába Kft."}, {"FIZMOD", "Készpénz"}, {"MINTA_SZ", "2006-00003"},
                  {"SZ_OSSZEG", 5000}, {"DATUMSOR", naptar}},
                 {{"KOD", "00004"}, {"NEV1", "Holnapi Bt."}, {"MINTA_SZ", "2006-00003"}, {"DATUMSOR", holnap}},
                 {{"KOD", "00005"}, {"NEV1", "Minta nélkül"}, {"MINTA_SZ", "2006-00099"}, {"DATUMSOR", naptar},
                  {"AKT_SSZ", "régi"}}});
        // Reference offer 2006-00003: 2 × 1000 at 25 %, 3 × 100 at 5 %, and 1 × 300 at 20 % with
        // no article code.
        Feltolt("ajtet.dbf",
                {{{"KOD", "2006-00003"}, {"CIKKSZAM", "SZE00000001"}, {"NEV", "Karbantartás"}, {"KESZLET", 2},
                  {"EGYSEGAR", 1000}, {"AFA", 25}, {"SORSZAM", 1}},
                 {{"KOD", "2006-00003"}, {"CIKKSZAM", "SZE00000002"}, {"NEV", "Anyag"}, {"KESZLET", 3},
                  {"EGYSEGAR", 100}, {"AFA", 5}, {"SORSZAM", 2}},
                 {{"KOD", "2006-00003"}, {"CIKKSZAM", ""}, {"NEV", "Kiszállás"}, {"KESZLET", 1}, {"EGYSEGAR", 300},
                  {"AFA", 20}, {"SORSZAM", 3}}});
        // An existing header, so the run's codes continue after 2006-00007.
        Feltolt("mszkifej.dbf", {{{"KOD", "2006-00007"}}});
    }
    QDate ma;
};

TEST_F(LebegoSzamlak, DueCustomersGetOneInvoiceEachAndASecondRunNone) {
    const TLebegoEredmeny e = sales::LebegoSzamlak(rt, ma);
    // Three due (00002, 00003, 00005) but only two invoices, because 00005's offer has no lines.
    EXPECT_EQ(e.esedekes, 3);
    EXPECT_EQ(e.szamlak, (QStringList{"2006-00008", "2006-00009"}));
    dataset::TTzDbf& fej = Tabla("mszkifej.dbf");
    fej.SetOrderTo(1);
    ASSERT_TRUE(fej.FindExact(QStringLiteral("2006-00008")));
    auto S = [&](const char* m) { return fej.FieldByName(QLatin1String(m))->AsString().trimmed(); };
    auto N = [&](const char* m) { return fej.FieldByName(QLatin1String(m))->AsFloat(); };
    EXPECT_EQ(S("AVKOD"), "00002");
    EXPECT_EQ(S("AVNEV"), "Tisza Zrt.");
    EXPECT_EQ(S("AVVAROS"), "Szeged");
    EXPECT_EQ(S("ADOSZAM"), "12345678-2-06");
    EXPECT_EQ(S("SZLSZAM"), "2006-00042");
    // Due date is today plus the customer's ATUT_HAT of 15 days.
    EXPECT_EQ(fej.FieldByName(QStringLiteral("FIZ_HAT"))->AsDate(), ma.addDays(15));
    EXPECT_FALSE(fej.FieldByName(QStringLiteral("EGYEDIVEVO"))->AsBoolean());
    // All three offer lines count in the totals, including the 20 % line that has no base.
    EXPECT_DOUBLE_EQ(N("SZAMLFT"), 2000 + 300 + 300);
    EXPECT_DOUBLE_EQ(N("AFA_ERTEK"), 500 + 15 + 60);
    EXPECT_DOUBLE_EQ(N("AFAALAP25"), 2000);
    EXPECT_DOUBLE_EQ(N("AFAALAP5"), 300);
    EXPECT_DOUBLE_EQ(N("AFAALAP20"), 0);  // batch invoices have no 20 % base
    ASSERT_TRUE(fej.FindExact(QStringLiteral("2006-00009")));
    EXPECT_EQ(S("SZLSZAM"), "2006-00043");
    // 00003 has no ATUT_HAT, so its due date is today.
    EXPECT_EQ(fej.FieldByName(QStringLiteral("FIZ_HAT"))->AsDate(), ma);
    // SZ_OSSZEG 5000 prices only the first offer line: 2 pieces give 10000, and the invoice has
    // that single line.
    EXPECT_DOUBLE_EQ(N("SZAMLFT"), 10000);  // the first item's 2 pieces at 5000
    dataset::TTzDbf& tet = Tabla("mktet.dbf");
    int tetelek8 = 0, tetelek9 = 0;
    for (tet.First(); !tet.Eof(); tet.Next()) {
        const QString kod = tet.FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
        tetelek8 += kod == QLatin1String("2006-00008");
        tetelek9 += kod == QLatin1String("2006-00009");
    }
    EXPECT_EQ(tetelek8, 3);
    EXPECT_EQ(tetelek9, 1);
    // The customers' marks: the day for every due customer, the serial for
    // those invoiced.
    dataset::TTzDbf& u = Tabla("ugyfelek.dbf");
    u.SetOrderTo(0);
    std::map<QString, std::pair<QDate, QString>> jel;
    for (u.First(); !u.Eof(); u.Next())
        jel[u.FieldByName(QStringLiteral("KOD"))->AsString().trimmed()] = {
            u.FieldByName(QStringLiteral("SZAMLAZAND"))->AsDate(), u.FieldByName(QStringLiteral("AKT_SSZ"))->AsString().trimmed()};
    // Every due customer gets today's date in SZAMLAZAND, but AKT_SSZ gets the serial only when an
    // invoice was made; so 00005 keeps "régi", and 00004, not due, keeps an empty date.
    EXPECT_EQ(jel[QStringLiteral("00002")], std::pair(ma, QStringLiteral("2006-00042")));
    EXPECT_EQ(jel[QStringLiteral("00003")], std::pair(ma, QStringLiteral("2006-00043")));
    EXPECT_EQ(jel[QStringLiteral("00004")].first, QDate());
    EXPECT_EQ(jel[QStringLiteral("00005")], std::pair(ma, QStringLiteral("régi")));
    // No stock moved.
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 10);
    EXPECT_EQ(Rekordok("forg100.dbf"), 0);

    // The table handles are dropped again, so the second run opens the files the first run wrote.
    t.clear();
    const TLebegoEredmeny masodik = sales::LebegoSzamlak(rt, ma);
    EXPECT_TRUE(masodik.szamlak.isEmpty());
    // Still the placeholder plus two: a second run on the same day adds nothing.
    EXPECT_EQ(Rekordok("mszkifej.dbf"), 3);
}

// The end of a run says how many invoices it made; a second run the same
// day says none.
TEST_F(LebegoSzamlak, TheEndMessageSaysHowManyInvoicesWereMade) {
    // The confirmation is answered Yes, and the end message is matched by its text.
    dialogs.ExpectMessageContaining("Valóban elinditja a sorozat számlák készítését ?", platform::mrYes)
        .ExpectMessageContaining("Esedékes ügyfelek: 3, elkészült számlák: 2 (2006-00008 – 2006-00009).");
    LebegoSzamlakElkeszitese(rt);
    EXPECT_TRUE(dialogs.Done());
    dialogs.ExpectMessageContaining("Valóban elinditja a sorozat számlák készítését ?", platform::mrYes)
        .ExpectMessageContaining("elkészült számlák: 0.");
    LebegoSzamlakElkeszitese(rt);
    EXPECT_EQ(Rekordok("mszkifej.dbf"), 3);
}

TEST_F(LebegoSzamlak, TwoRunsAtOnceInTwoProcessesMakeEachInvoiceOnce) {
    // Many due customers, so that the two runs overlap (with the three due
    // customers of the fixture: 32 invoices).
    std::vector<QVariantMap> vevok;
    const QString naptar = ma.toString(QStringLiteral("yyyy.MM.dd"));
    // Codes 00010 to 00039, zero-padded to five digits: 30 more customers due today.
    for (int i = 10; i < 40; ++i)
        vevok.push_back({{"KOD", QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'))},
                         {"NEV1", QStringLiteral("Vevő %1").arg(i)},
                         {"MINTA_SZ", "2006-00003"},
                         {"DATUMSOR", naptar}});
    Feltolt("ugyfelek.dbf", vevok);
    int indit[2];
    // Both children block reading this pipe, so one write releases them together.
    ASSERT_EQ(::pipe(indit), 0);
    pid_t gyerekek[2];
    for (pid_t& p : gyerekek) {
        p = ::fork();
        if (p == 0) {
            char c;
            (void)!::read(indit[0], &c, 1);
            // Each child resets the engine it inherited and turns on exception mode, so a failing
            // run throws and is caught below.
            engine::Engine::global().reset();
            engine::Engine::global().settings.exceptionMode = true;
            int db = -1;
            try {
                db = static_cast<int>(sales::LebegoSzamlak(rt, ma).szamlak.size());
            } catch (...) {
            }
            ::_exit(db < 0 ? 255 : db);
        }
    }
    // One byte for each waiting child.
    ASSERT_EQ(::write(indit[1], "xx", 2), 2);
    int osszes = 0;
    for (pid_t p : gyerekek) {
        int status = 0;
        ::waitpid(p, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 255);
        // The children's counts must sum to the 32 due invoices: none made twice, none missed.
        osszes += WEXITSTATUS(status);
    }
    EXPECT_EQ(osszes, 32);
    dataset::TTzDbf& fej = Tabla("mszkifej.dbf");
    std::map<QString, int> vevonkent;
    std::map<QString, int> vart;  // items expected per invoice: the fixed-amount customer's one
    QSet<QString> kodok, sorszamok;
    for (fej.First(); !fej.Eof(); fej.Next()) {
        const QString vevo = fej.FieldByName(QStringLiteral("AVKOD"))->AsString().trimmed();
        ++vevonkent[vevo];
        kodok << fej.FieldByName(QStringLiteral("KOD"))->AsString().trimmed();
        // The placeholder 2006-00007 has no customer code, so it is left out of vart; 00003, the
        // fixed-amount customer, expects one line, every other customer three.
        if (!vevo.isEmpty()) vart[fej.FieldByName(QStringLiteral("KOD"))->AsString().trimmed()] = vevo == QLatin1String("00003") ? 1 : 3;
        sorszamok << fej.FieldByName(QStringLiteral("SZLSZAM"))->AsString().trimmed();
    }
    // 32 new headers plus the placeholder.
    EXPECT_EQ(fej.RecordCount(), 33);
    EXPECT_EQ(kodok.size(), 33);
    EXPECT_EQ(sorszamok.size(), 33);  // the placeholder's empty one and 32 serials
    for (const auto& [vevo, db] : vevonkent) EXPECT_EQ(db, 1) << vevo.toStdString();
    dataset::TTzDbf& tet = Tabla("mktet.dbf");
    std::map<QString, int> tetelek;
    for (tet.First(); !tet.Eof(); tet.Next()) ++tetelek[tet.FieldByName(QStringLiteral("KOD"))->AsString().trimmed()];
    for (const auto& [kod, db] : vart) EXPECT_EQ(tetelek[kod], db) << kod.toStdString();
    // 31 invoices with the offer's three lines and one fixed-amount invoice with a single line.
    EXPECT_EQ(tet.RecordCount(), 31 * 3 + 1);
}

}  // namespace
}  // namespace sales
