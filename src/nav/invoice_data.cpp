// The writer of the InvoiceData document. Elements come in the order the
// authority's schema fixes; optional ones are left out when we have
// nothing true to say in them.
#include "nav/invoice_data.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <regex>

namespace nav {
namespace {

// Builds the document as text, one element per line, indented with a tab per open element. Every
// Open needs a matching Close, since Close takes the name from the stack of open elements; Done
// returns the text as it stands at that point.
class Xml {
public:
    Xml() {
        out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    }
    // attributes are appended unescaped right after the name, so they must begin with a space.
    void Open(const std::string& name, const std::string& attributes = {}) {
        Indent();
        out_ += "<" + name + attributes + ">\n";
        open_.push_back(name);
    }
    void Close() {
        const std::string name = open_.back();
        open_.pop_back();
        Indent();
        out_ += "</" + name + ">\n";
    }
    // Only the value is escaped, not the name; an empty value still writes the element, e.g.
    // "<base:city></base:city>".
    void Text(const std::string& name, const std::string& value) {
        Indent();
        out_ += "<" + name + ">" + Escaped(value) + "</" + name + ">\n";
    }
    std::string Done() { return out_; }

private:
    void Indent() { out_.append(open_.size(), '\t'); }
    // Bytes from 0x80 up, the parts of UTF-8 letters, pass through unchanged; apostrophes are left
    // as they are, which element text allows.
    static std::string Escaped(const std::string& v) {
        std::string s;
        for (char c : v) {
            switch (c) {
            case '&': s += "&amp;"; break;
            case '<': s += "&lt;"; break;
            case '>': s += "&gt;"; break;
            case '"': s += "&quot;"; break;
            default:
                // Control characters have no place in XML 1.0 text.
                if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                    s += ' ';
                else
                    s += c;
            }
        }
        return s;
    }
    std::string out_;
    std::vector<std::string> open_;
};

// Rounds to cents, then prints two decimals; a small negative such as -0.001 prints as "-0.00",
// which is turned into "0.00".
std::string Money(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", RoundCents(v));
    std::string s = buf;
    if (s == "-0.00") s = "0.00";
    return s;
}

// A decimal with at most `places` decimals, trailing zeros dropped.
std::string Decimal(double v, int places) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", places, v);
    std::string s = buf;
    // E.g. 1.5 at 4 places prints "1.5000" and becomes "1.5"; 2.0 becomes "2." and then "2". The
    // loop stops at the dot, so it cannot empty the string.
    if (s.find('.') != std::string::npos) {
        while (s.back() == '0') s.pop_back();
        if (s.back() == '.') s.pop_back();
    }
    // A small negative such as -0.00001 at 4 places ends up as "-0".
    if (s == "-0") s = "0";
    return s;
}

// Spaces, tabs and line breaks are cut from both ends; an all-blank string gives an empty one.
std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// The member state of an EU VAT number: its prefix, except Greece's "EL".
std::string CountryOfVatNumber(const std::string& number) {
    const std::string prefix = number.substr(0, 2);
    return prefix == "EL" ? "GR" : prefix;
}

// The three parts are written in this order, whatever they hold.
void TaxNumberElements(Xml& x, const TaxNumber& t) {
    x.Text("base:taxpayerId", t.taxpayerId);
    x.Text("base:vatCode", t.vatCode);
    x.Text("base:countyCode", t.countyCode);
}

// name is the outer element; the two Closes end simpleAddress and then it.
void AddressElement(Xml& x, const std::string& name, const Address& a) {
    x.Open(name);
    x.Open("base:simpleAddress");
    x.Text("base:countryCode", a.countryCode);
    x.Text("base:postalCode", Trimmed(a.postalCode));
    x.Text("base:city", Trimmed(a.city));
    x.Text("base:additionalAddressDetail", Trimmed(a.detail));
    x.Close();
    x.Close();
}

void SupplierInfo(Xml& x, const Supplier& s) {
    // Accepts a domestic account of two or three 8-digit groups joined by hyphens, or an IBAN-like
    // text of two capitals, two digits and 11 to 30 letters or digits; any other text is not
    // written.
    static const std::regex bank(R"([0-9]{8}[-][0-9]{8}[-][0-9]{8}|[0-9]{8}[-][0-9]{8}|[A-Z]{2}[0-9]{2}[0-9A-Za-z]{11,30})");
    x.Open("supplierInfo");
    x.Open("supplierTaxNumber");
    TaxNumberElements(x, *SplitTaxNumber(s.taxNumberText));
    x.Close();
    x.Text("supplierName", Trimmed(s.name));
    AddressElement(x, "supplierAddress", s.address);
    const std::string account = Trimmed(s.bankAccount);
    if (std::regex_match(account, bank)) x.Text("supplierBankAccountNumber", account);
    x.Close();
}

void CustomerInfo(Xml& x, const Customer& c) {
    x.Open("customerInfo");
    // Community and third-state customers share the status OTHER; the element in customerVatData
    // tells them apart.
    switch (c.kind) {
    case CustomerKind::Domestic: x.Text("customerVatStatus", "DOMESTIC"); break;
    case CustomerKind::Community:
    case CustomerKind::ThirdState: x.Text("customerVatStatus", "OTHER"); break;
    case CustomerKind::PrivatePerson: x.Text("customerVatStatus", "PRIVATE_PERSON"); break;
    }
    // A private person gets only the status: no VAT data, name or address.
    if (c.kind != CustomerKind::PrivatePerson) {
        x.Open("customerVatData");
        if (c.kind == CustomerKind::Domestic) {
            x.Open("customerTaxNumber");
            TaxNumberElements(x, *SplitTaxNumber(c.taxNumberText));
            x.Close();
        } else if (c.kind == CustomerKind::Community) {
            x.Text("communityVatNumber", c.taxNumberText);
        } else {
            x.Text("thirdStateTaxId", Trimmed(c.taxNumberText));
        }
        x.Close();
        x.Text("customerName", Trimmed(c.name));
        Address a = c.address;
        // A community customer's country comes from the VAT number, e.g. an "EL" number gives
        // "GR", in place of the stored country.
        if (c.kind == CustomerKind::Community) a.countryCode = CountryOfVatNumber(c.taxNumberText);
        AddressElement(x, "customerAddress", a);
    }
    x.Close();
}

void InvoiceDetail(Xml& x, const Invoice& inv) {
    x.Open("invoiceDetail");
    x.Text("invoiceCategory", "NORMAL");
    x.Text("invoiceDeliveryDate", inv.deliveryDate);
    x.Text("currencyCode", inv.currency);
    // A HUF invoice always writes "1" whatever exchangeRate holds; any other currency writes the
    // rate with up to 6 decimals.
    x.Text("exchangeRate", inv.currency == "HUF" ? "1" : Decimal(inv.exchangeRate, 6));
    switch (inv.payment) {
    case PaymentMethod::Cash: x.Text("paymentMethod", "CASH"); break;
    case PaymentMethod::Transfer: x.Text("paymentMethod", "TRANSFER"); break;
    case PaymentMethod::Other: x.Text("paymentMethod", "OTHER"); break;
    }
    // Left out when no payment due date was stored.
    if (!inv.paymentDate.empty()) x.Text("paymentDate", inv.paymentDate);
    x.Text("invoiceAppearance", "PAPER");
    x.Close();
}

// A percentage is written as a fraction: 27 becomes "0.27" and 5 becomes "0.05"; other kinds write
// the code as the case and the reason text.
void VatRate(Xml& x, const std::string& name, const LineVat& v) {
    x.Open(name);
    if (v.kind == VatKind::Percentage) {
        x.Text("vatPercentage", Decimal(v.percent / 100.0, 4));
    } else {
        x.Open(v.kind == VatKind::Exempt ? "vatExemption" : "vatOutOfScope");
        x.Text("case", Trimmed(v.code));
        x.Text("reason", Trimmed(v.reason));
        x.Close();
    }
    x.Close();
}

// The amounts of one line, computed once for the line and the summary.
struct Amounts {
    double net = 0, vat = 0, netHuf = 0, vatHuf = 0;
};

// The net is rounded first and everything else is derived from rounded values. E.g. 2 × 10 EUR at
// rate 400 and 27 %: net 20.00, netHuf 8000.00, vat 5.40, vatHuf 2160.00. Lines that are not
// percentages keep vat and vatHuf at 0.
Amounts LineAmounts(const InvoiceLine& l, double rate) {
    Amounts a;
    a.net = RoundCents(l.quantity * l.unitPrice);
    a.netHuf = RoundCents(a.net * rate);
    if (l.vat.kind == VatKind::Percentage) {
        a.vat = RoundCents(a.net * l.vat.percent / 100.0);
        // The tax in forints is the forint base times the rate, not the
        // converted tax: the law taxes the base as converted.
        a.vatHuf = rate == 1.0 ? a.vat : RoundCents(a.netHuf * l.vat.percent / 100.0);
    }
    return a;
}

// The summary key of a line's VAT: rates by their percentage, codes by kind
// and code.
std::string RateKey(const LineVat& v) {
    if (v.kind == VatKind::Percentage) {
        char buf[32];
        // E.g. 27 % gives "0|0073.0000" and 5 % gives "0|0095.0000"; the zero padding makes string
        // order follow the numbers, so 27 % sorts first, then exempt ("1|") and out-of-scope
        // ("2|") codes by code.
        std::snprintf(buf, sizeof buf, "0|%09.4f", 100.0 - v.percent);  // higher rates first
        return buf;
    }
    return std::string(v.kind == VatKind::Exempt ? "1|" : "2|") + Trimmed(v.code);
}

void Line(Xml& x, const Invoice& inv, size_t i, const Amounts& a) {
    const InvoiceLine& l = inv.lines[i];
    // A HUF invoice uses rate 1 whatever exchangeRate holds.
    const double rate = inv.currency == "HUF" ? 1.0 : inv.exchangeRate;
    x.Open("line");
    x.Text("lineNumber", std::to_string(i + 1));
    if (inv.reference) {
        x.Open("lineModificationReference");
        x.Text("lineNumberReference", std::to_string(inv.reference->firstLineNumberReference + static_cast<int>(i)));
        x.Text("lineOperation", "CREATE");
        x.Close();
    }
    if (l.advance) {
        x.Open("advanceData");
        x.Text("advanceIndicator", "true");
        x.Close();
    }
    static const std::regex vtszForm(R"([A-Z0-9]{2,30})");
    std::string vtsz;
    // Spaces, dots and hyphens are removed before the check: "8471 30 00" becomes "84713000". A
    // code that then does not consist of 2 to 30 capitals or digits is not written.
    for (char c : l.vtsz)
        if (c != ' ' && c != '.' && c != '-') vtsz += c;
    const std::string article = Trimmed(l.articleNumber);
    const bool hasVtsz = std::regex_match(vtsz, vtszForm);
    if (hasVtsz || !article.empty()) {
        x.Open("productCodes");
        if (hasVtsz) {
            x.Open("productCode");
            x.Text("productCodeCategory", "VTSZ");
            x.Text("productCodeValue", vtsz);
            x.Close();
        }
        if (!article.empty()) {
            x.Open("productCode");
            x.Text("productCodeCategory", "OWN");
            x.Text("productCodeOwnValue", article);
            x.Close();
        }
        x.Close();
    }
    const std::string unit = Trimmed(l.unit);
    // Quantity, unit and unit prices are written only when the line has a unit; an empty unit sets
    // the indicator to false.
    x.Text("lineExpressionIndicator", unit.empty() ? "false" : "true");
    x.Text("lineNatureIndicator", l.nature == LineNature::Service ? "SERVICE" : "PRODUCT");
    x.Text("lineDescription", Trimmed(l.description));
    if (!unit.empty()) {
        x.Text("quantity", Decimal(l.quantity, 4));
        const std::string nav = NavUnit(unit);
        // An empty NavUnit result means no listed unit fits, so OWN is sent with the stored unit
        // text.
        x.Text("unitOfMeasure", nav.empty() ? "OWN" : nav);
        if (nav.empty()) x.Text("unitOfMeasureOwn", unit);
        x.Text("unitPrice", Decimal(l.unitPrice, 4));
        // The forint unit price is the unit price times the rate, with up to 4 decimals.
        x.Text("unitPriceHUF", Decimal(l.unitPrice * rate, 4));
    }
    x.Open("lineAmountsNormal");
    x.Open("lineNetAmountData");
    x.Text("lineNetAmount", Money(a.net));
    x.Text("lineNetAmountHUF", Money(a.netHuf));
    x.Close();
    VatRate(x, "lineVatRate", l.vat);
    x.Open("lineVatData");
    x.Text("lineVatAmount", Money(a.vat));
    x.Text("lineVatAmountHUF", Money(a.vatHuf));
    x.Close();
    x.Open("lineGrossAmountData");
    // Gross is the sum of the already rounded net and VAT, in each currency.
    x.Text("lineGrossAmountNormal", Money(a.net + a.vat));
    x.Text("lineGrossAmountNormalHUF", Money(a.netHuf + a.vatHuf));
    x.Close();
    x.Close();
    // This Close ends the line; the two before it end lineGrossAmountData and lineAmountsNormal.
    x.Close();
}

}  // namespace

std::string WriteInvoiceData(const Invoice& inv) {
    // The same rate rule as in Line, so line and summary amounts agree.
    const double rate = inv.currency == "HUF" ? 1.0 : inv.exchangeRate;
    Xml x;
    x.Open("InvoiceData",
           " xmlns=\"http://schemas.nav.gov.hu/OSA/3.0/data\""
           " xmlns:common=\"http://schemas.nav.gov.hu/NTCA/1.0/common\""
           " xmlns:base=\"http://schemas.nav.gov.hu/OSA/3.0/base\"");
    x.Text("invoiceNumber", Trimmed(inv.invoiceNumber));
    x.Text("invoiceIssueDate", inv.issueDate);
    x.Text("completenessIndicator", "false");
    x.Open("invoiceMain");
    x.Open("invoice");
    if (inv.reference) {
        x.Open("invoiceReference");
        x.Text("originalInvoiceNumber", Trimmed(inv.reference->originalInvoiceNumber));
        x.Text("modifyWithoutMaster", "false");
        x.Text("modificationIndex", std::to_string(inv.reference->modificationIndex));
        x.Close();
    }
    x.Open("invoiceHead");
    SupplierInfo(x, inv.supplier);
    CustomerInfo(x, inv.customer);
    InvoiceDetail(x, inv);
    x.Close();

    struct RateSum {
        LineVat vat;
        Amounts sum;
    };
    // Keyed by RateKey, so summaryByVatRate entries are written in that key's order.
    std::map<std::string, RateSum> rates;
    Amounts total;
    x.Open("invoiceLines");
    x.Text("mergedItemIndicator", "false");
    for (size_t i = 0; i < inv.lines.size(); ++i) {
        // Amounts are computed once and used both for the line and for the sums, so the summary
        // adds exactly the amounts the lines carry.
        const Amounts a = LineAmounts(inv.lines[i], rate);
        Line(x, inv, i, a);
        // try_emplace keeps the LineVat of the first line with a key; later lines with the same
        // key add to its sums without replacing it, reason text included.
        RateSum& r = rates.try_emplace(RateKey(inv.lines[i].vat), RateSum{inv.lines[i].vat, {}}).first->second;
        // Each line's amounts go into its rate bucket and into the invoice total alike.
        for (Amounts* s : {&r.sum, &total}) {
            s->net += a.net;
            s->vat += a.vat;
            s->netHuf += a.netHuf;
            s->vatHuf += a.vatHuf;
        }
    }
    x.Close();

    x.Open("invoiceSummary");
    x.Open("summaryNormal");
    for (const auto& [key, r] : rates) {
        x.Open("summaryByVatRate");
        VatRate(x, "vatRate", r.vat);
        x.Open("vatRateNetData");
        x.Text("vatRateNetAmount", Money(r.sum.net));
        x.Text("vatRateNetAmountHUF", Money(r.sum.netHuf));
        x.Close();
        x.Open("vatRateVatData");
        x.Text("vatRateVatAmount", Money(r.sum.vat));
        x.Text("vatRateVatAmountHUF", Money(r.sum.vatHuf));
        x.Close();
        x.Open("vatRateGrossData");
        x.Text("vatRateGrossAmount", Money(r.sum.net + r.sum.vat));
        x.Text("vatRateGrossAmountHUF", Money(r.sum.netHuf + r.sum.vatHuf));
        x.Close();
        x.Close();
    }
    x.Text("invoiceNetAmount", Money(total.net));
    x.Text("invoiceNetAmountHUF", Money(total.netHuf));
    x.Text("invoiceVatAmount", Money(total.vat));
    x.Text("invoiceVatAmountHUF", Money(total.vatHuf));
    x.Close();
    x.Open("summaryGrossData");
    // Gross totals are the summed net plus the summed VAT, not a sum of the line grosses.
    x.Text("invoiceGrossAmount", Money(total.net + total.vat));
    x.Text("invoiceGrossAmountHUF", Money(total.netHuf + total.vatHuf));
    x.Close();
    // These four Closes end invoiceSummary, invoice, invoiceMain and InvoiceData, leaving no
    // element open before Done.
    x.Close();
    x.Close();
    x.Close();
    x.Close();
    return x.Done();
}

}  // namespace nav
