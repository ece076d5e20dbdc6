// Memo operations of the current workarea: opening, streams, packing.
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/file_replace.h"
#include "engine/latin2.h"
#include "engine/record_codec.h"

namespace engine {
namespace {

// The extension is removed only when its dot follows the last '/'. "data/stock.dbf" gives
// "data/stock", while "dir.v1/table" is kept whole.
std::string stem(const std::string& path) {
    size_t slash = path.find_last_of('/');
    size_t dot = path.rfind('.');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

// This also cuts at the last ':', so "data/stock.dbt" gives "stock".
std::string baseStem(const std::string& path) {
    std::string s = stem(path);
    size_t slash = s.find_last_of("/:");
    return slash == std::string::npos ? s : s.substr(slash + 1);
}

}  // namespace

// The file beside a table with the given extension (".dbt", ".mdx", ...).
// Follows the case of the table's own extension, and falls back to the other
// case when only that one exists (files copied from other systems).
std::string companionFile(const std::string& table, const std::string& ext) {
    // For example, "STOCK.DBF" with ".mdx" prefers "STOCK.MDX", uses "STOCK.mdx" when only that
    // exists, and otherwise returns "STOCK.MDX". A table without an extension prefers lower case.
    size_t dot = table.rfind('.');
    bool upper = dot != std::string::npos && dot + 1 < table.size() &&
                 std::isupper(static_cast<unsigned char>(table[dot + 1]));
    std::string preferred = stem(table) + (upper ? UpperStr(ext) : LowerStr(ext));
    if (fileIo().exists(preferred)) return preferred;
    std::string other = stem(table) + (upper ? LowerStr(ext) : UpperStr(ext));
    return fileIo().exists(other) ? other : preferred;
}

std::string Engine::memoFileName(const Workarea& wa) const {
    // The extension comes from the table's version combined with the memoVersion setting.
    return companionFile(wa.fileName, memoExtension(memoTypeOfVersion(wa.version, settings.memoVersion)));
}

bool Engine::CreateMemofile(const std::string& name, uint8_t type, uint32_t blockSize, const std::string& caller) {
    // The name written into the file is the base stem, cut to 8 characters. On failure only the
    // code is kept; the detail is replaced.
    Status s = writeEmptyMemoFile(name, type, blockSize, baseStem(name).substr(0, 8));
    if (!s) {
        fail(s.code, "Cannot create memo file " + name + " [" + caller + "]");
        return false;
    }
    return true;
}

uint8_t Engine::GetMemoType() {
    return memoTypeOfVersion(cur().inUse() ? cur().version : 0, settings.memoVersion);
}

bool Engine::openMemo(Workarea& wa, const std::string& command, uint32_t size) {
    std::string name = memoFileName(wa);
    if (wa.memo.open()) {
        fail(err::MemoAlreadyOpen, name + " [USE]");
        return false;
    }
    Status s = openMemoFile(wa.memo, name, memoTypeOfVersion(wa.version, settings.memoVersion), wa.readOnly);
    if (!s) {
        // A memo that fails to open closes the whole workarea, so the table is not left open
        // without its memo.
        closeArea(wa);
        fail(s.code, "Problem opening memo file [USE(" + command + ",<@Buffer>," + std::to_string(size) + ")]");
        return false;
    }
    return true;
}

void Engine::CloseMemofile() {
    Workarea& wa = cur();
    if (!wa.memo.open()) return;
    // A pending write descriptor is finished first, so its block is stored in the record values.
    // Then the memo lock is released, the file is closed, and the state is reset.
    if (wa.memo.blob.active && wa.memo.blob.writing) DestroyBlobDescriptor();
    if (wa.memo.locked) unlockMemo(wa, "CloseMemo");
    fileIo().close(wa.memo.fd);
    wa.memo = MemoState{};
}

bool Engine::lockMemo(Workarea& wa, const char* tag) {
    // Exclusive tables take no memo lock. A lock already held counts as success. Otherwise
    // kMemoLockAttempts tries are made, 2 ms apart, on one byte at kMemoLockOffset.
    if (wa.exclusive || wa.memo.locked) return true;
    for (int attempt = 0; attempt < kMemoLockAttempts; ++attempt) {
        if (attempt > 0) ::usleep(2000);
        if (fileIo().lock(wa.memo.fd, kMemoLockOffset, 1) == 0) {
            wa.memo.locked = true;
            return true;
        }
    }
    fail(err::MemoLock, wa.memo.fileName + " [" + tag + "]");
    return false;
}

void Engine::unlockMemo(Workarea& wa, const char* tag) {
    if (!wa.memo.locked) return;
    // The flag is cleared before unlocking, so after a refused unlock the workarea no longer
    // counts the lock as held.
    wa.memo.locked = false;
    if (fileIo().unlock(wa.memo.fd, kMemoLockOffset, 1) != 0) fail(err::MemoUnlock, wa.memo.fileName + " [" + tag + "]");
}

namespace {
bool isMemoField(const Workarea& wa, int field) {
    return field >= 1 && field <= static_cast<int>(wa.fields.size()) && wa.fields[static_cast<size_t>(field - 1)].type == 'M';
}
}  // namespace

bool Engine::checkMemoField(int field, const char* tag) {
    if (!checkInUse(tag)) return false;
    Workarea& wa = cur();
    // The field number is 1-based and must name an 'M' field of a table that has an open memo.
    if (!wa.hasMemo || !wa.memo.open() || !isMemoField(wa, field)) {
        fail(err::NoMemo, wa.fileName + " No Memo Field [" + tag + "]");
        return false;
    }
    return true;
}

bool Engine::CreateBlobDescriptor(int field, bool write) {
    clearError();
    if (!checkMemoField(field, "CreateBlobDescriptor")) return false;
    Workarea& wa = cur();
    // An active descriptor is finished first. If it was a writer, this stores its block and
    // releases the memo lock.
    if (wa.memo.blob.active) DestroyBlobDescriptor();
    Status s;
    if (write) {
        // A writer keeps the memo lock until DestroyBlobDescriptor, and releases it at once if the
        // write cannot begin.
        if (!lockMemo(wa, "CreateBlobDescriptor")) return false;
        s = beginMemoWrite(wa.memo, wa.memo.blob);
        if (!s) unlockMemo(wa, "CreateBlobDescriptor");
    } else {
        uint32_t block = wa.values().block(field);
        // Block 0 means an empty memo. The read descriptor is made active without touching the
        // file, and its block stays 0, so ReadBlobStream returns 0.
        if (block == 0) {
            wa.memo.blob = BlobDescriptor{};
            wa.memo.blob.active = true;
            wa.memo.blob.length = 0;
        } else {
            s = beginMemoRead(wa.memo, block, wa.memo.blob);
        }
    }
    if (!s) {
        wa.memo.blob = BlobDescriptor{};
        fail(s);
        return false;
    }
    // The field is recorded only after success, because DestroyBlobDescriptor writes the block
    // back to this field.
    wa.memo.blob.field = field;
    return true;
}

int64_t Engine::ReadBlobStream(char* buf, size_t n) {
    Workarea& wa = cur();
    if (!wa.memo.open() || !wa.memo.blob.active || wa.memo.blob.writing) return 0;
    if (wa.memo.blob.block == 0) return 0;
    size_t total = 0;
    // Reads repeat until n bytes are filled or a read returns nothing. The result is the byte
    // count, or −1 after an error. A write descriptor reads 0.
    while (total < n) {
        size_t got = 0;
        Status s = readMemoStream(wa.memo, wa.memo.blob, buf + total, n - total, got);
        if (!s) {
            fail(s);
            return -1;
        }
        if (got == 0) break;
        total += got;
    }
    return static_cast<int64_t>(total);
}

bool Engine::WriteBlobStream(const char* buf, size_t n) {
    Workarea& wa = cur();
    if (!wa.memo.open() || !wa.memo.blob.active || !wa.memo.blob.writing) return false;
    Status s = writeMemoStream(wa.memo, wa.memo.blob, buf, n);
    if (!s) {
        fail(s);
        return false;
    }
    return true;
}

// Position is the seek base plus the offset, clamped below at 0 but not above. From the end of a
// 500-byte memo, −600 gives 0. A writer, or a read of an empty memo, measures the end by the bytes
// written so far.
int64_t Engine::SeekBlobStream(int64_t offset, SeekOrigin origin) {
    Workarea& wa = cur();
    BlobDescriptor& blob = wa.memo.blob;
    if (!wa.memo.open() || !blob.active) return 0;
    int64_t base = 0;
    if (origin == SeekOrigin::Current) {
        base = static_cast<int64_t>(blob.position);
    } else if (origin == SeekOrigin::End) {
        uint64_t length = blob.written;
        if (!blob.writing && blob.block != 0) {
            Status s = memoLength(wa.memo, blob, length);
            if (!s) {
                fail(s);
                return -1;
            }
        }
        base = static_cast<int64_t>(length);
    }
    int64_t pos = std::max<int64_t>(0, base + offset);
    blob.position = static_cast<uint64_t>(pos);
    return pos;
}

bool Engine::DestroyBlobDescriptor() {
    Workarea& wa = cur();
    BlobDescriptor& blob = wa.memo.blob;
    if (!wa.memo.open() || !blob.active) return true;
    bool ok = true;
    if (blob.writing) {
        Status s = finishMemoWrite(wa.memo, blob);
        unlockMemo(wa, "DestroyBlobDescriptor");
        if (s) {
            // A writer that wrote nothing stores block 0, which leaves the field empty. The memo
            // lock is released whether or not finishing succeeded.
            wa.values().setBlock(blob.field, blob.written > 0 ? blob.block : 0);
        } else {
            fail(s);
            ok = false;
        }
    }
    blob = BlobDescriptor{};
    return ok;
}

std::string Engine::memoText(int field) {
    if (!checkMemoField(field, "GetMemo")) return "";
    Workarea& wa = cur();
    std::string text;
    // The block number comes from the current record's values. On a read failure, whatever text
    // was gathered is returned along with the recorded error.
    Status s = readMemoText(wa.memo, wa.values().block(field), text);
    if (!s) fail(s);
    return text;
}

bool Engine::setMemoText(int field, const std::string& text) {
    clearError();
    if (!CreateBlobDescriptor(field, true)) return false;
    bool ok = WriteBlobStream(text.data(), text.size());
    // DestroyBlobDescriptor is evaluated first, so it runs even after a failed write. This
    // releases the memo lock and clears the descriptor.
    return DestroyBlobDescriptor() && ok;
}

bool Engine::recreateMemo(Workarea& wa) {
    // The old state is copied before the reset, because its name, type and block size are needed
    // to create and reopen the empty file.
    MemoState old = wa.memo;
    fileIo().close(wa.memo.fd);
    wa.memo = MemoState{};
    if (!CreateMemofile(old.fileName, old.type, old.blockSize, "Zap()")) return false;
    Status s = openMemoFile(wa.memo, old.fileName, old.type, wa.readOnly);
    if (!s) {
        fail(s);
        return false;
    }
    return true;
}

bool Engine::PackMemofile() {
    clearError();
    Workarea& wa = cur();
    if (!copyMemosBeside()) return false;
    Status s = replaceFiles(wa.fileName, {wa.memo.fileName});
    if (s) s = reopenMemo(wa);
    if (!s) {
        fail(s.code, wa.memo.fileName + " [PackMemofile]");
        return false;
    }
    // The current record is read again and scattered, so the record buffer holds the new block
    // numbers.
    if (wa.recNo >= 1 && wa.recNo <= wa.recCount && GetDbfRecord(wa.recNo)) Scatter();
    return true;
}

Status Engine::reopenMemo(Workarea& wa) {
    MemoState old = wa.memo;
    fileIo().close(old.fd);
    wa.memo = MemoState{};
    return openMemoFile(wa.memo, old.fileName, old.type, wa.readOnly);
}

bool Engine::copyMemosBeside() {
    Workarea& wa = cur();
    if (!wa.memo.open()) {
        fail(2, "Memo file not found: " + memoFileName(wa) + " [PackMemofile]");
        return false;
    }
    const std::string name = wa.memo.fileName;
    int64_t size = fileIo().size(wa.memo.fd);
    int64_t freeKb = fileIo().freeKBytes(name);
    // A size or free space that cannot be read, reported as negative, skips the check. Otherwise
    // the free space must be at least the file's size in KB: a 10 MiB memo needs 10240 KB free.
    if (size >= 0 && freeKb >= 0 && freeKb < size / 1024) {
        fail(err::MemoPackSpace, name + " [PackMemofile]");
        return false;
    }
    const std::string temp = replacementOf(name);
    if (!CreateMemofile(temp, wa.memo.type, wa.memo.blockSize, "PackMemofile")) return false;
    MemoState fresh;
    Status s = openMemoFile(fresh, temp, wa.memo.type, false);
    if (!s) {
        fail(s.code, temp + " [PackMemofile]");
        return false;
    }
    // Copy every referenced memo first; records are rewritten only once the
    // new file is complete, so a failure leaves the table as it was.
    struct Move { uint32_t record; const FieldDef* field; uint32_t block; };
    std::vector<Move> moves;
    std::vector<uint8_t> rec(wa.recordLength);
    // Records are read raw from disk, deleted ones included, and every nonzero memo block is
    // copied into the fresh file in record order.
    for (uint32_t k = 1; s && k <= wa.recCount; ++k) {
        if (readFully(wa.fd, rec.data(), rec.size(), wa.recordOffset(k)) != 0) {
            s = {err::DiskRead, name + " Record # " + std::to_string(k) + " [PackMemo]"};
            break;
        }
        for (const FieldDef& f : wa.fields) {
            if (f.type != 'M') continue;
            uint32_t block = parseStoredBlock({reinterpret_cast<const char*>(rec.data() + f.offset), f.length});
            if (block == 0) continue;
            std::string text;
            uint32_t newBlock = 0;
            s = readMemoText(wa.memo, block, text);
            if (s) s = appendMemoText(fresh, text, newBlock);
            if (!s) {
                s.detail = name + " Memo block # " + std::to_string(block) + " Record # " + std::to_string(k) + " [PackMemo]";
                break;
            }
            moves.push_back({k, &f, newBlock});
        }
    }
    // The fresh file is closed even after a failed copy. A close error counts only when the copy
    // itself succeeded.
    Status closed = closeReplacement(fresh.fd, name);
    if (s) s = closed;
    if (!s) {
        fileIo().remove(temp);
        fail(s);
        return false;
    }
    for (const Move& m : moves) {
        std::string stored = formatStoredBlock(m.block, m.field->length);
        int rc = writeFully(wa.fd, stored.data(), stored.size(), wa.recordOffset(m.record) + m.field->offset);
        if (rc != 0) {
            fileIo().remove(temp);
            fail(static_cast<uint16_t>(rc), name + " Record # " + std::to_string(m.record) + " [PackMemo]");
            return false;
        }
    }
    // An Appended area keeps that state; any other area becomes Changed once blocks were
    // rewritten.
    if (!moves.empty() && wa.state != WriteState::Appended) wa.state = WriteState::Changed;
    return true;
}

}  // namespace engine
