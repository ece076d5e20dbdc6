/*
 * Drives one reporting run in a fixed order. Issued invoices without a record are taken up, and
 * sendings left without an answer are settled by inspecting the service's transactions. Pending
 * invoices are exported and sent in batches of at most kMaxInvoicesPerRequest, and transactions
 * are polled until each invoice is finished or the pauses run out. Every state move goes through
 * ReportState::Change with the state it expects, so a record another workstation already moved is
 * left alone. Plan walks the same records and exports without calling the service or changing the
 * reporting state.
 */
#include "nav/online/reporter.h"

#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>

#include "nav/online/signature.h"

namespace nav {
namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

std::vector<ReportRecord> WithStatus(const std::vector<ReportRecord>& all, ReportStatus status) {
    std::vector<ReportRecord> out;
    std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                 [&](const ReportRecord& r) { return r.status == status; });
    return out;
}

const ValidationMessage* FirstOf(const std::vector<ValidationMessage>& messages, const char* code) {
    for (const ValidationMessage& m : messages)
        if (m.resultCode == QLatin1String(code)) return &m;
    return nullptr;
}

// Our text of a rejection: the authority's first error, the field it named.
QString RejectionText(const std::vector<ValidationMessage>& messages) {
    // An ERROR is preferred to a CRITICAL even when the CRITICAL comes first in the list.
    const ValidationMessage* m = FirstOf(messages, "ERROR");
    if (!m) m = FirstOf(messages, "CRITICAL");
    if (!m) return S("A NAV elutasította a számlát.");
    // For message M, errorCode C and tag T, the result is the prefix, M, " (C)", ", mező: T" and a
    // final full stop. With M empty, C takes its place and is not repeated in brackets.
    QString text = S("A NAV elutasította a számlát: ") + (m->message.isEmpty() ? m->errorCode : m->message);
    if (!m->errorCode.isEmpty() && !m->message.isEmpty()) text += QStringLiteral(" (%1)").arg(m->errorCode);
    if (!m->tag.isEmpty()) text += S(", mező: ") + m->tag;
    if (!m->value.isEmpty()) text += S(", érték: ") + m->value;
    if (!m->line.isEmpty()) text += S(", tételsor: ") + m->line;
    return text + QLatin1Char('.');
}

}  // namespace

QString InvoiceLabel(const InvoiceRef& ref) {
    return QStringLiteral("%1 (%2)").arg(QString::fromStdString(ref.kod), QString::fromStdString(ref.table));
}

// One line per message, resultCode first. The bracketed location part appears only when tag, value
// or line is given, and an empty list gives an empty text.
QString MessagesText(const std::vector<ValidationMessage>& messages) {
    QStringList lines;
    for (const ValidationMessage& m : messages) {
        QString line = m.resultCode;
        if (!m.errorCode.isEmpty()) line += QLatin1Char(' ') + m.errorCode;
        line += QStringLiteral(": ") + m.message;
        QStringList where;
        if (!m.tag.isEmpty()) where << S("mező: ") + m.tag;
        if (!m.value.isEmpty()) where << S("érték: ") + m.value;
        if (!m.line.isEmpty()) where << S("sor: ") + m.line;
        if (!where.isEmpty()) line += QStringLiteral(" (%1)").arg(where.join(QStringLiteral(", ")));
        lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

struct Reporter::Batch {
    ReportRecord record;
    ExportedInvoice data;
    QString number;
};

Reporter::Reporter(engine::Engine& e, std::string centralDir, InvoiceSource& source, QDate firstDay,
                   ReportOptions options)
    : e_(e),
      source_(source),
      firstDay_(firstDay),
      options_(std::move(options)),
      state_(e, std::move(centralDir), [this] { return Now(); }) {}

QDateTime Reporter::Now() const { return options_.clock ? options_.clock().toUTC() : QDateTime::currentDateTimeUtc(); }

void Reporter::Pause(int ms) const {
    // An injected pause replaces the wait; otherwise a local event loop runs for ms milliseconds.
    if (options_.pause) return options_.pause(ms);
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

ReportSummary Reporter::Run(const ServiceConfig& config) {
    ReportSummary s;
    ServiceConfig c = config;
    c.timeoutMs = options_.timing.requestTimeoutMs;
    Service service(c, [this] { return Now(); });
    // Taking up comes first, so newly issued invoices are in the table before the state is read
    // for the run.
    TakeUp(s);
    const std::vector<ReportRecord> all = state_.All();
    if (!state_.error().isEmpty()) {
        s.failed = true;
        s.lines << state_.error();
        return s;
    }
    const std::vector<ReportRecord> sending = WithStatus(all, ReportStatus::Sending);
    // Open sendings are settled before new ones go out, so an invoice whose earlier request may
    // have reached the service is not sent again in this run.
    if (!sending.empty()) Settle(service, sending, s);
    SendPending(service, s);
    Follow(service, s);
    Count(s);
    return s;
}

void Reporter::TakeUp(ReportSummary& s) {
    std::set<std::pair<std::string, std::string>> known;
    // Known refs are collected once, so Add is called only for refs missing from the table. Add
    // still refuses a record another workstation added meanwhile, and only real additions are
    // counted.
    for (const ReportRecord& r : state_.All()) known.insert({r.ref.table, r.ref.kod});
    for (const InvoiceRef& ref : source_.IssuedSince(firstDay_))
        if (!known.count({ref.table, ref.kod}) && state_.Add(ref)) ++s.takenUp;
}

// Sendings without a known answer: looked up among the transactions the
// service received around each sending, by the invoice numbers they carried.
void Reporter::Settle(Service& service, const std::vector<ReportRecord>& sending, ReportSummary& s) {
    std::map<QString, std::vector<ReportRecord>> byRequest;
    // Records are grouped by the requestId of their sending, because one request carried them
    // together.
    for (const ReportRecord& r : sending) byRequest[r.requestId].push_back(r);
    std::vector<ReportRecord> unknown;
    for (auto& [requestId, open] : byRequest) {
        // A group without a valid sentAt cannot be looked up and goes straight to the unknown
        // ones. A failed query returns from Settle at once, so no record is moved this run, not
        // even one collected from an earlier group. Find erases what it settled, so only the
        // unfound rest of a group is added.
        if (open.front().sentAt.isValid() && !Find(service, open, s)) return;
        unknown.insert(unknown.end(), open.begin(), open.end());
    }
    const QDateTime now = Now();
    for (const ReportRecord& r : unknown) {
        // Within the grace period an unfound sending may still be in flight, so it stays KULDES.
        // With a grace of 300, a sending 120 seconds old is kept, while one 301 seconds old goes
        // back to NINCS; a missing sentAt always goes back.
        if (r.sentAt.isValid() && r.sentAt.secsTo(now) <= options_.timing.graceSeconds) {
            s.lines << InvoiceLabel(r.ref) + S(": a küldés eredménye még nem ismert, később újra megnézzük.");
            continue;
        }
        state_.Change(r.ref, ReportStatus::Sending, [&](ReportRecord& rec) {
            rec.status = ReportStatus::Pending;
            rec.error = S("A NAV nem kapta meg a %1-i küldést; újra küldjük.").arg(RequestTimestamp(r.sentAt));
        });
        s.lines << InvoiceLabel(r.ref) + S(": a NAV nem kapta meg, újra küldjük.");
    }
}

// The invoices of one sending found among the transactions received within
// the clock allowance of its time; what is found becomes ELKULDVE and leaves
// open. False when the service could not be asked.
bool Reporter::Find(Service& service, std::vector<ReportRecord>& open, ReportSummary& s) {
    const QDateTime sentAt = open.front().sentAt;
    const int skew = options_.timing.clockSkewSeconds;
    auto fail = [&](const QString& error) {
        s.failed = true;
        s.lines << S("A válasz nélkül maradt küldések nem tisztázhatók most: ") + error;
        return false;
    };
    std::vector<ListedTransaction> listed;
    for (int page = 1, pages = 1; page <= pages; ++page) {
        // The window is sentAt plus and minus the skew allowance. pages starts at 1 and is set to
        // availablePage by each answer, so every page is fetched.
        const CallResult r = service.QueryTransactionList(page, sentAt.addSecs(-skew), sentAt.addSecs(skew));
        if (!r.ok()) return fail(r.error);
        listed.insert(listed.end(), r.answer.transactions.begin(), r.answer.transactions.end());
        pages = r.answer.availablePage;
    }
    // The nearest in time first: an invoice sent again after a rejection is
    // found in the transaction of this sending, not in the earlier one.
    auto distance = [&](const ListedTransaction& t) { return std::abs(t.insDate.secsTo(sentAt)); };
    std::sort(listed.begin(), listed.end(),
              [&](const ListedTransaction& a, const ListedTransaction& b) { return distance(a) < distance(b); });
    for (const ListedTransaction& t : listed) {
        // Inspection stops as soon as every open record is found; each transaction inspected costs
        // one status query.
        if (open.empty()) break;
        const CallResult r = service.QueryTransactionStatus(t.transactionId, true);
        if (!r.ok()) return fail(r.error);
        for (const ProcessingResult& p : r.answer.results) {
            // Compressed original requests are skipped, so an invoice sent that way is not
            // recognised here.
            if (p.compressed) continue;
            const QString number = InvoiceNumberOf(QByteArray::fromBase64(p.originalRequest));
            auto it = std::find_if(open.begin(), open.end(), [&](const ReportRecord& o) {
                // Matching is by invoice number, and an empty number never matches, so a record
                // without one stays open.
                return !number.isEmpty() && o.invoiceNumber == number;
            });
            if (it == open.end()) continue;
            state_.Change(it->ref, ReportStatus::Sending, [&](ReportRecord& rec) {
                rec.status = ReportStatus::Sent;
                rec.transactionId = t.transactionId;
                rec.index = p.index;
                rec.error.clear();
            });
            open.erase(it);
        }
    }
    return true;
}

bool Reporter::SendPending(Service& service, ReportSummary& s) {
    std::vector<Batch> batch;
    for (const ReportRecord& r : WithStatus(state_.All(), ReportStatus::Pending)) {
        // Each pending record is exported anew before every attempt. An export error, or a
        // document without invoiceNumber, keeps the record NINCS with the reason in HIBA and marks
        // the run failed.
        Batch b{r, source_.Export(r.ref), {}};
        if (b.data.error.isEmpty()) {
            b.number = InvoiceNumberOf(b.data.invoiceData);
            if (b.number.isEmpty()) b.data.error = S("A számla NAV-adataiban nincs számlaszám.");
        }
        if (!b.data.error.isEmpty()) {
            state_.Change(r.ref, ReportStatus::Pending, [&](ReportRecord& rec) { rec.error = b.data.error; });
            s.failed = true;
            s.lines << InvoiceLabel(r.ref) + QStringLiteral(": ") + b.data.error;
            continue;
        }
        batch.push_back(std::move(b));
        // A full batch goes out at once, and when a send fails no later invoice is tried in this
        // run.
        if (batch.size() == static_cast<size_t>(kMaxInvoicesPerRequest)) {
            if (!SendBatch(service, std::move(batch), s)) return false;
            batch.clear();
        }
    }
    return batch.empty() || SendBatch(service, std::move(batch), s);
}

// One manageInvoice: a fresh token, the invoices claimed (NINCS to KULDES
// under their locks, on disk before the request leaves), the request, and
// the state from its outcome. False when sending should stop for this run.
bool Reporter::SendBatch(Service& service, std::vector<Batch> batch, ReportSummary& s) {
    QString token;
    // A token is asked for each batch before any record is claimed, so a failed exchange leaves
    // every record NINCS.
    CallResult r = service.TokenExchange(&token);
    if (!r.ok()) {
        s.failed = true;
        s.lines << S("Nem sikerült tokent kérni a NAV-tól: ") + r.error;
        return false;
    }
    RequestHeader header = service.NewHeader();
    std::vector<Batch> claimed;
    for (Batch& b : batch) {
        // The claim stamps the new request's id and time and clears whatever an earlier attempt
        // left. A record that is not claimed was either moved elsewhere or not written, and only
        // the latter adds a line.
        const bool mine = state_.Change(b.record.ref, ReportStatus::Pending, [&](ReportRecord& rec) {
            rec.status = ReportStatus::Sending;
            rec.invoiceNumber = b.number;
            rec.operation = b.data.operation;
            rec.requestId = header.requestId;
            rec.sentAt = header.timestamp;
            rec.transactionId.clear();
            rec.index = 0;
            rec.warnings = false;
            rec.messages.clear();
            rec.error.clear();
        });
        if (mine)
            claimed.push_back(std::move(b));
        else if (!state_.error().isEmpty())
            s.lines << state_.error();
    }
    if (claimed.empty()) return true;
    std::vector<InvoiceOperation> operations;
    for (size_t i = 0; i < claimed.size(); ++i)
        operations.push_back({static_cast<int>(i + 1), claimed[i].data.operation, claimed[i].data.invoiceData});
    auto each = [&](ReportStatus from, const std::function<void(ReportRecord&, int index)>& change) {
        for (size_t i = 0; i < claimed.size(); ++i)
            state_.Change(claimed[i].record.ref, from,
                          [&](ReportRecord& rec) { change(rec, static_cast<int>(i + 1)); });
    };

    r = service.ManageInvoice(header, token, operations);
    if (r.outcome == CallResult::Outcome::Refused && r.answer.errorCode == QLatin1String(kInvalidExchangeToken)) {
        // The token expired on the way: the service took nothing, so the
        // same invoices go once more with a new token, as a new request.
        const CallResult again = service.TokenExchange(&token);
        if (again.ok()) {
            header = service.NewHeader();
            // The records already in KULDES take the new requestId and timestamp, so a later
            // settling looks around the sending that actually left. If the second exchange fails,
            // r keeps the refusal and the records return to NINCS below.
            each(ReportStatus::Sending, [&](ReportRecord& rec, int) {
                rec.requestId = header.requestId;
                rec.sentAt = header.timestamp;
            });
            r = service.ManageInvoice(header, token, operations);
        }
    }
    switch (r.outcome) {
        case CallResult::Outcome::Ok:
            // The whole request became one transaction; each record stores its id and its position
            // in the request as index.
            each(ReportStatus::Sending, [&](ReportRecord& rec, int index) {
                rec.status = ReportStatus::Sent;
                rec.transactionId = r.answer.transactionId;
                rec.index = index;
            });
            s.sent += static_cast<int>(claimed.size());
            return true;
        case CallResult::Outcome::Refused:
        case CallResult::Outcome::NotSent:
            // Refused or never sent means the service took nothing, so the records return to NINCS
            // with the reason in HIBA, and this run sends no more.
            each(ReportStatus::Sending, [&](ReportRecord& rec, int) {
                rec.status = ReportStatus::Pending;
                rec.error = r.error;
            });
            s.failed = true;
            s.lines << S("A számlák küldése nem sikerült, később újra próbáljuk: ") + r.error;
            return false;
        case CallResult::Outcome::Uncertain:
            break;
    }
    // The request left but its answer did not come: whether the service
    // took it is asked, not guessed.
    s.failed = true;
    s.lines << S("A küldésre nem jött válasz: ") + r.error;
    // Only the records of this request are settled now. Having just been sent, any that are not
    // found stay KULDES until the grace period passes.
    std::vector<ReportRecord> open;
    for (const ReportRecord& rec : WithStatus(state_.All(), ReportStatus::Sending))
        if (rec.requestId == header.requestId) open.push_back(rec);
    Settle(service, open, s);
    return false;
}

// Asks for the result of every open transaction until all its invoices
// are DONE or ABORTED, pausing between rounds while the pauses last.
void Reporter::Follow(Service& service, ReportSummary& s) {
    const std::vector<int>& pauses = options_.timing.pollPausesMs;
    // Round 0 queries at once, and round k first waits pauses[k-1]. Once the pauses are used up,
    // the remaining count is reported and the invoices stay ELKULDVE for a later run; with three
    // pauses at most four rounds are made.
    for (size_t round = 0;; ++round) {
        std::map<QString, std::vector<ReportRecord>> open;
        // The open transactions are reread from the table each round, so records closed in the
        // previous round drop out.
        for (const ReportRecord& r : WithStatus(state_.All(), ReportStatus::Sent)) open[r.transactionId].push_back(r);
        if (open.empty()) return;
        if (round > 0) {
            if (round > pauses.size()) {
                s.lines << S("%1 számla feldolgozása még tart a NAV-nál; a következő küldés megnézi.")
                               .arg(std::accumulate(open.begin(), open.end(), 0,
                                                    [](int n, const auto& t) { return n + int(t.second.size()); }));
                return;
            }
            Pause(pauses[round - 1]);
        }
        for (const auto& [transaction, records] : open) {
            const CallResult r = service.QueryTransactionStatus(transaction, false);
            if (!r.ok()) {
                s.failed = true;
                s.lines << S("A NAV-tól nem sikerült lekérdezni a feldolgozás eredményét: ") + r.error;
                return;
            }
            for (const ProcessingResult& p : r.answer.results) {
                auto it = std::find_if(records.begin(), records.end(),
                                       [&](const ReportRecord& rec) { return rec.index == p.index; });
                if (it != records.end()) Close(*it, p, s);
            }
        }
    }
}

bool Reporter::Close(const ReportRecord& r, const ProcessingResult& result, ReportSummary& s) {
    const bool done = result.invoiceStatus == QLatin1String("DONE");
    // Any status other than DONE or ABORTED leaves the record ELKULDVE for the next round.
    if (!done && result.invoiceStatus != QLatin1String("ABORTED")) return false;
    const ValidationMessage* warning = FirstOf(result.messages, "WARN");
    const bool changed = state_.Change(r.ref, ReportStatus::Sent, [&](ReportRecord& rec) {
        rec.status = done ? ReportStatus::Done : ReportStatus::Aborted;
        // Warnings are flagged only on an accepted invoice, though the messages are stored for
        // either outcome.
        rec.warnings = done && warning;
        rec.messages = MessagesText(result.messages);
        rec.error = done ? QString() : RejectionText(result.messages);
    });
    if (!changed) return false;
    if (!done) {
        ++s.aborted;
        s.lines << InvoiceLabel(r.ref) + QStringLiteral(": ") + RejectionText(result.messages);
    } else {
        ++s.done;
        if (warning) {
            ++s.warned;
            s.lines << InvoiceLabel(r.ref) + S(": a NAV befogadta, figyelmeztetéssel: ") + warning->message;
        }
    }
    return true;
}

void Reporter::Count(ReportSummary& s) {
    // The counts come from the table as it stands after the run's own changes; Done and Aborted
    // records are not counted here.
    for (const ReportRecord& r : state_.All()) {
        if (r.status == ReportStatus::Pending) ++s.pending;
        if (r.status == ReportStatus::Sending) ++s.sending;
        if (r.status == ReportStatus::Sent) ++s.processing;
    }
}

ReportPlan Reporter::Plan() {
    ReportPlan plan;
    const std::vector<ReportRecord> all = state_.All();
    if (!state_.error().isEmpty()) plan.problems << state_.error();
    std::set<std::pair<std::string, std::string>> known;
    for (const ReportRecord& r : all) {
        known.insert({r.ref.table, r.ref.kod});
        if (r.status == ReportStatus::Pending) plan.toSend.push_back(r);
        if (r.status == ReportStatus::Sending || r.status == ReportStatus::Sent) plan.open.push_back(r);
    }
    for (const InvoiceRef& ref : source_.IssuedSince(firstDay_))
        if (!known.count({ref.table, ref.kod})) {
            ReportRecord r;
            r.ref = ref;
            plan.toSend.push_back(r);
        }
    for (ReportRecord& r : plan.toSend) {
        // Every planned invoice is exported to show its operation and number, and an export error
        // is listed as a problem.
        const ExportedInvoice x = source_.Export(r.ref);
        if (!x.error.isEmpty()) plan.problems << InvoiceLabel(r.ref) + QStringLiteral(": ") + x.error;
        r.operation = x.operation;
        r.invoiceNumber = InvoiceNumberOf(x.invoiceData);
    }
    return plan;
}

}  // namespace nav
