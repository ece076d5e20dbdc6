// Which VAT base each kind of document puts a line of each rate (or 0 %
// class) into, run through each kind's own totals step; and which kinds
// keep text-only lines.
#include "bizonylat_fixture.h"
#include "purchase/bevetel_fajta.h"
#include "sales/ajanlat_fajta.h"
#include "sales/eloleg_fajta.h"
#include "sales/nyugta_fajta.h"
#include "sales/szallito_fajta.h"
#include "sales/szamla_fajta.h"
#include "sales/vevorendeles_fajta.h"

namespace sales {
namespace {

using documents::TBizonylatFajta;
using documents::TBizonylatLepesek;
using documents::TTetelSor;

// Every case checks all eight fields, so an amount landing in a wrong base shows up as well as a
// missing one.
const QStringList kMindenAlap = {"AFAALAP0",  "AFAALAP5",  "AFAALAP12",  "AFAALAP15",
                                 "AFAALAP20", "AFAALAP25", "AFAALAPAKK", "AFAALAPAKM"};

class AfaAlapok : public dataset::testing::DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        // The central and the local paths are both the temporary folder, so every table of a kind
        // opens from the same place.
        rt.netUtvona = rt.lokUtvona = path("") + "/";
        rt.aktev = QStringLiteral("2006");
        // The system table is seeded with a single row for the year 2006 and the invoice counter
        // "00041".
        documents::testing::TablaFeltoltes(rt, "system.dbf", {{{"AKTEV", "2006"}, {"SZAMLASZAM", "00041"}}});
        // The system table stays open across all kinds; Fajta reopens only the kind's own tables.
        system = Komponens("system.dbf");
    }
    void TearDown() override {
        // The steps object, built over the tables, is destroyed first, then the tables, and only
        // then the base fixture.
        lepesek.reset();
        fej.reset();
        tet.reset();
        work.reset();
        system.reset();
        DatasetTest::TearDown();
    }
    std::unique_ptr<dataset::TTzDbf> Komponens(const char* file) {
        auto t = std::make_unique<dataset::TTzDbf>();
        // The component name is "TzDbf" plus the file name without its extension: "system.dbf"
        // gives "TzDbfsystem".
        t->SetName(QStringLiteral("TzDbf") + QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0));
        t->ShowProgress = false;
        data::BindToCatalogue(*t, file, rt);
        t->Open();
        return t;
    }
    void Fajta(const TBizonylatFajta& f) {
        // The previous kind's steps and tables are released before the new kind's header, item and
        // work tables are opened.
        lepesek.reset();
        fej.reset();
        tet.reset();
        work.reset();
        fej = Komponens(f.fej);
        tet = Komponens(f.tet);
        work = Komponens(f.work);
        lepesek = std::make_unique<TBizonylatLepesek>(f, documents::TBizonylatTablak{*fej, *tet, *work, *system}, rt);
    }

    data::TRuntime rt;
    std::unique_ptr<dataset::TTzDbf> fej, tet, work, system;
    std::unique_ptr<TBizonylatLepesek> lepesek;
};

// A display name for failure messages, and a factory that makes the kind's description afresh on
// each call.
struct Fajtaja {
    const char* nev;
    std::function<TBizonylatFajta()> fajta;
};

const Fajtaja kSzamla{"számla", [] { return SzamlaFajta(); }};
const Fajtaja kEloleg{"előlegszámla", [] { return ElolegFajta(); }};
const Fajtaja kNyugta{"nyugta", [] { return NyugtaFajta(); }};
const Fajtaja kSzallito{"szállítólevél", [] { return SzallitoFajta(); }};
const Fajtaja kAjanlat{"ajánlat", [] { return AjanlatFajta(); }};
const Fajtaja kVevoRendeles{"vevői rendelés", [] { return VevoRendelesFajta(); }};
const Fajtaja kBevetel{"bevételezés", [] { return purchase::BevetelFajta(); }};
const Fajtaja kSzallitoRendeles{"szállítói rendelés", [] { return purchase::SzallitoRendelesFajta(); }};

// A line of 1000 at the rate (and 0 % class); the base it must land in,
// nullptr when it counts only in the totals.
struct Eset {
    const Fajtaja* fajta;
    // The VAT rate in percent.
    double afa;
    // The 0 % class, such as AKK or TAM; empty for a plain rate.
    const char* afanev;
    const char* alap;
};

// Each kind is checked against every rate it must place, and against rates it must leave out of
// all bases, such as 18 % on invoices or 20 % on offers.
const Eset kEsetek[] = {
    // Invoices: one base per rate, the 0 % classes AKK and TAM apart.
    {&kSzamla, 0, "", "AFAALAP0"},
    {&kSzamla, 0, "AKK", "AFAALAPAKK"},
    {&kSzamla, 0, "TAM", "AFAALAPAKM"},
    {&kSzamla, 5, "", "AFAALAP5"},
    {&kSzamla, 12, "", "AFAALAP12"},
    {&kSzamla, 15, "", "AFAALAP15"},
    {&kSzamla, 20, "", "AFAALAP20"},
    {&kSzamla, 25, "", "AFAALAP25"},
    {&kSzamla, 18, "", nullptr},
    // Advance invoices and receipts: 5, 15 and 25 % in the 0, 12 and 25 fields.
    {&kEloleg, 5, "", "AFAALAP0"},
    {&kEloleg, 15, "", "AFAALAP12"},
    {&kEloleg, 25, "", "AFAALAP25"},
    {&kEloleg, 0, "", nullptr},
    {&kEloleg, 12, "", nullptr},
    {&kEloleg, 20, "", nullptr},
    {&kNyugta, 5, "", "AFAALAP0"},
    {&kNyugta, 15, "", "AFAALAP12"},
    {&kNyugta, 25, "", "AFAALAP25"},
    {&kNyugta, 0, "", nullptr},
    {&kNyugta, 12, "", nullptr},
    {&kNyugta, 20, "", nullptr},
    // Delivery notes: six rate bases; 0 % whatever the class says.
    {&kSzallito, 0, "", "AFAALAP0"},
    {&kSzallito, 0, "AKK", "AFAALAP0"},
    {&kSzallito, 0, "TAM", "AFAALAP0"},
    {&kSzallito, 5, "", "AFAALAP5"},
    {&kSzallito, 12, "", "AFAALAP12"},
    {&kSzallito, 15, "", "AFAALAP15"},
    {&kSzallito, 20, "", "AFAALAP20"},
    {&kSzallito, 25, "", "AFAALAP25"},
    // Offers and customer orders: 0, 5, 12, 15, 25; no 20 % base.
    {&kAjanlat, 0, "", "AFAALAP0"},
    {&kAjanlat, 5, "", "AFAALAP5"},
    {&kAjanlat, 12, "", "AFAALAP12"},
    {&kAjanlat, 15, "", "AFAALAP15"},
    {&kAjanlat, 25, "", "AFAALAP25"},
    {&kAjanlat, 20, "", nullptr},
    {&kVevoRendeles, 0, "", "AFAALAP0"},
    {&kVevoRendeles, 5, "", "AFAALAP5"},
    {&kVevoRendeles, 12, "", "AFAALAP12"},
    {&kVevoRendeles, 15, "", "AFAALAP15"},
    {&kVevoRendeles, 25, "", "AFAALAP25"},
    {&kVevoRendeles, 20, "", nullptr},
    // Goods receipts: six rate bases, 0 % whatever the class; supplier
    // orders as the production forms: 0, 5, 12, 15, 25.
    {&kBevetel, 0, "", "AFAALAP0"},
    {&kBevetel, 0, "AKK", "AFAALAP0"},
    {&kBevetel, 5, "", "AFAALAP5"},
    {&kBevetel, 12, "", "AFAALAP12"},
    {&kBevetel, 15, "", "AFAALAP15"},
    {&kBevetel, 20, "", "AFAALAP20"},
    {&kBevetel, 25, "", "AFAALAP25"},
    {&kSzallitoRendeles, 0, "", "AFAALAP0"},
    {&kSzallitoRendeles, 5, "", "AFAALAP5"},
    {&kSzallitoRendeles, 12, "", "AFAALAP12"},
    {&kSzallitoRendeles, 15, "", "AFAALAP15"},
    {&kSzallitoRendeles, 25, "", "AFAALAP25"},
    {&kSzallitoRendeles, 20, "", nullptr},
};

TEST_F(AfaAlapok, EachKindPutsALineOfEachRateIntoItsOwnBaseOnly) {
    for (const Eset& e : kEsetek) {
        // Labels each failure, for example "számla 0% AKK".
        const std::string eset = std::string(e.fajta->nev) + " " + std::to_string(static_cast<int>(e.afa)) + "% " +
                                 e.afanev;
        Fajta(e.fajta->fajta());
        // Uj must answer an empty string; any other answer fails the case with the label attached.
        ASSERT_EQ(lepesek->Uj(), "") << eset;
        // Quantity 2 at 500 gives net 1000. At 25 % the expected VAT is 10 * 25 = 250.
        TTetelSor s = documents::testing::Tetel(QStringLiteral("X"), 2, 500, e.afa);
        s.afanev = QLatin1String(e.afanev);
        lepesek->MunkaSorIras(1, s);
        const documents::TOsszesites o = lepesek->Osszesites();
        EXPECT_DOUBLE_EQ(o.netto, 1000) << eset << ": every line counts in the net total";
        EXPECT_DOUBLE_EQ(o.afa, 10 * e.afa) << eset;
        for (const QString& mezo : kMindenAlap) {
            // Only the named base may hold 1000. For a nullptr case every base must stay 0, while
            // the net total still counts the line.
            const bool ide = e.alap && mezo == QLatin1String(e.alap);
            EXPECT_DOUBLE_EQ(lepesek->Szam(mezo), ide ? 1000 : 0) << eset << ": " << mezo.toStdString();
        }
        // The totals must also list the base among their own bases, not just fill the field.
        if (e.alap) EXPECT_TRUE(o.alapok.count(QLatin1String(e.alap))) << eset << ": the kind has the base";
        // Drops the document so the next case starts from a new one.
        lepesek->Megse();
    }
}

// Lines without a quantity are written only by kinds that keep text lines.
TEST_F(AfaAlapok, TextOnlyLinesAreKeptOnlyWhereTheKindHasThem) {
    // Each kind is paired with whether its stored document keeps the text line.
    const std::pair<const Fajtaja*, bool> esetek[] = {
        {&kSzamla, true}, {&kNyugta, true}, {&kSzallito, false}, {&kAjanlat, false}, {&kVevoRendeles, false}};
    for (const auto& [fajta, megmarad] : esetek) {
        Fajta(fajta->fajta());
        ASSERT_EQ(lepesek->Uj(), "") << fajta->nev;
        // The header's EGYEDIVEVO flag is set to false before saving.
        lepesek->Beallit(QStringLiteral("EGYEDIVEVO"), false);
        TTetelSor szoveg;
        // The text line has a name only: no quantity, price or rate.
        szoveg.nev = QStringLiteral("_kiszállítás kedden");
        // An ordinary line of 1 at 100 and 25 % goes first, so every kind stores at least one
        // item.
        lepesek->MunkaSorIras(1, documents::testing::Tetel(QStringLiteral(""), 1, 100, 25));
        lepesek->MunkaSorIras(2, szoveg);
        const documents::TMentes m = lepesek->Mentes();
        ASSERT_TRUE(m.tarolva) << fajta->nev << ": " << m.uzenet.toStdString();
        // Reads back the items stored under the saved document's code, to count them.
        const documents::TTetelek t = documents::TaroltTetelek(*tet, m.kod);
        EXPECT_EQ(t.size(), megmarad ? 2u : 1u) << fajta->nev;
    }
}

}  // namespace
}  // namespace sales
