// A stored invoice read into the export model: the header and items of a
// sales invoice (mszkifej/mktet, batch invoices and stornos among them) or
// of an advance invoice (elolegfej/elolegtet), the customer, the owner's
// data from the settings, the article's product/service flag and the VAT
// exemption codes.
//
// What is read from where:
//   invoice number   KOD, with the site letter of the settings as printed
//                    ("2026-00042/A"); the same number the paper shows
//   dates            DATUM (issue), TELJ_DAT (delivery), FIZ_HAT (payment)
//   payment method   FIZMOD: Készpénz → CASH, Átutalás → TRANSFER, else OTHER
//   currency         VALUTAKOD: blank, "Ft" or "HUF" → HUF; otherwise the
//                    code with the header's ARFOLYAM (HUF per unit)
//   customer         AVNEV + AVNEV1, AVIRSZAM, AVVAROS, AVCIM; the tax
//                    number from AVADOSZAM (digits), else the header's
//                    ADOSZAM (batch invoices keep it there), else the
//                    partner's ADOSZAM. A storno fills what its header
//                    lacks (it keeps neither town nor tax number) from
//                    the invoice it cancels.
//                    Kind: 11 digits → domestic; a number that starts with
//                    an EU member state's prefix → EU VAT number; with
//                    another two-letter prefix → that country's tax number;
//                    no name, no address and no number → private person.
//   lines            items with a non-zero quantity, in line order; VAT
//                    rate AFA; a 0 % line takes its code from AFAKOD, or
//                    from the old AFANEV ("TAM" → TAM, "AKK" → ATK), and
//                    the code's kind and reason text from afakod.dbf;
//                    SERVICE when the article's SZOLGALTAS is set; lines
//                    of an advance invoice, and deduction lines of an
//                    advance ("előleg"), carry the advance mark
//   storno           STORNO names the cancelled invoice; the base invoice
//                    is found by following STORNO to an invoice that
//                    cancels nothing; the modification index counts the
//                    issued modifications of that base invoice in KOD
//                    order from 1; the line references continue after the
//                    lines of the base invoice and of the earlier changes.
// Fields a data directory does not have yet (AFAKOD, ARFOLYAM, SZOLGALTAS,
// afakod.dbf) read as empty: the built-in texts of the codes stand in.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"
#include "nav/invoice_data.h"

namespace nav {

struct StoredInvoice {
    bool found = false;
    Invoice invoice;
    std::string operation = "CREATE";  // CREATE or STORNO
    std::vector<std::string> problems;  // why it cannot be exported, Hungarian
};

// header: "mszkifej" or "elolegfej" (".dbf" optional); dir ends in "/".
StoredInvoice LoadStoredInvoice(engine::Engine& e, const std::string& dir, const std::string& header,
                                const std::string& kod);

// The issued invoices (with a serial) of a header table whose issue date
// lies in [from, to] (stored form "YYYYMMDD"; empty: no bound), in KOD order.
std::vector<std::string> IssuedInvoices(engine::Engine& e, const std::string& dir, const std::string& header,
                                        const std::string& from, const std::string& to);

// The legal reason and kind of an exemption or out-of-scope code as a new
// register is filled with them; false for an unknown code.
bool BuiltInVatCode(const std::string& code, VatKind* kind, std::string* reason);

}  // namespace nav
