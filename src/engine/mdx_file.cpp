/*
 * Reads and writes a multiple-index file: the file header with its tag slot table, each tag's
 * header (the anchor) and the fixed-size tree nodes. Nodes pass through a cache keyed by block.
 * With writeBack_ set, edits and block allocations stay in memory until flush() writes them in
 * block order; otherwise each edit and allocation is written at once. Writes to the header and
 * anchors take the index lock when the file is shared. create() or open() comes before any other
 * call, finish() completes a newly built file, and close() drops everything held.
 */
#include "engine/mdx_file.h"

#include <algorithm>
#include <cstring>
#include <unistd.h>

#include "engine/dbf_format.h"
#include "engine/errors.h"
#include "engine/file_io.h"
#include "engine/lock_offsets.h"

namespace engine::mdx {
namespace {

// This limit on cached nodes also sizes the recent_ lookup table.
constexpr size_t kCacheLimit = 16384;  // nodes kept per open index (16 MB)
constexpr int kIndexLockAttempts = 100;

// Reads a NUL-terminated string of at most max bytes; a field filled to its end without a NUL
// gives all max bytes.
std::string cString(const uint8_t* p, size_t max) {
    size_t n = 0;
    while (n < max && p[n] != 0) ++n;
    return std::string(reinterpret_cast<const char*>(p), n);
}

// At most width - 1 bytes are copied into the zeroed field, so at least one NUL always remains.
void putCString(uint8_t* p, size_t width, const std::string& s) {
    std::memset(p, 0, width);
    std::memcpy(p, s.data(), std::min(s.size(), width - 1));
}

// Three bytes: years since 1900, month, day.
void putDate(uint8_t* p, const CivilDate& d) {
    p[0] = static_cast<uint8_t>(d.year - 1900);
    p[1] = static_cast<uint8_t>(d.month);
    p[2] = static_cast<uint8_t>(d.day);
}

}  // namespace

void Anchor::encode() {
    // raw is rebuilt from scratch, so any byte the encoder doesn't set is zero.
    raw.fill(0);
    dbf::putU32(&raw[kAnchorRoot], root);
    raw[kAnchorFormat] = format;
    raw[kAnchorKeyType] = static_cast<uint8_t>(keyType);
    dbf::putU16(&raw[kAnchorKeyLength], keyLength);
    dbf::putU16(&raw[kAnchorMaxKeys], maxKeys);
    dbf::putU16(&raw[kAnchorDateFlag], keyType == 'D' ? 1 : 0);
    dbf::putU16(&raw[kAnchorItemLength], itemLength);
    raw[kAnchorUnique] = unique ? 1 : 0;
    // Unused by this engine; other dBASE engines write 2 here.
    dbf::putU16(&raw[kAnchorVersion], 2);
    putCString(&raw[kAnchorKeyExpr], kMaxExpressionLength + 1, keyExpr);
    raw[kAnchorHasFor] = forExpr.empty() ? 0 : 1;
    putCString(&raw[kAnchorForExpr], kMaxExpressionLength + 1, forExpr);
}

bool Anchor::decode() {
    root = dbf::getU32(&raw[kAnchorRoot]);
    format = raw[kAnchorFormat];
    keyType = static_cast<char>(raw[kAnchorKeyType]);
    keyLength = dbf::getU16(&raw[kAnchorKeyLength]);
    maxKeys = dbf::getU16(&raw[kAnchorMaxKeys]);
    itemLength = dbf::getU16(&raw[kAnchorItemLength]);
    // A tag counts as unique when either the unique byte or the unique bit of the format byte is
    // set.
    unique = raw[kAnchorUnique] != 0 || (format & kFormatUnique) != 0;
    keyExpr = cString(&raw[kAnchorKeyExpr], kMaxExpressionLength + 1);
    forExpr = raw[kAnchorHasFor] ? cString(&raw[kAnchorForExpr], kMaxExpressionLength + 1) : "";
    // Type 'F' keys are read as numeric keys.
    if (keyType == 'F') keyType = 'N';
    // Rejects anything the engine cannot use: an unknown key type, a key length out of range, or
    // items too short for a record number and the key. Items too long for a node, a node capacity
    // that doesn't fit, or numeric and date keys of other than their fixed length are rejected
    // too.
    if (std::string_view("CND").find(keyType) == std::string_view::npos) return false;
    if (keyLength < 1 || keyLength > kMaxKeyLength) return false;
    if (itemLength < keyLength + 4u || itemLength > kNodeRoom) return false;
    if (maxKeys < 1 || static_cast<uint32_t>(maxKeys) * itemLength > kNodeRoom) return false;
    if (keyType != 'C' && keyLength != (keyType == 'D' ? kDateKeyLength : kNumericKeyLength)) return false;
    return true;
}

MdxFile::~MdxFile() { close(); }

void MdxFile::close() {
    // Held-back changes are written first, and dirty_ is discarded whether or not that succeeds.
    if (fd_ >= 0) flush();
    dirty_.clear();
    nextFreeDirty_ = false;
    if (fd_ >= 0) fileIo().close(fd_);
    fd_ = -1;
    slots_.clear();
    cache_.clear();
    forgetRecent();
}

Status MdxFile::writeBytes(const void* data, size_t n, uint64_t offset, const char* tag) {
    int rc = writeFully(fd_, data, n, offset);
    if (rc != 0) return {static_cast<uint16_t>(rc), "Error writing index file: " + path_ + " [" + tag + "]"};
    fileSize_ = std::max<uint64_t>(fileSize_, offset + n);
    return {};
}

Status MdxFile::lockIndex() {
    // Only a shared file takes the lock. There are up to 100 attempts 1 ms apart, and the error of
    // the last attempt is returned.
    if (!shared_) return {};
    // Writers are serialised by the semaphore, so the lock is free at once
    // but for a moment; a few short retries cover that moment.
    int rc = 0;
    for (int attempt = 0; attempt < kIndexLockAttempts; ++attempt) {
        if (attempt > 0) ::usleep(1000);
        if ((rc = fileIo().lock(fd_, locks::kIndexLock, 1)) == 0) return {};
    }
    return {static_cast<uint16_t>(rc), "Could not lock index for writing anchor node " + path_};
}

Status MdxFile::unlockIndex(Status written) {
    if (!shared_) return written;
    int rc = fileIo().unlock(fd_, locks::kIndexLock, 1);
    // An unlock failure is reported only when the write itself succeeded, so it never hides a
    // write error.
    if (rc != 0 && written)
        return {static_cast<uint16_t>(rc), "Could not unlock index after writing anchor node " + path_};
    return written;
}

Status MdxFile::writeLocked(const void* data, size_t n, uint64_t offset, const char* tag) {
    Status s = lockIndex();
    return s ? unlockIndex(writeBytes(data, n, offset, tag)) : s;
}

Status MdxFile::create(const std::string& path, const std::string& tableName, const CivilDate& today) {
    close();
    int fd = fileIo().create(path);
    if (fd < 0) return {static_cast<uint16_t>(-fd), "Error writing index file: " + path + " [MakeIndex]"};
    fd_ = fd;
    path_ = path;
    readOnly_ = false;
    header_.fill(0);
    // Header fields: byte 0 holds the value 2, bytes 1-3 the creation date and bytes 4 on the
    // table name (up to 16 bytes). Bytes 20 and 22 hold the blocks per node and the node size,
    // byte 24 is set to 1, then come the slot count and the slot size.
    header_[0] = 2;
    putDate(&header_[1], today);
    putCString(&header_[4], 17, tableName.substr(0, 16));
    dbf::putU16(&header_[20], kNodeBlocks);
    dbf::putU16(&header_[22], kNodeSize);
    header_[24] = 1;
    header_[25] = kTagSlots;
    header_[26] = kTagSlotSize;
    slots_.clear();
    // The first node goes right after the header blocks; fileSize_ starts at 0 and grows as
    // writeHeader writes.
    nextFree_ = kHeaderBlocks;
    fileSize_ = 0;
    return writeHeader(&today);
}

Status MdxFile::finish() {
    Status s = flush();
    // A file shorter than kMinimumFileSize is padded with zeros, and nextFree_ is moved past the
    // padding so no later allocation lands in it. The header is then rewritten to record that.
    if (fileSize_ < kMinimumFileSize) {
        // An index without tags still holds one empty area after its header.
        NodeBytes empty{};
        s = writeBytes(empty.data(), kMinimumFileSize - fileSize_, fileSize_, "SeekAndWrite");
        nextFree_ = std::max(nextFree_, blocksInFile());
        if (s) s = writeHeader(nullptr);
    }
    int rcSync = fileIo().sync(fd_);
    // A sync failure, like a close failure below, only replaces a success, so an earlier error
    // stays in s.
    if (s && rcSync != 0) s = {static_cast<uint16_t>(rcSync), "Error writing index file: " + path_ + " [SeekAndWrite]"};
    int rc = fileIo().close(fd_);
    // fd_ is cleared before close() so that close() neither flushes nor closes the descriptor a
    // second time.
    fd_ = -1;
    if (s && rc != 0) s = {static_cast<uint16_t>(rc), "Error closing index file:  " + path_};
    close();
    return s;
}

Status MdxFile::open(const std::string& path, bool readOnly) {
    close();
    int fd = fileIo().open(path, readOnly);
    // open returns a negated error code on failure.
    if (fd < 0) return {static_cast<uint16_t>(-fd), path};
    fd_ = fd;
    path_ = path;
    readOnly_ = readOnly;
    Status s = reload();
    if (!s) close();
    return s;
}

Status MdxFile::reload() {
    // Changes still held are written before the file is reread; if that write fails, nothing is
    // reread.
    Status flushed = flush();
    if (!flushed) return flushed;
    cache_.clear();
    forgetRecent();
    int64_t size = fileIo().size(fd_);
    const Status bad{err::CorruptedIndex, "Unable to open index: " + path_};
    if (size < static_cast<int64_t>(kMinimumFileSize)) return bad;
    fileSize_ = static_cast<uint64_t>(size);
    if (readFully(fd_, header_.data(), header_.size(), 0) != 0) return bad;
    int count = header_[28];
    if (count > kMaxTags) return bad;
    // The next free block never points inside the file, even when the stored value is smaller.
    nextFree_ = std::max(dbf::getU32(&header_[32]), blocksInFile());
    slots_.clear();
    // Slot 0 holds the root of the tag name tree, not a tag, so tags are read from slot 1 on. Each
    // slot holds the header block in bytes 0-3, the name in bytes 4-14 and the key type in byte
    // 20.
    for (int i = 1; i <= count; ++i) {
        const uint8_t* s = &header_[kTagTableOffset + kTagSlotSize * i];
        TagSlot slot;
        slot.headerBlock = dbf::getU32(s);
        slot.name = cString(s + 4, 11);
        slot.keyType = static_cast<char>(s[20]);
        slots_.push_back(slot);
    }
    return {};
}

std::string MdxFile::tableName() const { return cString(&header_[4], 16); }

uint32_t MdxFile::blocksInFile() const {
    // Rounds up, so a partly written last block counts as whole.
    return static_cast<uint32_t>((fileSize_ + kBlockSize - 1) / kBlockSize);
}

Status MdxFile::readAnchor(uint32_t block, Anchor& out) {
    out.block = block;
    uint64_t offset = static_cast<uint64_t>(block) * kBlockSize;
    // Blocks inside the header, or anchors that would reach past the known end of the file, are
    // refused as corrupt.
    if (block < kHeaderBlocks || offset + kAnchorSize > fileSize_ ||
        readFully(fd_, out.raw.data(), kAnchorSize, offset) != 0)
        return {err::CorruptedIndex, "Error reading index file:  " + path_ + " [ReadAnchorNodes]"};
    return {};
}

Status MdxFile::writeAnchor(const Anchor& a) {
    // The whole 1024-byte area: the anchor, then zeros.
    NodeBytes area{};
    std::memcpy(area.data(), a.raw.data(), kAnchorSize);
    // Unused by this engine; other dBASE engines keep the file's size in
    // blocks here.
    const uint64_t end = std::max<uint64_t>(fileSize_, static_cast<uint64_t>(a.block) * kBlockSize + kNodeSize);
    dbf::putU32(&area[kAnchorFileBlocks], static_cast<uint32_t>((end + kBlockSize - 1) / kBlockSize));
    Status s = lockIndex();
    if (!s) return s;
    s = writeBytes(area.data(), area.size(), static_cast<uint64_t>(a.block) * kBlockSize, "WriteAnchor");
    if (!s) s.detail = "Error writing index file:  " + path_ + " [WriteAnchor]";
    return unlockIndex(s);
}

MdxFile::CachedNode* MdxFile::cachedNode(uint32_t block) {
    // recent_ is a direct-mapped table of pointers into cache_, indexed by block >> 1. An entry is
    // used only when both its block and its generation match, which is why every clear or erase of
    // cache_ is followed by forgetRecent(). A miss falls back to cache_ and refills the entry.
    if (recent_.empty()) recent_.resize(kCacheLimit);
    Recent& r = recent_[(block >> 1) % recent_.size()];
    if (r.node && r.block == block && r.generation == generation_) return r.node;
    auto it = cache_.find(block);
    if (it == cache_.end()) return nullptr;
    r = {block, generation_, &it->second};
    return r.node;
}

// Writes what is held back and empties the cache (when it is full).
Status MdxFile::dropAll() {
    // Dirty nodes are written before the cache is emptied; otherwise their changes would be lost.
    Status s = flush();
    if (!s) return s;
    cache_.clear();
    forgetRecent();
    return {};
}

Status MdxFile::loadNode(uint32_t block, CachedNode*& node) {
    node = cachedNode(block);
    if (node) return {};
    NodeBytes raw;
    uint64_t offset = static_cast<uint64_t>(block) * kBlockSize;
    // Blocks inside the header or past the known file size are refused as corrupt. In write-back
    // mode, fileSize_ already counts nodes that so far exist only in the cache.
    if (block < kHeaderBlocks || offset + kNodeSize > fileSize_ || readFully(fd_, raw.data(), raw.size(), offset) != 0)
        return {err::CorruptedIndex, "Error reading index file: " + path_ + " [SeekAndRead]"};
    // A full cache is emptied completely, not one node at a time, which invalidates every pointer
    // that viewNode or editNode handed out earlier.
    if (cache_.size() >= kCacheLimit) {
        Status s = dropAll();
        if (!s) return s;
    }
    cache_.emplace(block, CachedNode{raw, false});
    node = cachedNode(block);
    return {};
}

Status MdxFile::viewNode(uint32_t block, const uint8_t*& bytes) {
    CachedNode* node = nullptr;
    Status s = loadNode(block, node);
    if (s) bytes = node->bytes.data();
    return s;
}

Status MdxFile::readNode(uint32_t block, NodeBytes& out) {
    const uint8_t* bytes = nullptr;
    Status s = viewNode(block, bytes);
    if (s) std::memcpy(out.data(), bytes, out.size());
    return s;
}

// The returned bytes may be changed in place, but the change reaches the file only through a
// following nodeEdited(block). The pointer stays valid only until the cache is next emptied.
Status MdxFile::editNode(uint32_t block, uint8_t*& bytes) {
    CachedNode* node = nullptr;
    Status s = loadNode(block, node);
    if (s) bytes = node->bytes.data();
    return s;
}

Status MdxFile::nodeEdited(uint32_t block) {
    CachedNode* node = cachedNode(block);
    if (!node) return {err::Internal, "Index node not in cache: " + path_ + " [SeekAndWrite]"};
    // In write-back mode a node joins dirty_ only once, however often it is edited.
    if (writeBack_) {
        if (!node->dirty) dirty_.push_back(block);
        node->dirty = true;
        return {};
    }
    Status s = writeBytes(node->bytes.data(), node->bytes.size(), static_cast<uint64_t>(block) * kBlockSize,
                          "SeekAndWrite");
    // A failed write drops the node from the cache, so the next read gets the file's bytes rather
    // than the unwritten ones.
    if (!s) {
        cache_.erase(block);
        forgetRecent();
    }
    return s;
}

Status MdxFile::writeNode(uint32_t block, const NodeBytes& bytes) {
    CachedNode* node = cachedNode(block);
    if (!node) {
        if (cache_.size() >= kCacheLimit) {
            // In write-back mode, dirty nodes are flushed before the full cache is cleared;
            // otherwise the cache is cleared directly.
            Status s = writeBack_ ? dropAll() : Status{};
            if (!s) return s;
            cache_.clear();
            forgetRecent();
        }
        cache_.emplace(block, CachedNode{});
        node = cachedNode(block);
    }
    node->bytes = bytes;
    // fileSize_ is raised to cover the node, so loadNode accepts the block before flush() has put
    // it in the file.
    if (writeBack_)
        fileSize_ = std::max<uint64_t>(fileSize_, static_cast<uint64_t>(block) * kBlockSize + kNodeSize);
    return nodeEdited(block);
}

Status MdxFile::allocate(uint32_t& block) {
    // Blocks are handed out only at or past the end of the file and are never reused; each
    // allocation reserves kNodeBlocks blocks.
    block = std::max(nextFree_, blocksInFile());
    nextFree_ = block + kNodeBlocks;
    // In write-back mode, flush() stores the new next-free value in the header. Otherwise it goes
    // to header byte 32 at once, under the index lock.
    if (writeBack_) {
        nextFreeDirty_ = true;
        return {};
    }
    uint8_t next[4];
    dbf::putU32(next, nextFree_);
    return writeLocked(next, 4, 32, "SeekAndWrite");
}

// Writes the held nodes in block order, runs of adjacent nodes in one write,
// then the next free block.
Status MdxFile::flush() {
    if (dirty_.empty() && !nextFreeDirty_) return {};
    // Sorting lets adjacent nodes share one write. A run grows while the next dirty block directly
    // follows the previous one (kNodeBlocks apart), and it stops once it reaches 1 MiB.
    std::sort(dirty_.begin(), dirty_.end());
    std::vector<uint8_t> run;
    Status s;
    for (size_t i = 0; s && i < dirty_.size();) {
        size_t j = i;
        run.clear();
        do {
            const NodeBytes& node = cache_.at(dirty_[j]).bytes;
            run.insert(run.end(), node.begin(), node.end());
            ++j;
        } while (j < dirty_.size() && dirty_[j] == dirty_[j - 1] + kNodeBlocks && run.size() < (1u << 20));
        s = writeBytes(run.data(), run.size(), static_cast<uint64_t>(dirty_[i]) * kBlockSize, "SeekAndWrite");
        i = j;
    }
    if (s && nextFreeDirty_) {
        uint8_t next[4];
        dbf::putU32(next, nextFree_);
        s = writeBytes(next, 4, 32, "SeekAndWrite");
    }
    // Dirty marks are cleared only after every write has succeeded. After a failure they stay, so
    // a later flush writes those nodes again.
    if (s) {
        for (uint32_t block : dirty_) cache_.at(block).dirty = false;
        dirty_.clear();
        nextFreeDirty_ = false;
    }
    return s;
}

Status MdxFile::addSlot(const TagSlot& slot, const CivilDate& today) {
    // A tag with the same name is replaced: its slot is removed before the new slot is appended at
    // the end.
    slots_.erase(std::remove_if(slots_.begin(), slots_.end(), [&](const TagSlot& s) { return s.name == slot.name; }),
                 slots_.end());
    if (slots_.size() >= static_cast<size_t>(kMaxTags))
        return {err::InvalidParameter, "Too many tags in index file: " + path_ + " [AddIndexTag()]"};
    slots_.push_back(slot);
    return writeHeader(&today);
}

void MdxFile::encodeSlots() {
    // Slots are written from entry 1 on: the header block, the name, the format byte, the fixed
    // value 2 at byte 19 and the key type at byte 20.
    std::memset(&header_[kTagTableOffset], 0, kTagSlots * kTagSlotSize);
    header_[28] = static_cast<uint8_t>(slots_.size());
    auto slotAt = [&](size_t i) { return &header_[kTagTableOffset + kTagSlotSize * i]; };
    for (size_t i = 0; i < slots_.size(); ++i) {
        uint8_t* s = slotAt(i + 1);
        dbf::putU32(s, slots_[i].headerBlock);
        putCString(s + 4, 11, slots_[i].name);
        s[15] = kFormatBase;  // as the other dBASE engines write it
        s[19] = 2;
        s[20] = static_cast<uint8_t>(slots_[i].keyType);
    }
    if (slots_.empty()) return;
    // The name tree: entries 2.. inserted in slot order under entry 1.
    slotAt(0)[17] = 1;
    for (size_t e = 2; e <= slots_.size(); ++e) {
        size_t at = 1;
        for (;;) {
            bool smaller = std::memcmp(slotAt(e) + 4, slotAt(at) + 4, 11) < 0;
            uint8_t& child = slotAt(at)[smaller ? 16 : 17];
            if (child == 0) {
                child = static_cast<uint8_t>(e);
                slotAt(e)[18] = static_cast<uint8_t>(at);
                break;
            }
            at = child;
        }
    }
}

Status MdxFile::writeHeader(const CivilDate* lastUpdate) {
    encodeSlots();
    // The header always carries the current next-free block. The last-update date changes only
    // when one is given; finish() passes none.
    dbf::putU32(&header_[32], nextFree_);
    if (lastUpdate) putDate(&header_[44], *lastUpdate);
    return writeLocked(header_.data(), header_.size(), 0, "SeekAndWrite");
}

}  // namespace engine::mdx
