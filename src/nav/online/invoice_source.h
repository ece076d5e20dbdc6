// Where the invoices to report come from: which invoices have been issued,
// and the InvoiceData document of one of them with its operation.
//
// The invoice-data export builds the document; the reporting takes it as
// it is, through InvoiceExporter. StoredInvoices lists the issued invoices
// of the data directory: sales invoices (mszkifej.dbf, stornos among them)
// and advance invoices (elolegfej.dbf) that have their serial (SZLSZAM is
// given when the invoice is confirmed, so a header left without one was
// never issued), dated on or after the first reported day.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "nav/online/report_state.h"

namespace nav {

struct ExportedInvoice {
    QByteArray invoiceData;  // the InvoiceData document, UTF-8 XML
    QString operation;       // CREATE, MODIFY, STORNO
    int modificationIndex = 0;
    QString error;  // when the document cannot be built: why, in Hungarian
};

using InvoiceExporter = std::function<ExportedInvoice(const InvoiceRef&)>;

class InvoiceSource {
public:
    virtual ~InvoiceSource() = default;
    // The invoices issued on or after from, in the order they were issued.
    virtual std::vector<InvoiceRef> IssuedSince(const QDate& from) = 0;
    virtual ExportedInvoice Export(const InvoiceRef& ref) = 0;
};

class StoredInvoices : public InvoiceSource {
public:
    // exporter empty: every Export answers that the export is missing.
    StoredInvoices(engine::Engine& e, std::string centralDir, InvoiceExporter exporter);
    std::vector<InvoiceRef> IssuedSince(const QDate& from) override;
    ExportedInvoice Export(const InvoiceRef& ref) override;

private:
    engine::Engine& e_;
    std::string dir_;
    InvoiceExporter exporter_;
};

// The invoiceNumber of an InvoiceData document (empty when there is none).
QString InvoiceNumberOf(const QByteArray& invoiceData);

}  // namespace nav
