/*
 * Builds one tag of a multiple-index file from unsorted (key, record) pairs. add() packs each pair
 * into an in-memory buffer; whenever the buffer reaches the memory budget, spill() sorts it and
 * appends it as a run to a temporary file named after the index and the process id. finish()
 * checks the disk space, then either sorts the buffer alone or merges all runs through a heap.
 * Either way it hands the sorted stream to writeSorted(), which lays out the leaves, the inner
 * levels and finally the tag header. The destructor closes and removes the temporary file.
 */
#include "engine/mdx_build.h"

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <queue>

#include "engine/dbf_format.h"
#include "engine/errors.h"
#include "engine/file_io.h"

namespace engine::mdx {
namespace {

// Every entry starts with the record number in host byte order, just as add() copies it; memcpy
// avoids an unaligned read.
uint32_t recOf(const char* entry) {
    uint32_t r;
    std::memcpy(&r, entry, 4);
    return r;
}

}  // namespace

// A budget below 4096 bytes is raised to 4096. Each entry is a 4-byte record number followed by
// exactly keyLength key bytes.
TagBuilder::TagBuilder(MdxFile& file, Anchor& anchor, size_t memoryBudget)
    : file_(file), anchor_(anchor), order_{anchor.keyType, anchor.descending()},
      budget_(std::max<size_t>(memoryBudget, 4096)), entrySize_(4 + anchor.keyLength) {}

TagBuilder::~TagBuilder() {
    if (spillFd_ >= 0) {
        fileIo().close(spillFd_);
        fileIo().remove(spillPath_);
    }
}

// Keys longer than keyLength are cut and shorter ones are padded with zero bytes, so every entry
// has the same size. The spill test runs after the append: with keyLength 10 (14-byte entries) and
// the minimum budget of 4096, the 293rd add brings the buffer to 4102 bytes and spills it. count_
// counts every key added, including those a unique tag later drops.
Status TagBuilder::add(std::string_view key, uint32_t recNo) {
    size_t at = buffer_.size();
    buffer_.resize(at + entrySize_, '\0');
    std::memcpy(&buffer_[at], &recNo, 4);
    std::memcpy(&buffer_[at + 4], key.data(), std::min<size_t>(key.size(), anchor_.keyLength));
    ++count_;
    if (buffer_.size() >= budget_) return spill();
    return {};
}

namespace {

// Sorts the entries of a buffer by key, then record number.
std::vector<uint32_t> sortedOrder(const std::vector<char>& buf, size_t entrySize, size_t klen, const KeyOrder& order) {
    // Returns entry indexes in sorted order instead of moving the entries. Ties on the key are
    // broken by record number, so equal keys come in ascending record order, and writeSorted's
    // unique filter keeps the lowest record of each key.
    std::vector<uint32_t> idx(buf.size() / entrySize);
    std::iota(idx.begin(), idx.end(), 0u);
    const char* base = buf.data();
    auto keyAt = [&](uint32_t i) { return std::string_view(base + i * entrySize + 4, klen); };
    // Used only for ascending character keys, which it orders by unsigned byte value. The
    // big-endian prefix (zero-padded when keys are under 8 bytes) compares exactly as memcmp of
    // those bytes would.
    if (order.type == 'C' && !order.descending) {
        // The first 8 key bytes as one big-endian number beside each entry:
        // most comparisons end there without touching the entries (which
        // lie all over the buffer).
        struct Sortable {
            uint64_t prefix;
            uint32_t index;
        };
        std::vector<Sortable> items(idx.size());
        for (uint32_t i = 0; i < items.size(); ++i) {
            uint8_t bytes[8] = {};
            std::memcpy(bytes, base + i * entrySize + 4, std::min<size_t>(klen, 8));
            uint64_t prefix = 0;
            for (uint8_t b : bytes) prefix = prefix << 8 | b;
            items[i] = {prefix, i};
        }
        std::sort(items.begin(), items.end(), [&](const Sortable& x, const Sortable& y) {
            if (x.prefix != y.prefix) return x.prefix < y.prefix;
            const char* a = base + x.index * entrySize;
            const char* b = base + y.index * entrySize;
            // Equal prefixes fall back to the remaining key bytes; keys of 8 bytes or fewer go
            // straight to the record number.
            int r = klen > 8 ? std::memcmp(a + 4 + 8, b + 4 + 8, klen - 8) : 0;
            return r != 0 ? r < 0 : recOf(a) < recOf(b);
        });
        for (size_t i = 0; i < items.size(); ++i) idx[i] = items[i].index;
    } else {
        std::sort(idx.begin(), idx.end(), [&](uint32_t a, uint32_t b) {
            int r = order(keyAt(a), keyAt(b));
            return r != 0 ? r < 0 : recOf(base + a * entrySize) < recOf(base + b * entrySize);
        });
    }
    return idx;
}

}  // namespace

Status TagBuilder::spill() {
    if (spillFd_ < 0) {
        // The file is created on the first spill only, and the process id in its name keeps two
        // programs building the same index from sharing one temporary file. create returns a
        // negated error code on failure.
        spillPath_ = file_.path() + ".sort" + std::to_string(::getpid());
        spillFd_ = fileIo().create(spillPath_);
        if (spillFd_ < 0)
            return {static_cast<uint16_t>(-spillFd_), "Cannot create " + spillPath_ + " [MakeIndex]"};
    }
    std::vector<uint32_t> idx = sortedOrder(buffer_, entrySize_, anchor_.keyLength, order_);
    // The sorted entries are copied into a fresh buffer so that the run goes out in a single
    // write.
    std::vector<char> out(buffer_.size());
    for (size_t i = 0; i < idx.size(); ++i)
        std::memcpy(&out[i * entrySize_], &buffer_[idx[i] * entrySize_], entrySize_);
    // Runs lie back to back, each starting where the previous run's entries end. A first run of
    // 293 entries of 14 bytes puts the second at offset 4102.
    uint64_t offset = runs_.empty() ? 0 : runs_.back().first + runs_.back().second * entrySize_;
    int rc = writeFully(spillFd_, out.data(), out.size(), offset);
    if (rc != 0) return {static_cast<uint16_t>(rc), "Error writing " + spillPath_ + " [MakeIndex]"};
    runs_.emplace_back(offset, idx.size());
    // clear keeps the vector's capacity, so later batches reuse the memory.
    buffer_.clear();
    return {};
}

// One sorted run being read back in pieces during the merge.
struct TagBuilder::Run {
    int fd;
    uint64_t offset, left;
    size_t entrySize;
    std::vector<char> chunk;
    size_t pos = 0;

    // Reads the next piece of the run: at most 256 KiB of whole entries, and at least one entry.
    // With 14-byte entries that is 18724 entries. Returns false once the run is used up or a read
    // fails.
    bool refill() {
        if (left == 0) return false;
        uint64_t n = std::min<uint64_t>(left, std::max<size_t>(1, (256 * 1024) / entrySize));
        chunk.resize(n * entrySize);
        if (readFully(fd, chunk.data(), chunk.size(), offset) != 0) return false;
        offset += chunk.size();
        left -= n;
        pos = 0;
        return true;
    }
    const char* current() const { return chunk.data() + pos; }
    // Moves to the next entry and reads another piece when the current one is exhausted; false
    // means the run has no entries left.
    bool advance() {
        pos += entrySize;
        return pos < chunk.size() || refill();
    }
};

Status TagBuilder::checkSpace() {
    // Estimates the tree in nodes of kNodeSize bytes, given as KB: one leaf per maxKeys keys plus
    // two, one inner node per maxKeys of those, and four more. For 10000 keys with maxKeys 50 that
    // is 202 leaves, 4 inner nodes and 210 nodes in all. A negative free count (unknown) skips the
    // test.
    uint64_t nodes = count_ / std::max<uint16_t>(anchor_.maxKeys, 1) + 2;
    uint64_t needed = (nodes + nodes / anchor_.maxKeys + 4) * kNodeSize / 1024;
    int64_t free = fileIo().freeKBytes(file_.path());
    if (free >= 0 && static_cast<uint64_t>(free) < needed)
        return {err::DiskSpace, "Available disk space: " + std::to_string(free) + " KBytes;needed: " +
                                    std::to_string(needed) + " KBytes [MakeIndex]"};
    return {};
}

Status TagBuilder::finish() {
    Status s = checkSpace();
    if (!s) return s;
    // With no spilled run, every entry is still in the buffer, so it is sorted there and fed
    // straight from it.
    if (runs_.empty()) {
        std::vector<uint32_t> idx = sortedOrder(buffer_, entrySize_, anchor_.keyLength, order_);
        size_t i = 0;
        return writeSorted([&](std::string_view& key, uint32_t& rec) {
            if (i == idx.size()) return false;
            const char* e = &buffer_[idx[i++] * entrySize_];
            rec = recOf(e);
            key = std::string_view(e + 4, anchor_.keyLength);
            return true;
        });
    }
    // The remaining entries go out as a last run, so the merge reads only from the file.
    if (!buffer_.empty() && !(s = spill())) return s;
    std::vector<std::unique_ptr<Run>> runs;
    for (auto [offset, n] : runs_) {
        auto r = std::make_unique<Run>(Run{spillFd_, offset, n, entrySize_, {}, 0});
        if (!r->refill()) return {err::DiskRead, "Error reading " + spillPath_ + " [MakeIndex]"};
        runs.push_back(std::move(r));
    }
    const size_t klen = anchor_.keyLength;
    // priority_queue keeps its greatest element on top, so ordering by "later" puts on top the run
    // with the smallest current key (the lowest record number on ties).
    auto later = [&](Run* a, Run* b) {
        int r = order_(std::string_view(a->current() + 4, klen), std::string_view(b->current() + 4, klen));
        return r != 0 ? r > 0 : recOf(a->current()) > recOf(b->current());
    };
    std::priority_queue<Run*, std::vector<Run*>, decltype(later)> heap(later);
    for (auto& r : runs) heap.push(r.get());
    std::string held;
    return writeSorted([&](std::string_view& key, uint32_t& rec) {
        if (heap.empty()) return false;
        Run* r = heap.top();
        heap.pop();
        // The key is copied into held before advance(), because a refill overwrites the chunk that
        // holds the current entry. writeSorted uses the key before its next feed call.
        held.assign(r->current() + 4, klen);
        rec = recOf(r->current());
        key = held;
        if (r->advance()) heap.push(r);
        return true;
    });
}

// Writes full leaves from the sorted feed, then the inner levels, then the
// tag header. Unique tags keep the first item of each key.
Status TagBuilder::writeSorted(const std::function<bool(std::string_view& key, uint32_t& rec)>& feed) {
    const uint32_t ilen = anchor_.itemLength, maxKeys = anchor_.maxKeys;
    struct Child {
        uint32_t block;
        std::string maxKey;
    };
    std::vector<Child> level;
    NodeBytes node{};
    uint32_t inNode = 0;
    std::string lastKey;
    bool haveLast = false;
    // Writes the node being filled into a newly allocated block. The item count goes in its first
    // four bytes, and extra goes in the record slot of the item after the last one, with lastKey
    // beside it when extra is non-zero. Leaves pass 0; inner nodes pass the block of their last
    // child. Each node written is recorded in level with lastKey, its greatest key, for the level
    // above.
    auto flush = [&](uint32_t extra) -> Status {
        uint32_t block = 0;
        Status s = file_.allocate(block);
        if (!s) return s;
        dbf::putU32(&node[0], inNode);
        dbf::putU32(&node[kNodeItemsOffset + inNode * ilen], extra);
        if (extra != 0) std::memcpy(&node[kNodeItemsOffset + inNode * ilen + 4], lastKey.data(), lastKey.size());
        s = file_.writeNode(block, node);
        level.push_back({block, lastKey});
        node.fill(0);
        inNode = 0;
        return s;
    };
    std::string_view key;
    uint32_t rec = 0;
    while (feed(key, rec)) {
        // Sorted input puts equal keys next to each other, so comparing with the last kept key is
        // enough. The first of each group of equal keys, the one with the lowest record number, is
        // kept.
        if (anchor_.unique && haveLast && order_(key, lastKey) == 0) continue;
        // A node is written only when the next item doesn't fit, so every leaf but the last holds
        // exactly maxKeys items.
        if (inNode == maxKeys) {
            Status s = flush(0);
            if (!s) return s;
        }
        uint8_t* item = &node[kNodeItemsOffset + inNode * ilen];
        dbf::putU32(item, rec);
        std::memcpy(item + 4, key.data(), key.size());
        ++inNode;
        lastKey.assign(key);
        haveLast = true;
    }
    // The last leaf is written even when it is empty, so a tag without keys still has a root leaf.
    Status s = flush(0);
    if (!s) return s;
    // Inner levels: up to maxInnerKeys + 1 children per node, the last one in
    // the extra item.
    const uint32_t innerKeys = maxInnerKeys(anchor_.keyLength);
    while (level.size() > 1) {
        std::vector<Child> lower = std::move(level);
        level.clear();
        for (size_t i = 0; i < lower.size();) {
            // Each inner node takes up to innerKeys + 1 children. With innerKeys 30, 100 leaves
            // make nodes of 31, 31, 31 and 7 children, and those 4 nodes make the root.
            size_t n = std::min<size_t>(lower.size() - i, innerKeys + 1u);
            for (size_t k = 0; k + 1 < n; ++k) {
                uint8_t* item = &node[kNodeItemsOffset + inNode * ilen];
                dbf::putU32(item, lower[i + k].block);
                std::memcpy(item + 4, lower[i + k].maxKey.data(), lower[i + k].maxKey.size());
                ++inNode;
            }
            // The last child's greatest key becomes the node's own greatest key for the level
            // above.
            lastKey = lower[i + n - 1].maxKey;
            if (!(s = flush(lower[i + n - 1].block))) return s;
            i += n;
        }
    }
    // The tag header is allocated after the whole tree, so it follows the tree's blocks in the
    // file.
    anchor_.root = level.front().block;
    uint32_t headerBlock = 0;
    if (!(s = file_.allocate(headerBlock))) return s;
    anchor_.block = headerBlock;
    anchor_.encode();
    return file_.writeAnchor(anchor_);
}

}  // namespace engine::mdx
