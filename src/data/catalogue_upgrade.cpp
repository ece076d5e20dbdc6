// Appending the fields a newer layout declares to older table files; the
// backup taken before. See catalogue_upgrade.h.
#include "data/catalogue_upgrade.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>

#include "data/catalogue_afakod.h"
#include "engine/dbf_format.h"
#include "engine/errors.h"
#include "engine/file_io.h"
#include "engine/file_replace.h"
#include "engine/latin2.h"

// The process environment, handed to posix_spawnp so that tar runs with this program's variables,
// PATH included.
extern char** environ;

namespace data {
namespace {

namespace dbf = engine::dbf;
using engine::Status;

// The dBASE III-style header of a table file as it stands.
struct FileHeader {
    // The raw header from byte 0 up to headerLength: the prolog, the descriptors, the terminator
    // and any bytes after it, which widenedHeader carries over unchanged.
    std::vector<uint8_t> bytes;  // the whole header, headerLength bytes
    uint16_t headerLength = 0, recordLength = 0;
    int fieldCount = 0;
    // Trimmed and upper-cased. absentFrom compares declared names against these exactly, so a
    // declared name is found only in upper case.
    std::set<std::string> names;
    // Set when an existing field has type M; appendMissingFields refuses to add a memo field to a
    // table that has none.
    bool hasMemo = false;
};

// Reads the fixed prolog first to learn headerLength, then rereads the whole header from offset 0;
// both reads must return every byte asked for.
Status readHeader(int fd, const std::string& path, FileHeader& h) {
    uint8_t prolog[dbf::kPrologSize];
    if (engine::fileIo().pread(fd, prolog, sizeof prolog, 0) != dbf::kPrologSize)
        return {engine::err::InvalidOperation, "Cannot read the header of " + path + " [Upgrade]"};
    const uint8_t version = prolog[0];
    // Rejects versions that isAcceptedVersion refuses, version 0x02 and the level-7 layout,
    // because the walk below reads fixed descriptors with the name at byte 0 and the type at byte
    // 11.
    if (!dbf::isAcceptedVersion(version) || version == 0x02 || dbf::isLevel7Layout(version))
        return {engine::err::InvalidOperation, "Not a dBASE III table: " + path + " [Upgrade]"};
    h.headerLength = dbf::getU16(prolog + 8);
    h.recordLength = dbf::getU16(prolog + 10);
    // The smallest possible header is the prolog plus the terminator byte, and every record holds
    // at least its deleted flag.
    if (h.headerLength < dbf::kPrologSize + 1 || h.recordLength < 1)
        return {engine::err::InvalidOperation, "Damaged header in " + path + " [Upgrade]"};
    h.bytes.resize(h.headerLength);
    if (engine::fileIo().pread(fd, h.bytes.data(), h.bytes.size(), 0) != static_cast<int64_t>(h.bytes.size()))
        return {engine::err::InvalidOperation, "Cannot read the header of " + path + " [Upgrade]"};
    // Stops at the terminator, or when the next descriptor would run past headerLength; a name
    // takes up to 11 bytes and ends early at a NUL.
    for (size_t at = dbf::kPrologSize; at + dbf::kDescriptorSize <= h.bytes.size(); at += dbf::kDescriptorSize) {
        const uint8_t* d = h.bytes.data() + at;
        if (d[0] == dbf::kTerminator) break;
        std::string name(reinterpret_cast<const char*>(d), strnlen(reinterpret_cast<const char*>(d), 11));
        h.names.insert(engine::UpperStr(engine::TrimStr(name)));
        if (d[11] == 'M') h.hasMemo = true;
        ++h.fieldCount;
    }
    // The terminator must sit right after the last descriptor counted. When the walk ran off the
    // header without finding one, end reaches the header size or points at another byte. With a
    // 32-byte prolog and 32-byte descriptors, three fields put the terminator at 32 + 3 * 32 =
    // 128.
    const size_t end = dbf::kPrologSize + static_cast<size_t>(h.fieldCount) * dbf::kDescriptorSize;
    if (end >= h.bytes.size() || h.bytes[end] != dbf::kTerminator)
        return {engine::err::InvalidOperation, "Damaged field list in " + path + " [Upgrade]"};
    return {};
}

// Keeps the declaration order, which becomes the order in which the fields are appended.
std::vector<FieldDecl> absentFrom(const FileHeader& h, const TableDecl& t) {
    std::vector<FieldDecl> out;
    for (const FieldDecl& f : t.fields)
        if (!h.names.count(f.name)) out.push_back(f);
    return out;
}

// The header with the descriptors of the added fields inserted before the
// terminator; whatever followed the terminator follows it still.
std::vector<uint8_t> widenedHeader(const FileHeader& h, const std::vector<FieldDecl>& added, int addedWidth) {
    const size_t end = dbf::kPrologSize + static_cast<size_t>(h.fieldCount) * dbf::kDescriptorSize;
    // Copies the prolog and the existing descriptors, leaving the terminator out so that the new
    // descriptors go in front of it.
    std::vector<uint8_t> out(h.bytes.begin(), h.bytes.begin() + static_cast<std::ptrdiff_t>(end));
    for (const FieldDecl& f : added) {
        // Starts zeroed, so the name is NUL-padded; copying at most 10 bytes keeps byte 10 a NUL.
        uint8_t d[dbf::kDescriptorSize] = {};
        std::memcpy(d, f.name.data(), std::min<size_t>(f.name.size(), 10));
        d[11] = static_cast<uint8_t>(f.type);
        // storedWidth is the same width that writeWidened sums into addedWidth, so the descriptors
        // and the record length agree.
        d[16] = static_cast<uint8_t>(storedWidth(f));
        d[17] = static_cast<uint8_t>(f.decimals);
        out.insert(out.end(), d, d + sizeof d);
    }
    // The terminator and everything after it; the header grows by one descriptor for each added
    // field.
    out.insert(out.end(), h.bytes.begin() + static_cast<std::ptrdiff_t>(end), h.bytes.end());
    // The new header length and record length; writeWidened checks that the record length fits 16
    // bits before calling.
    dbf::putU16(out.data() + 8, static_cast<uint16_t>(out.size()));
    dbf::putU16(out.data() + 10, static_cast<uint16_t>(h.recordLength + addedWidth));
    return out;
}

// A short write is reported as DiskFull and names the replacement file being written.
Status writeAll(int fd, const std::vector<uint8_t>& bytes, uint64_t at, const std::string& path) {
    if (engine::fileIo().pwrite(fd, bytes.data(), bytes.size(), at) != static_cast<int64_t>(bytes.size()))
        return {engine::err::DiskFull, "Error writing " + engine::replacementOf(path) + " [Upgrade]"};
    return {};
}

// Writes the widened table beside path; the caller renames it over path.
Status writeWidened(int in, const std::string& path, const FileHeader& h, const std::vector<FieldDecl>& added) {
    // The total bytes added to each record, checked against the field limit and the 16-bit record
    // length before anything is written.
    int addedWidth = 0;
    for (const FieldDecl& f : added) addedWidth += storedWidth(f);
    if (h.fieldCount + static_cast<int>(added.size()) > dbf::kMaxFields || h.recordLength + addedWidth > 0xFFFF)
        return {engine::err::InvalidOperation, "Too many fields for " + path + " [Upgrade]"};
    // The record count comes from the file's size through recordsInFile, not from the header; a
    // negative size is treated as an empty file.
    const int64_t size = engine::fileIo().size(in);
    const uint32_t count = engine::recordsInFile(in, static_cast<uint64_t>(std::max<int64_t>(size, 0)),
                                                 h.headerLength, h.recordLength);
    std::vector<uint8_t> header = widenedHeader(h, added, addedWidth);
    // The count goes into the new header at offset 4, where dBASE keeps the record count.
    dbf::putU32(header.data() + 4, count);
    // A negative result is the negated error code, turned positive again for the status.
    const int out = engine::fileIo().create(engine::replacementOf(path));
    if (out < 0) return {static_cast<uint16_t>(-out), "Cannot create " + engine::replacementOf(path) + " [Upgrade]"};
    Status s = writeAll(out, header, 0, path);
    const size_t newLength = h.recordLength + static_cast<size_t>(addedWidth);
    // Records are copied 256 at a time, so memory holds only one batch of old and new records; 600
    // records go as 256, 256 and 88.
    constexpr uint32_t kBatch = 256;
    std::vector<uint8_t> oldRecords, newRecords;
    uint64_t at = header.size();
    for (uint32_t first = 0; s && first < count; first += kBatch) {
        const uint32_t n = std::min(kBatch, count - first);
        oldRecords.resize(static_cast<size_t>(n) * h.recordLength);
        const uint64_t from = h.headerLength + static_cast<uint64_t>(first) * h.recordLength;
        if (engine::fileIo().pread(in, oldRecords.data(), oldRecords.size(), from) !=
            static_cast<int64_t>(oldRecords.size())) {
            s = {engine::err::InvalidOperation, "Cannot read the records of " + path + " [Upgrade]"};
            break;
        }
        // Fills the batch with spaces and then copies each old record over its front. The appended
        // fields come out blank, while the deleted flag and the old bytes keep their places.
        newRecords.assign(static_cast<size_t>(n) * newLength, ' ');
        for (uint32_t k = 0; k < n; ++k)
            std::memcpy(newRecords.data() + k * newLength, oldRecords.data() + k * h.recordLength, h.recordLength);
        s = writeAll(out, newRecords, at, path);
        at += newRecords.size();
    }
    // The end-of-file marker follows the last record.
    if (s) s = writeAll(out, {dbf::kEndOfFile}, at, path);
    // Closed on every path. Its status counts only when nothing failed earlier, so the first error
    // is the one returned.
    Status closed = engine::closeReplacement(out, path);
    if (s) s = closed;
    // On any failure the partial replacement is deleted, and the original file stays as it was.
    if (!s) engine::fileIo().remove(engine::replacementOf(path));
    return s;
}

bool isTableFile(const std::filesystem::path& p) {
    std::string ext = p.extension().string();
    // Lower-cased, so ".DBF" and ".Mdx" match too.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".dbf" || ext == ".dbt" || ext == ".mdx";
}

// The last two decimal digits of n, zero-padded: 5 gives "05" and 123 gives "23".
std::string twoDigits(int n) { return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10); }

// "F" + yymmdd, or with a letter after it when an archive of that name exists.
std::string backupArchive(engine::Engine& e, const std::string& backupDir) {
    const engine::CivilDate d = e.today();
    const std::string stem = backupDir + "mentes/F" + twoDigits(d.year % 100) + twoDigits(d.month) + twoDigits(d.day);
    std::string archive = stem + ".tar.gz";
    // Tries stem, then stem followed by b, c and so on, stopping at the first name that does not
    // exist or at z.
    for (char c = 'b'; engine::FileExist(archive) && c <= 'z'; ++c) archive = stem + c + ".tar.gz";
    return archive;
}

}  // namespace

Status missingFields(const std::string& path, const TableDecl& t, std::vector<FieldDecl>& missing) {
    // Cleared first, so it stays empty when the header cannot be read.
    missing.clear();
    const int fd = engine::fileIo().open(path, true);
    if (fd < 0) return {static_cast<uint16_t>(-fd), "Cannot open " + path + " [Upgrade]"};
    FileHeader h;
    Status s = readHeader(fd, path, h);
    // The descriptor is closed before the result is used, since only the parsed header is needed.
    engine::fileIo().close(fd);
    if (s) missing = absentFrom(h, t);
    return s;
}

std::vector<std::string> outdatedTables(const std::string& dir, bool central, bool local) {
    std::vector<std::string> out;
    for (const TableDecl& t : allTables()) {
        // Skips declarations outside the requested kinds.
        if (!((central && t.central()) || (local && t.local()))) continue;
        std::vector<FieldDecl> missing;
        // An unreadable file is left out just as a complete one is, so the upgrade never touches
        // it.
        if (engine::FileExist(dir + t.file) && missingFields(dir + t.file, t, missing) && !missing.empty())
            out.push_back(t.file);
    }
    return out;
}

Status appendMissingFields(engine::Engine& e, const std::string& path, const TableDecl& t) {
    // quiet stays in force for the whole call, the final close included.
    engine::Engine::ReportingOff quiet(e);
    // Held open exclusively until the new file has taken the old one's place.
    if (!e.Select(0) || !e.USE(path + " EXCLUSIVE ALIAS UPGRADE" + std::to_string(e.currentArea())))
        return {e.errorCode() ? e.errorCode() : engine::err::InvalidOperation, e.errorDetail()};
    // Remembered so that the table can be selected and closed again after its file has been
    // replaced.
    const int area = e.currentArea();
    Status s;
    // A separate raw descriptor for reading the header bytes, opened alongside the engine's
    // exclusive use.
    const int fd = engine::fileIo().open(path, true);
    if (fd < 0) s = {static_cast<uint16_t>(-fd), "Cannot open " + path + " [Upgrade]"};
    FileHeader h;
    if (s) s = readHeader(fd, path, h);
    std::vector<FieldDecl> added;
    if (s) added = absentFrom(h, t);
    const bool memoAdded =
        std::any_of(added.begin(), added.end(), [](const FieldDecl& f) { return f.type == 'M'; });
    // A memo field can be added only where the table already has one.
    if (s && memoAdded && !h.hasMemo)
        s = {engine::err::InvalidOperation, "A memo field cannot be added to " + path + " [Upgrade]"};
    if (s && !added.empty()) s = writeWidened(fd, path, h, added);
    // Closed before replaceFiles, so only the engine's exclusive handle is open while the new file
    // takes the old one's place.
    if (fd >= 0) engine::fileIo().close(fd);
    if (s && !added.empty()) s = engine::replaceFiles(path, {path});
    // Reached on success and failure alike once USE has succeeded, so the exclusive hold always
    // ends.
    e.Select(area);
    e.USE("");
    return s;
}

Status backupTables(const std::string& dir, const std::string& archive) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Its error is not checked; an archive directory that cannot be made shows up as tar failing.
    fs::create_directories(fs::path(archive).parent_path(), ec);
    std::vector<std::string> files;
    // The "./" prefix and the "--" below keep a file name that starts with "-" from being read as
    // a tar option.
    for (const fs::directory_entry& entry : fs::directory_iterator(dir.empty() ? "." : dir, ec))
        if (entry.is_regular_file(ec) && isTableFile(entry.path())) files.push_back("./" + entry.path().filename().string());
    if (ec) return {engine::err::InvalidOperation, "Cannot list " + dir + " [Backup]"};
    if (files.empty()) return {engine::err::InvalidOperation, "No table files in " + dir + " [Backup]"};
    // Sorted so that the archive lists its files in a fixed order.
    std::sort(files.begin(), files.end());
    const std::string partial = archive + ".part";
    // Runs tar -czf on the .part file, changing into dir first, with the partial path made
    // absolute.
    std::vector<std::string> args{"tar", "-czf", fs::absolute(partial, ec).string(), "-C", dir.empty() ? "." : dir, "--"};
    args.insert(args.end(), files.begin(), files.end());
    std::vector<char*> argv;
    // argv points into the strings of args, which must stay alive until the spawn returns.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "tar", nullptr, nullptr, argv.data(), environ);
    int status = 0;
    if (rc == 0) {
        // Waits for tar, retrying when a signal interrupts the wait.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }
    // A failed spawn, an abnormal end or a non-zero exit all remove the partial archive, so no
    // incomplete file is left under either name.
    if (rc != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::remove(partial.c_str());
        return {engine::err::InvalidOperation, "The backup " + archive + " could not be written [Backup]"};
    }
    // Only a complete archive is renamed to its final name.
    if (std::rename(partial.c_str(), archive.c_str()) != 0)
        return {static_cast<uint16_t>(errno), "Cannot rename " + partial + " [Backup]"};
    return {};
}

UpgradeReport upgradeDirectory(engine::Engine& e, const std::string& dir, bool central, bool local,
                               const std::string& backupDir) {
    UpgradeReport r;
    // The backup is taken only when some table needs upgrading.
    const std::vector<std::string> outdated = outdatedTables(dir, central, local);
    if (!outdated.empty()) {
        const std::string archive = backupArchive(e, backupDir);
        if (Status s = backupTables(dir, archive); !s) {
            r.error = s.detail;
            return r;
        }
        r.backup = archive;
        // Tables are upgraded one by one in the order outdatedTables gives. On a failure, r
        // already lists the tables done and names the backup.
        for (const std::string& file : outdated) {
            if (Status s = appendMissingFields(e, dir + file, table(file)); !s) {
                r.error = file + ": " + s.detail;
                return r;
            }
            r.upgraded.push_back(file);
        }
    }
    // Runs only for the central directory, and runs even when no table was outdated.
    if (central && !engine::FileExist(dir + "afakod.dbf")) {
        engine::Engine::ReportingOff quiet(e);
        if (!AfaKodTablaLetrehozasa(e, dir)) {
            r.error = "afakod.dbf: " + e.errorDetail();
            return r;
        }
        r.codesCreated = true;
    }
    return r;
}

}  // namespace data
