// One invoice as the tax authority's invoice-data document (InvoiceData,
// Online Számla 3.0) describes it, and the writer of that document.
//
// The model is plain data, filled from the stored documents by the export
// layer (nav/export) or directly by tests; texts are UTF-8, dates
// "YYYY-MM-DD", amounts in the invoice's currency. Amounts the document
// states are derived here, once, so every invoice is written by the same
// rules:
//   - line net      = quantity × unit price, rounded to 0.01;
//   - line VAT      = line net × rate, rounded to 0.01 (half away from
//                     zero), one line at a time, so each line's gross is
//                     exactly what the line says;
//   - per rate      = the sum of its lines' nets and VATs, so the summary
//                     equals its lines to the fillér;
//   - HUF amounts   = the line net × the invoice's exchange rate, rounded
//                     to 0.01 (rate 1 for forint invoices), and the line VAT
//                     in HUF = that HUF net × rate, rounded to 0.01 (the
//                     converted base is what the tax is levied on); the HUF
//                     summary is the sum of the lines' HUF amounts.
// The authority tolerates a difference between the stated VAT of a rate and
// its base × rate of 1 % but at least 1 Ft; rounding each line to the
// fillér stays far inside that for any number of lines an invoice can have.
//
// CheckInvoice finds what the authority would reject before anything is
// written; WriteInvoiceData assumes a model that passed it.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nav {

// A Hungarian tax number 12345678-2-41 in its three parts.
struct TaxNumber {
    std::string taxpayerId;  // 8 digits
    std::string vatCode;     // 1 digit, 1..5
    std::string countyCode;  // 2 digits
};

// Splits 11 digits (separators allowed) into a tax number; nothing when the
// text does not hold exactly 11 digits.
std::optional<TaxNumber> SplitTaxNumber(const std::string& text);

// The check digit of the first eight digits (weights 9 7 3 1 9 7 3).
bool TaxpayerIdCheckDigitOk(const std::string& eightDigits);

struct Address {
    std::string countryCode = "HU";
    std::string postalCode;
    std::string city;
    std::string detail;  // street, number and the rest as one text
};

struct Supplier {
    std::string taxNumberText;  // as stored: 11 digits
    std::string name;
    Address address;
    std::string bankAccount;  // written only when it has the authority's form
};

enum class CustomerKind {
    Domestic,       // a Hungarian tax number
    Community,      // an EU VAT number (two-letter member state prefix)
    ThirdState,     // a tax number of a country outside the EU
    PrivatePerson,  // neither name, nor address, nor number
};

struct Customer {
    CustomerKind kind = CustomerKind::Domestic;
    std::string taxNumberText;  // Domestic: 11 digits; otherwise as given
    std::string name;
    Address address;
};

enum class VatKind {
    Percentage,  // a normal rate
    Exempt,      // vatExemption with code and reason
    OutOfScope,  // vatOutOfScope with code and reason
};

struct LineVat {
    VatKind kind = VatKind::Percentage;
    double percent = 0;  // Percentage: 27, 18, 5 ...
    std::string code;    // Exempt / OutOfScope: AAM, TAM, ATK ...
    std::string reason;  // the legal reason text of the code
};

enum class LineNature { Product, Service };

struct InvoiceLine {
    std::string description;
    std::string articleNumber;  // our own article number, when the line has one
    std::string vtsz;           // customs tariff number, digits
    double quantity = 0;
    std::string unit;  // as stored; mapped to the authority's units or OWN
    double unitPrice = 0;  // net, after discounts
    LineNature nature = LineNature::Product;
    LineVat vat;
    bool advance = false;  // a line of an advance invoice or its deduction
};

// The reference of a modifying document (a storno) to its base invoice.
struct InvoiceReference {
    std::string originalInvoiceNumber;
    int modificationIndex = 1;  // 1 for the first change of the base invoice
    int firstLineNumberReference = 1;  // the first line number after the chain's
};

enum class PaymentMethod { Cash, Transfer, Other };

struct Invoice {
    std::string invoiceNumber;
    std::string issueDate;     // "YYYY-MM-DD"
    std::string deliveryDate;  // "YYYY-MM-DD"
    std::string paymentDate;   // "YYYY-MM-DD", may be empty
    PaymentMethod payment = PaymentMethod::Cash;
    std::string currency = "HUF";
    double exchangeRate = 1;  // HUF for one unit of the currency
    Supplier supplier;
    Customer customer;
    std::vector<InvoiceLine> lines;
    std::optional<InvoiceReference> reference;  // set on a storno
};

// Maps a stored unit text to the authority's unit of measure; empty when it
// is none of them (the line then carries OWN and the text itself).
std::string NavUnit(const std::string& unit);

// Maps a stored payment method text (Készpénz, Átutalás, ...).
PaymentMethod PaymentMethodOf(const std::string& stored);

// What the authority would reject, each as a Hungarian sentence naming the
// invoice and the field; empty when the invoice can be written.
std::vector<std::string> CheckInvoice(const Invoice& invoice);

// The InvoiceData document, UTF-8 XML.
std::string WriteInvoiceData(const Invoice& invoice);

// Rounds to 0.01, halves away from zero, robust against the binary
// representation of values that were typed with at most four decimals.
double RoundCents(double value);

// Totals the document states (before HUF conversion), for callers that
// show them.
struct InvoiceTotals {
    double net = 0;
    double vat = 0;
    double gross() const { return net + vat; }
};
InvoiceTotals TotalsOf(const Invoice& invoice);

}  // namespace nav
