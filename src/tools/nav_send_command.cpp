// `raktar-db nav-send DIR [--local DIR] [--dry-run]`: the reporting of
// pending invoices to the tax authority, as the program does it, without a
// display. The credentials are this user's sealed ones (the same key file
// as the program's); with --dry-run nothing is sent or written, and the
// invoices that would go and the open sendings are listed.
#include <QCoreApplication>
#include <iostream>

#include "engine/latin2.h"
#include "nav/online/report_run.h"
#include "nav/online/stored_exporter.h"
#include "tools/raktar_db.h"

namespace tools {
namespace {

// QString's toStdString gives UTF-8 bytes, which the JSON output expects.
std::string Utf8(const QString& s) { return s.toStdString(); }

// One report record as a JSON object in fixed key order; transaction_id appears only when the
// record has one.
nlohmann::ordered_json Record(const nav::ReportRecord& r) {
    nlohmann::ordered_json j;
    j["table"] = r.ref.table;
    j["kod"] = r.ref.kod;
    j["state"] = nav::StatusWord(r.status);
    j["invoice_number"] = Utf8(r.invoiceNumber);
    j["operation"] = Utf8(r.operation);
    if (!r.transactionId.isEmpty()) j["transaction_id"] = Utf8(r.transactionId);
    return j;
}

// Appends a slash unless the path already ends in one, so file names can be joined on; an empty
// path stays empty.
std::string WithSlash(std::string dir) {
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

int cmdNavSend(engine::Engine& e, const Args& args) {
    const char* usage = "usage: raktar-db nav-send DIR [--local DIR] [--dry-run]";
    nav::DataDirs dirs;
    bool dryRun = false;
    // A --local with no value after it falls through to the unknown-option branch, and a second
    // bare argument is a usage error.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--dry-run")
            dryRun = true;
        else if (args[i] == "--local" && i + 1 < args.size())
            dirs.local = WithSlash(args[++i]);
        else if (args[i].rfind("--", 0) == 0)
            throw ToolError("unknown option: " + args[i]);
        else if (dirs.central.empty())
            dirs.central = WithSlash(args[i]);
        else
            throw ToolError(usage);
    }
    if (dirs.central.empty()) throw ToolError(usage);
    // The central directory must hold system.dbf before anything runs; without --local the local
    // directory is the central one.
    if (!engine::FileExist(dirs.central + "system.dbf")) throw ToolError("no database in " + dirs.central);
    if (dirs.local.empty()) dirs.local = dirs.central;
    // A Qt application object with only the program name as argument, kept for the rest of the
    // command; argc and argv are locals of the same scope and outlive it.
    int argc = 1;
    char name[] = "raktar-db";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    const nav::InvoiceExporter exporter = nav::StoredInvoiceExporter(e, dirs.central);
    nlohmann::ordered_json out;
    // A dry run only plans: it prints what would be sent, the open sendings and the problems, and
    // exits 0 even when problems are listed.
    if (dryRun) {
        const nav::ReportPlan plan = nav::PlanPending(e, dirs, exporter);
        out["to_send"] = nlohmann::ordered_json::array();
        for (const nav::ReportRecord& r : plan.toSend) out["to_send"].push_back(Record(r));
        out["open"] = nlohmann::ordered_json::array();
        for (const nav::ReportRecord& r : plan.open) out["open"].push_back(Record(r));
        out["problems"] = nlohmann::ordered_json::array();
        for (const QString& p : plan.problems) out["problems"].push_back(Utf8(p));
        std::cout << out.dump(2) << "\n";
        return 0;
    }
    nav::SecretBox box;
    // The real run reports with this user's sealed credentials and prints its counts and messages;
    // the exit status is 1 only when the summary says it failed.
    const nav::ReportSummary s = nav::ReportPending(e, dirs, box, exporter);
    out["taken_up"] = s.takenUp;
    out["sent"] = s.sent;
    out["done"] = s.done;
    out["warned"] = s.warned;
    out["aborted"] = s.aborted;
    out["pending"] = s.pending;
    out["sending"] = s.sending;
    out["processing"] = s.processing;
    out["messages"] = nlohmann::ordered_json::array();
    for (const QString& line : s.lines) out["messages"].push_back(Utf8(line));
    std::cout << out.dump(2) << "\n";
    return s.failed ? 1 : 0;
}

}  // namespace tools
