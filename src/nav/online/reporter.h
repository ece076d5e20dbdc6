// A reporting run: takes up the newly issued invoices, settles what an
// earlier run left open, sends what is pending in requests of at most 100
// invoices, and follows each transaction until its invoices are DONE or
// ABORTED (or the run's patience is over; the next run goes on). How each
// step writes the state, and why an invoice is reported once, is told in
// nav/online/report_state.h.
//
// A run never waits for the user and never shows anything: it answers a
// summary, with Hungarian lines worth telling (the authority's own texts
// kept beside ours), for the window or the command line to show.
#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>
#include <vector>

#include "engine/engine.h"
#include "nav/online/invoice_source.h"
#include "nav/online/report_state.h"
#include "nav/online/service.h"

namespace nav {

struct ReportTiming {
    int requestTimeoutMs = 30000;
    // Pauses between the status questions of one run; when they are used
    // up, what is still being processed is asked for by the next run.
    std::vector<int> pollPausesMs{500, 1000, 2000, 3000, 5000, 5000, 10000, 10000, 20000};
    // A sending without answer that the service does not know of is sent
    // again only when it is older than this: no request stays in flight
    // that long.
    int graceSeconds = 600;
    // A sending is looked for among the transactions the service received
    // within this long before or after its time: this workstation's clock
    // may be that far off the service's.
    int clockSkewSeconds = 3600;
};

struct ReportOptions {
    ReportTiming timing;
    std::function<QDateTime()> clock;   // UTC; empty: the system clock
    std::function<void(int ms)> pause;  // empty: waits with the event loop running
};

struct ReportSummary {
    int takenUp = 0;  // newly issued invoices taken up
    int sent = 0;     // invoices the service took in this run
    int done = 0, aborted = 0, warned = 0;
    // After the run: still to send, sent without known result, in flight.
    int pending = 0, processing = 0, sending = 0;
    bool failed = false;  // something could not be done (see lines)
    QStringList lines;
};

// What the run would do, without asking the service or writing anything.
struct ReportPlan {
    std::vector<ReportRecord> toSend;  // pending, new ones included
    std::vector<ReportRecord> open;    // sending or sent, to be settled
    QStringList problems;              // invoices whose data cannot be built
};

class Reporter {
public:
    Reporter(engine::Engine& e, std::string centralDir, InvoiceSource& source, QDate firstDay,
             ReportOptions options = {});

    ReportSummary Run(const ServiceConfig& config);
    ReportPlan Plan();

private:
    struct Batch;
    QDateTime Now() const;
    void Pause(int ms) const;
    void TakeUp(ReportSummary& s);
    void Settle(Service& service, const std::vector<ReportRecord>& sending, ReportSummary& s);
    bool Find(Service& service, std::vector<ReportRecord>& open, ReportSummary& s);
    bool SendPending(Service& service, ReportSummary& s);
    bool SendBatch(Service& service, std::vector<Batch> batch, ReportSummary& s);
    void Follow(Service& service, ReportSummary& s);
    bool Close(const ReportRecord& r, const ProcessingResult& result, ReportSummary& s);
    void Count(ReportSummary& s);

    engine::Engine& e_;
    InvoiceSource& source_;
    QDate firstDay_;
    ReportOptions options_;
    ReportState state_;
};

// "2024-00017 (mszkifej)": an invoice in the lines of a summary.
QString InvoiceLabel(const InvoiceRef& ref);
// The authority's validation messages, one per line, as written:
// "ERROR CODE: message (mező: tag, érték: value, sor: line)".
QString MessagesText(const std::vector<ValidationMessage>& messages);

}  // namespace nav
