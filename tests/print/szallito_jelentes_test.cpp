// The delivery note's own layouts: title, framed captions, fixed "(Ft)"
// captions, the rate in the VAT column, the note's totals and "azaz" line,
// portrait and landscape; and a kind that prints with them in its own words.
#include "szamla_fixture.h"

#include "print/szallito_jelentes.h"
#include "report/output.h"

namespace print::testing {
namespace {

class SzallitoJelentesTest : public SzamlaTest {
protected:
    // A note in euros (the note prints forints anyway), with a storno
    // reference (not printed) and items at 25 %, 18 % and 0 % "AKK".
    void SetUp() override {
        // The site code "B" is set so the number check below can show that the note, unlike the
        // invoice, prints its number without a suffix.
        SzamlaTest::SetUp();
        rt.telephelyKod = QStringLiteral("B");
        // The items add up to 700 net, but the header fields given here replace the computed
        // totals, so the note prints 1 000 + 250 = 1 250; the fixture writes no base field for the
        // 18 % item, and the AKK item's base goes to AFAALAPAKK.
        Szamla({{QStringLiteral("Csavar"), 2, 100, 25},
                {QStringLiteral("Alátét"), 1, 300, 18},
                {QStringLiteral("Tipli"), 4, 50, 0, QStringLiteral("AKK")}},
               {{"VALUTAKOD", "EUR"}, {"STORNO", "2004-00003"}, {"SZAMLFT", 1000}, {"AFA_ERTEK", 250},
                {"AFAALAP0", 200}, {"AFAALAP25", 200}});
    }
    // Prepares the delivery-note report for the fixture's tables in delivery mode; an empty layout
    // argument stands for the default captions.
    report::TXRPageModel Lapok(bool allo, bool elonezet, const TSzallitoElrendezes& e = {}) {
        return SzallitoJelentes(allo, Forras(TJelentesMod::Szallito, elonezet), e)->Prepare();
    }
};

TEST_F(SzallitoJelentesTest, PortraitAndLandscapePrintTheNotesOwnWords) {
    struct Eset {
        bool allo;
        QString cim;
        QStringList vannak;
    };
    // Expected title and captions per orientation; portrait and landscape differ in colons, in the
    // spacing before "(Ft)" and in the spelling of several captions, so each list is matched
    // literally.
    const Eset esetek[] = {
        {true, QStringLiteral("SZÁLLíTÓLEVÉL"),
         {"Megrendelés módja", "Teljesítés dátuma", "Szállító kelte", "Fizetési határidö:", "Szállítólevélszám",
          "VTSZ", "Nettó egységár(Ft)", "Nettó érték(Ft)", "ÁFA érték(Ft)", "Bruttó érték(Ft)", "alap(Ft)",
          "ÁFA(Ft)", "Összesen(Ft)", "Szállító végösszege ÁFA nélkül:(Ft)", "Felszámított adó, ÁFA összege:(Ft)",
          "Összesen:(Ft)"}},
        {false, QStringLiteral("SZÁLLITÓLEVÉL"),
         {"Megrendelés módja:", "Teljesités dátuma:", "Szállító kelte:", "Fizetési határidő:", "Sorszám:", "VTSZ",
          "Nettó egységár (Ft)", "Nettó érték (Ft)", "ÁFA érték (Ft)", "Bruttó érték (Ft)",
          "Bizonylat végösszege ÁFA nélkül (Ft)", "Felszámított adó, ÁFA összege (Ft)", "Összesen (Ft)"}},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.cim.toStdString());
        // Unlike the invoice, whose preview title changes, the note keeps its title in the
        // preview.
        for (bool elonezet : {false, true}) {  // the same title in the preview
            const report::TXRPageModel m = Lapok(e.allo, elonezet);
            EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{e.cim});
        }
        const report::TXRPageModel m = Lapok(e.allo, false);
        const QStringList szovegek = MindenSzoveg(m);
        for (const QString& s : e.vannak) EXPECT_TRUE(szovegek.contains(s)) << s.toStdString();
        // Invoice-only captions, the VAT class names and the header's EUR currency must not
        // appear, because the note prints forints whatever the header's currency.
        for (const char* nincs : {"Számla kelte", "Számla kelte:", "Számlaszám", "Besorolási kód", "AKK", "TAM",
                                  "Nettó egységár(EUR)", "Nettó egységár (EUR)"})
            EXPECT_FALSE(szovegek.contains(QString::fromUtf8(nincs))) << nincs;
        EXPECT_FALSE(szovegek.join('|').contains("Sztornózott")) << "no storno line";
        EXPECT_EQ(m.Pages[0].TextsOf("szamlaszam"), QStringList{"2004-00012"});  // no "/B"
        // The AKK item's rate column shows its rate, 0, rather than the class name that AfaOszlop
        // would give.
        EXPECT_EQ(Szovegei(m, "tAFA"), (QStringList{"25", "18", "0"}));
        // The gross total is the header's 1 000 net plus 250 VAT, printed in whole forints with a
        // space between thousands.
        EXPECT_EQ(Szovegei(m, "osszesen"), QStringList{"1 250"});
        EXPECT_EQ(Szovegei(m, "azaz"), QStringList{"azaz  EGYEZER KETTŐSZÁZÖTVEN  00/100 Ft"});
        // The breakdown's rate labels print whether or not their bases are used.
        for (const char* sor : {" 0%", " 5%", "12%", "15%", "20%", "25%"})
            EXPECT_TRUE(szovegek.contains(QString::fromUtf8(sor))) << sor;
    }
}

TEST_F(SzallitoJelentesTest, AKindPrintsWithTheLayoutInItsOwnWords) {
    // A kind brings its own words: the title, the date and number captions, and the name used in
    // the summary caption, with a breakdown of just two rows.
    TSzallitoElrendezes e;
    e.cimAllo = QStringLiteral("AJÁNLAT");
    e.keltAllo = QStringLiteral("Ajánlat kelte");
    e.szamAllo = QStringLiteral("Ajánlatszám");
    e.nevAllo = QStringLiteral("Ajánlat");
    e.afaSorok = {{" 0%", "AFAALAP0", 0, false}, {"25%", "AFAALAP25", 25, true}};
    // The report is built as a preview, yet the title is still the kind's own.
    const report::TXRPageModel m = Lapok(true, true, e);
    EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{"AJÁNLAT"});
    const QStringList szovegek = MindenSzoveg(m);
    // The summary caption is the kind's name followed by the fixed " végösszege ÁFA nélkül:(Ft)".
    for (const char* s : {"Ajánlat kelte", "Ajánlatszám", "Ajánlat végösszege ÁFA nélkül:(Ft)"})
        EXPECT_TRUE(szovegek.contains(QString::fromUtf8(s))) << s;
    // Only the layout's own rows print, so the default 20 % label is absent.
    EXPECT_FALSE(szovegek.contains("20%"));
    EXPECT_EQ(Szovegei(m, "AFAALAP25"), QStringList{"200,00"});
}

TEST(SzallitoAzazSor, WordsOfTheRoundedGrossTotalInForints) {
    // The total 1 000 + 250 = 1 250 is written in words; unlike AzazSor, the currency follows
    // "00/100" without parentheses.
    EXPECT_EQ(SzallitoAzazSor(1000, 250), "azaz  EGYEZER KETTŐSZÁZÖTVEN  00/100 Ft");
    // Negative totals, as on a storno note, start the words with "MINUSZ".
    EXPECT_TRUE(SzallitoAzazSor(-400, -100).startsWith("azaz  MINUSZ"));  // a storno note
    // An amount beyond what OsszegBetuvel can write leaves the line empty.
    EXPECT_EQ(SzallitoAzazSor(1e12, 0), QString());
}

// For a look at the layouts: with RAKTAR_MINTA_PDF naming a directory, a
// 30-item note is written there in both layouts.
TEST_F(SzamlaTest, SampleNotePdfsWhenAsked) {
    // The test writes files only when the environment variable names a directory; otherwise it is
    // skipped and nothing is created.
    const QString konyvtar = qEnvironmentVariable("RAKTAR_MINTA_PDF");
    if (konyvtar.isEmpty()) GTEST_SKIP() << "RAKTAR_MINTA_PDF is not set";
    rt.kellLogo = true;
    // The picture comes from the source tree, whose root is supplied by the RAKTAR_SOURCE_DIR
    // build macro.
    logo = QStringLiteral(RAKTAR_SOURCE_DIR "/resources/logo.png");
    rt.szSzoveg = QStringLiteral("Köszönjük hogy nálunk vásárolt.");
    Szamla(Vegyes30(), {{"MEGJEGYZES", QStringLiteral("Szállítás a raktárból, előre egyeztetett időpontban.")}});
    // Each orientation is written to its own file name, and WritePdf must succeed for both.
    for (bool allo : {true, false})
        ASSERT_TRUE(report::WritePdf(SzallitoJelentes(allo, Forras(TJelentesMod::Szallito))->Prepare(),
                                     konyvtar + (allo ? "/szallitolevel_allo.pdf" : "/szallitolevel_fekvo.pdf")));
}

}  // namespace
}  // namespace print::testing
