// The export of invoices into a folder: one InvoiceData document per
// invoice, named by its number, and a manifest of the folder.
//
// A file is written only for an invoice that passes every check; for the
// others the folder gets nothing and the outcome says why, naming the
// invoice and the field. A file is written whole or not at all (a
// temporary name, then a rename).
//
// Files: the invoice number with "/" and other characters a file name
// cannot hold replaced by "_", then ".xml"; an advance invoice's file ends
// in "-eloleg.xml", since its numbers run apart from the sales invoices'.
//
// The manifest, manifest.csv, says what the operation of each document is,
// as it travels outside InvoiceData; one line per file, the first line
// naming the columns:
//     file;invoiceNumber;operation;modificationIndex;originalInvoiceNumber
// operation is CREATE or STORNO; the last two are empty for CREATE. An
// export into a folder that already has a manifest keeps its lines and
// replaces those of the files written again.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.h"

namespace nav {

struct ExportTarget {
    std::string header;  // "mszkifej" or "elolegfej"
    std::string kod;
};

struct ExportedFile {
    ExportTarget target;
    std::string invoiceNumber;
    std::string file;  // name inside the folder
    std::string operation;
    int modificationIndex = 0;
    std::string originalInvoiceNumber;
};

struct ExportOutcome {
    std::vector<ExportedFile> written;
    std::vector<std::string> problems;  // Hungarian, each naming its invoice
};

// The InvoiceData document of one stored invoice, or why there is none.
struct InvoiceDocument {
    bool ok = false;
    std::string xml;
    ExportedFile meta;  // file name, number, operation, index
    std::vector<std::string> problems;
};
InvoiceDocument BuildInvoiceDocument(engine::Engine& e, const std::string& dir, const ExportTarget& target);

// The invoices and advance invoices issued in [from, to] (stored dates
// "YYYYMMDD", empty: open), sales invoices first.
std::vector<ExportTarget> InvoicesIssuedBetween(engine::Engine& e, const std::string& dir, const std::string& from,
                                                const std::string& to);

// folder must exist or be creatable.
ExportOutcome ExportInvoices(engine::Engine& e, const std::string& dir, const std::vector<ExportTarget>& targets,
                             const std::string& folder);

}  // namespace nav
