// The small rules of the invoice-data export: tax numbers, units, payment
// methods, rounding, and the checks made before a document is written.
#include <cmath>
#include <cstdint>
#include <regex>

#include "nav/invoice_data.h"

namespace nav {
namespace {

// Keeps only the ASCII digits, so separators drop out: "10000001-2-41" gives "10000001241".
std::string DigitsOf(const std::string& text) {
    std::string d;
    for (char c : text)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// True for an empty text as well as for one of only spaces, tabs and line breaks, so a field of
// whitespace counts as missing in every check.
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The pattern fixes the zero-padded digit shape. That padding is what lets the lower bound be
// compared as text: "2009-12-31" sorts below "2010-01-01".
bool ValidDate(const std::string& d) {
    static const std::regex form(R"(\d{4}-\d{2}-\d{2})");
    return std::regex_match(d, form) && d >= "2010-01-01";
}

// Prints with four decimals, then strips trailing zeros and a bare point, so 27.0 shows as "27"
// and 5.5 as "5.5" in messages.
std::string Number(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// The problems of one Hungarian tax number, each as the end of a sentence.
std::vector<std::string> TaxNumberProblems(const std::string& text) {
    // A text that does not split gets only the length message. The VAT code and the check digit
    // are tested only on a split number, and both can be reported together.
    const std::optional<TaxNumber> t = SplitTaxNumber(text);
    if (!t) return {"nem 11 számjegyű (8-1-2 jegy): „" + text + "”"};
    std::vector<std::string> out;
    // vatCode is a single digit, so comparing it as text with "1" and "5" is a range check on that
    // digit.
    if (t->vatCode < "1" || t->vatCode > "5") out.push_back("ÁFA-kódja (9. jegy) nem 1–5: „" + text + "”");
    if (!TaxpayerIdCheckDigitOk(t->taxpayerId)) out.push_back("ellenőrző számjegye (8. jegy) hibás: „" + text + "”");
    return out;
}

// Appends at most one message: either the missing parts named together, or, when all three are
// present, a malformed postal code. who and where start the sentence so it names the invoice and
// the party.
void AddressProblems(const Address& a, const std::string& who, const std::string& where,
                     std::vector<std::string>& out) {
    // Three to ten uppercase letters, digits, spaces or hyphens, starting and ending with a letter
    // or digit. "1051" and "SW1A 1AA" pass; "12" and lowercase codes do not.
    static const std::regex postal(R"([A-Z0-9][A-Z0-9\s\-]{1,8}[A-Z0-9])");
    std::string missing;
    auto need = [&](const std::string& v, const char* name) {
        if (Blank(v)) missing += (missing.empty() ? "" : ", ") + std::string(name);
    };
    need(a.postalCode, "irányítószám");
    need(a.city, "település");
    need(a.detail, "utca, házszám");
    if (!missing.empty())
        out.push_back(where + who + " címéből hiányzik: " + missing + ".");
    else if (!std::regex_match(a.postalCode, postal))
        out.push_back(where + who + " irányítószáma hibás: „" + a.postalCode + "”.");
}

}  // namespace

// Any character other than a digit, '-' or space rejects the text. The split is by position, not
// by the separators, so "10000001241" and "10000001-2-41" give the same parts.
std::optional<TaxNumber> SplitTaxNumber(const std::string& text) {
    for (char c : text)
        if (!(c >= '0' && c <= '9') && c != '-' && c != ' ') return std::nullopt;
    const std::string d = DigitsOf(text);
    if (d.size() != 11) return std::nullopt;
    return TaxNumber{d.substr(0, 8), d.substr(8, 1), d.substr(9, 2)};
}

// The first seven digits are weighted and summed. The eighth must equal ten minus the sum's last
// digit, with 10 counted as 0. For "10000001" the sum is 1×9 = 9, so the check digit must be 1.
bool TaxpayerIdCheckDigitOk(const std::string& id) {
    if (id.size() != 8 || DigitsOf(id) != id) return false;
    static const int weights[7] = {9, 7, 3, 1, 9, 7, 3};
    int sum = 0;
    for (int i = 0; i < 7; ++i) sum += (id[i] - '0') * weights[i];
    return (10 - sum % 10) % 10 == id[7] - '0';
}

// Spaces and dots are dropped and ASCII letters lowercased before the lookup, so "Db.", "DB" and
// "db" all give PIECE. Accented letters are compared as the bytes of the stored text.
std::string NavUnit(const std::string& unit) {
    std::string u;
    for (char c : unit)
        if (c != ' ' && c != '.') u += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    static const std::pair<const char*, const char*> table[] = {
        {"db", "PIECE"},          {"darab", "PIECE"},       {"kg", "KILOGRAM"},    {"t", "TON"},
        {"tonna", "TON"},         {"kwh", "KWH"},           {"nap", "DAY"},        {"óra", "HOUR"},
        {"ó", "HOUR"},            {"perc", "MINUTE"},       {"hó", "MONTH"},       {"hónap", "MONTH"},
        {"l", "LITER"},           {"liter", "LITER"},       {"km", "KILOMETER"},   {"m3", "CUBIC_METER"},
        {"m³", "CUBIC_METER"},    {"köbméter", "CUBIC_METER"}, {"m", "METER"},     {"méter", "METER"},
        {"fm", "LINEAR_METER"},   {"folyóméter", "LINEAR_METER"}, {"karton", "CARTON"}, {"krt", "CARTON"},
        {"csomag", "PACK"},       {"cs", "PACK"},           {"csom", "PACK"},
    };
    // The first exact match wins. An unknown unit returns empty, and the writer then uses OWN with
    // the text itself.
    for (const auto& [ours, theirs] : table)
        if (u == ours) return theirs;
    return {};
}

// Only surrounding spaces are ignored; the match is exact and case-sensitive. Any other text,
// including an empty one, gives Other.
PaymentMethod PaymentMethodOf(const std::string& stored) {
    std::string s = stored;
    while (!s.empty() && s.back() == ' ') s.pop_back();
    while (!s.empty() && s.front() == ' ') s.erase(s.begin());
    if (s == "Készpénz") return PaymentMethod::Cash;
    if (s == "Átutalás") return PaymentMethod::Transfer;
    return PaymentMethod::Other;
}

double RoundCents(double value) {
    // Values come from decimal texts of at most four places; the nudge
    // puts a half that binary cannot hold exactly on the side it was typed.
    const double scaled = value * 100.0;
    // Example: 2.675 is held slightly below itself, so scaled is 267.4999…. The nudge of 1e-7
    // lifts it past 267.5, and llround gives 268, that is 2.68. Beyond 1e6 cents the nudge grows
    // with the magnitude.
    const double nudged = scaled + (scaled >= 0 ? 1e-7 : -1e-7) * std::max(1.0, std::fabs(scaled) * 1e-6);
    return static_cast<double>(std::llround(nudged)) / 100.0;
}

// Collects every problem instead of stopping at the first, in this order: number, supplier,
// customer, dates, currency, lines. Each sentence begins with where, which reads "(számozatlan)"
// when the number is blank.
std::vector<std::string> CheckInvoice(const Invoice& inv) {
    std::vector<std::string> out;
    const std::string where = "A(z) " + (Blank(inv.invoiceNumber) ? std::string("(számozatlan)") : inv.invoiceNumber) +
                              " számla: ";
    if (Blank(inv.invoiceNumber)) out.push_back(where + "nincs számlaszáma.");

    // The seller.
    const std::string own = DigitsOf(inv.supplier.taxNumberText);
    // The number that the message calls the sample typed at installation gets that one message
    // alone, without the digit checks.
    if (own == "12345678901")
        out.push_back(where + "a saját cég adószáma (Beállítások, Regisztráció, cég adatok: Adószám) még a telepítéskor "
                              "beírt minta szám (12345678901); írja be a cég valódi adószámát.");
    else
        for (const std::string& p : TaxNumberProblems(inv.supplier.taxNumberText))
            out.push_back(where + "a saját cég adószáma (Beállítások, Regisztráció, cég adatok: Adószám) " + p + ".");
    if (Blank(inv.supplier.name)) out.push_back(where + "a saját cég neve (Vállalkozás neve) üres.");
    AddressProblems(inv.supplier.address, "a saját cég", where, out);

    // The customer.
    const Customer& c = inv.customer;
    // A private person carries no name, address or tax number, so none of the customer checks
    // apply.
    if (c.kind != CustomerKind::PrivatePerson) {
        const std::string who = Blank(c.name) ? std::string("a vevő") : "a vevő (" + c.name + ")";
        if (c.kind == CustomerKind::Domestic) {
            if (Blank(c.taxNumberText))
                out.push_back(where + "belföldi vevő adószám nélkül: " + who +
                              " adószáma (Adószám) hiányzik. Magánszemélynek szóló számlán a vevő neve, címe és "
                              "adószáma is maradjon üresen.");
            else
                for (const std::string& p : TaxNumberProblems(c.taxNumberText))
                    out.push_back(where + who + " adószáma (Adószám) " + p + ".");
        } else {
            // Two uppercase letters, then 2 to 13 uppercase letters or digits with no separators:
            // "DE123456789" passes, "de 123456789" does not.
            static const std::regex community(R"([A-Z]{2}[0-9A-Z]{2,13})");
            if (c.kind == CustomerKind::Community && !std::regex_match(c.taxNumberText, community))
                out.push_back(where + who + " közösségi adószáma hibás: „" + c.taxNumberText + "”.");
            // A third-state number only has to be present; its form is not checked.
            if (c.kind == CustomerKind::ThirdState && Blank(c.taxNumberText))
                out.push_back(where + who + " külföldi adószáma hiányzik.");
        }
        if (Blank(c.name)) out.push_back(where + "a vevő neve (Vevő neve) üres.");
        AddressProblems(c.address, who, where, out);
    }

    // Dates and currency.
    if (!ValidDate(inv.issueDate)) out.push_back(where + "a számla kelte (Számla kelte) hiányzik vagy hibás.");
    if (!ValidDate(inv.deliveryDate))
        out.push_back(where + "a teljesítés dátuma (Teljesítés dátuma) hiányzik vagy hibás.");
    // The payment date is optional; only a non-empty one has to have the date form.
    if (!inv.paymentDate.empty() && !ValidDate(inv.paymentDate))
        out.push_back(where + "a fizetési határidő (Fizetési határidő) hibás.");
    static const std::regex currency(R"([A-Z]{3})");
    // The exchange rate is checked only once the code has the right form, and a HUF invoice needs
    // none. !(rate > 0) also catches NaN.
    if (!std::regex_match(inv.currency, currency))
        out.push_back(where + "a pénznem (Valutakód) nem háromjegyű ISO kód: „" + inv.currency + "”.");
    else if (inv.currency != "HUF" && !(inv.exchangeRate > 0))
        out.push_back(where + "devizás (" + inv.currency +
                      ") számla, de nincs megadva az árfolyama (Árfolyam, Ft / 1 " + inv.currency + ").");

    // The lines.
    if (inv.lines.empty()) out.push_back(where + "nincs egyetlen tétele sem.");
    for (size_t i = 0; i < inv.lines.size(); ++i) {
        const InvoiceLine& l = inv.lines[i];
        const std::string line = where + "a(z) " + std::to_string(i + 1) + ". tétel" +
                                 (Blank(l.description) ? std::string() : " (" + l.description + ")");
        if (Blank(l.description)) out.push_back(line + " megnevezése üres.");
        // A Percentage line at 0 % is told to use an exemption or out-of-scope code instead. Rates
        // below 0 or above 100 are rejected.
        if (l.vat.kind == VatKind::Percentage) {
            if (l.vat.percent == 0)
                out.push_back(line + " 0 %-os, de nincs adómentességi vagy tárgyi hatályon kívüli kódja (ÁFA kód).");
            else if (l.vat.percent < 0 || l.vat.percent > 100)
                out.push_back(line + " ÁFA kulcsa (ÁFA) hibás: " + Number(l.vat.percent) + " %.");
        } else if (Blank(l.vat.code)) {
            // A coded line with no code gets the same message as a 0 % Percentage line.
            out.push_back(line + " 0 %-os, de nincs adómentességi vagy tárgyi hatályon kívüli kódja (ÁFA kód).");
        } else if (Blank(l.vat.reason)) {
            out.push_back(line + " ÁFA kódjához (" + l.vat.code + ") nincs indoklás az ÁFA kódok között.");
        }
    }
    return out;
}

// Each line's net, and its VAT, is rounded on its own before summing; the sums are rounded again
// to clear the binary residue of adding cents. For example, 0.10 + 0.20 gives 0.30000000000000004,
// which becomes 0.3. Exempt and out-of-scope lines add net but no VAT.
InvoiceTotals TotalsOf(const Invoice& inv) {
    InvoiceTotals t;
    for (const InvoiceLine& l : inv.lines) {
        const double net = RoundCents(l.quantity * l.unitPrice);
        t.net += net;
        if (l.vat.kind == VatKind::Percentage) t.vat += RoundCents(net * l.vat.percent / 100.0);
    }
    t.net = RoundCents(t.net);
    t.vat = RoundCents(t.vat);
    return t;
}

}  // namespace nav
