// The training-mode guidance of the simple item forms (advance invoices,
// receipts, offers, customer orders): how the customer and the price are
// chosen, and how the items are entered through the red "R/C" column.
#pragma once

#include <QStringList>

namespace sales {

// vevo: the document has a customer and a price-type choice (receipts have
// neither).
QStringList EgyszeruOktatoTetelek(bool vevo);

}  // namespace sales
