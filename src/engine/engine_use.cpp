// USE, opening a table file, CloseDbf and the header rewrite.
#include <algorithm>
#include <cstring>

#include "engine/dbf_format.h"
#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/file_replace.h"
#include "engine/latin2.h"
#include "engine/lock_offsets.h"
#include "engine/record_codec.h"

namespace engine {
namespace {

// The parts of a USE command. The file name is the text before the first keyword found. An empty
// alias means none was given, and USE then derives one from the file name.
struct UseCommand {
    std::string file;
    bool exclusive = false;
    std::string alias;
};

// Finds keyword (upper case, with its leading space) as a whole word.
size_t findKeyword(const std::string& upper, const std::string& keyword) {
    // The leading space in the keyword is the boundary before the word, and the end check is the
    // boundary after it. Only a space, or the end of the text, counts as a boundary. In "T.DBF
    // EXCLUSIVELY" the match at " EXCLUSIVE" is followed by 'L', so it is rejected and the search
    // resumes one byte later.
    size_t pos = 0;
    while ((pos = upper.find(keyword, pos)) != std::string::npos) {
        size_t end = pos + keyword.size();
        if (end == upper.size() || upper[end] == ' ') return pos;
        ++pos;
    }
    return std::string::npos;
}

UseCommand parseUseCommand(const std::string& command) {
    UseCommand c;
    // Keywords are found in the upper-case copy, but their positions cut the original text, so the
    // file name and alias keep their case.
    std::string upper = UpperStr(command);
    size_t excl = findKeyword(upper, " EXCLUSIVE");
    size_t alias = findKeyword(upper, " ALIAS");
    c.exclusive = excl != std::string::npos;
    // npos is the largest size_t, so min picks whichever keyword comes first. For "people ALIAS p
    // EXCLUSIVE" it stops at 6 and gives "people". With neither keyword present, the whole command
    // is the file name.
    size_t nameEnd = std::min(excl, alias);
    c.file = TrimStr(command.substr(0, nameEnd == std::string::npos ? command.size() : nameEnd));
    if (alias != std::string::npos) {
        // Adding 6 skips " ALIAS". The alias is the first word after it: "x EXCLUSIVE" yields "x".
        // An ALIAS at the very end leaves the alias empty.
        std::string rest = TrimStr(command.substr(alias + 6));
        c.alias = rest.substr(0, rest.find(' ')).substr(0, 64);
    }
    return c;
}

std::string baseNameOf(const std::string& path) {
    // Only '/' and ':' are taken as separators.
    size_t slash = path.find_last_of("/:");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string withoutExtension(const std::string& name) {
    size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::string withDefaultExtension(const std::string& file, const std::string& ext) {
    std::string base = baseNameOf(file);
    // The dot is looked for in the base name alone, so "data.v1/people" still becomes
    // "data.v1/people.dbf". Any existing extension, whatever it is, is kept.
    return base.find('.') == std::string::npos ? file + ext : file;
}

bool Engine::USE(const std::string& command, uint8_t* buffer, uint32_t size) {
    clearError();
    Status held = flushHeldAppends(nullptr);
    // A failed flush is recorded, but the close still goes on. The recorded error makes the final
    // return false even if the open succeeds.
    if (!held) fail(held);
    closeArea(cur());
    std::string cmd = TrimStr(command);
    // These flags apply to one USE only. Every call consumes and resets them, even a call with an
    // empty command that only closes the area.
    bool readOnly = nextReadOnly_, autoFix = nextAutoFix_;
    nextReadOnly_ = nextAutoFix_ = false;
    if (cmd.empty()) return true;
    // A caller buffer and its size must come together. Passing neither means the workarea
    // allocates its own values.
    if ((buffer == nullptr) != (size == 0)) {
        fail(err::InvalidParameter, "Buffer is NIL or size is zero, attempting to open " + cmd + " [USE]");
        return false;
    }
    UseCommand uc = parseUseCommand(cmd);
    Workarea& wa = cur();
    std::string file = withDefaultExtension(uc.file, ".dbf");
    // The table is opened exclusively when the command asks for it, or whenever sharing is off in
    // the settings.
    if (!openDbf(wa, file, uc.exclusive || !settings.sharing, readOnly, autoFix)) return false;

    uint32_t needed = layoutValueBuffer(wa.fields);
    wa.scatterPlan = scatterPlan(wa.fields);
    // A caller buffer must match the computed layout exactly. On a mismatch, the table just opened
    // is closed again.
    if (buffer != nullptr && size != needed) {
        closeArea(wa);
        fail(err::InvalidSize, "Database record/buffer size mismatch: " + cmd + " [USE()]\n\rRecord Size=" +
                                   std::to_string(needed) + ", Buffer Size=" + std::to_string(size));
        return false;
    }
    // The default alias is the base name without its extension, upper-cased. An alias already held
    // by another open workarea makes the open fail and closes this table again.
    wa.alias = UpperStr(uc.alias.empty() ? withoutExtension(baseNameOf(file)) : uc.alias).substr(0, 64);
    for (const Workarea& other : areas_) {
        if (&other != &wa && other.inUse() && other.alias == wa.alias) {
            std::string alias = wa.alias;
            closeArea(wa);
            fail(err::InvalidParameter, "Alias name \"" + alias + "\" already in use. [USE]");
            return false;
        }
    }
    // A caller buffer is used in place and only dropped by closeArea, so it has to outlive the
    // open table.
    if (buffer != nullptr) {
        wa.valueData = buffer;
    } else {
        wa.ownValues.assign(needed, 0);
        wa.valueData = wa.ownValues.data();
    }
    wa.valueSize = needed;
    wa.swap.assign(needed, 0);
    if (wa.hasMemo && !openMemo(wa, cmd, size)) return false;
    // An empty table starts at both BOF and EOF with a blank record. Otherwise the first record in
    // the current order is loaded.
    if (wa.recCount < 1) {
        wa.recNo = 0;
        wa.bof = wa.eof = true;
        ClearRecord();
    } else {
        GoTop();
    }
    return errorCode_ == 0;
}

void Engine::closeArea(Workarea& wa) {
    // The workarea is made current for the duration, because CloseMemofile and CloseDbf act on the
    // current workarea. The count is refreshed before CloseDbf, so the header it rewrites carries
    // the count taken from the file size.
    if (!wa.inUse()) return;
    int saved = current_;
    current_ = wa.number;
    closeIndex(wa);
    refreshCount(wa);
    releaseAllLocks(wa);
    wa.swap.clear();
    CloseMemofile();
    wa.filter.reset();
    wa.whileCond.reset();
    wa.filterFn = nullptr;
    wa.whileFn = nullptr;
    CloseDbf();
    wa.ownValues.clear();
    wa.valueData = nullptr;
    wa.valueSize = 0;
    wa.alias.clear();
    wa.ignoreDeleted = false;
    wa.readTransform = nullptr;
    wa.writeTransform = nullptr;
    wa.recoveryHook = nullptr;
    wa.lastUpdate.clear();
    current_ = saved;
}

bool Engine::openDbf(Workarea& wa, const std::string& file, bool exclusive, bool readOnly, bool autoFix) {
    // A pack that a crash interrupted while it renamed its files is finished
    // first, so the table is seen either as it was or packed.
    Status pending = finishReplacement(file);
    if (!pending) {
        fail(pending);
        return false;
    }
    int fd = fileIo().open(file, readOnly);
    if (fd < 0) {
        fail(static_cast<uint16_t>(-fd), "Failure to open " + file + " [USE/OpenDbf]");
        return false;
    }
    // The open lock: shared opens share it, an exclusive open holds it alone.
    int rc = exclusive ? fileIo().lock(fd, locks::kOpenLock, 1) : fileIo().lockShared(fd, locks::kOpenLock, 1);
    if (rc != 0) {
        fileIo().close(fd);
        fail(err::SharingViolation, "Failure to open " + file + " [USE/OpenDbf]\r\n" +
                                        (exclusive ? "The table is in use by another workstation, it cannot be "
                                                     "opened exclusively."
                                                   : "The table is opened exclusively by another workstation."));
        return false;
    }
    wa.fd = fd;
    wa.fileName = file;
    wa.shortName = baseNameOf(file).substr(0, 12);
    wa.exclusive = exclusive;
    wa.blocks.clear();
    wa.reopenedExclusive = false;
    wa.readOnly = readOnly;
    // Every failure after the lock closes the file and leaves the workarea Closed with no fields,
    // so it does not count as in use.
    auto reject = [&](uint16_t code, const std::string& detail) {
        fileIo().close(wa.fd);
        wa.fd = -1;
        wa.fields.clear();
        wa.raw.clear();
        wa.state = WriteState::Closed;
        fail(code, detail);
        return false;
    };
    // The header is cleared first so that no bytes of a table opened earlier remain in it.
    std::memset(wa.header, 0, sizeof wa.header);
    rc = readFully(fd, wa.header, dbf::kPrologSize, 0);
    if (rc != 0)
        return reject(err::NotDbase, file + " is not a dBASE database. (Prolog is less than 32 bytes) [USE/OpenDBF]");
    wa.version = wa.header[0];
    if (!dbf::isAcceptedVersion(wa.version))
        return reject(err::NotDbase, file + " is not a dBASE database.(Invalid version byte)+ [USE/OpenDBF]");
    wa.hasMemo = dbf::versionHasMemo(wa.version);
    // Version byte 0x02 has its own fixed header; every other accepted version stores field
    // descriptors.
    Status s = wa.version == 0x02 ? readLegacyHeader(wa, file) : readDescriptors(wa, file);
    if (!s) return reject(s.code, s.detail);
    // With autoFix, the count derived from the file size replaces the count in the header. This
    // happens only when the file is at least as long as its header.
    if (autoFix) {
        int64_t size = fileIo().size(fd);
        if (size >= wa.headerLength)
            wa.recCount = recordsInFile(fd, static_cast<uint64_t>(size), wa.headerLength, wa.recordLength);
    }
    wa.raw.assign(wa.recordLength, ' ');
    wa.state = WriteState::Unchanged;
    wa.recNo = wa.recCount < 1 ? 0 : 1;
    wa.bof = wa.eof = wa.recCount < 1;
    return true;
}

namespace {

// Decodes one field's name and type; validates the type.
Status decodeField(FieldDef& f, const uint8_t* name, size_t nameWidth, uint8_t type, const std::string& file) {
    size_t len = 0;
    while (len < nameWidth && name[len] != 0) ++len;
    f.name = UpperStr(std::string(reinterpret_cast<const char*>(name), len));
    char t = upperChar(static_cast<char>(type));
    // Types B, G and P are kept as M, so all of them are handled as memo fields. The error text
    // still shows the type byte as it is stored in the file.
    if (t == 'B' || t == 'G' || t == 'P') t = 'M';
    if (std::string_view("CDFLMN").find(t) == std::string_view::npos || t == 0)
        return {err::InvalidFieldType,
                "Field: " + f.name + " [" + std::string(1, static_cast<char>(type)) + "] in " + file +
                    " is not a valid field type"};
    f.type = t;
    return {};
}

Status checkRecordLength(const std::vector<FieldDef>& fields, uint16_t recordLength, const std::string& file) {
    // end is one past the last field byte, and at least 1 for the deletion flag. With C10 at
    // offset 1 and N5 at offset 11, end is 16: a record length of 16 or more passes, 15 is
    // rejected.
    uint32_t end = 1;
    for (const FieldDef& f : fields) end = std::max<uint32_t>(end, f.offset + f.length);
    if (recordLength == 0 || recordLength < end)
        return {err::NotDbase,
                file + " is not a dBASE database. (Record length does not match the fields) [Use/OpenDbf]"};
    return {};
}

}  // namespace

Status Engine::readDescriptors(Workarea& wa, const std::string& file) {
    const bool level7 = dbf::isLevel7Layout(wa.version);
    const int prolog = level7 ? dbf::kLevel7PrologSize : dbf::kPrologSize;
    const int width = level7 ? dbf::kLevel7DescriptorSize : dbf::kDescriptorSize;
    wa.recCount = dbf::getU32(wa.header + 4);
    wa.headerLength = dbf::getU16(wa.header + 8);
    wa.recordLength = dbf::getU16(wa.header + 10);
    // Only whole descriptors are counted, so the terminator byte is dropped. With a header of 97,
    // a prolog of 32 and a width of 32, count = 65 / 32 = 2. The loop still stops at an earlier
    // terminator.
    int count = (static_cast<int>(wa.headerLength) - prolog) / width;
    if (static_cast<int>(wa.headerLength) < prolog || count <= 0 || count > dbf::kMaxFields)
        return {err::NotDbase, file + " is not a dBASE database. (Number of fields is out of range) [Use/OpenDbf]"};
    char date[16];
    // The year is stored as an offset from 1900. The % 100 keeps month and day to two digits, so
    // the text always fits in eight characters.
    std::snprintf(date, sizeof date, "%04d%02d%02d", wa.header[1] + 1900, wa.header[2] % 100, wa.header[3] % 100);
    wa.lastUpdate = date;
    // The area starts right after the 32-byte prolog. Level 7 descriptors begin further in, at the
    // difference between the two prolog sizes.
    std::vector<uint8_t> area(static_cast<size_t>(wa.headerLength - dbf::kPrologSize));
    if (readFully(wa.fd, area.data(), area.size(), dbf::kPrologSize) != 0)
        return {err::DiskRead, "Error reading " + file + " [Use/OpenDbf]"};
    const uint8_t* desc = area.data() + (prolog - dbf::kPrologSize);
    wa.fields.clear();
    uint32_t offset = 1;
    for (int i = 0; i < count; ++i, desc += width) {
        // A terminator in the first slot means the table has no fields, and it is rejected.
        if (desc[0] == dbf::kTerminator) {
            if (i == 0) return {err::CorruptedIndex, "Error reading " + file + " [Use/OpenDbf]"};
            break;
        }
        FieldDef f;
        // Level 7 descriptors have a 32-byte name, with the type at 32, length at 33 and decimals
        // at 34. The others have an 11-byte name, with the type at 11, length at 16 and decimals
        // at 17.
        Status s = level7 ? decodeField(f, desc, 32, desc[32], file) : decodeField(f, desc, 11, desc[11], file);
        if (!s) return s;
        f.length = level7 ? desc[33] : desc[16];
        f.decimals = level7 ? desc[34] : desc[17];
        // Offsets start at 1 because byte 0 holds the deletion flag. They are clamped to 0xFFFF to
        // fit the 16-bit field.
        f.offset = static_cast<uint16_t>(std::min<uint32_t>(offset, 0xFFFF));
        offset += f.length;
        wa.fields.push_back(std::move(f));
    }
    return checkRecordLength(wa.fields, wa.recordLength, file);
}

Status Engine::readLegacyHeader(Workarea& wa, const std::string& file) {
    std::vector<uint8_t> h(dbf::kLegacyHeaderSize);
    if (readFully(wa.fd, h.data(), h.size(), 0) != 0)
        return {err::NotDbase, file + " is not a dBASE database.(Header is less than 521 bytes) [Use/OpenDBF]"};
    // The legacy header holds a 16-bit count at byte 1 and the record length at byte 6. Its date
    // is stored month, day, year at bytes 3 to 5.
    wa.recCount = dbf::getU16(h.data() + 1);
    wa.recordLength = dbf::getU16(h.data() + 6);
    wa.headerLength = dbf::kLegacyHeaderSize;
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", h[5] + 1900, h[3] % 100, h[4] % 100);
    wa.lastUpdate = date;
    wa.fields.clear();
    uint32_t offset = 1;
    bool terminated = false;
    for (int i = 0; i < dbf::kLegacyMaxFields; ++i) {
        const uint8_t* d = h.data() + 8 + i * dbf::kLegacyDescriptorSize;
        if (d[0] == dbf::kTerminator) {
            terminated = true;
            break;
        }
        FieldDef f;
        Status s = decodeField(f, d, 11, d[11], file);
        if (!s) return s;
        f.length = d[12];
        f.decimals = d[15];
        f.offset = static_cast<uint16_t>(offset);
        offset += f.length;
        wa.fields.push_back(std::move(f));
    }
    // The terminator must be found within the fixed number of slots, and at least one field must
    // come before it.
    if (!terminated || wa.fields.empty())
        return {err::NotDbase, file + " is not a dBASE database.(Number of fields is out of range) [Use/OpenDbf]"};
    return checkRecordLength(wa.fields, wa.recordLength, file);
}

// The record count follows the file size. Shared tables need it to see the
// appends of other workstations; exclusive ones too, because two components
// of this program may have the same file open, and a stale count written at
// close would hide the other's records.
void Engine::refreshCount(Workarea& wa) {
    // Appends held back: this workarea alone knows the count (exclusive).
    if (!wa.inUse() || !wa.held.bytes.empty()) return;
    int64_t size = fileIo().size(wa.fd);
    // A size below the header length, which includes a failed size query, leaves the count as it
    // was.
    if (size < wa.headerLength) return;
    wa.recCount = recordsInFile(wa.fd, static_cast<uint64_t>(size), wa.headerLength, wa.recordLength);
}

// Whole records after the header. With a record length of 1 the end-of-file
// byte cannot be told apart by the size alone; no record starts with 0x1A.
uint32_t recordsInFile(int fd, uint64_t size, uint16_t headerLength, uint16_t recordLength) {
    if (size < headerLength || recordLength == 0) return 0;
    // Integer division drops the end-of-file byte. With a header of 65, records of 20 and a size
    // of 126, (126 - 65) / 20 = 3.
    uint64_t n = (size - headerLength) / recordLength;
    uint8_t last = 0;
    // With records of 1 byte, a size of 70 and a header of 65 gives 5, and a final 0x1A lowers
    // that to 4.
    if (recordLength == 1 && n > 0 && readFully(fd, &last, 1, size - 1) == 0 && last == dbf::kEndOfFile) --n;
    return static_cast<uint32_t>(std::min<uint64_t>(n, 0xFFFFFFFFu));
}

Status Engine::rewriteHeader(Workarea& wa) {
    CivilDate d = today();
    uint8_t kept[dbf::kPreservedTo - dbf::kPreservedFrom];
    // The bytes of the preserved range are read back from the file before the prolog is written,
    // so the write does not put back the copy taken at open. If the read fails, that copy is used.
    if (wa.version != 0x02 &&
        readFully(wa.fd, kept, sizeof kept, dbf::kPreservedFrom) == 0)
        std::memcpy(wa.header + dbf::kPreservedFrom, kept, sizeof kept);
    int rc;
    // Only the first 8 bytes of a legacy header are rewritten. Its 16-bit count is capped at
    // 0xFFFF.
    if (wa.version == 0x02) {
        uint8_t h[8];
        std::memcpy(h, wa.header, 8);
        dbf::putU16(h + 1, static_cast<uint16_t>(std::min<uint32_t>(wa.recCount, 0xFFFF)));
        h[3] = static_cast<uint8_t>(d.month);
        h[4] = static_cast<uint8_t>(d.day);
        h[5] = static_cast<uint8_t>(d.year - 1900);
        rc = writeFully(wa.fd, h, 8, 0);
    } else {
        wa.header[1] = static_cast<uint8_t>(d.year - 1900);
        wa.header[2] = static_cast<uint8_t>(d.month);
        wa.header[3] = static_cast<uint8_t>(d.day);
        dbf::putU32(wa.header + 4, wa.recCount);
        rc = writeFully(wa.fd, wa.header, dbf::kPrologSize, 0);
    }
    // After appends, the end-of-file byte goes right after the last record: with a header of 65,
    // records of 20 and 3 records, it is written at offset 125.
    if (rc == 0 && wa.state == WriteState::Appended) {
        const uint8_t eof = dbf::kEndOfFile;
        rc = writeFully(wa.fd, &eof, 1, wa.headerLength + static_cast<uint64_t>(wa.recCount) * wa.recordLength);
    }
    if (rc != 0) return {static_cast<uint16_t>(rc), "File:  " + wa.fileName + " [CloseDbf(" + wa.fileName + ")]"};
    return {};
}

bool Engine::CloseDbf() {
    Workarea& wa = cur();
    if (!wa.inUse()) return true;
    // The header is rewritten only when the held appends were flushed and the table was changed.
    // The file is closed and the workarea reset even after an error, and the first error is the
    // one reported.
    Status s = flushHeld(wa);
    wa.ahead.drop();  // the workarea may open another file next
    wa.blocks.clear();
    if (s && (wa.state == WriteState::Changed || wa.state == WriteState::Appended)) s = rewriteHeader(wa);
    int rc = fileIo().close(wa.fd);
    if (s && rc != 0) s = {static_cast<uint16_t>(rc), "File:  " + wa.fileName + " [CloseDbf(" + wa.fileName + ")]"};
    wa.fd = -1;
    wa.state = WriteState::Closed;
    wa.raw.clear();
    wa.fields.clear();
    wa.recCount = wa.recNo = 0;
    wa.eof = wa.bof = false;
    if (!s) {
        fail(s);
        return false;
    }
    return true;
}

}  // namespace engine

namespace engine {

uint32_t Engine::valueBufferSizeOf(const std::string& file) {
    // The probe opens the table read-only in a scratch workarea, which also finishes any
    // interrupted pack. It returns 0 when the open fails, and the saved error code and detail are
    // restored, so the probe leaves no error behind.
    ReportingOff quiet(*this);
    Workarea probe;
    uint16_t savedCode = errorCode_;
    std::string savedDetail = errorDetail_;
    uint32_t size = 0;
    if (openDbf(probe, withDefaultExtension(file, ".dbf"), true, true, false)) {
        size = layoutValueBuffer(probe.fields);
        fileIo().close(probe.fd);
    }
    errorCode_ = savedCode;
    errorDetail_ = savedDetail;
    return size;
}

}  // namespace engine
