// The B-tree of one tag: searching, stepping along the leaves, inserting and
// removing keys. Nodes are read through the file's cache and written through
// at once.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mdx_file.h"
#include "engine/mdx_keys.h"
#include "engine/status.h"

namespace engine::mdx {

struct PathStep {
    uint32_t block = 0;
    uint32_t index = 0;  // inner: child taken (count = the extra pointer); leaf: item
};

// A place in the tag: the node path down to a leaf item.
struct Position {
    std::vector<PathStep> path;
    bool atEnd = false;    // past the last key
    bool atBegin = false;  // before the first key
    // The item at the position (valid when neither mark is set).
    std::string key;
    uint32_t recNo = 0;
    bool onItem() const { return !atEnd && !atBegin && !path.empty(); }
};

struct NodeView;

class TagTree {
public:
    TagTree(MdxFile& file, Anchor& anchor);

    // First key whose first compareLength bytes are not less than key's (in
    // the tag's order); atEnd when there is none.
    Status seek(std::string_view key, size_t compareLength, Position& pos);
    Status first(Position& pos);
    Status last(Position& pos);
    Status next(Position& pos);
    Status prior(Position& pos);
    // Moves pos (at the first equal key) along equal keys to recNo.
    Status findRecord(std::string_view key, uint32_t recNo, Position& pos, bool& found);

    // Inserts before any equal keys. When the key went into its leaf in
    // place (no split), placed (if given) is set to where it stands.
    Status insert(std::string_view key, uint32_t recNo, Position* placed = nullptr);
    Status remove(std::string_view key, uint32_t recNo, bool& removed);
    Status contains(std::string_view key, bool& found);

    // Calls visit(key, recNo) for every key in order; false from visit stops.
    template <typename Visit>
    Status walk(Visit visit) {
        Position pos;
        Status s = first(pos);
        for (uint64_t steps = 0; s && pos.onItem(); ++steps) {
            if (steps > keyLimit()) return {222, "Error reading index file: " + file_.path() + " [SeekAndRead]"};
            if (!visit(pos.key, pos.recNo)) break;
            s = next(pos);
        }
        return s;
    }

    const KeyOrder& order() const { return order_; }

private:
    struct Node;
    // A leaf changed in place in the file's cache: its bytes, key count and
    // item length.
    struct LeafEdit {
        uint8_t* p = nullptr;
        uint32_t count = 0;
        uint32_t ilen = 0;
        size_t offset(uint32_t i) const { return kNodeItemsOffset + static_cast<size_t>(i) * ilen; }
        // Where items up to i end within the stored node.
        size_t stored(uint32_t i) const { return offset(i) < kNodeSize ? offset(i) : kNodeSize; }
    };
    Status editLeaf(uint32_t block, LeafEdit& leaf);
    Status load(uint32_t block, Node& n);
    Status view(uint32_t block, NodeView& n);
    Status store(const Node& n);
    Status descend(std::string_view key, size_t compareLength, Position& pos);
    uint32_t pathCount(uint32_t block);
    Status descendEdge(uint32_t block, bool leftmost, Position& pos);
    Status stepLeaf(Position& pos, bool forward);
    Status fill(Position& pos);
    Status insertInto(std::vector<PathStep>& path, size_t level, Node& node);
    Status splitUp(std::vector<PathStep>& path, size_t level, Node& node);
    std::string corrupt(const char* where) const;
    void resetBudget();
    uint64_t keyLimit() const;

    MdxFile& file_;
    Anchor& anchor_;
    KeyOrder order_;
    uint32_t visitBudget_ = 0;
};

}  // namespace engine::mdx
