// The lists of the "Listák" menu over small fixture tables: the VAT summary
// and its printed lists, the stock and price lists, the rankings and the
// document lists. Expected figures come from the rules of the lists.
#include <QDate>

#include "data/qt/register_fixture.h"
#include "print/Ubefafa.h"
#include "print/afa_osszesites.h"
#include "print/listak.h"
#include "report/page_model.h"
#include "sales/Ueladasok.h"
#include "sales/szamla_fajta.h"
#include "sales/szamla_konyveles.h"
#include "stock/Ucikkszamtolig.h"
#include "stock/Ufforaktar.h"

namespace print::testing {
namespace {

using data::testing::RegisterTest;

// Gathers the texts of one report item from every page, in page order.
QStringList Szovegek(const report::TXRPageModel& m, const QString& item) {
    QStringList out;
    for (const auto& p : m.Pages) out += p.TextsOf(item);
    return out;
}

// KOD and DATUM are written last, so they override the same keys if they appear in extra.
QVariantMap Fej(const char* kod, QDate datum, QVariantMap extra = {}) {
    extra["KOD"] = kod;
    extra["DATUM"] = datum;
    return extra;
}

// Test fixture over RegisterTest with the active year set to 2005 and the owner and program title
// filled in for the list headings.
class ListaTest : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        runtime.aktev = QStringLiteral("2005");
        runtime.tulajdonos = QStringLiteral("Példa Nagykereskedés Bt.");
        runtime.programCim = QStringLiteral("Raktárkészlet kezelő");
    }
    // With vasarlas true, the window is the purchase-side VAT summary, whose caption is checked
    // further below.
    std::unique_ptr<Tbefafa> Afa(bool vasarlas = false) {
        return std::unique_ptr<Tbefafa>(platform::CreateForm<Tbefafa>(runtime, vasarlas));
    }
    static void Datumok(Tbefafa& w, const char* tol, const char* ig) {
        w.datumtol->SetText(QString::fromLatin1(tol));
        w.datumig->SetText(QString::fromLatin1(ig));
    }
};

// ---- VAT summary --------------------------------------------------------------

TEST_F(ListaTest, VatSummaryOfOneFifteenPercentBase) {
    // A single 15 % base of 1000 gives 150 VAT and a total of 1150. The EVA base is that gross
    // 1150, and 15 % of it is 172,50.
    Feltolt("mszkifej.dbf", {Fej("2005-00001", {2005, 2, 1}, {{"AFAALAP15", 1000}})});
    auto w = Afa();
    Datumok(*w, "2005.01.01", "2005.12.31");
    w->BitBtn1->click();
    EXPECT_EQ(w->dobozok["alap15"]->Text(), "1 000,00");
    EXPECT_EQ(w->dobozok["afa15"]->Text(), "150,00");
    EXPECT_EQ(w->dobozok["ossz15"]->Text(), "1 150,00");
    EXPECT_EQ(w->dobozok["befalap"]->Text(), "1 000,00");
    EXPECT_EQ(w->dobozok["befafa"]->Text(), "150,00");
    EXPECT_EQ(w->dobozok["evaalap"]->Text(), "1 150,00");
    EXPECT_EQ(w->dobozok["eva"]->Text(), "172,50");
    // A rate with no stored base still shows 0,00.
    EXPECT_EQ(w->dobozok["alap25"]->Text(), "0,00");
}

// Every rate a header stores counts, 12 and 20 % included; the last day
// of the quarter is inside it, the next day outside.
TEST_F(ListaTest, MixedRatePeriodCountsEveryStoredRate) {
    // Q1 holds the first two headers. The third, dated 1 April, and the 2004 header fall outside
    // it. The Q1 sums are 200 + 100 + 400 + 300 + 0.01 = 1000.01, because the 70 zero-rate base is
    // kept apart as nullasAlap.
    Feltolt("mszkifej.dbf",
            {Fej("2005-00001", {2005, 1, 10}, {{"AFAALAP5", 200}, {"AFAALAP12", 100}, {"AFAALAP25", 400}}),
             Fej("2005-00002", {2005, 3, 31}, {{"AFAALAP20", 300}, {"AFAALAP15", 0.01}, {"AFAALAP0", 70}}),
             Fej("2005-00003", {2005, 4, 1}, {{"AFAALAP25", 9999}}),
             Fej("2004-00077", {2004, 12, 31}, {{"AFAALAP12", 9999}})});
    auto w = Afa();
    // Picking the year and quarter 0, then calling negyedevChange, fills both date edits with the
    // quarter's limits.
    w->ev->SetItemIndex(w->ev->findText("2005"));
    w->negyedev->SetItemIndex(0);
    w->negyedevChange();
    EXPECT_EQ(w->datumtol->Text(), "2005.01.01");
    EXPECT_EQ(w->datumig->Text(), "2005.03.31");
    w->BitBtn1->click();
    const TAfaOsszesites& o = w->Eredmeny();
    EXPECT_DOUBLE_EQ(o.Kulcs(5).afa, 10);
    EXPECT_DOUBLE_EQ(o.Kulcs(12).alap, 100);
    EXPECT_DOUBLE_EQ(o.Kulcs(12).afa, 12);
    EXPECT_DOUBLE_EQ(o.Kulcs(20).afa, 60);
    EXPECT_DOUBLE_EQ(o.Kulcs(25).osszes, 500);
    EXPECT_DOUBLE_EQ(o.Kulcs(15).afa, 0.0015);  // four decimals kept
    EXPECT_DOUBLE_EQ(o.nullasAlap, 70);
    EXPECT_DOUBLE_EQ(o.befAlap, 1000.01);
    EXPECT_DOUBLE_EQ(o.befAfa, 10 + 12 + 60 + 100 + 0.0015);
    EXPECT_EQ(w->dobozok["afa20"]->Text(), "60,00");

    // Quarter index 1 covers April to June, so only the 9999 header of 1 April is counted.
    w->negyedev->SetItemIndex(1);
    w->negyedevChange();
    w->BitBtn1->click();
    EXPECT_DOUBLE_EQ(w->Eredmeny().befAlap, 9999);
}

// Each case picks a year, then a quarter, a month or neither. Index -1 leaves the whole year.
// February 2004 ends on the 29th. Both combos are cleared after each case so the next case starts
// from the year alone.
TEST_F(ListaTest, PeriodPresets) {
    struct Eset {
        int ev;
        const char* combo;
        int index;
        const char *tol, *ig;
    } esetek[] = {{2005, "negyedev", 3, "2005.10.01", "2005.12.31"},
                  {2005, "negyedev", 1, "2005.04.01", "2005.06.30"},
                  {2004, "honapok", 1, "2004.02.01", "2004.02.29"},
                  {2005, "honapok", 11, "2005.12.01", "2005.12.31"},
                  {2006, "ev", -1, "2006.01.01", "2006.12.31"}};
    auto w = Afa();
    for (const Eset& e : esetek) {
        w->ev->SetItemIndex(w->ev->findText(QString::number(e.ev)));
        w->evChange();
        if (e.combo == std::string("negyedev")) {
            w->negyedev->SetItemIndex(e.index);
            w->negyedevChange();
        } else if (e.combo == std::string("honapok")) {
            w->honapok->SetItemIndex(e.index);
            w->honapokChange();
        }
        EXPECT_EQ(w->datumtol->Text(), e.tol) << e.combo << e.index;
        EXPECT_EQ(w->datumig->Text(), e.ig) << e.combo << e.index;
        w->honapok->SetItemIndex(-1);
        w->negyedev->SetItemIndex(-1);
    }
}

// With the active year 2003 the summary is refused with a message. In the window, 30 February and
// an end date carrying extra text each raise their own message, and both dates are replaced with
// today.
TEST_F(ListaTest, VatSummaryRefusedBefore2004AndWrongDatesReplaced) {
    runtime.aktev = QStringLiteral("2003");
    dialogs.ExpectMessage(
        QStringLiteral("Ez a verzió, csak a 2003-at követő években kiállított számlákkal számol helyesen !"));
    AfaKimutatas(runtime, false);

    auto w = Afa();
    Datumok(*w, "2005.02.30", "2005.12.31\") .or. (.t.");
    dialogs.ExpectMessage(QStringLiteral("Hibás kezdö dátum.")).ExpectMessage(QStringLiteral("Hibás záró dátum."));
    w->BitBtn1->click();
    const QString ma = QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
    EXPECT_EQ(w->datumtol->Text(), ma);
    EXPECT_EQ(w->datumig->Text(), ma);
}

// A rate list shows the headers of that rate in the period; the EVA list
// the period typed, whatever ran before it.
TEST_F(ListaTest, RateAndEvaListsUseTheChosenDates) {
    // Over Q1 the 15 % list holds only 2005-00001; the June header is outside. The EVA list takes
    // SZAMLFT + AFA_ERTEK of both Q1 headers: (1000 + 150) + (200 + 50) = 1400. Its EVA is 15 % of
    // that, 210,00.
    Feltolt("mszkifej.dbf",
            {Fej("2005-00001", {2005, 1, 10}, {{"AVKOD", "00012"}, {"AVNEV", "Kovács Bt."}, {"AFAALAP15", 1000},
                                               {"SZAMLFT", 1000}, {"AFA_ERTEK", 150}}),
             Fej("2005-00002", {2005, 2, 10}, {{"AFAALAP25", 200}, {"SZAMLFT", 200}, {"AFA_ERTEK", 50}}),
             Fej("2005-00003", {2005, 6, 10}, {{"AFAALAP15", 500}, {"SZAMLFT", 500}, {"AFA_ERTEK", 75}})});
    auto w = Afa();
    Datumok(*w, "2005.01.01", "2005.03.31");
    const report::TXRPageModel afa = w->Jelentes(15)->Prepare();
    EXPECT_EQ(Szovegek(afa, "cim"), QStringList{"Befizetendő 15%-os ÁFA kimutatás"});
    EXPECT_EQ(Szovegek(afa, "alcim"), QStringList{"2005.01.01 - 2005.03.31"});
    EXPECT_EQ(Szovegek(afa, "dKOD"), QStringList{"2005-00001"});
    EXPECT_EQ(Szovegek(afa, "dAVKODAVNEV"), QStringList{"00012 Kovács Bt."});
    EXPECT_EQ(Szovegek(afa, "dakt_afa"), QStringList{"150,00"});
    // The base sum is printed as whole forints with no decimals.
    EXPECT_EQ(Szovegek(afa, "sakt_alap"), QStringList{"1000 Ft"});

    // Rate 0 selects the EVA list rather than a VAT rate list.
    const report::TXRPageModel eva = w->Jelentes(0)->Prepare();
    EXPECT_EQ(Szovegek(eva, "cim"), QStringList{"Befizetendő EVA"});
    EXPECT_EQ(Szovegek(eva, "dKOD"), (QStringList{"2005-00001", "2005-00002"}));
    EXPECT_EQ(Szovegek(eva, "sszeva_alap"), QStringList{"1400 Ft"});
    EXPECT_EQ(Szovegek(eva, "sszeva_ertek"), QStringList{"210,00"});

    // The purchase-side window gives its rate lists "Visszaigényelhető" titles.
    auto v = Afa(true);
    EXPECT_EQ(v->Caption(), "Visszaigényelhető ÁFA kimutatása vásárlások szerint");
    Datumok(*v, "2005.01.01", "2005.12.31");
    EXPECT_EQ(Szovegek(v->Jelentes(25)->Prepare(), "cim"), QStringList{"Visszaigényelhető 25%-os ÁFA kimutatás"});
}

// Each of these yields a false result: a one-digit month and day, day 32, and a valid range with a
// third argument.
TEST_F(ListaTest, DateFilterTakesTextOnlyAsLiterals) {
    EXPECT_FALSE(DatumSzuro("2005.1.1", "2005.12.31"));
    EXPECT_FALSE(DatumSzuro("2005.01.01", "2005.12.32"));
    EXPECT_FALSE(DatumSzuro("2005.01.01", "2005.12.31", "000123"));
}

// ---- article lists ------------------------------------------------------------

QVariantMap Cikk(const char* kod, const char* nev, QVariantMap extra = {}) {
    extra["KOD"] = kod;
    extra["NEV"] = QString::fromUtf8(nev);
    extra["MEGYSEG"] = "db";
    return extra;
}

// Four articles with stock 5, 0, −2 and 0; the last has neither a unit price nor a VAT rate.
class CikkListaTest : public ListaTest {
protected:
    void SetUp() override {
        ListaTest::SetUp();
        Feltolt("cikktorzs.dbf",
                {Cikk("00100000001", "Csavar", {{"KESZLET", 5}, {"EGYSEGAR", 10}, {"ELADAR", 20}, {"AFA", "25"}}),
                 Cikk("00100000002", "Anyacsavar", {{"KESZLET", 0}, {"EGYSEGAR", 7}, {"ELADAR", 8}, {"AFA", "25"}}),
                 Cikk("00100000003", "Alátét", {{"KESZLET", -2}, {"EGYSEGAR", 3}, {"ELADAR", 4}, {"AFA", "5"}}),
                 Cikk("00200000001", "Szolgáltatás", {{"KESZLET", 0}, {"ELADAR", 0}})});
    }
};

// The stock list at unit price skips zero stock and keeps negative stock. That gives 5 × 10 = 50
// and −2 × 3 = −6, summing to 44. After the list, the article table is either unfiltered or
// closed.
TEST_F(CikkListaTest, StockListLeavesOutZeroStockAndShowsNegative) {
    std::unique_ptr<stock::Tfforaktar> ablak(platform::CreateForm<stock::Tfforaktar>(*adat, runtime));
    report::TXRPageModel m;
    KeszletLista(*ablak, runtime, QStringLiteral("egysegar"), [&](report::TXReport& r) { m = r.Prepare(); });
    EXPECT_EQ(Szovegek(m, "cim"), QStringList{"Pillanatnyi készlet listája elszámolói áron. "});
    EXPECT_EQ(Szovegek(m, "dKOD"), (QStringList{"00100000001", "00100000003"}));
    EXPECT_EQ(Szovegek(m, "daktertek"), (QStringList{"50,00", "-6,00"}));
    EXPECT_EQ(Szovegek(m, "saktertek"), QStringList{"44 Ft"});
    EXPECT_TRUE(ablak->Tabla->Filter().isEmpty() || !ablak->Tabla->Active());

    // The master-data list shows all four articles, zero stock included, priced at the sale price.
    AnyagtorzsLista(*ablak, runtime, [&](report::TXReport& r) { m = r.Prepare(); });
    EXPECT_EQ(Szovegek(m, "cim"), QStringList{"Anyagtörzs lista eladási egységárral"});
    EXPECT_EQ(Szovegek(m, "dKOD").size(), 4);
    EXPECT_EQ(Szovegek(m, "daktear").first(), "20,00");
}

TEST_F(CikkListaTest, PriceListAndArticlesWithoutStockInARange) {
    // Yields "refused" when ArJelentes returns no report. Otherwise it returns the listed codes
    // and closes the article table after each run.
    auto lista = [&](TArMod mod, const char* tol, const char* ig) {
        std::unique_ptr<report::TXReport> r = ArJelentes(*adat, runtime, mod, tol, ig);
        if (!r) return QStringList{"refused"};
        const QStringList out = Szovegek(r->Prepare(), "dKOD");
        adat->tcikktorzs->Close();
        return out;
    };
    // In every range shown, "Szolgáltatás" is not listed. The Kifutott mode lists the zero-stock
    // and negative-stock articles.
    EXPECT_EQ(lista(TArMod::Arjegyzek, "00000", "99999"), (QStringList{"00100000001", "00100000002", "00100000003"}));
    EXPECT_EQ(lista(TArMod::Arjegyzek, "00100000002", "00100000003"), (QStringList{"00100000002", "00100000003"}));
    EXPECT_EQ(lista(TArMod::Kifutott, "00000", "99999"), (QStringList{"00100000002", "00100000003"}));
    // A lower limit carrying quotes and operators produces an empty list rather than every
    // article.
    EXPECT_EQ(lista(TArMod::Arjegyzek, "9\".or..t.", "99999"), QStringList{});
    // An 11-digit code followed by an extra digit is refused, so no report is returned.
    EXPECT_EQ(lista(TArMod::Arjegyzek, "001000000011", "99999"), QStringList{"refused"});

    std::unique_ptr<report::TXReport> r = ArJelentes(*adat, runtime, TArMod::Kifutott, "00000", "99999");
    const report::TXRPageModel m = r->Prepare();
    EXPECT_EQ(Szovegek(m, "cim"), QStringList{"Nullás készletű anyagok"});
    // Gross sale prices are the sale price times (1 + rate): 8 × 1.25 = 10,00 and 4 × 1.05 = 4,20.
    EXPECT_EQ(Szovegek(m, "dbrutto_eladar"), (QStringList{"10,00", "4,20"}));
    adat->tcikktorzs->Close();
}

// The pick callback returns a code only when the prefilled text is "001", and it sets the name
// shown in Edit3. OK returns the picked lower limit and "99999". The second run starts with Edit1
// reset to "00000"; cancelling with BitBtn2 makes Kerdez return false and sets tol to "XXX".
TEST_F(CikkListaTest, RangeDialogResetsPicksAndCancels) {
    stock::Tcikkszamtolig d;
    d.CikkValasztas = [](const QString& elotolt, QString& nev) -> std::optional<QString> {
        nev = QStringLiteral("Alátét");
        return elotolt == QLatin1String("001") ? std::optional<QString>("00100000003") : std::nullopt;
    };
    QString tol, ig;
    dialogs.ExpectForm(QStringLiteral("Tcikkszamtolig"), [&](platform::TForm&) {
        d.Edit1->SetText(QStringLiteral("001"));
        d.SpeedButton1->click();
        EXPECT_EQ(d.Edit3->Text(), "Alátét");
    }, platform::mrOk);
    ASSERT_TRUE(d.Kerdez(tol, ig));
    EXPECT_EQ(tol, "00100000003");
    EXPECT_EQ(ig, "99999");
    dialogs.ExpectForm(QStringLiteral("Tcikkszamtolig"), [&](platform::TForm&) {
        EXPECT_EQ(d.Edit1->Text(), "00000");
        d.BitBtn2->click();
    });
    EXPECT_FALSE(d.Kerdez(tol, ig));
    EXPECT_EQ(tol, "XXX");
}

// ---- rankings -----------------------------------------------------------------

QVariantMap Tetel(const char* kod, const char* cikk, double db, double ar) {
    return {{"KOD", kod}, {"CIKKSZAM", cikk}, {"KESZLET", db}, {"EGYSEGAR", ar}};
}

// Test fixture with three customers, the third preset to SZAM 777, four invoices (one of them in
// July) and their items.
class ToplistaTest : public CikkListaTest {
protected:
    void SetUp() override {
        CikkListaTest::SetUp();
        Feltolt("ugyfelek.dbf", {{{"KOD", "00012"}, {"NEV1", "Kovács Bt."}},
                                 {{"KOD", "00013"}, {"NEV1", "Szabó Kft."}},
                                 {{"KOD", "00014"}, {"NEV1", "Nagy Zrt."}, {"SZAM", 777}}});
        Feltolt("mszkifej.dbf", {Fej("2005-00001", {2005, 1, 5}, {{"AVKOD", "00012"}}),
                                 Fej("2005-00002", {2005, 2, 5}, {{"AVKOD", "00013"}}),
                                 Fej("2005-00003", {2005, 2, 6}, {{"AVKOD", "99999"}}),
                                 Fej("2005-00004", {2005, 7, 5}, {{"AVKOD", "00014"}})});
        Feltolt("mktet.dbf", {Tetel("2005-00001", "00100000001", 2.5, 10),   // counter 2
                              Tetel("2005-00001", "00100000002", 3.5, 10),   // counter 4
                              Tetel("2005-00002", "00100000003", 2.5, 16.4), // 2, then 2 + 1.5 = 4 (even)
                              Tetel("2005-00002", "00100000003", 1.5, 0),
                              Tetel("2005-00003", "00200000001", 9, 1),      // unknown customer
                              Tetel("2005-00004", "00100000001", 100, 1)});  // outside the period
    }
};

// The 9 of the article on the unknown customer's invoice ranks first. The two articles tied at 4
// may come in either order, so they are compared sorted. The July 100 of 00100000001 is outside
// the period, leaving it at 2.
TEST_F(ToplistaTest, ArticleRankingRoundsEachItemAndKeepsTies) {
    ASSERT_TRUE(TermekSzamlalas(*adat, "2005.01.01", "2005.06.30"));
    std::unique_ptr<report::TXReport> r = ToplistaJelentes(*adat, runtime, false, "2005.01.01", "2005.06.30");
    const report::TXRPageModel m = r->Prepare();
    adat->tcikktorzs->Close();
    EXPECT_EQ(Szovegek(m, "cim"), QStringList{"Termék eladási toplista"});
    const QStringList kodok = Szovegek(m, "dKOD");
    ASSERT_EQ(kodok.size(), 4);
    EXPECT_EQ(Szovegek(m, "dSZAM"), (QStringList{"9,00", "4,00", "4,00", "2,00"}));
    EXPECT_EQ(kodok.first(), "00200000001");
    QStringList dontetlen{kodok[1], kodok[2]};
    dontetlen.sort();
    EXPECT_EQ(dontetlen, (QStringList{"00100000002", "00100000003"}));
    EXPECT_EQ(kodok[3], "00100000001");
}

// The invoice window scopes the shared item table to the highlighted
// invoice and leaves it so while it is open (or hidden); the rankings and
// the document list still count every invoice of the period.
TEST_F(ToplistaTest, ListsCountEveryInvoiceAfterTheInvoiceWindowScopedItsItems) {
    runtime.oktatomod = false;  // its guidance is tested with the invoice window
    std::unique_ptr<sales::Teladasok> szamlak(
        new sales::Teladasok(sales::SzamlaFajta(sales::SzamlaKonyveles(runtime)), *adat, runtime));
    szamlak->BeginModal();
    // The first header is current, so the shared item table shows only its two items. A customer
    // filter is then set on the headers as well.
    adat->tmszkifej->First();  // 2005-00001: its two items are in view
    int lathato = 0;
    for (adat->Tmktet->First(); !adat->Tmktet->Eof(); adat->Tmktet->Next()) ++lathato;
    ASSERT_EQ(lathato, 2);
    adat->tmszkifej->SetFilterTo(QStringLiteral("avkod == \"00012\""));

    ASSERT_TRUE(TermekSzamlalas(*adat, "2005.01.01", "2005.06.30"));
    // Even with both scopes in place, the counters cover every invoice of the period, in table
    // order.
    EXPECT_EQ(Oszlop("cikktorzs.dbf", "SZAM"), (QStringList{"2", "4", "4", "9"}));
    ASSERT_TRUE(VevoSzamlalas(*adat, "2005.01.01", "2005.06.30"));
    // 00014's preset 777 is reset to 0 because its only invoice lies outside the period.
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "SZAM"), (QStringList{"60", "41", "0"}));
    // "00000" selects every customer; all four 2005 invoices fall within the year.
    EXPECT_EQ(BizonylatGyujtes(*adat, TBizonylatLista::Szamlak, "2005.01.01", "2005.12.31", "00000"), 4);
    szamlak->EndModal();
}

TEST_F(ToplistaTest, CustomerRankingCountsNetValuePerRegisterCustomer) {
    ASSERT_TRUE(VevoSzamlalas(*adat, "2005.01.01", "2005.06.30"));
    std::unique_ptr<report::TXReport> r = ToplistaJelentes(*adat, runtime, true, "2005.01.01", "2005.06.30");
    const report::TXRPageModel m = r->Prepare();
    adat->Tugyfelek->Close();
    // 00012: 25 + 35 = 60; 00013: 2.5 x 16.4 = 41; 00014 (outside) zeroed.
    EXPECT_EQ(Szovegek(m, "dKODNEV1"), (QStringList{"00012 Kovács Bt.", "00013 Szabó Kft."}));
    EXPECT_EQ(Szovegek(m, "dSZAM"), (QStringList{"60,00", "41,00"}));
    // An end date that cannot be parsed makes the count fail.
    EXPECT_FALSE(VevoSzamlalas(*adat, "2005.01.01", "tegnap"));
}

// The whole-year count puts 00100000001 at 2 + 100 = 102. After that, a cancelled date dialog and
// an invalid month must both leave every counter where it was.
TEST_F(ToplistaTest, CancelledOrWrongRangeChangesNoCounter) {
    ASSERT_TRUE(TermekSzamlalas(*adat, "2005.01.01", "2005.12.31"));
    // The date dialog stub reports a cancel, so Toplista stops before counting.
    runtime.datumTolIg = [](QString& tol, QString&, QString*) {
        tol.clear();
        return false;
    };
    Toplista(*adat, runtime, false);
    // The stub confirms month 13, so the invalid-date message is expected and nothing is counted.
    runtime.datumTolIg = [](QString& tol, QString& ig, QString*) {
        tol = "2005.01.01";
        ig = "2005.13.01";
        return true;
    };
    dialogs.ExpectMessage(HibasDatumUzenet());
    Toplista(*adat, runtime, false);
    EXPECT_EQ(Oszlop("cikktorzs.dbf", "SZAM"), (QStringList{"102", "4", "4", "9"}));
}

// ---- document lists -----------------------------------------------------------

TEST_F(ToplistaTest, DocumentListsOfEveryKindAndOfOneCustomer) {
    // This header is added next to the four from SetUp, which is why the whole year counts 5
    // below. It is listed by its SZLSZAM, 00099, rather than by KOD.
    Feltolt("mszkifej.dbf", {Fej("2005-00005", {2005, 3, 1}, {{"SZLSZAM", "00099"}, {"AVKOD", "00012"},
                                                              {"AVNEV", "Kovács Bt."}, {"SZAMLFT", 1234.5},
                                                              {"AFA_ERTEK", 308.63}})});
    Feltolt("ajanlatfej.dbf", {Fej("2005-00001", {2005, 3, 2}, {{"AVKOD", "00013"}, {"SZAMLFT", 10}}),
                               Fej("2005-00002", {2005, 9, 2}, {{"AVKOD", "00013"}})});
    Feltolt("szallkifej.dbf", {Fej("2005-00007", {2005, 3, 3}, {{"AVKOD", "00012"}, {"SZAMLFT", 5}}),
                               Fej("2005-00008", {2005, 3, 4}, {{"AVKOD", "0\"1'2"}})});

    // The customer filter "00012 Kovács Bt." finds only the March invoice; 00012's January invoice
    // is outside the range.
    EXPECT_EQ(BizonylatGyujtes(*adat, TBizonylatLista::Szamlak, "2005.03.01", "2005.03.31", "00012 Kovács Bt."), 1);
    report::TXRPageModel m =
        BizonylatListaJelentes(*adat, runtime, "2005.03.01", "2005.03.31", "00012 Kovács Bt.")->Prepare();
    EXPECT_EQ(Szovegek(m, "cim"), QStringList{"Kiállitott bizonylatok listája"});
    EXPECT_EQ(Szovegek(m, "alcim2"), QStringList{"00012 Kovács Bt."});
    EXPECT_EQ(Szovegek(m, "dKOD"), QStringList{"00099"});
    EXPECT_EQ(Szovegek(m, "dSZAMLFT"), QStringList{"1 234,50"});
    EXPECT_EQ(Szovegek(m, "sAFA_ERTEK"), QStringList{"308,63"});

    EXPECT_EQ(BizonylatGyujtes(*adat, TBizonylatLista::Szamlak, "2005.01.01", "2005.12.31", "00000"), 5);
    EXPECT_EQ(BizonylatGyujtes(*adat, TBizonylatLista::Ajanlatok, "2005.01.01", "2005.06.30", "00000"), 1);
    m = BizonylatListaJelentes(*adat, runtime, "2005.01.01", "2005.06.30", "00000")->Prepare();
    EXPECT_EQ(Szovegek(m, "dKOD"), QStringList{"2005-00001"});
    // With "00000", no customer subtitle is printed, and the September offer falls outside the
    // half year.
    EXPECT_TRUE(Szovegek(m, "alcim2").isEmpty());
    // A bare code without a name matches the customer too.
    EXPECT_EQ(BizonylatGyujtes(*adat, TBizonylatLista::Szallitolevelek, "2005.01.01", "2005.12.31", "00012"), 1);
    // A code with both quotes is matched as it stands.
    EXPECT_EQ(BizonylatGyujtes(*adat, TBizonylatLista::Szallitolevelek, "2005.01.01", "2005.12.31", "0\"1'2 Ügyfél"), 1);
    EXPECT_EQ(BizonylatGyujtes(*adat, TBizonylatLista::Bevetelezesek, "2005.01.01", "2005.12.31", "00000"), 0);
    // An end date carrying injected text is rejected with −1 instead of widening the filter.
    EXPECT_EQ(BizonylatGyujtes(*adat, TBizonylatLista::Szamlak, "2005.01.01", "2005.12.31\" .or. .t. .or. \"", "00000"),
              -1);
    // The document lists leave their work table open, so it is closed here.
    adat->TzDbfbizfej_work->Close();
}

}  // namespace
}  // namespace print::testing

namespace print::testing {
namespace {

// Pictures of the VAT window after "Mennyi ?" and of the range dialog,
// for looking at them (RAKTAR_KEPERNYOKEP names the directory).
TEST_F(ListaTest, WindowPicturesWhenAsked) {
    // Runs only when RAKTAR_KEPERNYOKEP names a directory. It saves the VAT window after a
    // calculation, and the range dialog after FormActivate.
    const QString cel = qEnvironmentVariable("RAKTAR_KEPERNYOKEP");
    if (cel.isEmpty()) GTEST_SKIP() << "RAKTAR_KEPERNYOKEP is not set";
    Feltolt("mszkifej.dbf", {Fej("2005-00001", {2005, 2, 1}, {{"AFAALAP15", 1000}, {"AFAALAP20", 250.5}})});
    auto w = Afa();
    Datumok(*w, "2005.01.01", "2005.12.31");
    w->BitBtn1->click();
    w->show();
    EXPECT_TRUE(w->grab().save(cel + "/befafa.png"));
    stock::Tcikkszamtolig d;
    d.FormActivate();
    d.show();
    EXPECT_TRUE(d.grab().save(cel + "/cikkszamtolig.png"));
}

}  // namespace
}  // namespace print::testing
