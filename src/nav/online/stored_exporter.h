// The invoice-data export as the reporting takes it: the InvoiceData
// document of a stored invoice with its operation (CREATE, or STORNO with
// the modification index counted per base invoice), or, when the invoice
// cannot be exported, why, in Hungarian.
#pragma once

#include <string>

#include "engine/engine.h"
#include "nav/online/invoice_source.h"

namespace nav {

InvoiceExporter StoredInvoiceExporter(engine::Engine& e, std::string centralDir);

}  // namespace nav
