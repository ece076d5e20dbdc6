/*
 * Wraps BuildInvoiceDocument in an InvoiceExporter closure that turns a stored invoice reference
 * into an ExportedInvoice: either the XML with its operation and modification index, or the
 * problems joined as its error.
 */
#include "nav/online/stored_exporter.h"

#include "nav/export/folder_export.h"

namespace nav {

InvoiceExporter StoredInvoiceExporter(engine::Engine& e, std::string centralDir) {
    // The engine is captured by reference, so it must outlive the exporter; the directory is moved
    // into the closure.
    return [&e, dir = std::move(centralDir)](const InvoiceRef& ref) {
        const InvoiceDocument d = BuildInvoiceDocument(e, dir, {ref.table, ref.kod});
        ExportedInvoice x;
        if (!d.ok) {
            QStringList why;
            for (const std::string& p : d.problems) why << QString::fromStdString(p);
            // Problems are joined with single spaces; invoiceData stays empty then.
            x.error = why.join(QLatin1Char(' '));
            return x;
        }
        x.invoiceData = QByteArray::fromStdString(d.xml);
        x.operation = QString::fromStdString(d.meta.operation);
        x.modificationIndex = d.meta.modificationIndex;
        return x;
    };
}

}  // namespace nav
