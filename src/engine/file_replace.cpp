/*
 * Carries out the rename step of replacing a table's files with the versions written beside them,
 * and recovers a multi-file replacement that a crash interrupted. replaceFiles renames a single
 * file directly. For several files it first writes and syncs a journal listing their base names
 * plus an end line, then does every rename, then removes the journal. finishReplacement reads that
 * journal and repeats the renames. renameAll treats a missing ".new" beside an existing target as
 * already renamed, which makes the repeat harmless.
 */
#include "engine/file_replace.h"

#include <cerrno>
#include <fstream>

#include "engine/engine.h"
#include "engine/file_io.h"

namespace engine {
namespace {

std::string directoryOf(const std::string& file) {
    size_t slash = file.rfind('/');
    // Example: "db/t.dbf" gives "db", "/t.dbf" gives "/", and "t.dbf" gives ".".
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : file.substr(0, slash));
}

std::string journalOf(const std::string& table) { return companionFile(table, ".@r@"); }

std::string baseOf(const std::string& file) {
    size_t slash = file.rfind('/');
    return slash == std::string::npos ? file : file.substr(slash + 1);
}

constexpr const char* kJournalEnd = "end";

Status renameAll(const std::vector<std::string>& files) {
    for (const std::string& f : files) {
        // replacementOf(f) is f + ".new", which is renamed over f.
        int rc = fileIo().rename(replacementOf(f), f);
        // Already renamed by an earlier, interrupted run.
        if (rc == ENOENT && fileIo().exists(f)) rc = 0;
        // Stops at the first failure. Files renamed before it stay renamed, and with several files
        // the journal remains for finishReplacement to complete them.
        if (rc != 0) return {static_cast<uint16_t>(rc), "Cannot replace " + f + " [Rename]"};
    }
    return {};
}

}  // namespace

std::string replacementOf(const std::string& file) { return file + ".new"; }

Status closeReplacement(int fd, const std::string& file) {
    int rc = fileIo().sync(fd);
    int rcClose = fileIo().close(fd);
    if (rc == 0) rc = rcClose;
    if (rc != 0) return {static_cast<uint16_t>(rc), "Error writing " + replacementOf(file) + " [Sync]"};
    return {};
}

Status replaceFiles(const std::string& table, const std::vector<std::string>& files) {
    const std::string dir = directoryOf(table);
    // A single rename is atomic on its own, so it needs no journal.
    if (files.size() == 1) {
        Status s = renameAll(files);
        if (s) fileIo().syncDirectory(dir);
        return s;
    }
    const std::string journal = journalOf(table);
    {
        std::ofstream out(journal, std::ios::trunc);
        for (const std::string& f : files) out << baseOf(f) << "\n";
        out << kJournalEnd << "\n";
        out.flush();
        // Returns before any rename, so every old file stands.
        if (!out) return {5, "Cannot write " + journal + " [Rename]"};
    }
    // Reopened through FileIo because ofstream offers no fsync; the sync and close results are not
    // checked.
    int fd = fileIo().open(journal, true);
    if (fd >= 0) {
        fileIo().sync(fd);
        fileIo().close(fd);
    }
    // The journal's directory entry must be durable before the first rename.
    fileIo().syncDirectory(dir);
    Status s = renameAll(files);
    if (!s) return s;
    // The renames are made durable before the journal goes, so a crash never leaves new files
    // without a durable record of them.
    fileIo().syncDirectory(dir);
    fileIo().remove(journal);
    fileIo().syncDirectory(dir);
    return {};
}

Status finishReplacement(const std::string& table) {
    const std::string journal = journalOf(table);
    if (!fileIo().exists(journal)) return {};
    std::ifstream in(journal);
    std::vector<std::string> files;
    bool complete = false;
    const std::string dir = directoryOf(table);
    for (std::string line; std::getline(in, line);) {
        // Only the exact end line marks the journal complete. Empty lines are skipped, and names
        // are joined to the table's directory.
        if (line == kJournalEnd) complete = true;
        else if (!line.empty()) files.push_back(dir + "/" + line);
    }
    in.close();
    // A journal cut short was being written when the crash came: no file
    // was renamed yet, the old ones stand.
    if (!complete) return {fileIo().remove(journal) == 0 ? Status{} : Status{5, "Cannot remove " + journal}};
    Status s = renameAll(files);
    if (!s) return s;
    // After the renames succeed, the journal is removed without a second directory sync, and its
    // removal result is ignored.
    fileIo().syncDirectory(directoryOf(table));
    fileIo().remove(journal);
    return {};
}

}  // namespace engine
