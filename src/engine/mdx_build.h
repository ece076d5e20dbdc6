// Building one tag: (key, record) items are collected, sorted (in memory, or
// in sorted runs spilled to a temporary file and merged when they exceed the
// memory budget), and written bottom-up: full leaves left to right, then each
// inner level, then the tag header.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mdx_file.h"
#include "engine/mdx_keys.h"
#include "engine/status.h"

namespace engine::mdx {

class TagBuilder {
public:
    // anchor: key type, lengths, flags and expressions already set.
    TagBuilder(MdxFile& file, Anchor& anchor, size_t memoryBudget);
    ~TagBuilder();

    Status add(std::string_view key, uint32_t recNo);
    // Sorts, writes the tree and the tag header; sets anchor.root/block.
    Status finish();
    uint64_t keyCount() const { return count_; }

private:
    struct Run;
    Status spill();
    Status writeSorted(const std::function<bool(std::string_view& key, uint32_t& rec)>& feed);
    Status checkSpace();

    MdxFile& file_;
    Anchor& anchor_;
    KeyOrder order_;
    size_t budget_;
    size_t entrySize_;
    std::vector<char> buffer_;  // entries: 4-byte record number, then the key
    uint64_t count_ = 0;
    std::string spillPath_;
    int spillFd_ = -1;
    std::vector<std::pair<uint64_t, uint64_t>> runs_;  // offset, entries
};

}  // namespace engine::mdx
