/*
 * Lists the issued invoices of the central directory by scanning its sales and advance invoice
 * header tables. Building each invoice's data is left to an injected exporter. The invoice number
 * is then read out of that data.
 */
#include "nav/online/invoice_source.h"

#include <QXmlStreamReader>

#include "engine/latin2.h"
#include "stock/tabla.h"

namespace nav {

StoredInvoices::StoredInvoices(engine::Engine& e, std::string centralDir, InvoiceExporter exporter)
    : e_(e), dir_(std::move(centralDir)), exporter_(std::move(exporter)) {}

std::vector<InvoiceRef> StoredInvoices::IssuedSince(const QDate& from) {
    std::vector<InvoiceRef> out;
    // An invalid start date yields no invoices rather than all of them.
    if (!from.isValid()) return out;
    const std::string first = from.toString(QStringLiteral("yyyyMMdd")).toStdString();
    engine::Engine::ReportingOff quiet(e_);
    const int saved = e_.currentArea();
    // Sales headers are read before advance headers, so all sales invoices come first, each table
    // in its tag order.
    for (const char* header : {"mszkifej", "elolegfej"}) {
        const std::string file = std::string(header) + ".dbf";
        if (!engine::FileExist(dir_ + file)) continue;
        stock::Tabla t(e_, dir_, file, 1);  // KOD order: the order of issue
        if (!t.nyitva()) continue;
        t.Valaszt();
        for (bool ok = e_.GoTop(); ok && !e_.dEOF(); ok = e_.SKIP(1)) {
            if (engine::TrimStr(t.Szoveg("SZLSZAM")).empty()) continue;
            const std::string date = t.Datum("DATUM");
            // Blank dates are skipped. The rest are compared as text against the yyyyMMdd form of
            // from, so a date equal to from is kept.
            if (date.find_first_not_of(' ') == std::string::npos || date < first) continue;
            out.push_back({header, engine::RTrimStr(t.Szoveg("KOD"))});
        }
    }
    e_.Select(saved);
    e_.clearError();
    return out;
}

ExportedInvoice StoredInvoices::Export(const InvoiceRef& ref) {
    if (exporter_) return exporter_(ref);
    ExportedInvoice x;
    x.error = QStringLiteral("A számla NAV-adatai nem készíthetők el: a számlaadat-export nincs beépítve.");
    return x;
}

QString InvoiceNumberOf(const QByteArray& invoiceData) {
    QXmlStreamReader x(invoiceData);
    // The first invoiceNumber element at any depth wins. Malformed XML ends the loop through atEnd
    // and gives an empty result.
    while (!x.atEnd()) {
        if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("invoiceNumber"))
            return x.readElementText().trimmed();
    }
    return {};
}

}  // namespace nav
