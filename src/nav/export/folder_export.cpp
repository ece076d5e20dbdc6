/*
 * Writes an InvoiceData XML file for each stored invoice into a folder and keeps a
 * semicolon-separated manifest of each file's operation. BuildInvoiceDocument loads one invoice
 * and runs the checks, and it renders the XML only when no problem was found. ExportInvoices calls
 * it for each target and writes each file through WriteWhole. It then merges the written files
 * into the lines ReadManifest returns and rewrites the manifest whole. A failing invoice adds its
 * problems to the outcome and the loop goes on with the next target.
 */
#include "nav/export/folder_export.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "nav/export/stored_invoice.h"

namespace nav {
namespace {

namespace fs = std::filesystem;

const char kManifest[] = "manifest.csv";
const char kColumns[] = "file;invoiceNumber;operation;modificationIndex;originalInvoiceNumber";

// Keeps ASCII letters, digits, '-', '.' and every byte from 0x80 up (so non-ASCII letters stay);
// any other byte becomes '_'. For example "A/17" gives "A_17.xml", or "A_17-eloleg.xml" for an
// advance invoice.
std::string FileNameOf(const std::string& number, bool advance) {
    std::string name;
    for (char c : number) {
        const bool plain = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-' ||
                           c == '.' || static_cast<unsigned char>(c) >= 0x80;
        name += plain ? c : '_';
    }
    return name + (advance ? "-eloleg.xml" : ".xml");
}

// The stream is closed at the end of the inner block before the rename. If the rename fails, the
// temporary file is removed and false returned, so the target is replaced whole or left as it was.
bool WriteWhole(const fs::path& path, const std::string& text) {
    const fs::path temp = path.string() + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        out.flush();
        if (!out) return false;
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) fs::remove(temp, ec);
    return !ec;
}

std::string ManifestLine(const ExportedFile& f) {
    // For CREATE the last two columns stay empty, e.g. "A_17.xml;A/17;CREATE;;".
    std::string line = f.file + ";" + f.invoiceNumber + ";" + f.operation + ";";
    if (f.operation != "CREATE") line += std::to_string(f.modificationIndex) + ";" + f.originalInvoiceNumber;
    else line += ";";
    return line;
}

// The manifest's lines by file name, in their order.
std::vector<std::pair<std::string, std::string>> ReadManifest(const fs::path& path) {
    // A missing file yields no lines. The header is skipped only when it is the first line and
    // matches kColumns exactly. A trailing CR is dropped so CRLF files read alike, and each line
    // is keyed by its text before the first ';'.
    std::vector<std::pair<std::string, std::string>> lines;
    std::ifstream in(path);
    std::string line;
    bool first = true;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (first && line == kColumns) {
            first = false;
            continue;
        }
        first = false;
        if (line.empty()) continue;
        lines.emplace_back(line.substr(0, line.find(';')), line);
    }
    return lines;
}

}  // namespace

// meta is filled in even when problems are found, so callers can name the invoice. A header
// starting with "elolegfej" marks an advance invoice, and ok is set only after the XML is
// generated.
InvoiceDocument BuildInvoiceDocument(engine::Engine& e, const std::string& dir, const ExportTarget& target) {
    InvoiceDocument d;
    d.meta.target = target;
    const StoredInvoice s = LoadStoredInvoice(e, dir, target.header, target.kod);
    d.problems = s.problems;
    if (!s.found) return d;
    for (const std::string& p : CheckInvoice(s.invoice)) d.problems.push_back(p);
    d.meta.invoiceNumber = s.invoice.invoiceNumber;
    d.meta.file = FileNameOf(s.invoice.invoiceNumber, target.header.rfind("elolegfej", 0) == 0);
    d.meta.operation = s.operation;
    if (s.invoice.reference) {
        d.meta.modificationIndex = s.invoice.reference->modificationIndex;
        d.meta.originalInvoiceNumber = s.invoice.reference->originalInvoiceNumber;
    }
    if (!d.problems.empty()) return d;
    d.xml = WriteInvoiceData(s.invoice);
    d.ok = true;
    return d;
}

std::vector<ExportTarget> InvoicesIssuedBetween(engine::Engine& e, const std::string& dir, const std::string& from,
                                                const std::string& to) {
    // Sales invoices first, then advance invoices, each in the order IssuedInvoices returns.
    std::vector<ExportTarget> out;
    for (const char* header : {"mszkifej", "elolegfej"})
        for (const std::string& kod : IssuedInvoices(e, dir, header, from, to)) out.push_back({header, kod});
    return out;
}

ExportOutcome ExportInvoices(engine::Engine& e, const std::string& dir, const std::vector<ExportTarget>& targets,
                             const std::string& folder) {
    ExportOutcome out;
    std::error_code ec;
    // The error code is ignored; the is_directory check decides, so a folder that already exists
    // passes.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        out.problems.push_back("A(z) " + folder + " mappa nem hozható létre.");
        return out;
    }
    for (const ExportTarget& t : targets) {
        const InvoiceDocument d = BuildInvoiceDocument(e, dir, t);
        if (!d.ok) {
            for (const std::string& p : d.problems) out.problems.push_back(p);
            continue;
        }
        if (!WriteWhole(fs::path(folder) / d.meta.file, d.xml)) {
            out.problems.push_back("A(z) " + d.meta.invoiceNumber + " számla NAV-adatai nem írhatók ki ide: " +
                                   (fs::path(folder) / d.meta.file).string());
            continue;
        }
        out.written.push_back(d.meta);
    }
    // The manifest is left untouched when no file was written.
    if (out.written.empty()) return out;

    const fs::path manifest = fs::path(folder) / kManifest;
    std::vector<std::pair<std::string, std::string>> lines = ReadManifest(manifest);
    for (const ExportedFile& f : out.written) {
        bool replaced = false;
        // Lines for files written again are replaced where they stand, every duplicate included;
        // new files are appended at the end.
        for (auto& [file, line] : lines)
            if (file == f.file) {
                line = ManifestLine(f);
                replaced = true;
            }
        if (!replaced) lines.emplace_back(f.file, ManifestLine(f));
    }
    std::string text = std::string(kColumns) + "\n";
    for (const auto& l : lines) text += l.second + "\n";
    // A manifest that cannot be written leaves the invoice files in place and only adds a problem.
    if (!WriteWhole(manifest, text))
        out.problems.push_back("A jegyzék (" + manifest.string() + ") nem írható ki; a számlák fájljai elkészültek.");
    return out;
}

}  // namespace nav
