/*
 * Reads the command line in two passes. EarlyAnswer scans the raw argv for --version or --help
 * before any Qt object exists. ParseStartOptions then checks what Qt's application object left and
 * accepts a single --data-dir only.
 */
#include "app/command_line.h"

#include <cstring>

#ifndef RAKTAR_VERSION
// A build without a version define reports "unknown".
#define RAKTAR_VERSION "unknown"
#endif

namespace app {
namespace {

const char* const kUsage =
    "usage: raktar [--data-dir DIR]\n"
    "       raktar --version | --help\n"
    "\n"
    "Stock keeping and invoicing for a small wholesale business.\n"
    "\n"
    "The data directory holds the tables (.dbf, .dbt, .mdx). It is, in this\n"
    "order: DIR of --data-dir; the working directory when it already holds the\n"
    "tables (system.dbf); else $XDG_DATA_HOME/raktar (~/.local/share/raktar),\n"
    "created on the first start. The program works in that directory: backups\n"
    "go to its mentes/ folder, and a picture, sound (wav/) or help page put\n"
    "there replaces the installed one.\n"
    "\n"
    "  --data-dir DIR  use DIR as the data directory (created when missing)\n"
    "  --version       print the version and exit\n"
    "  -h, --help      print this help and exit\n";

}  // namespace

std::optional<TEarlyAnswer> EarlyAnswer(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        // The first match in argument order wins, so "--help --version" prints the version.
        if (std::strcmp(a, "--version") == 0) return TEarlyAnswer{std::string("raktar ") + RAKTAR_VERSION + "\n"};
        if (std::strcmp(a, "--help") == 0 || std::strcmp(a, "-h") == 0) return TEarlyAnswer{kUsage};
        // The value of --data-dir is a directory name, not an option.
        if (std::strcmp(a, "--data-dir") == 0) ++i;
    }
    return std::nullopt;
}

TStartOptions ParseStartOptions(const QStringList& arguments) {
    TStartOptions o;
    const QString option = QStringLiteral("--data-dir");
    bool seen = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        QString value;
        if (a == option) {
            // "--data-dir" as the last argument has no value.
            if (i + 1 >= arguments.size()) return {{}, QStringLiteral("raktar: --data-dir needs a directory")};
            value = arguments[++i];
        } else if (a.startsWith(option + QLatin1Char('='))) {
            // The "--data-dir=DIR" form. "--data-dir=" leaves an empty value, which is rejected
            // below.
            value = a.mid(option.size() + 1);
        } else {
            // Any other argument, a bare directory name included, ends parsing with an error.
            return {{}, QStringLiteral("raktar: unknown argument: %1 (raktar --help lists them)").arg(a)};
        }
        if (value.isEmpty()) return {{}, QStringLiteral("raktar: --data-dir needs a directory")};
        // A second --data-dir is an error even when it names the same directory.
        if (seen) return {{}, QStringLiteral("raktar: --data-dir given twice")};
        seen = true;
        o.dataDir = value;
    }
    // Without arguments, both dataDir and error are empty.
    return o;
}

}  // namespace app
