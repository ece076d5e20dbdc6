// Totals by VAT rate.
#include "bizonylat_fixture.h"
#include "documents/osszesites.h"
#include "documents/tetel_bevitel.h"
#include "purchase/bevetel_fajta.h"
#include "sales/ajanlat_fajta.h"
#include "sales/eloleg_fajta.h"
#include "sales/nyugta_fajta.h"
#include "sales/szallito_fajta.h"
#include "sales/vevorendeles_fajta.h"

namespace documents::testing {
namespace {

// A is listed at 1 234.50 less 10 %, so KedvezmenyAlkalmaz makes its unit price 1 111.05 and its
// value 3 × 1 111.05 = 3 333.15, while B is 2 × 500 = 1 000. With the rounding switch off the VAT
// 833.2875 + 50 = 883.2875 stays unrounded, and Osszesen turns 4 333.15 + 883.29 = 5 216.44 into
// the whole 5 216.
TEST(Osszesites, WorkedExampleOfTwoLines) {
    TTetelSor a = Tetel("A", 3, 0, 25);
    a.tegysegar = 1234.50;
    a.kedvezmeny = 10;
    KedvezmenyAlkalmaz(a);
    const TTetelSor b = Tetel("B", 2, 500, 5);
    EXPECT_NEAR(a.Ertek(), 3333.15, 1e-9);
    EXPECT_DOUBLE_EQ(b.Ertek(), 1000);
    const TOsszesites o = Osszesit({a, b}, sales::SzamlaFajta(), false);
    EXPECT_NEAR(o.netto, 4333.15, 1e-9);
    EXPECT_NEAR(o.afa, 883.2875, 1e-9);
    EXPECT_NEAR(o.alapok.at("AFAALAP25"), 3333.15, 1e-9);
    EXPECT_DOUBLE_EQ(o.alapok.at("AFAALAP5"), 1000);
    EXPECT_DOUBLE_EQ(Osszesen(4333.15, 883.29), 5216);
}

TEST(Osszesites, BucketsByRateAndClass) {
    TTetelSor akk = Tetel("K", 1, 40, 0);
    akk.afanev = QStringLiteral("AKK");
    TTetelSor tam = Tetel("T", 1, 30, 0);
    tam.afanev = QStringLiteral("TAM");
    // Net values: N is 100 at 7 %, Z is 10 at 0 %, K is 40 and T is 30 at 0 % with the classes AKK
    // and TAM, and H is 2 × 10 at 12 %. Only N and H carry VAT, 7 and 2.4.
    const TTetelek sorok{Tetel("N", 1, 100, 7), Tetel("Z", 1, 10, 0), akk, tam,
                         Tetel("H", 2, 10, 12)};
    const TOsszesites o = Osszesit(sorok, sales::SzamlaFajta(), false);
    EXPECT_DOUBLE_EQ(o.netto, 200) << "the 7 % line (a rate of no base) counts in the totals";
    EXPECT_DOUBLE_EQ(o.afa, 7 + 2.4);
    EXPECT_DOUBLE_EQ(o.alapok.at("AFAALAP0"), 10);
    EXPECT_DOUBLE_EQ(o.alapok.at("AFAALAPAKK"), 40);
    // A line of class TAM is summed under the field AFAALAPAKM.
    EXPECT_DOUBLE_EQ(o.alapok.at("AFAALAPAKM"), 30);
    EXPECT_DOUBLE_EQ(o.alapok.at("AFAALAP12"), 20);
    double bazis = 0;
    // The bases add up to 10 + 40 + 30 + 20 = 100, the net 200 less the 7 % line.
    for (const auto& [m, v] : o.alapok) bazis += v;
    EXPECT_DOUBLE_EQ(bazis, 100) << "but in no base";
}

// Today's rates: 3 x 1 234.50 at 27 % with a 10 % discount and 2 x 500 at
// 18 % give the bases 3 333.15 and 1 000, the VAT 899.95 and 180 and the
// gross total 5 413.10, in every kind that keeps bases per rate.
TEST(Osszesites, TodaysRatesHaveTheirBasesInEveryKind) {
    TTetelSor a = Tetel("A", 3, 0, 27);
    a.tegysegar = 1234.50;
    a.kedvezmeny = 10;
    KedvezmenyAlkalmaz(a);
    const TTetelSor b = Tetel("B", 2, 500, 18);
    // The same two lines go through each sales and purchase kind, and SCOPED_TRACE names the kind
    // in any failure.
    const std::vector<std::pair<const char*, TBizonylatFajta>> fajtak{
        {"számla", sales::SzamlaFajta()},         {"előleg", sales::ElolegFajta()},
        {"nyugta", sales::NyugtaFajta()},         {"szállítólevél", sales::SzallitoFajta()},
        {"ajánlat", sales::AjanlatFajta()},       {"vevői rendelés", sales::VevoRendelesFajta()},
        {"bevételezés", purchase::BevetelFajta()}, {"szállítói rendelés", purchase::SzallitoRendelesFajta()},
    };
    for (const auto& [nev, fajta] : fajtak) {
        SCOPED_TRACE(nev);
        const TOsszesites o = Osszesit({a, b}, fajta, false);
        EXPECT_NEAR(o.alapok.at("AFAALAP27"), 3333.15, 1e-9);
        EXPECT_DOUBLE_EQ(o.alapok.at("AFAALAP18"), 1000);
        EXPECT_NEAR(o.netto, 4333.15, 1e-9);
        EXPECT_NEAR(o.afa, 1079.9505, 1e-9) << "the lines' VAT, unrounded";
        double tobbi = 0;
        for (const auto& [mezo, ertek] : o.alapok)
            if (mezo != QLatin1String("AFAALAP27") && mezo != QLatin1String("AFAALAP18")) tobbi += ertek;
        EXPECT_DOUBLE_EQ(tobbi, 0) << "in no older base";
    }
    // KulcsAfa rounds the VAT of one rate: 3 333.15 × 27 % = 899.9505 gives 899.95, whereas the
    // summed VAT of the lines above keeps the 0.0005.
    const double afa27 = KulcsAfa(3333.15, 27), afa18 = KulcsAfa(1000, 18);
    EXPECT_DOUBLE_EQ(afa27, 899.95);
    EXPECT_DOUBLE_EQ(afa18, 180);
    EXPECT_NEAR(3333.15 + 1000 + afa27 + afa18, 5413.10, 1e-9);
}

// The VAT of a rate is rounded to hundredths, halves away from zero, also
// where the product is not exact in binary.
TEST(Osszesites, VatOfARateRoundsHalvesAwayFromZero) {
    const struct {
        double alap, kulcs, afa;
    } esetek[] = {
        {0.5, 1, 0.01},        // 0.005 -> 0.01
        {-0.5, 1, -0.01},      // a storno's half goes the other way
        {1.15, 27, 0.31},      // 0.3105
        {10.05, 5, 0.50},      // 0.5025
        {0.02, 27, 0.01},      // 0.0054
        {1234.45, 18, 222.2},  // 222.201
        {100, 27, 27},
    };
    for (const auto& e : esetek) EXPECT_DOUBLE_EQ(KulcsAfa(e.alap, e.kulcs), e.afa) << e.alap << " x " << e.kulcs;
}

TEST(Osszesites, RoundingSwitchRoundsBothTotalsTiesToEven) {
    // Net 1000.5 + 1002 = 2002.5, VAT 1002 x 25 % = 250.5.
    const TTetelek sorok{Tetel("A", 1, 1000.5, 0), Tetel("B", 1, 1002, 25)};
    // Off, the totals stay as summed. On, both halves go to the even neighbour: 2 002.5 becomes 2
    // 002 and 250.5 becomes 250.
    const TOsszesites ki = Osszesit(sorok, sales::SzamlaFajta(), false);
    const TOsszesites be = Osszesit(sorok, sales::SzamlaFajta(), true);
    EXPECT_DOUBLE_EQ(ki.netto, 2002.5);
    EXPECT_DOUBLE_EQ(ki.afa, 250.5);
    EXPECT_DOUBLE_EQ(be.netto, 2002);
    EXPECT_DOUBLE_EQ(be.afa, 250);
    EXPECT_DOUBLE_EQ(be.alapok.at("AFAALAP25"), 1002) << "bases are not rounded";
    // Osszesen also rounds halves to even, so 999.5 goes up to 1 000 and 1 000.5 goes down to 1
    // 000.
    EXPECT_DOUBLE_EQ(Osszesen(999.5, 0), 1000);
    EXPECT_DOUBLE_EQ(Osszesen(1000.5, 0), 1000);
}

TEST(TetelBevitel, EntryRules) {
    // A negative amount is taken as gross and returned as net, 1 250 / 1.25 = 1 000. A positive
    // one is already net and comes back unchanged.
    EXPECT_DOUBLE_EQ(BruttobolNetto(-1250, 25), 1000);
    EXPECT_DOUBLE_EQ(BruttobolNetto(1250, 25), 1250);
    // A six-digit code is padded with leading zeros to eleven characters, and an eleven-character
    // code stays as it is.
    EXPECT_EQ(TeljesCikkszam(QStringLiteral("123456")), "00000123456");
    EXPECT_EQ(TeljesCikkszam(QStringLiteral("ABC00000001")), "ABC00000001");

    TCikk c;
    c.kod = QStringLiteral("ABC00000001");
    c.eladar[0] = 1000;
    c.eladar[2] = 800;
    c.utbeszar = 600;
    c.kedvKat = QStringLiteral("03");
    TVevo v;
    v.kedv[QStringLiteral("03")] = 20;
    struct Eset {
        const char* kategoria;
        double fejKedv;
        bool vevo;
        double tegysegar, kedvezmeny, egysegar;
    };
    // The category picks the price: 1 takes eladar[0], 3 takes eladar[2], 6 takes the last
    // purchase price and 9 takes none. Without a customer the header discount applies, 1 000 less
    // 5 % = 950. With a customer, their 20 % for the article's class 03 replaces it, giving 800.
    const Eset esetek[] = {
        {"1", 0, false, 1000, 0, 1000}, {"3", 0, false, 800, 0, 800},  {"6", 0, false, 600, 0, 600},
        {"9", 0, false, 0, 0, 0},       {"1", 5, false, 1000, 5, 950}, {"1", 5, true, 1000, 20, 800},
    };
    for (const Eset& e : esetek) {
        TTetelSor s;
        CikkbolKitolt(s, c, QString::fromLatin1(e.kategoria), e.fejKedv, e.vevo ? std::optional(v) : std::nullopt,
                      QStringLiteral("2006-00001"));
        EXPECT_DOUBLE_EQ(s.tegysegar, e.tegysegar) << e.kategoria;
        EXPECT_DOUBLE_EQ(s.kedvezmeny, e.kedvezmeny) << e.kategoria;
        EXPECT_DOUBLE_EQ(s.egysegar, e.egysegar) << e.kategoria;
        EXPECT_EQ(s.keszlet, 1);
        EXPECT_EQ(s.afanev, "TAM") << "0 % without a class";
    }
}

TEST(TetelBevitel, TypedPriceSurvivesTheDiscountColumn) {
    TTetelSor s = Tetel("A", 1, 0, 25);
    s.tegysegar = 1000;
    s.kedvezmeny = 20;
    // A negative price is gross. ArBeirva turns it into the net 1 000, and the discount step after
    // it must not take the 20 % off again, which would give 800.
    s.egysegar = -1250;  // gross, typed into the price column
    ArBeirva(s);
    EXPECT_DOUBLE_EQ(s.egysegar, 1000);
    KedvezmenyAlkalmaz(s);
    EXPECT_NEAR(s.egysegar, 1000, 1e-9);
}

}  // namespace
}  // namespace documents::testing
