// Stored invoices read into the export and written into a folder: the
// export's documents checked for what the law and the schema want.
#include <tuple>

#include "stored_fixture.h"

namespace nav {
namespace {

using namespace nav::testing;

TEST_F(StoredExport, AnInvoiceAsStored) {
    TwoLineInvoice();
    const std::string xml = Xml("mszkifej", "2026-00001");
    EXPECT_EQ(One(xml, "/d:InvoiceData/d:invoiceNumber"), "2026-00001");
    EXPECT_EQ(One(xml, "/d:InvoiceData/d:invoiceIssueDate"), "2026-03-02");
    EXPECT_EQ(One(xml, kHead + "/d:invoiceDetail/d:invoiceDeliveryDate"), "2026-03-01");
    EXPECT_EQ(One(xml, kHead + "/d:invoiceDetail/d:paymentDate"), "2026-03-10");
    EXPECT_EQ(One(xml, kHead + "/d:invoiceDetail/d:paymentMethod"), "TRANSFER");
    EXPECT_EQ(One(xml, kHead + "/d:invoiceDetail/d:currencyCode"), "HUF");
    EXPECT_EQ(One(xml, kHead + "/d:supplierInfo/d:supplierName"), "Bemutató Kft");
    EXPECT_EQ(One(xml, kHead + "/d:supplierInfo//base:taxpayerId"), "12345676");
    EXPECT_EQ(One(xml, kHead + "/d:supplierInfo//base:additionalAddressDetail"), "Fő utca 1.");
    EXPECT_EQ(One(xml, kHead + "/d:customerInfo/d:customerVatStatus"), "DOMESTIC");
    EXPECT_EQ(One(xml, kHead + "/d:customerInfo//base:taxpayerId"), "99887764");
    EXPECT_EQ(One(xml, kHead + "/d:customerInfo//base:city"), "Pécs");
    // The text line is not a line of the authority's document.
    EXPECT_EQ(Query(xml, kLine + "/d:lineDescription"), (std::vector<std::string>{"Szék", "Asztal"}));
    EXPECT_EQ(Query(xml, kLine + "//d:productCodeOwnValue"), (std::vector<std::string>{"ABC00000001", "ABC00000002"}));
    EXPECT_EQ(Query(xml, kLine + "//d:productCodeValue"), (std::vector<std::string>{"9401", "9403"}));
    // The worked example: bases 3 333.15 and 1 000, VAT 899.95 and 180.
    EXPECT_EQ(Query(xml, kLine + "//d:lineNetAmount"), (std::vector<std::string>{"3333.15", "1000.00"}));
    EXPECT_EQ(Query(xml, kLine + "//d:lineVatAmount"), (std::vector<std::string>{"899.95", "180.00"}));
    // Gross is the sum of both bases and both VAT amounts: 3333.15 + 899.95 + 1000 + 180 =
    // 5413.10.
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceGrossAmount"), "5413.10");
}

// modificationIndex counts the stornos of one base invoice from 1. lineNumberReference continues
// past the base's two lines and past each earlier storno's lines: first storno 3 and 4, second 5
// and 6, third 7 and 8. The unrelated invoice in between does not shift these numbers.
TEST_F(StoredExport, StornosReferToTheBaseInvoiceAndCountFromOne) {
    TwoLineInvoice();
    Storno("2026-00002", "2026-00001");
    Invoice("mszkifej", {"2026-00003", "2026-00003", ""}, {{"ABC00000001", "Szék", "9401", 1, "db", 1000, 27}});
    Storno("2026-00004", "2026-00001");  // the same invoice cancelled a second time

    const InvoiceDocument first = BuildInvoiceDocument(e, dir(), {"mszkifej", "2026-00002"});
    ASSERT_TRUE(first.ok) << first.problems.front();
    EXPECT_EQ(first.meta.operation, "STORNO");
    EXPECT_EQ(first.meta.modificationIndex, 1);
    Validate(first.xml, "first storno");
    const std::string ref = "/d:InvoiceData/d:invoiceMain/d:invoice/d:invoiceReference/d:";
    EXPECT_EQ(One(first.xml, ref + "originalInvoiceNumber"), "2026-00001");
    EXPECT_EQ(One(first.xml, ref + "modificationIndex"), "1");
    EXPECT_EQ(Query(first.xml, kLine + "/d:lineNumber"), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Query(first.xml, kLine + "//d:lineNumberReference"), (std::vector<std::string>{"3", "4"}));
    // A storno negates the quantities and every amount, down to the gross total of -5413.10.
    EXPECT_EQ(Query(first.xml, kLine + "/d:quantity"), (std::vector<std::string>{"-3", "-2"}));
    EXPECT_EQ(Query(first.xml, kLine + "//d:lineNetAmount"), (std::vector<std::string>{"-3333.15", "-1000.00"}));
    EXPECT_EQ(One(first.xml, kSummary + "//d:invoiceGrossAmount"), "-5413.10");
    // What the storno's header lacks comes from the cancelled invoice.
    EXPECT_EQ(One(first.xml, kHead + "/d:customerInfo//base:taxpayerId"), "99887764");
    EXPECT_EQ(One(first.xml, kHead + "/d:customerInfo//base:city"), "Pécs");

    const InvoiceDocument second = BuildInvoiceDocument(e, dir(), {"mszkifej", "2026-00004"});
    ASSERT_TRUE(second.ok) << second.problems.front();
    Validate(second.xml, "second storno");
    EXPECT_EQ(One(second.xml, ref + "modificationIndex"), "2");
    EXPECT_EQ(Query(second.xml, kLine + "//d:lineNumberReference"), (std::vector<std::string>{"5", "6"}));

    // A storno of the storno still refers to the base invoice.
    Storno("2026-00005", "2026-00002");
    const InvoiceDocument third = BuildInvoiceDocument(e, dir(), {"mszkifej", "2026-00005"});
    ASSERT_TRUE(third.ok) << third.problems.front();
    EXPECT_EQ(One(third.xml, ref + "originalInvoiceNumber"), "2026-00001");
    // The index is 3 because this is the third modification in the base invoice's chain, even
    // though it cancels the storno and not the base.
    EXPECT_EQ(One(third.xml, ref + "modificationIndex"), "3");
    EXPECT_EQ(Query(third.xml, kLine + "//d:lineNumberReference"), (std::vector<std::string>{"7", "8"}));
}

TEST_F(StoredExport, CustomerTaxNumberAndKind) {
    struct Case {
        const char* what;
        std::string avadoszam, batch, partner, name, town;
        std::string status, taxpayer;
    };
    // Each case is a tax number in the head's own field, a batch tax number, a partner code, a
    // name and a town, followed by the expected VAT status and taxpayerId. An 11-digit number
    // gives its first 8 digits. With a cut number and a partner code, the number comes from the
    // partner. A number that starts with letters gives OTHER and no taxpayerId.
    const Case cases[] = {
        {"the whole number", "99887764202", "", "00001", "Beszerző Kft", "Pécs", "DOMESTIC", "99887764"},
        {"an old cut number: the partner's", "99887764-2-", "", "00001", "Beszerző Kft", "Pécs", "DOMESTIC",
         "99887764"},
        {"a batch invoice keeps it in ADOSZAM", "", "99887764-2-02", "", "Beszerző Kft", "Pécs", "DOMESTIC",
         "99887764"},
        {"an EU VAT number", "DE123456789", "", "", "Käufer GmbH", "Berlin", "OTHER", "<none>"},
        {"no name, no address, no number", "", "", "", "", "", "PRIVATE_PERSON", "<none>"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Case n gets invoice number 2026-0010n, so the EU case, the fourth, is 2026-00103, which
        // is read again after the loop.
        Head h{"2026-0010" + std::to_string(n), "2026-0010" + std::to_string(n), ""};
        ++n;
        h.tax = c.avadoszam;
        h.batchTax = c.batch;
        h.partner = c.partner;
        h.name = c.name;
        h.town = c.town;
        // With no name the postal code and street are cleared too, so the last case has no address
        // at all. The EU case gets a postal code of its own.
        if (c.name.empty()) h.postal = h.street = "";
        if (c.status == "OTHER") h.postal = "10115";
        Invoice("mszkifej", h, {{"", "Szolgáltatás", "", 1, "db", 1000, 27}});
        const std::string xml = Xml("mszkifej", h.kod);
        EXPECT_EQ(One(xml, kHead + "/d:customerInfo/d:customerVatStatus"), c.status) << c.what;
        EXPECT_EQ(One(xml, kHead + "/d:customerInfo//base:taxpayerId"), c.taxpayer) << c.what;
    }
    const std::string eu = Xml("mszkifej", "2026-00103");
    EXPECT_EQ(One(eu, kHead + "/d:customerInfo//d:communityVatNumber"), "DE123456789");
    // The country code is taken from the letters that open the EU number.
    EXPECT_EQ(One(eu, kHead + "/d:customerInfo//base:countryCode"), "DE");
}

TEST_F(StoredExport, ZeroRateLinesTakeTheirCodeAndReason) {
    Invoice("mszkifej", {"2026-00001", "2026-00001", ""},
            {{"", "Tanfolyam", "", 1, "óra", 8000, 0, "TAM"}, {"", "Közvetített illeték", "", 1, "db", 500, 0, "AKK"},
             {"", "Könyv", "4901", 2, "db", 1000, 5}});
    const std::string xml = Xml("mszkifej", "2026-00001");
    EXPECT_EQ(One(xml, kLine + "[1]//d:vatExemption/d:case"), "TAM");
    EXPECT_NE(One(xml, kLine + "[1]//d:vatExemption/d:reason"), "<none>");
    EXPECT_EQ(One(xml, kLine + "[2]//d:vatOutOfScope/d:case"), "ATK");  // the old "AKK"
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceVatAmount"), "100.00");
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceGrossAmount"), "10600.00");

    // A zero-rate line with no code cannot be classified, so the document is not ok and the first
    // problem names the line's description.
    Invoice("mszkifej", {"2026-00002", "2026-00002", ""}, {{"", "Ajándék", "", 1, "db", 500, 0, ""}});
    const InvoiceDocument d = BuildInvoiceDocument(e, dir(), {"mszkifej", "2026-00002"});
    EXPECT_FALSE(d.ok);
    ASSERT_FALSE(d.problems.empty());
    EXPECT_NE(d.problems.front().find("Ajándék"), std::string::npos) << d.problems.front();
}

// The owner's register decides: an edited reason text, and a code of its
// own with its kind.
TEST_F(StoredExport, TheRegisterOfCodesIsTheOwnersWord) {
    // Without the afakod.dbf table in the catalogue, the register cannot be filled and the test
    // skips.
    if (!data::findTable("afakod.dbf")) GTEST_SKIP() << "no register of exemption codes yet";
    {
        stock::Tabla k(e, dir(), "afakod.dbf", 1);
        // TAM is stored with a changed reason text, and SAJAT is a code of the register's own with
        // TIPUS "K". The expectations below get both texts back unchanged.
        for (const auto& [kod, tipus, indok] : {std::tuple{"TAM", "M", "Tárgyi adómentes oktatás (Áfa tv. 85. § (1) i)"},
                                                std::tuple{"SAJAT", "K", "Saját kód: kártérítés, nem ellenérték"}})
            ASSERT_EQ(k.Hozzafuz([&](stock::Tabla& r) {
                r.SetSzoveg("KOD", kod);
                r.SetSzoveg("TIPUS", tipus);
                r.SetSzoveg("INDOK", L2(indok));
            }),
                      stock::Valasz::Rendben);
    }
    // The second line is a zero-rate line with no code. It gets SAJAT in the loop below, which
    // finds it by its ERTEK of 500.
    Invoice("mszkifej", {"2026-00001", "2026-00001", ""},
            {{"", "Tanfolyam", "", 1, "óra", 8000, 0, "TAM"}, {"", "Kártérítés", "", 1, "db", 500, 0}});
    {
        stock::Tabla t(e, dir(), "mktet.dbf", 1);
        t.Valaszt();
        // The walk stops when SKIP fails or the end is reached; only records whose ERTEK is 500
        // are rewritten, under a record lock.
        for (bool ok = e.GoTop(); ok && !e.dEOF(); ok = e.SKIP(1)) {
            if (t.Szam("ERTEK") != 500) continue;
            ASSERT_EQ(t.ZaroltRekord(e.RecNo(), {}, [](stock::Tabla& r) { r.SetSzoveg("AFAKOD", "SAJAT"); }),
                      stock::Valasz::Rendben);
        }
    }
    const std::string xml = Xml("mszkifej", "2026-00001");
    // (Changing an item re-files its key, so the lines are found by name.)
    EXPECT_EQ(One(xml, kLine + "[d:lineDescription='Tanfolyam']//d:vatExemption/d:reason"), "Tárgyi adómentes oktatás (Áfa tv. 85. § (1) i)");
    const std::string own = kLine + "[d:lineDescription='Kártérítés']";
    // The register's own code lands under vatOutOfScope, with the register's reason text.
    EXPECT_EQ(One(xml, own + "//d:vatOutOfScope/d:case"), "SAJAT");
    EXPECT_EQ(One(xml, own + "//d:vatOutOfScope/d:reason"), "Saját kód: kártérítés, nem ellenérték");
}

TEST_F(StoredExport, AdvanceInvoiceLinesAreAdvanceLines) {
    // The same number stored in elolegfej and in mszkifej gives two separate documents.
    Invoice("elolegfej", {"2026-00001", "2026-00001", ""}, {{"", "Előleg a gépre", "", 1, "db", 100000, 27}});
    Invoice("mszkifej", {"2026-00001", "2026-00001", ""},
            {{"ABC00000001", "Gép", "8471", 1, "db", 300000, 27}, {"", "ELŐLEG", "előleg", -1, "db", 100000, 27}});
    const std::string advance = Xml("elolegfej", "2026-00001");
    EXPECT_EQ(One(advance, kLine + "/d:advanceData/d:advanceIndicator"), "true");
    const std::string final = Xml("mszkifej", "2026-00001");
    // Only the deduction line, the second line with quantity -1, is flagged as an advance line, so
    // Query finds exactly one flag. Net is 300000 - 100000 = 200000.
    EXPECT_EQ(Query(final, kLine + "/d:advanceData/d:advanceIndicator"), (std::vector<std::string>{"true"}));
    EXPECT_EQ(One(final, kLine + "[2]/d:advanceData/d:advanceIndicator"), "true");
    EXPECT_EQ(One(final, kSummary + "//d:invoiceNetAmount"), "200000.00");
}

TEST_F(StoredExport, ForeignCurrencyNeedsTheInvoicesOwnRate) {
    // The test skips when the header table has no ARFOLYAM field.
    if (!CatalogueHas("mszkifej.dbf", "ARFOLYAM")) GTEST_SKIP() << "the invoice header has no exchange rate yet";
    Head h{"2026-00001", "2026-00001", ""};
    h.currency = "EUR";
    Invoice("mszkifej", h, {{"", "Alkatrész", "", 10, "db", 12.34, 27}});
    const InvoiceDocument without = BuildInvoiceDocument(e, dir(), {"mszkifej", "2026-00001"});
    EXPECT_FALSE(without.ok);
    ASSERT_FALSE(without.problems.empty());
    // Without a rate of the invoice's own, a foreign-currency invoice is refused and the problem
    // mentions Árfolyam.
    EXPECT_NE(without.problems.front().find("Árfolyam"), std::string::npos);
    {
        stock::Tabla t(e, dir(), "mszkifej.dbf", 1);
        ASSERT_EQ(t.ZaroltModositas("2026-00001", [](stock::Tabla& r) { r.SetSzam("ARFOLYAM", 392.5); }),
                  stock::Valasz::Rendben);
    }
    const std::string xml = Xml("mszkifej", "2026-00001");
    EXPECT_EQ(One(xml, kHead + "/d:invoiceDetail/d:exchangeRate"), "392.5");
    // The HUF net is 10 × 12.34 = 123.40 EUR at 392.5, which gives 48434.50.
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceNetAmountHUF"), "48434.50");
}

TEST_F(StoredExport, ServiceArticlesMakeServiceLines) {
    // The test skips when the article table has no SZOLGALTAS field. The first article is flagged
    // with it; the second line's article is not, so the lines come out as SERVICE and PRODUCT.
    if (!CatalogueHas("cikktorzs.dbf", "SZOLGALTAS")) GTEST_SKIP() << "the article table has no service flag yet";
    {
        stock::Tabla c(e, dir(), "cikktorzs.dbf", 1);
        ASSERT_EQ(c.Hozzafuz([](stock::Tabla& r) {
            r.SetSzoveg("KOD", "SZO00000001");
            r.SetLogikai("SZOLGALTAS", true);
        }),
                  stock::Valasz::Rendben);
    }
    Invoice("mszkifej", {"2026-00001", "2026-00001", ""},
            {{"SZO00000001", "Szerelés", "", 2, "óra", 6000, 27}, {"ABC00000001", "Csavar", "", 10, "db", 20, 27}});
    const std::string xml = Xml("mszkifej", "2026-00001");
    EXPECT_EQ(Query(xml, kLine + "/d:lineNatureIndicator"), (std::vector<std::string>{"SERVICE", "PRODUCT"}));
}

TEST_F(StoredExport, AFolderGetsAFilePerGoodInvoiceAndAManifest) {
    TwoLineInvoice();
    Storno("2026-00002", "2026-00001");
    Head bad{"2026-00003", "2026-00003", ""};
    bad.tax = "";
    bad.partner = "";
    Invoice("mszkifej", bad, {{"", "Szék", "", 1, "db", 1000, 27}});
    Invoice("mszkifej", {"2026-00004", "", ""}, {{"", "Szék", "", 1, "db", 1000, 27}});  // never issued
    Invoice("elolegfej", {"2026-00001", "2026-00001", ""}, {{"", "Előleg", "", 1, "db", 1000, 27}});

    // The year holds four targets: the base invoice, its storno, the refused third invoice and the
    // elolegfej invoice. The fourth mszkifej invoice, with an empty second head field, is not
    // among them.
    const std::vector<ExportTarget> all = InvoicesIssuedBetween(e, dir(), "20260101", "20261231");
    ASSERT_EQ(all.size(), 4u);
    const std::string folder = path("ki");
    // Only the refused invoice fails, so three files are written and there is one problem, which
    // names the invoice and its Adószám.
    const ExportOutcome out = ExportInvoices(e, dir(), all, folder);
    ASSERT_EQ(out.written.size(), 3u);
    ASSERT_EQ(out.problems.size(), 1u);
    EXPECT_NE(out.problems.front().find("2026-00003"), std::string::npos) << out.problems.front();
    EXPECT_NE(out.problems.front().find("Adószám"), std::string::npos) << out.problems.front();
    EXPECT_FALSE(fs::exists(folder + "/2026-00003.xml")) << "no file for an invoice that fails a check";
    // The elolegfej document's file name carries the -eloleg suffix, so it does not clash with the
    // mszkifej invoice of the same number.
    for (const char* f : {"2026-00001.xml", "2026-00002.xml", "2026-00001-eloleg.xml"}) {
        ASSERT_TRUE(fs::exists(folder + "/" + f)) << f;
        Validate(ReadAll(folder + "/" + f), f);
    }
    // The manifest lists one row per written file in export order. The modification index and
    // original number stay empty for a CREATE.
    EXPECT_EQ(ReadAll(folder + "/manifest.csv"),
              "file;invoiceNumber;operation;modificationIndex;originalInvoiceNumber\n"
              "2026-00001.xml;2026-00001;CREATE;;\n"
              "2026-00002.xml;2026-00002;STORNO;1;2026-00001\n"
              "2026-00001-eloleg.xml;2026-00001;CREATE;;\n");

    // Exporting one of them again replaces its line and keeps the others.
    const ExportOutcome again = ExportInvoices(e, dir(), {{"mszkifej", "2026-00002"}}, folder);
    ASSERT_EQ(again.written.size(), 1u);
    EXPECT_EQ(ReadAll(folder + "/manifest.csv"),
              "file;invoiceNumber;operation;modificationIndex;originalInvoiceNumber\n"
              "2026-00001.xml;2026-00001;CREATE;;\n"
              "2026-00002.xml;2026-00002;STORNO;1;2026-00001\n"
              "2026-00001-eloleg.xml;2026-00001;CREATE;;\n");

    // An empty upper bound leaves the range open. Every invoice above is issued before this start,
    // so nothing is selected.
    const std::vector<ExportTarget> march2 = InvoicesIssuedBetween(e, dir(), "20260303", "");
    EXPECT_TRUE(march2.empty());
}

TEST_F(StoredExport, TheFirstStartsOwnerNumberWritesNothing) {
    TwoLineInvoice();
    // With an 11-digit owner number set, the export refuses the invoice before writing anything,
    // and the problem names both the invoice and that number.
    Owner("12345678901");
    const std::string folder = path("ki");
    const ExportOutcome out = ExportInvoices(e, dir(), {{"mszkifej", "2026-00001"}}, folder);
    EXPECT_TRUE(out.written.empty());
    ASSERT_FALSE(out.problems.empty());
    EXPECT_NE(out.problems.front().find("2026-00001"), std::string::npos);
    EXPECT_NE(out.problems.front().find("12345678901"), std::string::npos);
    // The folder may never have been created, or it may exist with nothing in it.
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder)) << "neither file nor manifest";
}

TEST_F(StoredExport, ThePrintedNumberWithTheSiteLetter) {
    TwoLineInvoice();
    {
        stock::Tabla s(e, dir(), "system1.dbf", 0);
        // The system1.dbf row's STRING3 value "B telephely" gives the letter B. It is added as
        // "/B" to the printed number and to the reference to the original, and as "_B" to the file
        // name.
        ASSERT_EQ(s.Hozzafuz([](stock::Tabla& t) { t.SetSzoveg("STRING3", "B telephely"); }), stock::Valasz::Rendben);
    }
    Storno("2026-00002", "2026-00001");
    const std::string xml = Xml("mszkifej", "2026-00002");
    EXPECT_EQ(One(xml, "/d:InvoiceData/d:invoiceNumber"), "2026-00002/B");
    EXPECT_EQ(One(xml, "//d:invoiceReference/d:originalInvoiceNumber"), "2026-00001/B");
    const InvoiceDocument d = BuildInvoiceDocument(e, dir(), {"mszkifej", "2026-00002"});
    EXPECT_EQ(d.meta.file, "2026-00002_B.xml");
}

}  // namespace
}  // namespace nav
