// `raktar-db nav-export DIR [--from D --to D | --invoice KOD | --advance KOD]
// --out FOLDER`: the invoice-data documents of issued invoices and advance
// invoices written into a folder, one file per invoice and a manifest, as
// the invoice list's "NAV adatexport" writes them. Dates as YYYY-MM-DD,
// YYYY.MM.DD or YYYYMMDD; either bound may be left out. Prints what was
// written and, for every invoice that could not be, why; exits 1 when
// anything was left out.
#include <iostream>

#include "engine/latin2.h"
#include "nav/export/folder_export.h"
#include "tools/raktar_db.h"

namespace tools {
namespace {

// A date as the tables store it, YYYYMMDD.
std::string StoredDate(const std::string& text) {
    std::string d;
    bool ok = true;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            d.push_back(c);
        else if (c != '-' && c != '.')
            ok = false;
    }
    if (!ok || d.size() != 8) throw ToolError("not a date: " + text + " (YYYY-MM-DD)");
    return d;
}

}  // namespace

int cmdNavExport(engine::Engine& e, const Args& args) {
    const char* usage = "usage: raktar-db nav-export DIR [--from D --to D | --invoice KOD | --advance KOD] --out FOLDER";
    std::string dir, from, to, out;
    std::vector<nav::ExportTarget> chosen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == "--from" && hasValue)
            from = StoredDate(args[++i]);
        else if (a == "--to" && hasValue)
            to = StoredDate(args[++i]);
        else if (a == "--invoice" && hasValue)
            chosen.push_back({"mszkifej", args[++i]});
        else if (a == "--advance" && hasValue)
            chosen.push_back({"elolegfej", args[++i]});
        else if (a == "--out" && hasValue)
            out = args[++i];
        else if (a.rfind("--", 0) == 0)
            throw ToolError("unknown option: " + a + "\n" + usage);
        else if (dir.empty())
            dir = a;
        else
            throw ToolError(usage);
    }
    if (dir.empty() || out.empty()) throw ToolError(usage);
    if (!chosen.empty() && (!from.empty() || !to.empty())) throw ToolError(usage);
    if (dir.back() != '/') dir += '/';
    if (!engine::FileExist(dir + "system.dbf")) throw ToolError("no database in " + dir);

    if (chosen.empty()) chosen = nav::InvoicesIssuedBetween(e, dir, from, to);
    const nav::ExportOutcome outcome = nav::ExportInvoices(e, dir, chosen, out);
    nlohmann::ordered_json j;
    j["written"] = nlohmann::ordered_json::array();
    for (const nav::ExportedFile& f : outcome.written) {
        nlohmann::ordered_json w;
        w["file"] = f.file;
        w["table"] = f.target.header;
        w["kod"] = f.target.kod;
        w["invoice_number"] = f.invoiceNumber;
        w["operation"] = f.operation;
        if (f.operation != "CREATE") {
            w["modification_index"] = f.modificationIndex;
            w["original_invoice_number"] = f.originalInvoiceNumber;
        }
        j["written"].push_back(w);
    }
    j["problems"] = nlohmann::ordered_json::array();
    for (const std::string& p : outcome.problems) j["problems"].push_back(p);
    std::cout << j.dump(2) << "\n";
    return outcome.problems.empty() ? 0 : 1;
}

}  // namespace tools
