// An open .mdx file: its header, tag slots and anchors, and cached nodes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/date_text.h"
#include "engine/mdx_format.h"
#include "engine/status.h"

namespace engine::mdx {

// A tag header as stored.
struct Anchor {
    uint32_t block = 0;  // where the header lives
    uint32_t root = 0;
    uint8_t format = kFormatBase;
    char keyType = 'C';
    uint16_t keyLength = 0;
    uint16_t maxKeys = 0;
    uint16_t itemLength = 0;
    bool unique = false;
    bool descending() const { return (format & kFormatDescending) != 0; }
    std::string keyExpr;
    std::string forExpr;
    std::array<uint8_t, kAnchorSize> raw{};  // bytes we do not interpret

    // Builds the stored bytes from the fields.
    void encode();
    // Reads the fields from raw; false when they make no sense.
    bool decode();
};

struct TagSlot {
    uint32_t headerBlock = 0;
    std::string name;
    char keyType = 'C';
};

using NodeBytes = std::array<uint8_t, kNodeSize>;

class MdxFile {
public:
    MdxFile() = default;
    ~MdxFile();
    MdxFile(const MdxFile&) = delete;
    MdxFile& operator=(const MdxFile&) = delete;

    // Creates an empty index file (no tags) and opens it.
    Status create(const std::string& path, const std::string& tableName, const CivilDate& today);
    Status open(const std::string& path, bool readOnly);
    void close();
    // Completes a newly built file: pads it to the smallest size an opener
    // accepts, forces it to the disk and closes it.
    Status finish();
    bool isOpen() const { return fd_ >= 0; }
    // A shared index (its table is not exclusive) writes its header and tag
    // headers under the index file lock (lock_offsets.h).
    void setShared(bool shared) { shared_ = shared; }
    const std::string& path() const { return path_; }
    int fd() const { return fd_; }

    // Rereads the header (tag slots, next free block) and forgets cached nodes.
    Status reload();
    const std::vector<TagSlot>& tagSlots() const { return slots_; }
    // The table name the header was written for.
    std::string tableName() const;

    Status readAnchor(uint32_t block, Anchor& out);
    Status writeAnchor(const Anchor& a);

    // Node access through the cache; blocks are checked against the file size.
    Status readNode(uint32_t block, NodeBytes& out);
    // The cached bytes of a node, valid until the next node is read or written.
    Status viewNode(uint32_t block, const uint8_t*& bytes);
    Status writeNode(uint32_t block, const NodeBytes& bytes);
    // Changing a node in place: editNode gives its cached bytes to change,
    // valid until the next node is read or written; nodeEdited then writes
    // them (or holds them back under write-back). A failed write drops the
    // node from the cache, so that the file's bytes are read again.
    Status editNode(uint32_t block, uint8_t*& bytes);
    Status nodeEdited(uint32_t block);
    // Takes two blocks from the end of the file for a new node (or header).
    Status allocate(uint32_t& block);
    uint32_t nextFreeBlock() const { return nextFree_; }
    // Enters a tag in the next slot (removing a slot of the same name first),
    // rebuilds the name tree and writes the header.
    Status addSlot(const TagSlot& slot, const CivilDate& today);
    Status writeHeader(const CivilDate* lastUpdate);
    uint32_t blocksInFile() const;
    void forgetCache() {
        cache_.clear();
        forgetRecent();
    }
    // Write-back: node writes and block allocations stay in memory until
    // flush (or close, finish, reload, a full cache). Only for a file no one
    // else reads meanwhile: an index being built, or one of an exclusive
    // table.
    void setWriteBack(bool on) { writeBack_ = on; }
    Status flush();

private:
    void encodeSlots();
    Status writeBytes(const void* data, size_t n, uint64_t offset, const char* tag);
    // The index file lock around writes of the header and tag headers
    // (only when shared); unlockIndex answers the write's status, or the
    // failed release when the write succeeded.
    Status lockIndex();
    Status unlockIndex(Status written);
    Status writeLocked(const void* data, size_t n, uint64_t offset, const char* tag);

    int fd_ = -1;
    std::string path_;
    bool readOnly_ = false;
    bool shared_ = false;
    std::array<uint8_t, kHeaderSize> header_{};
    std::vector<TagSlot> slots_;
    uint32_t nextFree_ = kHeaderBlocks;
    uint64_t fileSize_ = 0;
    struct CachedNode {
        NodeBytes bytes;
        bool dirty = false;  // held back, not written yet
    };
    std::unordered_map<uint32_t, CachedNode> cache_;
    // The nodes last found in cache_, direct-mapped by block (entries of an
    // unordered map stay where they are until erased). An entry counts only
    // while its generation is the current one: forgetting them all is one
    // increment.
    struct Recent {
        uint32_t block = 0;
        uint32_t generation = 0;
        CachedNode* node = nullptr;
    };
    std::vector<Recent> recent_;
    uint32_t generation_ = 1;
    void forgetRecent() {
        if (++generation_ == 0) {  // wrapped: no old entry may count again
            recent_.assign(recent_.size(), Recent{});
            generation_ = 1;
        }
    }
    // The cached node of block, or nullptr.
    CachedNode* cachedNode(uint32_t block);
    Status loadNode(uint32_t block, CachedNode*& node);
    Status dropAll();
    bool writeBack_ = false;
    std::vector<uint32_t> dirty_;  // blocks of nodes not written yet
    bool nextFreeDirty_ = false;
};

}  // namespace engine::mdx
