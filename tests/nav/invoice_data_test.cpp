// The InvoiceData document written from one invoice: golden values worked
// out by hand from the VAT law and the authority's schema, never read back
// from the writer; every document is also validated against the schema.
#include <gtest/gtest.h>

#include <filesystem>

#include "nav/invoice_data.h"
#include "nav/xml_schema.h"
#include "xml_query.h"

namespace nav {
namespace {

namespace fs = std::filesystem;
using testing::One;
using testing::Query;

// Same schema path as the export fixture; the note below says what happens when it is missing.
const fs::path kWrapper = fs::path(RAKTAR_SHARED_DIR) / "nav" / "xsd" / "wrapper.xsd";

// Every document a test writes must be valid; without the schemas (no
// ../shared) the golden values are still checked.
void ExpectValid(const std::string& xml, const std::string& what) {
    if (!fs::exists(kWrapper)) return;
    // Loaded once per process. The ASSERT below ends only this helper when loading failed, not the
    // calling test.
    static const XmlSchema schema(kWrapper.string());
    ASSERT_TRUE(schema.Ok());
    const auto errors = schema.Validate(xml);
    // The whole document is appended so a failure shows the XML next to the first schema error.
    EXPECT_TRUE(errors.empty()) << what << ": " << errors.front() << "\n" << xml;
}

// Every line gets the same article number and a customs code with spaces, "8471 30 00". The tests
// expect productCodeValue "84713000", with the spaces gone. Only the VAT percent is set; the VAT
// kind keeps its default.
InvoiceLine Line(const std::string& name, double qty, const std::string& unit, double price, double percent) {
    InvoiceLine l;
    l.description = name;
    l.articleNumber = "ABC00000012";
    l.vtsz = "8471 30 00";
    l.quantity = qty;
    l.unit = unit;
    l.unitPrice = price;
    l.vat.percent = percent;
    return l;
}

// A domestic business-to-business invoice: 2 × 1000 at 27 %, 4 × 250 at 5 %.
Invoice DomesticB2B() {
    Invoice inv;
    inv.invoiceNumber = "2026-00042";
    inv.issueDate = "2026-03-02";
    inv.deliveryDate = "2026-03-01";
    inv.paymentDate = "2026-03-10";
    // Written out as paymentMethod TRANSFER.
    inv.payment = PaymentMethod::Transfer;
    // 1·9 + 2·7 + 3·3 + 4·1 + 5·9 + 6·7 + 7·3 = 144, so the check digit is 6.
    inv.supplier = {"12345676241", "Bemutató Kft", {"HU", "1111", "Budapest", "Fő utca 1."}, "12345678-12345678-12345678"};
    inv.customer.kind = CustomerKind::Domestic;
    // Given in the hyphenated 8-1-2 form, it splits into 99887764, 2 and 02, keeping the county's
    // leading zero.
    inv.customer.taxNumberText = "99887764-2-02";
    inv.customer.name = "Beszerző Kft";
    inv.customer.address = {"HU", "7600", "Pécs", "Északi sugárút 123."};
    // The bases are 2 × 1000 = 2000 and 4 × 250 = 1000; the VAT is 540 at 27 % and 50 at 5 %.
    inv.lines = {Line("Nyomtató", 2, "db", 1000, 27), Line("Papír", 4, "csomag", 250, 5)};
    return inv;
}

const std::string kLine = "/d:InvoiceData/d:invoiceMain/d:invoice/d:invoiceLines/d:line";
const std::string kSummary = "/d:InvoiceData/d:invoiceMain/d:invoice/d:invoiceSummary";
const std::string kHead = "/d:InvoiceData/d:invoiceMain/d:invoice/d:invoiceHead";

// Picks the summary block whose rate text equals the given percentage, then the named field
// anywhere below it. The rate must be written as in the document, for example "0.27", not "27".
std::string RateSum(const std::string& percentage, const std::string& field) {
    return kSummary + "/d:summaryNormal/d:summaryByVatRate[d:vatRate/d:vatPercentage='" + percentage + "']//d:" + field;
}

TEST(InvoiceData, DomesticBusinessInvoiceWithTwoRates) {
    const Invoice inv = DomesticB2B();
    // Every valid case is checked before writing. front() is only read when the list is non-empty,
    // because the message is evaluated on failure only.
    ASSERT_TRUE(CheckInvoice(inv).empty()) << CheckInvoice(inv).front();
    const std::string xml = WriteInvoiceData(inv);
    ExpectValid(xml, "domestic B2B");

    EXPECT_EQ(One(xml, "/d:InvoiceData/d:invoiceNumber"), "2026-00042");
    EXPECT_EQ(One(xml, "/d:InvoiceData/d:invoiceIssueDate"), "2026-03-02");
    EXPECT_EQ(One(xml, kHead + "/d:supplierInfo/d:supplierTaxNumber/base:taxpayerId"), "12345676");
    EXPECT_EQ(One(xml, kHead + "/d:supplierInfo/d:supplierTaxNumber/base:vatCode"), "2");
    EXPECT_EQ(One(xml, kHead + "/d:supplierInfo/d:supplierTaxNumber/base:countyCode"), "41");
    EXPECT_EQ(One(xml, kHead + "/d:customerInfo/d:customerVatStatus"), "DOMESTIC");
    const std::string cust = kHead + "/d:customerInfo/d:customerVatData/d:customerTaxNumber/";
    EXPECT_EQ(One(xml, cust + "base:taxpayerId"), "99887764");
    EXPECT_EQ(One(xml, cust + "base:vatCode"), "2");
    EXPECT_EQ(One(xml, cust + "base:countyCode"), "02");
    EXPECT_EQ(One(xml, kHead + "/d:customerInfo/d:customerAddress//base:city"), "Pécs");
    const std::string detail = kHead + "/d:invoiceDetail/d:";
    EXPECT_EQ(One(xml, detail + "invoiceDeliveryDate"), "2026-03-01");
    EXPECT_EQ(One(xml, detail + "paymentDate"), "2026-03-10");
    EXPECT_EQ(One(xml, detail + "paymentMethod"), "TRANSFER");
    // DomesticB2B sets no currency or rate, and the document carries HUF at rate 1.
    EXPECT_EQ(One(xml, detail + "currencyCode"), "HUF");
    EXPECT_EQ(One(xml, detail + "exchangeRate"), "1");

    EXPECT_EQ(Query(xml, kLine + "/d:lineNumber"), (std::vector<std::string>{"1", "2"}));
    // "db" maps to PIECE and "csomag" to PACK.
    EXPECT_EQ(Query(xml, kLine + "/d:unitOfMeasure"), (std::vector<std::string>{"PIECE", "PACK"}));
    EXPECT_EQ(Query(xml, kLine + "//d:lineNetAmount"), (std::vector<std::string>{"2000.00", "1000.00"}));
    EXPECT_EQ(Query(xml, kLine + "//d:lineVatAmount"), (std::vector<std::string>{"540.00", "50.00"}));
    EXPECT_EQ(Query(xml, kLine + "//d:lineGrossAmountNormal"), (std::vector<std::string>{"2540.00", "1050.00"}));
    // Percentages are written as fractions: 27 becomes 0.27.
    EXPECT_EQ(Query(xml, kLine + "//d:vatPercentage"), (std::vector<std::string>{"0.27", "0.05"}));
    EXPECT_EQ(Query(xml, kLine + "//d:productCodeValue"), (std::vector<std::string>{"84713000", "84713000"}));

    EXPECT_EQ(One(xml, RateSum("0.27", "vatRateNetAmount")), "2000.00");
    EXPECT_EQ(One(xml, RateSum("0.27", "vatRateVatAmount")), "540.00");
    EXPECT_EQ(One(xml, RateSum("0.05", "vatRateNetAmount")), "1000.00");
    EXPECT_EQ(One(xml, RateSum("0.05", "vatRateVatAmountHUF")), "50.00");
    // 2000 + 1000 net and 540 + 50 VAT give a gross of 3590. The HUF gross is the same because the
    // rate is 1.
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceNetAmount"), "3000.00");
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceVatAmount"), "590.00");
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceGrossAmount"), "3590.00");
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceGrossAmountHUF"), "3590.00");
    EXPECT_EQ(One(xml, "//d:invoiceReference"), "<none>");
}

// 3 × 1 234.50 at 27 % with a 10 % discount and 2 × 500 at 18 %: the
// discounted unit price is 1 111.05, the bases 3 333.15 and 1 000, the VAT
// 899.9505 → 899.95 and 180, the total 5 413.10.
TEST(InvoiceData, WorkedExampleWithDiscountAnd18Percent) {
    Invoice inv = DomesticB2B();
    // The discounted price is 1234.50 / 100 × 90 = 1111.05 as a double.
    inv.lines = {Line("Szék", 3, "db", 1234.50 / 100 * (100 - 10), 27), Line("Asztal", 2, "db", 500, 18)};
    const std::string xml = WriteInvoiceData(inv);
    ExpectValid(xml, "worked example");
    // Unit prices are written without fixed decimals ("500"), unlike amounts, which always carry
    // two ("1000.00").
    EXPECT_EQ(Query(xml, kLine + "/d:unitPrice"), (std::vector<std::string>{"1111.05", "500"}));
    EXPECT_EQ(One(xml, RateSum("0.27", "vatRateNetAmount")), "3333.15");
    // 3333.15 × 0.27 = 899.9505, which rounds per rate to 899.95.
    EXPECT_EQ(One(xml, RateSum("0.27", "vatRateVatAmount")), "899.95");
    EXPECT_EQ(One(xml, RateSum("0.18", "vatRateNetAmount")), "1000.00");
    EXPECT_EQ(One(xml, RateSum("0.18", "vatRateVatAmount")), "180.00");
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceNetAmount"), "4333.15");
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceVatAmount"), "1079.95");
    // 4333.15 net + 1079.95 VAT = 5413.10.
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceGrossAmount"), "5413.10");
    // The totals helper must agree with the written gross, so the two paths cannot drift apart.
    const InvoiceTotals t = TotalsOf(inv);
    EXPECT_DOUBLE_EQ(t.gross(), 5413.10);
}

TEST(InvoiceData, PrivatePersonCarriesNoNameAddressOrNumber) {
    Invoice inv = DomesticB2B();
    // The fields are kind, tax number text, name, and an address with only the country set.
    inv.customer = Customer{CustomerKind::PrivatePerson, "", "", {"HU", "", "", ""}};
    ASSERT_TRUE(CheckInvoice(inv).empty()) << CheckInvoice(inv).front();
    const std::string xml = WriteInvoiceData(inv);
    ExpectValid(xml, "private person");
    EXPECT_EQ(One(xml, kHead + "/d:customerInfo/d:customerVatStatus"), "PRIVATE_PERSON");
    EXPECT_EQ(One(xml, kHead + "/d:customerInfo/d:customerVatData"), "<none>");
    EXPECT_EQ(One(xml, kHead + "/d:customerInfo/d:customerName"), "<none>");
    EXPECT_EQ(One(xml, kHead + "/d:customerInfo/d:customerAddress"), "<none>");
}

TEST(InvoiceData, ExemptLineCarriesCodeAndReasonAndNoTax) {
    Invoice inv = DomesticB2B();
    // óra maps to HOUR. The 0 % rate alone is not enough; the VAT kind, code and reason are set on
    // the next lines.
    InvoiceLine tam = Line("Oktatás", 1, "óra", 8000, 0);
    tam.nature = LineNature::Service;
    // The fields are kind, percent, code and the reason text written into vatExemption.
    tam.vat = {VatKind::Exempt, 0, "TAM", "Tárgyi adómentes az Áfa tv. 85. § alapján"};
    // The book's 1000 at 5 % gives 50 VAT, and the exempt 8000 gives none, so the gross is 1000 +
    // 50 + 8000 = 9050.
    inv.lines = {Line("Könyv", 1, "db", 1000, 5), tam};
    ASSERT_TRUE(CheckInvoice(inv).empty()) << CheckInvoice(inv).front();
    const std::string xml = WriteInvoiceData(inv);
    ExpectValid(xml, "TAM line");
    // The second line in document order, which is the exempt one.
    const std::string l2 = kLine + "[2]";
    EXPECT_EQ(One(xml, l2 + "//d:lineVatRate/d:vatExemption/d:case"), "TAM");
    EXPECT_EQ(One(xml, l2 + "//d:lineVatRate/d:vatExemption/d:reason"), "Tárgyi adómentes az Áfa tv. 85. § alapján");
    EXPECT_EQ(One(xml, l2 + "/d:lineNatureIndicator"), "SERVICE");
    EXPECT_EQ(One(xml, l2 + "/d:unitOfMeasure"), "HOUR");
    EXPECT_EQ(One(xml, l2 + "//d:lineVatAmount"), "0.00");
    EXPECT_EQ(One(xml, l2 + "//d:lineGrossAmountNormal"), "8000.00");
    const std::string tamSum = kSummary + "//d:summaryByVatRate[d:vatRate/d:vatExemption/d:case='TAM']";
    EXPECT_EQ(One(xml, tamSum + "//d:vatRateNetAmount"), "8000.00");
    EXPECT_EQ(One(xml, tamSum + "//d:vatRateVatAmount"), "0.00");
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceVatAmount"), "50.00");
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceGrossAmount"), "9050.00");
}

TEST(InvoiceData, OutOfScopeLineAndOwnUnit) {
    Invoice inv = DomesticB2B();
    // "doboz" has no unit mapping, so the document uses OWN and carries the original text in
    // unitOfMeasureOwn. The gross is 2 × 150 = 300 with no VAT.
    InvoiceLine atk = Line("Továbbszámlázott illeték", 2, "doboz", 150, 0);
    atk.vat = {VatKind::OutOfScope, 0, "ATK", "Áfa tárgyi hatályán kívüli ügylet"};
    inv.lines = {atk};
    const std::string xml = WriteInvoiceData(inv);
    ExpectValid(xml, "ATK line");
    EXPECT_EQ(One(xml, kLine + "//d:vatOutOfScope/d:case"), "ATK");
    EXPECT_EQ(One(xml, kLine + "/d:unitOfMeasure"), "OWN");
    EXPECT_EQ(One(xml, kLine + "/d:unitOfMeasureOwn"), "doboz");
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceGrossAmount"), "300.00");
}

// 10 × 12.34 EUR at 27 %, 392.50 Ft/EUR: net 123.40 EUR = 48 434.50 Ft; VAT
// 33.318 → 33.32 EUR; in forints the converted base is taxed:
// 48 434.50 × 0.27 = 13 077.315 → 13 077.32 Ft.
TEST(InvoiceData, EuroInvoiceWithRateAndForintAmounts) {
    Invoice inv = DomesticB2B();
    inv.currency = "EUR";
    inv.exchangeRate = 392.5;
    inv.lines = {Line("Alkatrész", 10, "db", 12.34, 27)};
    ASSERT_TRUE(CheckInvoice(inv).empty()) << CheckInvoice(inv).front();
    const std::string xml = WriteInvoiceData(inv);
    ExpectValid(xml, "EUR invoice");
    EXPECT_EQ(One(xml, kHead + "/d:invoiceDetail/d:currencyCode"), "EUR");
    EXPECT_EQ(One(xml, kHead + "/d:invoiceDetail/d:exchangeRate"), "392.5");
    // 12.34 × 392.5 = 4843.45 per unit in forints.
    EXPECT_EQ(One(xml, kLine + "/d:unitPriceHUF"), "4843.45");
    EXPECT_EQ(One(xml, kLine + "//d:lineNetAmount"), "123.40");
    EXPECT_EQ(One(xml, kLine + "//d:lineNetAmountHUF"), "48434.50");
    EXPECT_EQ(One(xml, kLine + "//d:lineVatAmount"), "33.32");
    EXPECT_EQ(One(xml, kLine + "//d:lineVatAmountHUF"), "13077.32");
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceNetAmountHUF"), "48434.50");
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceVatAmountHUF"), "13077.32");
    // 123.40 + 33.32 = 156.72 EUR.
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceGrossAmount"), "156.72");
    // The HUF gross is 48434.50 + 13077.32 = 61511.82, the sum of the HUF amounts. It is not
    // 156.72 × 392.5, which would give 61512.60.
    EXPECT_EQ(One(xml, kSummary + "//d:invoiceGrossAmountHUF"), "61511.82");
}

// A storno of the two-line invoice: its lines are the original's, negated,
// numbered 1 and 2 on the storno and referring to 3 and 4, the numbers after
// the original's last line; the second change of the same invoice has index
// 2 and continues after the first change's lines.
TEST(InvoiceData, StornoAndSecondChangeReferToTheBaseInvoice) {
    // The modification index, the reference number expected for the first line, and the full list
    // of expected line references.
    struct Case {
        int index;
        int firstReference;
        std::vector<std::string> references;
    };
    for (const Case& c : {Case{1, 3, {"3", "4"}}, Case{2, 5, {"5", "6"}}}) {
        Invoice inv = DomesticB2B();
        inv.invoiceNumber = "2026-00050";
        // Unit prices stay positive, so the net, VAT and gross amounts all turn negative through
        // the quantities.
        for (InvoiceLine& l : inv.lines) l.quantity = -l.quantity;
        // The arguments are the original invoice number, the modification index, and the line
        // number the first storno line refers to.
        inv.reference = InvoiceReference{"2026-00042", c.index, c.firstReference};
        ASSERT_TRUE(CheckInvoice(inv).empty()) << CheckInvoice(inv).front();
        const std::string xml = WriteInvoiceData(inv);
        ExpectValid(xml, "storno " + std::to_string(c.index));
        const std::string ref = "/d:InvoiceData/d:invoiceMain/d:invoice/d:invoiceReference/d:";
        EXPECT_EQ(One(xml, ref + "originalInvoiceNumber"), "2026-00042");
        EXPECT_EQ(One(xml, ref + "modifyWithoutMaster"), "false");
        EXPECT_EQ(One(xml, ref + "modificationIndex"), std::to_string(c.index));
        EXPECT_EQ(Query(xml, kLine + "/d:lineNumber"), (std::vector<std::string>{"1", "2"}));
        EXPECT_EQ(Query(xml, kLine + "/d:lineModificationReference/d:lineNumberReference"), c.references);
        // Each line is added as a new line on the base invoice, never as a change to an existing
        // one.
        EXPECT_EQ(Query(xml, kLine + "/d:lineModificationReference/d:lineOperation"),
                  (std::vector<std::string>{"CREATE", "CREATE"}));
        // Whole quantities are written without decimals.
        EXPECT_EQ(Query(xml, kLine + "/d:quantity"), (std::vector<std::string>{"-2", "-4"}));
        EXPECT_EQ(Query(xml, kLine + "//d:lineNetAmount"), (std::vector<std::string>{"-2000.00", "-1000.00"}));
        EXPECT_EQ(Query(xml, kLine + "//d:lineVatAmount"), (std::vector<std::string>{"-540.00", "-50.00"}));
        // -2000 net + -540 VAT = -2540 at 27 %.
        EXPECT_EQ(One(xml, RateSum("0.27", "vatRateGrossAmount")), "-2540.00");
        EXPECT_EQ(One(xml, kSummary + "//d:invoiceNetAmount"), "-3000.00");
        EXPECT_EQ(One(xml, kSummary + "//d:invoiceVatAmount"), "-590.00");
        EXPECT_EQ(One(xml, kSummary + "//d:invoiceGrossAmountHUF"), "-3590.00");
    }
}

TEST(InvoiceData, ForeignCustomers) {
    struct Case {
        CustomerKind kind;
        std::string number;
        std::string element;
        std::string country;
    };
    // The number is written as given, while the address carries its own country code. For the EL
    // number the country is GR, not the prefix.
    const Case cases[] = {
        {CustomerKind::Community, "DE123456789", "communityVatNumber", "DE"},
        {CustomerKind::Community, "EL123456789", "communityVatNumber", "GR"},  // Greece's VAT prefix
        {CustomerKind::ThirdState, "CHE-123.456.789", "thirdStateTaxId", "CH"},
    };
    for (const Case& c : cases) {
        Invoice inv = DomesticB2B();
        inv.customer.kind = c.kind;
        inv.customer.taxNumberText = c.number;
        // Every case shares this postcode, town and street; only the country code differs and is
        // checked.
        inv.customer.address = {c.country, "8001", "Zürich", "Bahnhofstrasse 1"};
        ASSERT_TRUE(CheckInvoice(inv).empty()) << c.number << ": " << CheckInvoice(inv).front();
        const std::string xml = WriteInvoiceData(inv);
        ExpectValid(xml, c.number);
        // Both foreign kinds report OTHER. They differ only in which element holds the number, and
        // the number keeps its hyphens and dots.
        EXPECT_EQ(One(xml, kHead + "/d:customerInfo/d:customerVatStatus"), "OTHER") << c.number;
        EXPECT_EQ(One(xml, kHead + "/d:customerInfo/d:customerVatData/d:" + c.element), c.number);
        EXPECT_EQ(One(xml, kHead + "/d:customerInfo/d:customerAddress//base:countryCode"), c.country);
    }
}

TEST(InvoiceData, AdvanceLinesAreMarked) {
    Invoice inv = DomesticB2B();
    for (InvoiceLine& l : inv.lines) l.advance = true;
    const std::string xml = WriteInvoiceData(inv);
    ExpectValid(xml, "advance invoice");
    // One advanceIndicator per line, in line order.
    EXPECT_EQ(Query(xml, kLine + "/d:advanceData/d:advanceIndicator"), (std::vector<std::string>{"true", "true"}));
}

TEST(InvoiceData, TextIsEscapedAndStillValid) {
    Invoice inv = DomesticB2B();
    // Contains &, <, > and quotes. One returns the parsed text, so equality with the input shows
    // the escaping round-trips.
    inv.customer.name = "Kovács & Fia <Bt> \"Őrház\"";
    inv.lines[0].description = "Csavar 3/8\" <rozsdamentes> & alátét";
    const std::string xml = WriteInvoiceData(inv);
    ExpectValid(xml, "escaping");
    EXPECT_EQ(One(xml, kHead + "/d:customerInfo/d:customerName"), "Kovács & Fia <Bt> \"Őrház\"");
    EXPECT_EQ(One(xml, kLine + "[1]/d:lineDescription"), "Csavar 3/8\" <rozsdamentes> & alátét");
}

// What the authority would reject is named before anything is written: the
// message names the invoice and the field.
TEST(InvoiceData, ChecksNameTheInvoiceAndTheField) {
    // The fields are a description, a captureless lambda that changes a valid invoice, and
    // substrings that must each appear in the joined messages.
    struct Case {
        const char* what;
        void (*change)(Invoice&);
        std::vector<std::string> words;
    };
    // The messages are Hungarian; each expected word is matched as a substring, not as a whole
    // message.
    const Case cases[] = {
        {"first start's default owner number", [](Invoice& i) { i.supplier.taxNumberText = "12345678901"; },
         {"12345678901", "Adószám"}},
        {"owner number too short", [](Invoice& i) { i.supplier.taxNumberText = "1234567-2-41"; }, {"8-1-2", "Adószám"}},
        {"owner number with hyphens in the wrong place is still 11 digits but a bad check digit",
         [](Invoice& i) { i.supplier.taxNumberText = "12345678-2-41"; }, {"ellenőrző", "Adószám"}},
        {"owner VAT code out of 1..5", [](Invoice& i) { i.supplier.taxNumberText = "12345676-9-41"; },
         {"ÁFA-kód", "Adószám"}},
        {"owner number with letters", [](Invoice& i) { i.supplier.taxNumberText = "HU12345676"; }, {"8-1-2"}},
        {"owner without street", [](Invoice& i) { i.supplier.address.detail = " "; }, {"saját cég", "utca"}},
        {"domestic customer without number", [](Invoice& i) { i.customer.taxNumberText = ""; },
         {"belföldi vevő", "Beszerző Kft", "Adószám"}},
        {"customer number cut to 9 digits", [](Invoice& i) { i.customer.taxNumberText = "99887764-2-"; },
         {"Beszerző Kft", "8-1-2"}},
        {"customer without postcode and town",
         [](Invoice& i) {
             i.customer.address.postalCode = "";
             i.customer.address.city = "";
         },
         {"Beszerző Kft", "irányítószám", "település"}},
        {"customer without name", [](Invoice& i) { i.customer.name = ""; }, {"Vevő neve"}},
        {"euro invoice without rate",
         [](Invoice& i) {
             i.currency = "EUR";
             i.exchangeRate = 0;
         },
         {"EUR", "Árfolyam"}},
        {"zero per cent line without code", [](Invoice& i) { i.lines[1].vat.percent = 0; },
         {"2. tétel", "Papír", "0 %", "ÁFA kód"}},
        {"exempt line without code", [](Invoice& i) { i.lines[0].vat = {VatKind::Exempt, 0, "", ""}; },
         {"1. tétel", "ÁFA kód"}},
        {"exempt code without reason", [](Invoice& i) { i.lines[0].vat = {VatKind::Exempt, 0, "AAM", " "}; },
         {"1. tétel", "AAM"}},
        {"no delivery date", [](Invoice& i) { i.deliveryDate = ""; }, {"Teljesítés dátuma"}},
        {"issue date before the schema's first day", [](Invoice& i) { i.issueDate = "2009-12-31"; }, {"Számla kelte"}},
        {"no lines", [](Invoice& i) { i.lines.clear(); }, {"tétele"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh valid invoice, so changes never pile up across cases.
        Invoice inv = DomesticB2B();
        c.change(inv);
        const std::vector<std::string> problems = CheckInvoice(inv);
        ASSERT_FALSE(problems.empty()) << c.what;
        std::string all;
        // The problems are joined so an expected word may come from any of the messages.
        for (const std::string& p : problems) all += p + "\n";
        // Every problem list must name the invoice number.
        EXPECT_NE(all.find("2026-00042"), std::string::npos) << c.what << ": " << all;
        for (const std::string& w : c.words) EXPECT_NE(all.find(w), std::string::npos) << c.what << ": " << w << " in " << all;
    }
}

TEST(InvoiceData, TaxNumbersUnitsAndPaymentMethods) {
    EXPECT_TRUE(TaxpayerIdCheckDigitOk("12345676"));
    // The weighted sum of 9988776 is 9·9 + 9·7 + 8·3 + 8·1 + 7·9 + 7·7 + 6·3 = 306. Its last digit
    // is 6, and 10 − 6 = 4 matches the eighth digit.
    EXPECT_TRUE(TaxpayerIdCheckDigitOk("99887764"));
    EXPECT_FALSE(TaxpayerIdCheckDigitOk("12345678"));
    // A seven-digit taxpayer ID is refused before any sum is taken.
    EXPECT_FALSE(TaxpayerIdCheckDigitOk("1234567"));
    const std::optional<TaxNumber> t = SplitTaxNumber("12345676-2-41");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->taxpayerId, "12345676");
    EXPECT_EQ(t->vatCode, "2");
    EXPECT_EQ(t->countyCode, "41");
    // A missing county code and an unhyphenated string with a country prefix both give no value.
    EXPECT_FALSE(SplitTaxNumber("12345676-2-"));
    EXPECT_FALSE(SplitTaxNumber("HU12345676241"));

    const std::pair<const char*, const char*> units[] = {
        {"db", "PIECE"}, {"DB", "PIECE"},   {"kg", "KILOGRAM"}, {"óra", "HOUR"},        {"l", "LITER"},
        {"m", "METER"},  {"fm", "LINEAR_METER"}, {"m3", "CUBIC_METER"}, {"doboz", ""}, {"", ""},
    };
    // The mapping ignores case ("DB" gives PIECE). Unknown units and the empty unit give an empty
    // string, which the writer turns into OWN.
    for (const auto& [ours, theirs] : units) EXPECT_EQ(NavUnit(ours), theirs) << ours;

    // Trailing padding is ignored. Unknown text and empty text both fall back to Other.
    EXPECT_EQ(PaymentMethodOf("Készpénz  "), PaymentMethod::Cash);
    EXPECT_EQ(PaymentMethodOf("Átutalás"), PaymentMethod::Transfer);
    EXPECT_EQ(PaymentMethodOf("FAH"), PaymentMethod::Other);
    EXPECT_EQ(PaymentMethodOf(""), PaymentMethod::Other);
}

}  // namespace
}  // namespace nav
