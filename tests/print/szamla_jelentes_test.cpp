/*
 * Exercises the invoice report built by SzamlaJelentes over the four layouts, together with the
 * warranty card and the advance invoice. Each test writes a header and items through the fixture's
 * Szamla, prepares the page model, and looks up texts by item name, position, font, band or shape.
 * The settings in rt and the header's fields are changed between preparations to show what each
 * one moves or fills. Expected figures follow from the item values, traced through the fixture's
 * totals.
 */
#include <QFile>

#include "data/catalogue_afakod.h"
#include "engine/engine.h"
#include "szamla_fixture.h"

#include "print/szamla_ertekek.h"

#include <QImage>

#include <algorithm>

namespace print::testing {
namespace {

using report::TXRPageModel;

// Left margin expected for the seller's first text when no logo space is reserved.
constexpr double kBalMargo = 10;

// Small invoice with one item per class and known sums.
std::vector<TTetel> Vegyes5() {
    // Nets of 1 000, 200, 300, 700 and 50 give 2 250, VAT of 250 + 24 + 15 + 0 + 9 gives 298, and
    // the gross is 2 548. The fixture writes no base field for the 18 % item.
    return {{"Papír", 2, 500, 25},       {"Füzet", 1, 200, 12}, {"Könyv", 3, 100, 5},
            {"Szolgáltatás", 1, 700, 0, "TAM"}, {"Régi kulcsú", 1, 50, 18}};
}

TEST_F(SzamlaTest, StandardInvoiceBlocksInPlace) {
    Szamla(Vegyes30());
    const TXRPageModel m = Lapok(TSzamlaElrendezes::Allo);
    // The 30 items run onto a second page in portrait.
    ASSERT_EQ(m.PageCount(), 2);
    const report::TXRPage& p1 = m.Pages[0];
    EXPECT_EQ(p1.TextsOf("cim"), QStringList{"SZÁMLA"});
    // NY_PELDANY is 0 in the fixture, so the first print is labelled the original, and the
    // fixture's three copies fill the "Készült" line.
    EXPECT_EQ(p1.TextsOf("peldanyfelirat"), QStringList{" Eredeti példány."});
    EXPECT_EQ(p1.TextsOf("keszult"), QStringList{"Készült 3 példányban."});
    EXPECT_TRUE(p1.HasText("Eladó adatai"));
    EXPECT_TRUE(p1.HasText("Vevő adatai:"));
    // Seller on the left, customer on the right, both under the title.
    const auto* tulajdonos = p1.FindText("tulajdonos");
    const auto* vevo = p1.FindText("AVNEV");
    ASSERT_TRUE(tulajdonos && vevo);
    EXPECT_EQ(tulajdonos->Text, "Példa Nagykereskedés Bt.");
    EXPECT_EQ(vevo->Text, "Kovács és Társa Kft.");
    EXPECT_TRUE(vevo->Font.bold());
    // The seller's column ends, and the customer's begins, on either side of x = 110.
    EXPECT_LT(tulajdonos->Rect.right(), 110);
    EXPECT_GT(vevo->Rect.left(), 110);
    EXPECT_GT(vevo->Rect.top(), p1.FindText("cim")->Rect.bottom());
    EXPECT_EQ(p1.TextsOf("cimsor"), QStringList{"6720 Szeged Kárász u. 5."});
    EXPECT_EQ(p1.TextsOf("adoszam"), QStringList{"12345678213"});
    // The framed terms, values under their captions.
    EXPECT_EQ(p1.TextsOf("szamlaszam"), QStringList{"2004-00012"});
    EXPECT_EQ(p1.TextsOf("TELJ_DAT"), QStringList{"2004.03.14"});
    EXPECT_EQ(p1.TextsOf("FIZ_HAT"), QStringList{"2004.03.30"});
    EXPECT_EQ(p1.TextsOf("FIZMOD"), QStringList{"Átutalás"});
    EXPECT_EQ(p1.TextsOf("DCSEKKSZAM"), QStringList{"telefon"});
    EXPECT_TRUE(p1.HasText("Fizetési határidö:"));
    // Headings with the currency over the items; the second page holds
    // only the end of the summary, so it has none.
    EXPECT_TRUE(p1.HasText("Nettó egységár(Ft)"));
    EXPECT_TRUE(p1.HasText("Bruttó érték(Ft)"));
    EXPECT_FALSE(m.Pages[1].HasText("Bruttó érték(Ft)"));
    // The footer's identification line is on every page.
    for (const auto& p : m.Pages)
        EXPECT_EQ(p.TextsOf("azonosito"), QStringList{"Raktárkészlet kezelő, számlázó program V 1.1.1"});
    // The title appears on the first page only; the page number gives the page and the page count.
    EXPECT_EQ(m.Pages[1].TextsOf("cim"), QStringList{});
    EXPECT_EQ(m.Pages[1].TextsOf("oldalszam"), QStringList{"2. oldal / 2"});
    // Every item once, in order; the summary after the last one.
    QStringList nevek;
    // The list includes the text line, item 10, in its place.
    for (const TTetel& t : Vegyes30()) nevek << t.nev;
    EXPECT_EQ(Szovegei(m, "tNEV"), nevek);
    EXPECT_TRUE(m.Pages[1].HasText("Átvevő"));
    EXPECT_EQ(m.Pages[1].TextsOf("alairasnev"), QStringList{"Átadó"});
}

TEST_F(SzamlaTest, VatRowsPerRateAndTotals) {
    Szamla(Vegyes5());
    for (TSzamlaElrendezes e : {TSzamlaElrendezes::Allo, TSzamlaElrendezes::Fekvo, TSzamlaElrendezes::Suru,
                                TSzamlaElrendezes::Ketsoros}) {
        // The summary is on the last page, so the checks read it there.
        const report::TXRPage p = Lapok(e).Pages.back();
        // Each rate shows its base, VAT and gross: 25 % is 1 000 + 250 = 1 250, 12 % is 200 + 24 =
        // 224, 5 % is 315 and TAM is 700 + 0. Unused rates print zero, and SZAMLFT and AFA_ERTEK
        // are the header totals.
        const std::pair<const char*, const char*> vart[] = {
            {"AFAALAP25", "1 000,00"}, {"afa25", "250,00"},  {"ossz25", "1 250,00"},
            {"AFAALAP12", "200,00"},   {"afa12", "24,00"},   {"ossz12", "224,00"},
            {"AFAALAP5", "300,00"},    {"afa5", "15,00"},    {"ossz5", "315,00"},
            {"AFAALAPAKM", "700,00"},  {"afatam", "0,00"},   {"ossztam", "700,00"},
            {"AFAALAP20", "0,00"},     {"ossz20", "0,00"},   {"AFAALAP0", "0,00"},
            {"AFAALAPAKK", "0,00"},    {"AFAALAP15", "0,00"}, {"SZAMLFT", "2 250,00"},
            {"AFA_ERTEK", "298,00"},   {"osszesen", "2 548"}};
        for (const auto& [item, text] : vart)
            EXPECT_EQ(p.TextsOf(item), QStringList{QString::fromUtf8(text)}) << item << " on " << int(e);
        EXPECT_EQ(p.TextsOf("azaz"), QStringList{"azaz  KETTŐEZER ÖTSZÁZNEGYVENNYOLC  00/100 (Ft)"});
        EXPECT_TRUE(p.HasText("TAM"));
        EXPECT_TRUE(p.HasText(" 5%"));
        // A header without STORNO prints no storno line.
        EXPECT_EQ(p.TextsOf("storno"), QStringList{});
    }
    // The item columns: every rate prints, today's 18 % as well.
    const TXRPageModel m = Lapok(TSzamlaElrendezes::Allo);
    // The item column lists the 18 % rate even though the header has no 18 % base.
    EXPECT_EQ(Szovegei(m, "tAFA"), (QStringList{"25", "12", "5", "TAM", "18"}));
    // The 18 % item's gross is 50 + 9 = 59.
    EXPECT_EQ(Szovegei(m, "tbruttoertek"), (QStringList{"1 250,00", "224,00", "315,00", "700,00", "59,00"}));
    EXPECT_EQ(Szovegei(m, "tKESZLET"), (QStringList{"2", "1", "3", "1", "1"}));
}

// Today's rates: the 27 and 18 % rows with their VAT (3 x 1 111.05 at 27 %
// is 3 333.15 and 899.95 VAT), the older rates' empty rows giving way to
// them, the reason of the TAM line under the breakdown, and the customer's
// tax number, stored as 11 digits, printed 8-1-2.
TEST_F(SzamlaTest, TodaysRatesExemptionReasonAndTaxNumber) {
    // Creates the VAT code table in the scratch data directory first; the TAM reason line is
    // checked with the table in place.
    ASSERT_TRUE(data::AfaKodTablaLetrehozasa(engine::Engine::global(), QFile::encodeName(rt.netUtvona).toStdString()));
    Szamla({{"Kerti pad", 3, 1111.05, 27}, {QStringLiteral("Perec"), 2, 500, 18},
            {QStringLiteral("Oktatás"), 1, 6000, 0, "TAM"}},
           {{"AFAALAP27", 3333.15}, {"AFAALAP18", 1000.0}, {"AVADOSZAM", "12345678241"}});
    const report::TXRPageModel m = Lapok(TSzamlaElrendezes::Allo);
    const report::TXRPage& p = m.Pages.back();
    const std::pair<const char*, const char*> vart[] = {
        {"AFAALAP27", "3 333,15"}, {"afa27", "899,95"}, {"ossz27", "4 233,10"},   {"AFAALAP18", "1 000,00"},
        {"afa18", "180,00"},       {"ossz18", "1 180,00"}, {"AFAALAPAKM", "6 000,00"}, {"AFAALAP5", "0,00"},
        {"AFAALAP20", ""},         {"AFAALAP25", ""}};
    for (const auto& [item, text] : vart)
        EXPECT_EQ(p.TextsOf(item), *text ? QStringList{QString::fromUtf8(text)} : QStringList{}) << item;
    const QStringList ok = p.TextsOf("mentesseg");
    ASSERT_EQ(ok.size(), 1);
    EXPECT_TRUE(ok[0].startsWith(QStringLiteral("TAM: Tárgyi adómentes"))) << ok[0].toStdString();
    // For example, the stored 12345678241 prints as 12345678-2-41.
    EXPECT_EQ(m.Pages[0].TextsOf("AVADOSZAM"), QStringList{"12345678-2-41"});
    EXPECT_EQ(Szovegei(m, "tAFA"), (QStringList{"27", "18", "TAM"}));
}

TEST_F(SzamlaTest, TextLinePrintsOnlyTariffNameAndVatOnTheStandardLayout) {
    // A name starting with an underscore, with zero quantity and price, acts as the text line.
    Szamla({{"Papír", 2, 500, 25}, {"_Szállítás a vevő telephelyére", 0, 0, 25}});
    const TXRPageModel allo = Lapok(TSzamlaElrendezes::Allo);
    EXPECT_EQ(Szovegei(allo, "tNEV"), (QStringList{"Papír", "_Szállítás a vevő telephelyére"}));
    EXPECT_EQ(Szovegei(allo, "tITJ"), (QStringList{"4820", "4820"}));
    EXPECT_EQ(Szovegei(allo, "tAFA"), (QStringList{"25", "25"}));
    // On the standard layout only the real item fills the figure columns; the text line prints
    // none.
    for (const char* item : {"tKESZLET", "tMEGYSEG", "tEGYSEGAR", "tERTEK", "tAFAERTEK", "tbruttoertek"})
        EXPECT_EQ(Szovegei(allo, item).size(), 1) << item;
    // The other layouts print the text line's values, as zeros.
    for (TSzamlaElrendezes e : {TSzamlaElrendezes::Fekvo, TSzamlaElrendezes::Suru, TSzamlaElrendezes::Ketsoros}) {
        const TXRPageModel m = Lapok(e);
        // On the other layouts the text line shows quantity 0 and gross 0,00.
        EXPECT_EQ(Szovegei(m, "tKESZLET"), (QStringList{"2", "0"})) << int(e);
        EXPECT_EQ(Szovegei(m, "tbruttoertek"), (QStringList{"1 250,00", "0,00"})) << int(e);
    }
}

// A long invoice continues on further pages: whole items only, headings on
// every page, nothing under the page footer.
TEST_F(SzamlaTest, LongInvoiceBreaksBetweenItems) {
    std::vector<TTetel> tetelek;
    // 80 items at 25 % with rising prices, and a remark of 60 repeated sentences, give a long
    // invoice for every layout.
    for (int i = 1; i <= 80; ++i) tetelek.push_back({QStringLiteral("Cikk %1").arg(i), 1, 10.0 * i, 25});
    Szamla(tetelek, {{"MEGJEGYZES", QStringLiteral("Hosszú megjegyzés. ").repeated(60)}});
    for (TSzamlaElrendezes e : {TSzamlaElrendezes::Allo, TSzamlaElrendezes::Fekvo, TSzamlaElrendezes::Suru,
                                TSzamlaElrendezes::Ketsoros}) {
        const TXRPageModel m = Lapok(e);
        ASSERT_GE(m.PageCount(), 2) << int(e);
        EXPECT_EQ(Szovegei(m, "tNEV").size(), 80) << int(e);
        EXPECT_EQ(Szovegei(m, "tbruttoertek").size(), 80) << int(e);
        for (const auto& p : m.Pages) {
            // Anything outside the footer band must end above the footer's identification line,
            // with 1 unit to spare.
            const double lablec = p.FindText("azonosito")->Rect.top() - 1;
            double fejlecAlja = 0;
            for (const auto& t : p.Texts)
                if (t.Band == "oszlopfej") fejlecAlja = std::max(fejlecAlja, t.Rect.bottom());
            const int nevek = p.TextsOf("tNEV").size();
            // A page carries headings exactly when it carries items.
            EXPECT_EQ(fejlecAlja > 0, nevek > 0) << "headings on page " << p.Number;
            // Each item's name, tariff and gross are on the same page, so no item is split across
            // a break.
            EXPECT_EQ(p.TextsOf("tbruttoertek").size(), nevek) << p.Number;
            EXPECT_EQ(p.TextsOf("tITJ").size(), nevek) << p.Number;
            for (const auto& t : p.Texts) {
                if (t.Band == "lablec") continue;
                // The 0.01 tolerance absorbs floating-point rounding of the layout positions.
                EXPECT_LE(t.Rect.bottom(), lablec + 0.01) << t.Item.toStdString() << " on page " << p.Number << " of " << int(e);
                if (t.Band == "tetelek") {
                    // Item texts start below the headings.
                    EXPECT_GE(t.Rect.top(), fejlecAlja - 0.01) << t.Item.toStdString();
                }
            }
            if (e == TSzamlaElrendezes::Ketsoros) {  // a frame per item, around both of its lines
                int keretek = 0;
                for (const auto& s : p.Shapes) keretek += s.Band == "tetelek";
                // The two-line layout draws one frame per item in the items band.
                EXPECT_EQ(keretek, nevek) << p.Number;
            }
        }
        // The remark grows with its text after the signatures.
        const report::TXRPage& utolso = m.Pages.back();
        ASSERT_TRUE(utolso.FindText("MEGJEGYZES")) << int(e);
        // A height over 10 shows that the remark grew with its text rather than staying on one
        // line.
        EXPECT_GT(utolso.FindText("MEGJEGYZES")->Rect.height(), 10);
    }
}

TEST_F(SzamlaTest, LayoutsDifferAsDesigned) {
    Szamla(Vegyes30());
    const TXRPageModel allo = Lapok(TSzamlaElrendezes::Allo);
    const TXRPageModel suru = Lapok(TSzamlaElrendezes::Suru);
    const TXRPageModel ketsoros = Lapok(TSzamlaElrendezes::Ketsoros);
    const TXRPageModel fekvo = Lapok(TSzamlaElrendezes::Fekvo);
    // Dense: copy labels at the top right, items start higher and fit one page.
    const auto* felirat = suru.Pages[0].FindText("peldanyfelirat");
    // The dense layout right-aligns the copy label at x ≈ 200.
    EXPECT_NEAR(felirat->Rect.right(), 200, 0.5);
    EXPECT_TRUE(felirat->Alignment.testFlag(Qt::AlignRight));
    EXPECT_LT(suru.Pages[0].FindText("tNEV")->Rect.top(), allo.Pages[0].FindText("tNEV")->Rect.top());
    // The same 30 items fit on one page on the dense layout, against two pages in portrait.
    EXPECT_EQ(suru.PageCount(), 1);
    // Two-line: the name above the figures of its item; its heading above the others.
    const auto* nev = ketsoros.Pages[0].FindText("tNEV");
    const auto* itj = ketsoros.Pages[0].FindText("tITJ");
    // On the two-line layout, the name ends above where the tariff starts.
    EXPECT_LE(nev->Rect.bottom(), itj->Rect.top() + 0.01);
    double nevFejlec = 0, egyebFejlec = 0;
    for (const auto& t : ketsoros.Pages[0].Texts) {
        if (t.Text == "Áru, szolgáltatás megnevezése") nevFejlec = t.Rect.bottom();
        if (t.Text == "Besorolási kód") egyebFejlec = t.Rect.top();
    }
    // The name heading ends above the top of the other headings.
    EXPECT_LE(nevFejlec, egyebFejlec + 0.01);
    // Landscape: wide paper, captions of its own.
    EXPECT_EQ(fekvo.Orientation, QPageLayout::Landscape);
    // Landscape pages are wider than they are tall, and their captions use colons and a spaced
    // "(Ft)".
    EXPECT_GT(fekvo.Pages[0].Size.width(), fekvo.Pages[0].Size.height());
    for (const char* s : {"Eladó adatai:", "Neve:", "Teljesités dátuma:", "Fizetési határidő:", "Számlaszám:",
                          "Nettó egységár (Ft)", "ÁFA %"})
        EXPECT_TRUE(fekvo.Pages[0].HasText(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(fekvo.Pages.back().HasText("Összesen (Ft)"));
    // Portrait keeps its unspaced summary caption.
    EXPECT_TRUE(MindenSzoveg(allo).contains("Összesen:(Ft)"));
}

TEST_F(SzamlaTest, NumberSuffixAndTaxNumberFromSettings) {
    // The site code adds "/B" to the number, and string1 replaces the tax number printed for the
    // seller.
    rt.telephelyKod = QStringLiteral("B");
    rt.string1 = QStringLiteral("HU12345678");
    Szamla(Vegyes5());
    const report::TXRPage p = Lapok(TSzamlaElrendezes::Allo).Pages[0];
    EXPECT_EQ(p.TextsOf("szamlaszam"), QStringList{"2004-00012/B"});
    EXPECT_EQ(p.TextsOf("adoszam"), QStringList{"HU12345678"});
}

TEST_F(SzamlaTest, LicenceNumberAndItsCaptionOnlyWhenSet) {
    Szamla(Vegyes5());
    const QString felirat = QStringLiteral("Vállalkozói igazolvány száma:");
    // Without string2, landscape shows neither the licence caption nor its value, and portrait
    // prints no value.
    EXPECT_FALSE(Lapok(TSzamlaElrendezes::Fekvo).Pages[0].HasText(felirat));
    EXPECT_EQ(Lapok(TSzamlaElrendezes::Fekvo).Pages[0].TextsOf("vallalkozoi"), QStringList{});
    EXPECT_EQ(Lapok(TSzamlaElrendezes::Allo).Pages[0].TextsOf("vallalkozoi"), QStringList{});
    rt.string2 = QStringLiteral("ES-123456");
    EXPECT_TRUE(Lapok(TSzamlaElrendezes::Fekvo).Pages[0].HasText(felirat));
    EXPECT_EQ(Lapok(TSzamlaElrendezes::Fekvo).Pages[0].TextsOf("vallalkozoi"), QStringList{"ES-123456"});
    EXPECT_EQ(Lapok(TSzamlaElrendezes::Allo).Pages[0].TextsOf("vallalkozoi"), QStringList{"ES-123456"});
}

// The baseline without a logo has no picture, the seller's name at the margin, and the bank and
// tax number aligned.
TEST_F(SzamlaTest, LogoSwitchMovesTheSellerTexts) {
    Szamla(Vegyes5());
    auto bal = [](const report::TXRPage& p, const char* item) { return p.FindText(item)->Rect.left(); };
    report::TXRPage p = Lapok(TSzamlaElrendezes::Allo).Pages[0];
    EXPECT_TRUE(p.Pictures.empty());
    EXPECT_NEAR(bal(p, "tulajdonos"), kBalMargo, 0.01);
    EXPECT_NEAR(bal(p, "bank"), bal(p, "adoszam"), 0.01);
    const double adoszamLogoNelkul = bal(p, "adoszam");
    // Switched on without a picture file: empty, texts where they would be.
    rt.kellLogo = true;
    p = Lapok(TSzamlaElrendezes::Allo).Pages[0];
    EXPECT_TRUE(p.Pictures.empty());
    const double elolj = bal(p, "tulajdonos");
    EXPECT_GT(elolj, kBalMargo + 20);
    EXPECT_NEAR(bal(p, "adoszam") - adoszamLogoNelkul, elolj - kBalMargo, 0.01);
    // With the file the picture prints left of the texts, on every layout.
    QImage kep(60, 40, QImage::Format_RGB32);
    kep.fill(Qt::darkBlue);
    ASSERT_TRUE(kep.save(logo));
    for (TSzamlaElrendezes e : {TSzamlaElrendezes::Allo, TSzamlaElrendezes::Fekvo, TSzamlaElrendezes::Suru,
                                TSzamlaElrendezes::Ketsoros}) {
        p = Lapok(e).Pages[0];
        ASSERT_EQ(p.Pictures.size(), 1u) << int(e);
        // The picture ends left of the seller's name.
        EXPECT_LT(p.Pictures[0].Rect.right(), bal(p, "tulajdonos"));
    }
    // The warranty card also prints the logo once the file exists.
    p = Garanciajegy(Forras())->Prepare().Pages[0];
    EXPECT_EQ(p.Pictures.size(), 1u);
}

TEST_F(SzamlaTest, SettingsTextsAppearOnlyWhenSet) {
    Szamla(Vegyes5());
    // Without settings texts, the late-payment and general lines are absent and the signature name
    // falls back to "Átadó".
    report::TXRPage p = Lapok(TSzamlaElrendezes::Allo).Pages[0];
    EXPECT_EQ(p.TextsOf("kesedelmi"), QStringList{});
    EXPECT_EQ(p.TextsOf("altalanos"), QStringList{});
    EXPECT_EQ(p.TextsOf("alairasnev"), QStringList{"Átadó"});
    rt.kSzoveg = QStringLiteral("A késedelmi kamat kétszerese. Ezt érvényesítjük.");
    rt.szSzoveg = QStringLiteral("Köszönjük hogy nálunk vásárolt.");
    rt.alairas = QStringLiteral("Kiss Anna");
    p = Lapok(TSzamlaElrendezes::Allo).Pages[0];
    const auto* keses = p.FindText("kesedelmi");
    ASSERT_TRUE(keses);
    // The late-payment text prints as set, centred.
    EXPECT_EQ(keses->Text, rt.kSzoveg);
    EXPECT_TRUE(keses->Alignment.testFlag(Qt::AlignHCenter));
    // Above the item headings.
    EXPECT_LT(keses->Rect.bottom(), p.FindText("tNEV")->Rect.top());
    EXPECT_EQ(p.TextsOf("altalanos"), QStringList{rt.szSzoveg});
    // The general text sits below the "azaz" line.
    EXPECT_GT(p.FindText("altalanos")->Rect.top(), p.FindText("azaz")->Rect.top());
    // The signature setting replaces the default name.
    EXPECT_EQ(p.TextsOf("alairasnev"), QStringList{"Kiss Anna"});
}

TEST_F(SzamlaTest, StornoPrintsTheCancelledNumberAndNegativeTotals) {
    // −2 × 500 gives −1 000 net, and with −250 VAT the total is −1 250; STORNO names the cancelled
    // number.
    Szamla({{"Papír", -2, 500, 25}}, {{"STORNO", "2004-00011"}});
    const report::TXRPage p = Lapok(TSzamlaElrendezes::Allo).Pages.back();
    EXPECT_EQ(p.TextsOf("storno"), QStringList{"Sztornózott bizonylat számlaszáma: 2004-00011"});
    EXPECT_EQ(p.TextsOf("osszesen"), QStringList{"-1 250"});
    EXPECT_EQ(p.TextsOf("azaz"), QStringList{"azaz  MINUSZEGYEZER KETTŐSZÁZÖTVEN  00/100 (Ft)"});
}

TEST_F(SzamlaTest, ForeignCurrencyInCaptionsAndHundredths) {
    // 100.52 at 25 % is 25.13 VAT, so the gross is 125.65. Foreign totals keep their hundredths in
    // both the figure and the words.
    Szamla({{"Licence", 1, 100.52, 25}}, {{"VALUTAKOD", "EUR"}});
    const report::TXRPage allo = Lapok(TSzamlaElrendezes::Allo).Pages.back();
    for (const char* s : {"Nettó érték(EUR)", "ÁFA érték(EUR)", "alap(EUR)", "Összesen:(EUR)",
                          "Számla végösszege ÁFA nélkül:(EUR)"})
        EXPECT_TRUE(allo.HasText(QString::fromUtf8(s))) << s;
    EXPECT_EQ(allo.TextsOf("osszesen"), QStringList{"125,65"});
    EXPECT_EQ(allo.TextsOf("azaz"), QStringList{"azaz  EGYSZÁZHUSZONÖT  65/100 (EUR)"});
    // Landscape puts a space before the currency in its captions.
    EXPECT_TRUE(Lapok(TSzamlaElrendezes::Fekvo).Pages[0].HasText("Bruttó érték (EUR)"));
}

TEST_F(SzamlaTest, AmountBeyondTheWordsPrintsFiguresOnly) {
    // 900 000 000 × 1.25 = 1 125 000 000 is beyond what the words can spell, so only the figure
    // prints and the "azaz" item is absent.
    Szamla({{"Ingatlan", 1, 900000000, 25}});
    const report::TXRPage p = Lapok(TSzamlaElrendezes::Allo).Pages.back();
    EXPECT_EQ(p.TextsOf("osszesen"), QStringList{"1 125 000 000"});
    EXPECT_EQ(p.TextsOf("azaz"), QStringList{});
}

TEST_F(SzamlaTest, TitleAndCopyLabelFollowTheRun) {
    // NY_PELDANY 3 with three copies makes this print the first certified copy (3 − 3 + 1).
    Szamla(Vegyes5(), {{"NY_PELDANY", 3}});
    EXPECT_EQ(Lapok(TSzamlaElrendezes::Allo).Pages[0].TextsOf("cim"), QStringList{"SZÁMLA"});
    // A preview replaces the invoice title, but in delivery mode the preview keeps the
    // delivery-note title.
    EXPECT_EQ(Lapok(TSzamlaElrendezes::Allo, TJelentesMod::Szamla, true).Pages[0].TextsOf("cim"),
              QStringList{"Nyomtatási kép"});
    EXPECT_EQ(Lapok(TSzamlaElrendezes::Fekvo, TJelentesMod::Szallito, true).Pages[0].TextsOf("cim"),
              QStringList{"SZÁLLITÓLEVÉL"});
    EXPECT_EQ(Lapok(TSzamlaElrendezes::Allo).Pages[0].TextsOf("peldanyfelirat"),
              QStringList{"1 hiteles másolat."});
    // With the leporello flag cleared, the copy label prints empty, yet the copy count line
    // remains.
    rt.leporello = false;
    EXPECT_EQ(Lapok(TSzamlaElrendezes::Suru).Pages[0].TextsOf("peldanyfelirat"), QStringList{""});
    EXPECT_EQ(Lapok(TSzamlaElrendezes::Suru).Pages[0].TextsOf("keszult"), QStringList{"Készült 3 példányban."});
}

TEST_F(SzamlaTest, PrintFontReachesTheNumberedLabelsOnly) {
    // The print font from settings reaches only the labels whose item names begin with "TXRLabel";
    // field texts such as the customer's name keep their own font.
    rt.betu1 = QStringLiteral("DejaVu Serif");
    Szamla(Vegyes5());
    for (TSzamlaElrendezes e : {TSzamlaElrendezes::Allo, TSzamlaElrendezes::Fekvo}) {
        const report::TXRPage p = Lapok(e).Pages[0];
        int szamozott = 0;
        for (const auto& t : p.Texts) {
            if (t.Item.startsWith("TXRLabel")) {
                ++szamozott;
                EXPECT_EQ(t.Font.family(), "DejaVu Serif") << t.Item.toStdString();
            }
        }
        EXPECT_GT(szamozott, 20);
        EXPECT_NE(p.FindText("AVNEV")->Font.family(), "DejaVu Serif");
    }
}

TEST_F(SzamlaTest, HeaderChoosesTheLayout) {
    // Each row sets the three header flags and names the expected layout. In invoice mode,
    // landscape wins when ALLO_SZAML is false, and otherwise SURU beats KETSOROS. In delivery mode
    // only ALLO_SZAML counts.
    const struct {
        bool allo, suru, ketsoros;
        TJelentesMod mod;
        TSzamlaElrendezes vart;
    } esetek[] = {
        {true, false, false, TJelentesMod::Szamla, TSzamlaElrendezes::Allo},
        {true, true, true, TJelentesMod::Szamla, TSzamlaElrendezes::Suru},
        {true, false, true, TJelentesMod::Szamla, TSzamlaElrendezes::Ketsoros},
        {false, true, true, TJelentesMod::Szamla, TSzamlaElrendezes::Fekvo},
        {true, true, true, TJelentesMod::Szallito, TSzamlaElrendezes::Allo},
        {false, false, false, TJelentesMod::Szallito, TSzamlaElrendezes::Fekvo},
    };
    Szamla(Vegyes5());
    for (const auto& e : esetek) {
        // All three flags are rewritten on the same header row each time, so each case fully
        // replaces the previous one.
        fej->Edit();
        Mezo(*fej, "ALLO_SZAML", e.allo);
        Mezo(*fej, "SURU", e.suru);
        Mezo(*fej, "KETSOROS", e.ketsoros);
        fej->Post();
        EXPECT_EQ(ValasztottElrendezes(*report::DataSetData(&fejForras), e.mod), e.vart)
            << e.allo << e.suru << e.ketsoros;
    }
}

TEST_F(SzamlaTest, WarrantyCardListsTheItemsThatHaveOne) {
    Szamla(Vegyes30());
    // Only items 7, 14, 21 and 28 of the 30 carry a guarantee, each for 12 months, so they alone
    // are listed.
    const TXRPageModel m = Garanciajegy(Forras())->Prepare();
    const report::TXRPage& p = m.Pages[0];
    EXPECT_EQ(p.TextsOf("cim"), QStringList{"GARANCIAJEGY"});
    EXPECT_EQ(Szovegei(m, "tNEV"), (QStringList{"Irodai cikk 7", "Irodai cikk 14", "Irodai cikk 21", "Irodai cikk 28"}));
    EXPECT_EQ(Szovegei(m, "tGARHONAP"), (QStringList{"12", "12", "12", "12"}));
    EXPECT_EQ(p.TextsOf("KOD"), QStringList{"2004-00012"});
    EXPECT_EQ(p.TextsOf("DATUM"), QStringList{"2004.03.15"});
    EXPECT_TRUE(p.HasText("Garanciajegy száma:"));
    EXPECT_TRUE(p.HasText("Termékazonosító"));
    EXPECT_EQ(p.TextsOf("AVNEV"), QStringList{"Kovács és Társa Kft."});
    EXPECT_TRUE(m.Pages.back().HasText("Átvevő"));
    EXPECT_EQ(m.Pages.back().TextsOf("alairasnev"), QStringList{"Átadó"});
}

// Other document kinds have fewer fields: what they lack prints empty.
TEST_F(SzamlaTest, PrintsFromAHeaderWithoutTheInvoiceOnlyFields) {
    // An offer header table with only a few fields filled.
    auto ajanlat = Tabla("ajanlatfej.dbf", "TzDbfajanlatfej");
    ajanlat->Append();
    Mezo(*ajanlat, "KOD", QStringLiteral("2004-00003"));
    Mezo(*ajanlat, "AVNEV", QStringLiteral("Ajánlatkérő Kft."));
    Mezo(*ajanlat, "SZAMLFT", 1000.0);
    Mezo(*ajanlat, "AFA_ERTEK", 250.0);
    Mezo(*ajanlat, "AFAALAP25", 1000.0);
    ajanlat->Post();
    // The items still come from the fixture's item table; the fixture's invoice header is written
    // but not used as the source.
    Szamla({{"Papír", 2, 500, 25}});
    platform::TDataSource forras;
    forras.SetDataSet(ajanlat.get());
    TSzamlaForras f = Forras();
    f.fej = report::DataSetData(&forras);
    // The report is prepared from the offer header through its own data source.
    const report::TXRPage p = SzamlaJelentes(TSzamlaElrendezes::Allo, f)->Prepare().Pages.back();
    EXPECT_EQ(p.TextsOf("AVNEV"), QStringList{"Ajánlatkérő Kft."});
    EXPECT_EQ(p.TextsOf("ossz25"), QStringList{"1 250,00"});
    // A base field with no value prints zero.
    EXPECT_EQ(p.TextsOf("AFAALAP20"), QStringList{"0,00"});
    EXPECT_EQ(p.TextsOf("azaz"), QStringList{"azaz  EGYEZER KETTŐSZÁZÖTVEN  00/100 (Ft)"});
    // The fixture does not close this table, so the test closes it.
    ajanlat->Close();
}

}  // namespace
}  // namespace print::testing

namespace print::testing {
namespace {

// The advance invoice prints through the invoice layouts with its own title
// and its three VAT rows (5 % in AFAALAP0, 15 % in AFAALAP12).
TEST_F(SzamlaTest, AdvanceInvoiceTitleAndVatRows) {
    // The fixture put the 5 % item's base in AFAALAP5, so it is cleared there and set by hand in
    // AFAALAP0.
    Szamla({{"Előleg", 1, 1000, 5}}, {{"AFAALAP0", 1000}, {"AFAALAP5", 0}});
    TBizonylatNyomtatas ny = Nyomtatas();
    // Sets the print description up for the advance invoice before Jelentes chooses the report.
    ElolegJellemzok(ny);
    const report::TXRPageModel m = Jelentes(ny, TJelentesMod::Szamla, false)->Prepare();
    const report::TXRPage& p = m.Pages.back();
    EXPECT_EQ(m.Pages[0].TextsOf("cim"), QStringList{"   ELŐLEGSZÁMLA    "});
    EXPECT_EQ(p.TextsOf("AFAALAP0"), QStringList{"1 000,00"});
    // 5 % of 1 000 is 50 VAT and 1 050 gross, shown in the 5 % row.
    EXPECT_EQ(p.TextsOf("afa5"), QStringList{"50,00"});
    EXPECT_EQ(p.TextsOf("ossz5"), QStringList{"1 050,00"});
    // The advance layout's three rows show 15 % but neither 12 % nor TAM.
    EXPECT_TRUE(p.HasText("15%"));
    EXPECT_FALSE(p.HasText("12%"));
    EXPECT_FALSE(p.HasText("TAM"));

    fej->Edit();
    // A zero net total switches the title to the storno advance invoice.
    fej->FieldByName(QStringLiteral("SZAMLFT"))->SetAsFloat(0);
    fej->Post();
    EXPECT_EQ(Jelentes(ny, TJelentesMod::Szamla, false)->Prepare().Pages[0].TextsOf("cim"),
              QStringList{"STORNÓ ELŐLEGSZÁMLA"});
}

}  // namespace
}  // namespace print::testing
