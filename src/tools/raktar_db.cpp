/*
 * Parses the raktar-db command line and dispatches to one cmd function per subcommand, and holds
 * the helpers those commands share. main strips an optional leading --date-format pattern, takes
 * the command word and passes the rest of the arguments on. Every ToolError or other
 * std::exception is caught and turned into one stderr line and an exit status. The helpers all
 * work on the engine singleton: openTable opens a table in workarea 0 with its production index
 * when asked, and check turns an error the engine has recorded into a ToolError flattened to one
 * line. The error handler installed in main ignores each report, so a failure surfaces where a
 * command calls check after an engine step.
 */
#include "tools/raktar_db.h"

#include <algorithm>
#include <iostream>

#include "engine/latin2.h"

namespace tools {
namespace {

// Printed to stderr for --help or -h (exit 0) and when no command is given (exit 2).
const char* kUsage =
    "usage: raktar-db COMMAND ...\n"
    "  create FILE NAME,TYPE,LEN,DEC ... [--memo-version 83|8B|F5]\n"
    "  info FILE [--no-index]\n"
    "  dump FILE [--deleted] [--no-index]   (--deleted: only the deleted records;\n"
    "       --no-index: without the production index, in physical order)\n"
    "  append FILE                  (JSON objects on stdin, one per line; each\n"
    "       line is written when read: when line K fails, the message names K\n"
    "       and the records of the lines before it stay written)\n"
    "  update FILE RECNO            (one JSON object on stdin)\n"
    "  delete FILE RECNO | recall FILE RECNO\n"
    "  pack FILE | zap FILE\n"
    "  index FILE NAME,DESC,UNIQUE,KEY[,FOR] ...   (DESC, UNIQUE: T or F)\n"
    "  seek FILE TAG KEY [--exact]\n"
    "  reindex FILE [--from-catalogue]\n"
    "       rebuilds every tag; a missing, damaged or foreign index is rebuilt\n"
    "       from the tag definitions it still holds or, with --from-catalogue\n"
    "       (or when none can be read), from the catalogue's tags of that table\n"
    "  check FILE                   (\"leftovers\": files a killed rebuild left;\n"
    "       \"stale\": an index semaphore file a killed program left; neither\n"
    "       blocks anything nor makes \"ok\" false)\n"
    "  eval FILE EXPR [--recno N]\n"
    "  init DIR [--local | --only-local]\n"
    "       creates the empty tables of the central data directory in DIR (made\n"
    "       when missing), with their memo and index files; --local adds a\n"
    "       workstation's local work tables (single-workstation mode),\n"
    "       --only-local creates just those.\n"
    "       A table whose .dbf exists is left as it is and listed as skipped.\n"
    "  upgrade DIR\n"
    "       brings the tables in DIR up to this version's layout: tables that\n"
    "       lack fields gain them at the end (records, memos and indexes kept),\n"
    "       after a backup of DIR's table files into DIR/mentes/FYYMMDD.tar.gz;\n"
    "       creates and fills the VAT code register when missing. Run it with\n"
    "       no program using the data.\n"
    "  demo DIR [--documents N] [--seed S] [--workstation K]\n"
    "       fills a directory made by init --local with a sample business (once;\n"
    "       a missing or empty DIR is set up by init --local first)\n"
    "       and issues N more invoices through the program's business steps;\n"
    "       --workstation K works in the local directory DIR/ws-K/; --article KOD\n"
    "       makes every document an invoice of one line of that article.\n"
    "  nav-export DIR [--from D] [--to D] | [--invoice KOD] [--advance KOD] --out FOLDER\n"
    "       writes the tax authority's invoice-data document (InvoiceData) of\n"
    "       each issued invoice and advance invoice (all, those issued between\n"
    "       the dates, or the ones named) into FOLDER, named by invoice number,\n"
    "       with manifest.csv giving each file's operation (CREATE or STORNO);\n"
    "       an invoice the authority would reject gets no file, only its reason.\n"
    "  nav-send DIR [--local DIR] [--dry-run]\n"
    "       reports the pending invoices to the tax authority with this user's\n"
    "       credentials, typed in the program's settings (--local: the\n"
    "       workstation's local directory, where they are kept); settles\n"
    "       sendings left without an answer and follows the processing.\n"
    "       --dry-run lists what would be sent and what is open, offline.\n"
    "dump also takes --order TAG, --filter EXPR, --while EXPR and --hide-deleted.\n"
    "--date-format PATTERN (before the command, e.g. dd.MM.yyyy) sets the date\n"
    "format of expressions; the default is yyyy.MM.dd.\n";

// Replaces each line break with one space so an engine error fits on one stderr line. A CR LF pair
// counts as a single break, so "a\r\nb" becomes "a b"; a lone CR or LF also becomes one space.
std::string oneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;  // CR LF is one break
        line += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return line;
}

}  // namespace

// Throws only when errorCode is non-zero. The message comes from takeCombinedError, goes through
// displayUtf8 and is flattened by oneLine, and the ToolError keeps the default status 2.
void check(engine::Engine& e) {
    if (e.errorCode() != 0) throw ToolError(oneLine(engine::displayUtf8(e.takeCombinedError())));
}

// Removes only the first occurrence, wherever it stands, so a flag may come before or after the
// positional arguments. A repeated flag leaves its second copy in args for the command's own
// parsing.
bool takeOption(Args& args, const std::string& option) {
    auto it = std::find(args.begin(), args.end(), option);
    if (it == args.end()) return false;
    args.erase(it);
    return true;
}

// Always works in workarea 0. Read-only must be requested before USE, since setNextOpenReadOnly
// concerns the next open. The index is opened when the table's production-index flag is set or a
// .mdx file lies beside it.
void openTable(engine::Engine& e, const std::string& file, bool exclusive, bool readOnly, bool withIndex) {
    e.Select(0);
    check(e);
    e.setNextOpenReadOnly(readOnly);
    // The alias is the table's base name, as a dBASE user writes it
    // (ugyfelek.dbf is UGYFELEK in ALIAS->FIELD).
    e.USE(file + (exclusive ? " EXCLUSIVE" : ""));
    check(e);
    // Writes must keep the production index in step.
    if (withIndex && (e.productionIndexFlag() || engine::FileExist(engine::companionFile(e.cur().fileName, ".mdx")))) {
        // A false return from SetIndexTo is turned into a ToolError by check. That error is caught
        // only to append the hint that names the table, reindex and --no-index.
        if (!e.SetIndexTo()) {
            const std::string table = e.cur().fileName;
            try {
                check(e);
            } catch (const ToolError& err) {
                throw ToolError(std::string(err.what()) + " (raktar-db reindex " + table +
                                " rebuilds the index; dump and info read the table with --no-index)");
            }
        }
        // Order 0 selects no tag, since tagNumber numbers tags from 1; a command that wants a tag
        // sets it afterwards.
        e.Set_Order_To(0);
        check(e);
    }
}

}  // namespace tools

// The exit status is 2 for a usage error or for an exception that is not a ToolError. Otherwise it
// is what the command returns or the ToolError's own status: commands use 1 for a missing record,
// a failed seek or problems found by check, and 3 for a lock held by another user.
int main(int argc, char** argv) {
    using namespace tools;
    Args args(argv + 1, argv + argc);
    if (args.empty() || args[0] == "--help" || args[0] == "-h") {
        std::cerr << kUsage;
        return args.empty() ? 2 : 0;
    }
    engine::Engine& e = engine::Engine::global();
    // --date-format is recognized only as the first argument, with its pattern right after it. The
    // separator is the first character that is not d, m or y in either case: dd.MM.yyyy gives '.',
    // yyyy-MM-dd gives '-', and a pattern of letters only, such as yyyyMMdd, falls back to '.'.
    if (args.size() >= 2 && args[0] == "--date-format") {
        const std::string& pattern = args[1];
        size_t sep = pattern.find_first_not_of("dDmMyY");
        e.settings.dateFormat = engine::dateFormatFromSystem(pattern, sep == std::string::npos ? '.' : pattern[sep]);
        args.erase(args.begin(), args.begin() + 2);
    }
    // Nothing may be left after the date option is taken, so "raktar-db --date-format dd.MM.yyyy"
    // alone prints the usage and exits 2.
    if (args.empty()) {
        std::cerr << kUsage;
        return 2;
    }
    // Errors are collected and turned into one line on stderr.
    e.setErrorHandler([](uint16_t, const std::string&) {});
    // The command word is removed, so each cmd function receives args that start with its FILE or
    // DIR.
    const std::string cmd = args[0];
    args.erase(args.begin());
    try {
        if (cmd == "create") return cmdCreate(e, args);
        if (cmd == "info") return cmdInfo(e, args);
        if (cmd == "dump") return cmdDump(e, args);
        if (cmd == "append") return cmdAppend(e, args);
        if (cmd == "update") return cmdUpdate(e, args);
        if (cmd == "delete") return cmdDeleteRecall(e, args, true);
        if (cmd == "recall") return cmdDeleteRecall(e, args, false);
        if (cmd == "pack") return cmdPack(e, args);
        if (cmd == "zap") return cmdZap(e, args);
        if (cmd == "index") return cmdIndex(e, args);
        if (cmd == "seek") return cmdSeek(e, args);
        if (cmd == "reindex") return cmdReindex(e, args);
        if (cmd == "check") return cmdCheck(e, args);
        if (cmd == "eval") return cmdEval(e, args);
        if (cmd == "init") return cmdInit(e, args);
        if (cmd == "upgrade") return cmdUpgrade(e, args);
        if (cmd == "nav-export") return cmdNavExport(e, args);
#ifdef RAKTAR_DB_DEMO
        if (cmd == "demo") return cmdDemo(args);
        if (cmd == "nav-send") return cmdNavSend(e, args);
#endif
        throw ToolError("unknown command: " + cmd + " (raktar-db --help lists them)");
    } catch (const ToolError& err) {
        std::cerr << "raktar-db: " << engine::displayUtf8(err.what()) << "\n";
        return err.status;
    } catch (const std::exception& ex) {
        std::cerr << "raktar-db: " << ex.what() << "\n";
        return 2;
    }
}
