// The reporting state of the invoices (navallapot.dbf, one record per
// invoice: its header table and KOD, tag KULCS on TABLA+KOD).
//
// ALLAPOT and what goes with it:
//   NINCS       not sent yet (HIBA: why the last attempt did not go out)
//   KULDES      a manageInvoice carrying it is being sent or was sent
//               without an answer: KERESAZON, KULDVE (requestId, UTC time)
//   ELKULDVE    the service took it: TRANZAKCIO and SORSZAM (transaction
//               id, index) until the result is known
//   KESZ        the service accepted it; FIGYELMEZ when it warned
//   ELUTASITVA  the service rejected it (ABORTED)
// UZENET holds the authority's validation messages as it wrote them, HIBA
// our own Hungarian text of the last failure.
//
// How an invoice is reported once and only once:
// - An invoice moves from NINCS to KULDES under its record lock, checking
//   that it still is NINCS; only then does the request leave. Two
//   workstations reporting at once thus never send the same invoice.
// - KULDES is on disk before the request leaves. A request that provably
//   did not leave, or that the service refused, puts the invoice back to
//   NINCS (sent again later). A request whose answer was lost (dropped
//   connection, no answer in time, a program killed while waiting) leaves
//   the invoice in KULDES.
// - KULDES is settled by asking the service, never by sending again: the
//   transactions it received since the sending are listed, and the invoice
//   number is looked up in what each of them carried. Found: ELKULDVE with
//   that transaction. Not found, once the sending is older than the grace
//   period (longer than any request can stay in flight): the service never
//   took it, and it goes back to NINCS. Not found sooner: it stays KULDES.
// - ELKULDVE is settled by queryTransactionStatus; until an index is DONE
//   or ABORTED it stays ELKULDVE, across runs and restarts.
#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace nav {

enum class ReportStatus { Pending, Sending, Sent, Done, Aborted };

// The stored word of a state, and back (an unknown word reads as Pending).
const char* StatusWord(ReportStatus s);
ReportStatus StatusFromWord(const std::string& word);

// An invoice: the base name of its header table ("mszkifej", "elolegfej")
// and its KOD.
struct InvoiceRef {
    std::string table;
    std::string kod;
    bool operator==(const InvoiceRef&) const = default;
};

struct ReportRecord {
    InvoiceRef ref;
    QString invoiceNumber;  // as in the InvoiceData sent
    QString operation;      // CREATE, MODIFY, STORNO
    ReportStatus status = ReportStatus::Pending;
    bool warnings = false;
    QString requestId;
    QDateTime sentAt;  // UTC
    QString transactionId;
    int index = 0;
    QString messages;  // the authority's, verbatim
    QString error;     // ours
};

class ReportState {
public:
    ReportState(engine::Engine& e, std::string centralDir, std::function<QDateTime()> clock);

    // Every record, in key order. Empty with error() set when the table
    // cannot be read.
    std::vector<ReportRecord> All();
    // Takes an invoice up as NINCS unless it has a record; true when added.
    bool Add(const InvoiceRef& ref);
    // Changes a record under its lock when it is still in the expected
    // state; false when it is not (another workstation moved it) or the
    // write failed (error() tells).
    bool Change(const InvoiceRef& ref, ReportStatus expected, const std::function<void(ReportRecord&)>& change);

    // The failure of the last call ("" when it had none).
    const QString& error() const { return error_; }

private:
    engine::Engine& e_;
    std::string dir_;
    std::function<QDateTime()> clock_;
    QString error_;
};

}  // namespace nav
