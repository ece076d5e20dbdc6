// The receipt's own report and the offers' and customer orders' printouts,
// which follow the delivery note: titles, captions, VAT rows, the amount
// in words, and what a printed copy does to the header.
#include "szamla_fixture.h"

#include "print/egyszeru_nyomtatas.h"
#include "print/nyugta_jelentes.h"
#include "print/szallito_jelentes.h"
#include "report/output.h"

#include <QFile>

namespace print::testing {
namespace {

// Test fixture over SzamlaTest that renders delivery-note-style layouts of the fixture invoice,
// toggles the header's ALLO_SZAML flag and prints one copy into a PDF through a kind's print hook.
class EgyszeruNyomtatasTest : public SzamlaTest {
protected:
    // Each call builds a fresh report in invoice mode and prepares it. A header change made
    // through Allo therefore shows on the next call.
    report::TXRPageModel Lap(const TSzallitoElrendezes& e, bool elonezet = false) {
        return SzallitoJelentes(Forras(TJelentesMod::Szamla, elonezet), e)->Prepare();
    }
    // Posts ALLO_SZAML through Edit/Post so the next prepared report reads the new value.
    void Allo(bool allo) {
        fej->Edit();
        fej->FieldByName(QStringLiteral("ALLO_SZAML"))->SetAsBoolean(allo);
        fej->Post();
    }
    // One copy through the kind's print hook, to a PDF "printer".
    void Nyomtat(void (*bekotes)(documents::TBizonylatFajta&, const data::TRuntime*)) {
        // A default kind has no print action until the hook passed in installs one, together with
        // the runtime.
        documents::TBizonylatFajta fajta;
        bekotes(fajta, &rt);
        // The target file is set before printing so the test can check that a copy was actually
        // written.
        nyomtatok.pdfFile = path("nyomtato.pdf");
        fajta.nyomtatas(documents::TNyomtatasGomb::Egy, fejForras, tetelForras);
        EXPECT_TRUE(QFile::exists(nyomtatok.pdfFile));
    }
    // Printer settings for the fixture's lifetime; each test chooses its output file through
    // pdfFile.
    report::testing::PrinterScope nyomtatok;
};

// The offer layout is rendered from an invoice with four items: 2 × 500 at 25 %, 4 × 250 at 5 %, a
// zero-value "_Csomagolás" line and 1 × 100 at 0 %. The header carries EUR, a STORNO number and
// the three bases. The expected cells follow from those bases: 25 % of 1000 = 250, 5 % of 1000 =
// 50, and 0 % of 100 = 0.
TEST_F(EgyszeruNyomtatasTest, OfferPrintsAsADeliveryNoteWithItsOwnCaptions) {
    rt.telephelyKod = QStringLiteral("B");  // no suffix on these documents
    Szamla({{"Papír", 2, 500, 25}, {"Toll", 4, 250, 5}, {"_Csomagolás", 0, 0, 25}, {"Könyv", 1, 100, 0}},
           {{"VALUTAKOD", "EUR"}, {"STORNO", "2004-00011"}, {"AFAALAP25", 1000}, {"AFAALAP5", 1000},
            {"AFAALAP0", 100}});
    // The title stays "AJÁNLAT" whether the source is built for printing or for preview, so
    // preview mode does not replace it.
    for (bool elonezet : {false, true}) {
        const report::TXRPageModel m = Lap(AjanlatElrendezes(), elonezet);
        EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{"AJÁNLAT"});
    }
    const report::TXRPageModel m = Lap(AjanlatElrendezes());
    const QStringList szovegek = MindenSzoveg(m);
    // The " 0%" and "12%" rows must be present even though no item carries 12 %. The caption set
    // includes the original-copy label.
    for (const char* felirat : {"Ajánlat kelte", "Ajánlatszám", "VTSZ", "Nettó egységár(Ft)", "Bruttó érték(Ft)",
                                "Ajánlat végösszege ÁFA nélkül:(Ft)", "Összesen:(Ft)", " 0%", "12%", " Eredeti példány."})
        EXPECT_TRUE(szovegek.contains(QString::fromUtf8(felirat))) << felirat;
    // None of the invoice captions, the "20%" row or the "AKK" text may appear on an offer.
    for (const char* felirat : {"Számla kelte", "Számlaszám", "Besorolási kód", "20%", "AKK"})
        EXPECT_FALSE(szovegek.contains(QString::fromUtf8(felirat))) << felirat;
    // The number cell shows the header code. The storno cell stays empty even though the header's
    // STORNO field is filled.
    EXPECT_EQ(Szovegei(m, "szamlaszam"), QStringList{"2004-00012"});
    EXPECT_TRUE(Szovegei(m, "storno").isEmpty());
    EXPECT_EQ(Szovegei(m, "AFAALAP0"), QStringList{"100,00"});
    EXPECT_EQ(Szovegei(m, "ossz0"), QStringList{"100,00"});
    // The 5 % row shows its VAT, 50,00. The 25 % row shows its base plus VAT, 1000 + 250 = 1250.
    EXPECT_EQ(Szovegei(m, "afa5"), QStringList{"50,00"});
    EXPECT_EQ(Szovegei(m, "ossz25"), QStringList{"1 250,00"});
    // 2100 net + 300 VAT, in forints whatever the header's currency says.
    EXPECT_EQ(Szovegei(m, "osszesen"), QStringList{"2 400"});
    EXPECT_EQ(Szovegei(m, "azaz"), QStringList{"azaz  KETTŐEZER NÉGYSZÁZ  00/100 Ft"});
    // Every item prints its values, the VAT column as the rate.
    EXPECT_EQ(Szovegei(m, "tAFA"), (QStringList{"25", "5", "25", "0"}));
    // One value is printed per item, the zero-value "_Csomagolás" line included.
    EXPECT_EQ(Szovegei(m, "tERTEK").size(), 4);

    // With ALLO_SZAML cleared, the same layout prints its second caption set, in which the
    // headings end in ":" and the total caption drops the colon before "(Ft)".
    Allo(false);
    const QStringList fekvo = MindenSzoveg(Lap(AjanlatElrendezes()));
    for (const char* felirat : {"AJÁNLAT", "Ajánlat kelte:", "Ajánlatszám:", "Ajánlat végösszege ÁFA nélkül (Ft)"})
        EXPECT_TRUE(fekvo.contains(QString::fromUtf8(felirat))) << felirat;
}

// The customer-order layout uses "Vevő rendelése" while the flag is set and "Vevő rendelés" after
// Allo(false). It shows neither a copy label nor a "keszult" text.
TEST_F(EgyszeruNyomtatasTest, CustomerOrderHasNoCopyLabelsAndAPrintedCopyOnlyCounts) {
    Szamla({{"Papír", 2, 500, 25}}, {{"AFAALAP25", 1000}});
    const report::TXRPageModel m = Lap(VevoRendelesElrendezes());
    const QStringList szovegek = MindenSzoveg(m);
    EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{"Vevő rendelése"});
    for (const char* felirat : {"Ajánlat kelte", "Rend.sorszám", "Rendelés végösszege ÁFA nélkül:(Ft)"})
        EXPECT_TRUE(szovegek.contains(QString::fromUtf8(felirat))) << felirat;
    EXPECT_TRUE(Szovegei(m, "peldanyfelirat").isEmpty());
    EXPECT_TRUE(Szovegei(m, "keszult").isEmpty());
    Allo(false);
    const report::TXRPageModel fekvo = Lap(VevoRendelesElrendezes());
    EXPECT_EQ(fekvo.Pages[0].TextsOf("cim"), QStringList{"Vevő rendelés"});
    EXPECT_TRUE(MindenSzoveg(fekvo).contains("Rendelés végösszege ÁFA nélkül (Ft)"));

    // Printing one customer order raises NY_PELDANY to 1 but, unlike an offer or a receipt, leaves
    // LEZARVA empty.
    Nyomtat(&VevoRendelesNyomtatasBekotese);
    EXPECT_EQ(fej->FieldByName("NY_PELDANY")->AsInteger(), 1);
    EXPECT_EQ(FejSzoveg("LEZARVA"), "");
}

// The receipt total comes from the header, not the items: SZAMLFT 3000 + AFA_ERTEK 750 = 3750.
// Summing the items would also add the 100 + 20 of the 20 % "Tinta" line.
TEST_F(EgyszeruNyomtatasTest, ReceiptPrintsItsValueInFiguresAndWordsAndAPrintedCopyCloses) {
    Szamla({{"Papír", 3, 1000, 25}, {"Tinta", 1, 100, 20}}, {{"SZAMLFT", 3000}, {"AFA_ERTEK", 750}});
    // The receipt is prepared in preview mode, yet its title is still "Nyugta".
    const report::TXRPageModel m = NyugtaJelentes(Forras(TJelentesMod::Szamla, true))->Prepare();
    const QStringList szovegek = MindenSzoveg(m);
    EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{"Nyugta"});
    for (const char* felirat : {"Eladó adatai", "KIállítás dátuma:", "Nyugta sorszáma:", "A nyugta értéke", "Aláirás",
                                " Eredeti példány.", "Készült 3 példányban."})
        EXPECT_TRUE(szovegek.contains(QString::fromUtf8(felirat))) << felirat;
    EXPECT_EQ(Szovegei(m, "KOD"), QStringList{"2004-00012"});
    EXPECT_EQ(Szovegei(m, "tNEV"), (QStringList{"Papír", "Tinta"}));  // a 20 % item prints too
    EXPECT_EQ(Szovegei(m, "osszesen"), QStringList{"3 750"});
    EXPECT_EQ(Szovegei(m, "azaz"), QStringList{"azaz  HÁROMEZER HÉTSZÁZÖTVEN  00/100 Ft"});

    // A printed receipt is counted and closed, so LEZARVA becomes "L".
    Nyomtat(&NyugtaNyomtatasBekotese);
    EXPECT_EQ(fej->FieldByName("NY_PELDANY")->AsInteger(), 1);
    EXPECT_EQ(FejSzoveg("LEZARVA"), "L");
}

// A printed offer behaves like a receipt: one copy is counted and the header is closed.
TEST_F(EgyszeruNyomtatasTest, PrintedOfferIsCountedAndClosed) {
    Szamla({{"Papír", 2, 500, 25}}, {{"AFAALAP25", 1000}});
    Nyomtat(&AjanlatNyomtatasBekotese);
    EXPECT_EQ(fej->FieldByName("NY_PELDANY")->AsInteger(), 1);
    EXPECT_EQ(FejSzoveg("LEZARVA"), "L");
}


// Runs only when RAKTAR_MINTA_PDF names a directory. It writes the offer and the customer order in
// both caption sets, plus one receipt, with the logo switched on.
TEST_F(EgyszeruNyomtatasTest, SamplePdfsWhenAsked) {
    const QString konyvtar = qEnvironmentVariable("RAKTAR_MINTA_PDF");
    if (konyvtar.isEmpty()) GTEST_SKIP() << "RAKTAR_MINTA_PDF is not set";
    rt.kellLogo = true;
    logo = QStringLiteral(RAKTAR_SOURCE_DIR "/resources/logo.png");
    Szamla({{"Papír A4", 2, 500, 25}, {"Toll", 4, 250, 5}, {"Füzet", 10, 120, 15}, {"Könyv", 1, 1000, 0},
            {"Naptár", 3, 800, 12}},
           {{"AFAALAP25", 1000}, {"AFAALAP5", 1000}, {"AFAALAP15", 1200}, {"AFAALAP0", 1000}, {"AFAALAP12", 2400}});
    // Each layout is paired with the stem of its file name, which gets "_allo" or "_fekvo"
    // appended below.
    const std::pair<const TSzallitoElrendezes*, const char*> lapok[] = {{&AjanlatElrendezes(), "ajanlat"},
                                                                  {&VevoRendelesElrendezes(), "vevorendeles"}};
    // The ALLO_SZAML flag is written before each pass, so every layout is rendered once with each
    // caption set.
    for (bool allo : {true, false}) {
        Allo(allo);
        for (const auto& [lap, nev] : lapok)
            ASSERT_TRUE(report::WritePdf(SzallitoJelentes(Forras(), *lap)->Prepare(),
                                         konyvtar + "/" + nev + (allo ? "_allo" : "_fekvo") + ".pdf"));
    }
    ASSERT_TRUE(report::WritePdf(NyugtaJelentes(Forras())->Prepare(), konyvtar + "/nyugta.pdf"));
}

}  // namespace
}  // namespace print::testing
