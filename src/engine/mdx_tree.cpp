/*
 * Implements a tag's B-tree. Lookups and stepping read nodes in place through the file's cache as
 * NodeView. Structural changes copy a node into the larger Node, change it and write it back. A
 * Position keeps the whole root-to-leaf path, so next, prior and stepLeaf climb and re-descend
 * without parent links. Every public operation resets visitBudget_, directly or through seek,
 * first or next; each view or load spends from it, so a cyclic or damaged tree ends in an error.
 * Insertion keeps each inner item's key at or above every key below it, splitting overfull nodes
 * upward and growing a new root when the root splits; removal only deletes the leaf item.
 */
#include "engine/mdx_tree.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/dbf_format.h"
#include "engine/errors.h"

namespace engine::mdx {
namespace {
// Deepest path accepted by descend and descendEdge before the tree is treated as corrupt.
constexpr size_t kMaxDepth = 64;
}

// A node being read or changed, with room for one item more than fits on
// disk (an overfull node is split before it is stored).
struct TagTree::Node {
    // block is where store writes the node; ilen and klen are the item and key lengths taken from
    // the anchor.
    uint32_t block = 0;
    uint32_t ilen = 0, klen = 0;
    // On the stack: an item is at most kNodeRoom bytes (checked when the
    // tag header is read).
    std::array<uint8_t, kNodeSize + 2 * kNodeRoom> bytes;
    // Working size: the stored node plus two spare items, which is the span reset and load clear.
    size_t size() const { return kNodeSize + 2 * ilen; }

    // Only the low 16 bits hold the count; setCount writes all 32 bits.
    uint32_t count() const { return dbf::getU32(&bytes[0]) & 0xFFFF; }
    void setCount(uint32_t c) { dbf::putU32(&bytes[0], c); }
    uint8_t* item(uint32_t i) { return &bytes[kNodeItemsOffset + i * ilen]; }
    const uint8_t* item(uint32_t i) const { return &bytes[kNodeItemsOffset + i * ilen]; }
    uint32_t pointer(uint32_t i) const { return dbf::getU32(item(i)); }
    std::string_view key(uint32_t i) const { return {reinterpret_cast<const char*>(item(i) + 4), klen}; }
    // A node holds count items followed by one extra item. Its pointer is the rightmost child of
    // an inner node and 0 in a leaf, which is how leaf() tells them apart.
    uint32_t extra() const { return dbf::getU32(item(count())); }
    void setExtra(uint32_t v) { dbf::putU32(item(count()), v); }
    bool leaf() const { return extra() == 0; }
    uint32_t child(uint32_t i) const { return i < count() ? pointer(i) : extra(); }

    void setKey(uint32_t i, std::string_view k) {
        // The whole key area is zeroed first, so a shorter key is padded with zero bytes; a longer
        // key is cut at klen.
        std::memset(item(i) + 4, 0, ilen - 4);
        std::memcpy(item(i) + 4, k.data(), std::min<size_t>(k.size(), klen));
    }
    // The greatest key of the extra child (inner nodes).
    std::string_view extraKey() const { return key(count()); }
    void insertItem(uint32_t i, uint32_t ptr, std::string_view k) {
        uint32_t n = count();
        // Moves items i..n, the extra item included, up one slot. The spare room holds the result
        // when the node was already full.
        std::memmove(item(i + 1), item(i), (n - i + 1) * ilen);
        dbf::putU32(item(i), ptr);
        setKey(i, k);
        setCount(n + 1);
    }
    void removeItem(uint32_t i) {
        uint32_t n = count();
        // Shifts items i+1..n, the extra item included, down one slot and clears the slot left at
        // n.
        std::memmove(item(i), item(i + 1), (n - i) * ilen);
        std::memset(item(n), 0, ilen);
        setCount(n - 1);
    }
    void reset(uint32_t b) {
        block = b;
        std::memset(bytes.data(), 0, size());
    }
};

// A node read in place from the cache.
struct NodeView {
    const uint8_t* p = nullptr;
    uint32_t ilen = 0, klen = 0;

    uint32_t count() const { return dbf::getU32(p) & 0xFFFF; }
    const uint8_t* item(uint32_t i) const { return p + kNodeItemsOffset + i * ilen; }
    uint32_t pointer(uint32_t i) const { return dbf::getU32(item(i)); }
    std::string_view key(uint32_t i) const { return {reinterpret_cast<const char*>(item(i) + 4), klen}; }
    uint32_t extra() const { return dbf::getU32(item(count())); }
    bool leaf() const { return extra() == 0; }
    uint32_t child(uint32_t i) const { return i < count() ? pointer(i) : extra(); }
};

Status TagTree::view(uint32_t block, NodeView& n) {
    // Post-decrement: the check sees the value before spending, so a budget of N allows N reads.
    if (visitBudget_-- == 0) return {err::CorruptedIndex, corrupt("SeekAndRead")};
    // Block 0 is never a node, since a 0 child pointer marks a leaf; reaching it means the path is
    // broken.
    if (block == 0) return {err::Internal, "Invalid Node Number (0) " + file_.path() + " [GetNode]"};
    n.ilen = anchor_.itemLength;
    n.klen = anchor_.keyLength;
    Status s = file_.viewNode(block, n.p);
    if (!s) return s;
    // Rejecting an oversized count bounds every item index that callers derive from count().
    if (n.count() > anchor_.maxKeys) return {err::CorruptedIndex, corrupt("SeekAndRead")};
    return {};
}

TagTree::TagTree(MdxFile& file, Anchor& anchor)
    : file_(file), anchor_(anchor), order_{anchor.keyType, anchor.descending()} {}

// Every operation may read at most as many nodes as the file holds (plus
// the path): a damaged file with cycles ends in an error, not a loop.
uint64_t TagTree::keyLimit() const {
    // Example: 40 nodes in the file and 20 keys per node allow (40 + 1) * 20 = 820 key steps.
    return (static_cast<uint64_t>(file_.blocksInFile() / kNodeBlocks) + 1) * anchor_.maxKeys;
}

// Allows every node to be read twice, plus two full paths of kMaxDepth (64) levels.
void TagTree::resetBudget() { visitBudget_ = 2 * (file_.blocksInFile() / kNodeBlocks) + 2 * 64; }

std::string TagTree::corrupt(const char* where) const {
    return "Error reading index file: " + file_.path() + " [" + where + "]";
}

Status TagTree::load(uint32_t block, Node& n) {
    if (visitBudget_-- == 0) return {err::CorruptedIndex, corrupt("SeekAndRead")};
    if (block == 0)
        return {err::Internal, "Invalid Node Number (0) " + file_.path() + " [GetNode]"};
    n.block = block;
    n.ilen = anchor_.itemLength;
    n.klen = anchor_.keyLength;
    // The spare room is cleared too, so items beyond the stored bytes read as zero.
    std::memset(n.bytes.data(), 0, n.size());
    NodeBytes raw;
    Status s = file_.readNode(block, raw);
    if (!s) return s;
    std::memcpy(n.bytes.data(), raw.data(), raw.size());
    if (n.count() > anchor_.maxKeys) return {err::CorruptedIndex, corrupt("SeekAndRead")};
    return {};
}

Status TagTree::store(const Node& n) {
    NodeBytes raw;
    // Only the stored node's bytes go out. Anything in the spare room must have been split off
    // before this call.
    std::memcpy(raw.data(), n.bytes.data(), raw.size());
    return file_.writeNode(n.block, raw);
}

namespace {

// First item whose key (first len bytes) is not less than key.
template <typename NodeT>
uint32_t lowerBound(const NodeT& n, std::string_view key, size_t len, const KeyOrder& order) {
    uint32_t lo = 0, hi = n.count();
    // Both sides are cut to len bytes, so a shorter compareLength finds the first key with that
    // prefix.
    std::string_view k = key.substr(0, len);
    while (lo < hi) {
        uint32_t mid = (lo + hi) / 2;
        // order_ applies the tag's direction, so in a descending tag "less" means later in byte or
        // numeric order.
        if (order(n.key(mid).substr(0, len), k) < 0) lo = mid + 1;
        else hi = mid;
    }
    return lo;
}

}  // namespace

Status TagTree::fill(Position& pos) {
    NodeView leaf;
    Status s = view(pos.path.back().block, leaf);
    if (!s) return s;
    uint32_t i = pos.path.back().index;
    // An index past the leaf's items is reported as corruption rather than read.
    if (i >= leaf.count()) return {err::CorruptedIndex, corrupt("SeekAndRead")};
    pos.key.assign(leaf.key(i));
    pos.recNo = leaf.pointer(i);
    pos.atEnd = pos.atBegin = false;
    return {};
}

Status TagTree::descend(std::string_view key, size_t compareLength, Position& pos) {
    // Starts from an empty path. On success the last step is a leaf, and its index may equal the
    // leaf's count when every key there is smaller.
    pos = Position{};
    uint32_t block = anchor_.root;
    NodeView n;
    for (size_t depth = 0;; ++depth) {
        if (depth == kMaxDepth) return {err::CorruptedIndex, corrupt("SeekAndRead")};
        Status s = view(block, n);
        if (!s) return s;
        // In an inner node, an index equal to count selects the extra child; this happens when key
        // exceeds every item key there.
        uint32_t i = lowerBound(n, key, compareLength, order_);
        pos.path.push_back({block, i});
        if (n.leaf()) return {};
        block = n.child(i);
    }
}

Status TagTree::descendEdge(uint32_t block, bool leftmost, Position& pos) {
    NodeView n;
    // Depth starts at the steps already on the path, so a re-descent from mid-tree shares the
    // kMaxDepth limit.
    for (size_t depth = pos.path.size();; ++depth) {
        if (depth >= kMaxDepth) return {err::CorruptedIndex, corrupt("SeekAndRead")};
        Status s = view(block, n);
        if (!s) return s;
        if (n.leaf()) {
            // An empty leaf still gets index 0; callers check its count and step on.
            pos.path.push_back({block, leftmost || n.count() == 0 ? 0 : n.count() - 1});
            return {};
        }
        // A rightmost descent takes the extra child at index count.
        uint32_t i = leftmost ? 0 : n.count();
        pos.path.push_back({block, i});
        block = n.child(i);
    }
}

// Moves from the current leaf to the next (previous) non-empty one.
Status TagTree::stepLeaf(Position& pos, bool forward) {
    NodeView n;
    pos.path.pop_back();
    while (!pos.path.empty()) {
        PathStep& top = pos.path.back();
        Status s = view(top.block, n);
        if (!s) return s;
        // Forward may advance up to index count, the extra child; backward stops at child 0.
        bool more = forward ? top.index < n.count() : top.index > 0;
        if (!more) {
            pos.path.pop_back();
            continue;
        }
        top.index = forward ? top.index + 1 : top.index - 1;
        s = descendEdge(n.child(top.index), forward, pos);
        if (!s) return s;
        NodeView leaf;
        s = view(pos.path.back().block, leaf);
        if (!s) return s;
        if (leaf.count() > 0) return fill(pos);
        // An empty leaf is popped, and the climb continues from the inner node just above it,
        // which descendEdge left on the path.
        pos.path.pop_back();
    }
    // Nothing is left after climbing past the root. The position becomes the end mark going
    // forward, or the begin mark going backward.
    pos.atEnd = forward;
    pos.atBegin = !forward;
    return {};
}

Status TagTree::seek(std::string_view key, size_t compareLength, Position& pos) {
    resetBudget();
    Status s = descend(key, compareLength, pos);
    if (!s) return s;
    NodeView leaf;
    s = view(pos.path.back().block, leaf);
    if (!s) return s;
    // The index equals count when every key in the reached leaf is smaller. The answer is then the
    // first key of the next non-empty leaf, or atEnd.
    if (pos.path.back().index < leaf.count()) return fill(pos);
    return stepLeaf(pos, true);
}

Status TagTree::first(Position& pos) {
    resetBudget();
    pos = Position{};
    Status s = descendEdge(anchor_.root, true, pos);
    if (!s) return s;
    NodeView leaf;
    s = view(pos.path.back().block, leaf);
    if (!s) return s;
    return leaf.count() > 0 ? fill(pos) : stepLeaf(pos, true);
}

Status TagTree::last(Position& pos) {
    resetBudget();
    pos = Position{};
    Status s = descendEdge(anchor_.root, false, pos);
    if (!s) return s;
    NodeView leaf;
    s = view(pos.path.back().block, leaf);
    if (!s) return s;
    return leaf.count() > 0 ? fill(pos) : stepLeaf(pos, false);
}

Status TagTree::next(Position& pos) {
    resetBudget();
    // Stepping past the end stays at the end; from the begin mark, next lands on the first key.
    if (pos.atEnd) return {};
    if (pos.atBegin || pos.path.empty()) return first(pos);
    NodeView leaf;
    Status s = view(pos.path.back().block, leaf);
    if (!s) return s;
    if (pos.path.back().index + 1 < leaf.count()) {
        ++pos.path.back().index;
        return fill(pos);
    }
    return stepLeaf(pos, true);
}

Status TagTree::prior(Position& pos) {
    resetBudget();
    if (pos.atBegin) return {};
    if (pos.atEnd || pos.path.empty()) return last(pos);
    // The leaf index comes from the last fill, so stepping back within the leaf needs no check
    // against the count.
    if (pos.path.back().index > 0) {
        --pos.path.back().index;
        return fill(pos);
    }
    return stepLeaf(pos, false);
}

Status TagTree::findRecord(std::string_view key, uint32_t recNo, Position& pos, bool& found) {
    found = false;
    Status s = seek(key, anchor_.keyLength, pos);
    // The equal keys are read in their leaves, one leaf after the other.
    const uint64_t limit = keyLimit();
    for (uint64_t steps = 0; s && pos.onItem();) {
        NodeView leaf;
        if (!(s = view(pos.path.back().block, leaf))) return s;
        // i refers to the path's own leaf index, so the position advances with the scan and fill
        // reports the item it stopped on.
        for (uint32_t& i = pos.path.back().index; i < leaf.count(); ++i) {
            if (++steps > limit) return {err::CorruptedIndex, corrupt("SeekAndRead")};
            // The scan passed the equal keys without meeting recNo: found stays false and pos
            // shows the first greater key.
            if (order_(leaf.key(i), key) != 0) return fill(pos);
            if (leaf.pointer(i) == recNo) {
                found = true;
                return fill(pos);
            }
        }
        // Each move to another leaf gets a fresh read budget; the total stays bounded by the step
        // limit.
        resetBudget();
        s = stepLeaf(pos, true);
    }
    return s;
}

Status TagTree::contains(std::string_view key, bool& found) {
    Position pos;
    Status s = seek(key, anchor_.keyLength, pos);
    // Requires equality on the full key, unlike the prefix match that seek allows.
    found = s && pos.onItem() && order_(pos.key, key) == 0;
    return s;
}

Status TagTree::remove(std::string_view key, uint32_t recNo, bool& removed) {
    removed = false;
    Position pos;
    Status s = findRecord(key, recNo, pos, removed);
    if (!s || !removed) return s;
    // In place in the cache; the bytes past the node's end (the greatest
    // key of a full leaf's extra item) are not stored anyway.
    const PathStep& at = pos.path.back();
    LeafEdit leaf;
    if (!(s = editLeaf(at.block, leaf))) return s;
    const uint32_t n = leaf.count;
    // The extra item's pointer must lie within the stored node, because the shift below copies it.
    if (at.index >= n || leaf.offset(n) + 4 > kNodeSize) return {err::CorruptedIndex, corrupt("SeekAndRead")};
    // Example: with 3 items, removing index 1 moves item 2 and item 3 (the extra item) down one
    // slot, cut at the stored end; the freed tail is then zeroed.
    const size_t len = leaf.stored(n + 1) - leaf.offset(at.index + 1);
    std::memmove(leaf.p + leaf.offset(at.index), leaf.p + leaf.offset(at.index + 1), len);
    std::memset(leaf.p + leaf.offset(at.index) + len, 0, leaf.stored(n + 1) - leaf.offset(at.index) - len);
    // No merge or inner-key update follows. The leaf may become empty, which stepLeaf skips.
    dbf::putU32(leaf.p, n - 1);
    // The bytes were changed in the cache; nodeEdited tells the file that this block changed.
    return file_.nodeEdited(at.block);
}

Status TagTree::editLeaf(uint32_t block, LeafEdit& leaf) {
    leaf.ilen = anchor_.itemLength;
    Status s = file_.editNode(block, leaf.p);
    // As in the Node accessors, only the low 16 bits hold the count.
    if (s) leaf.count = dbf::getU32(leaf.p) & 0xFFFF;
    return s;
}

// Keys in a node just descended through (read in place from the cache).
uint32_t TagTree::pathCount(uint32_t block) {
    const uint8_t* p = nullptr;
    // A failed read yields a count no path index can equal, so that level is treated as not on the
    // extra child. It spends no read budget.
    return file_.viewNode(block, p) ? dbf::getU32(p) & 0xFFFF : 0xFFFFFFFFu;
}

Status TagTree::insert(std::string_view key, uint32_t recNo, Position* placed) {
    resetBudget();
    Position pos;
    Status s = descend(key, anchor_.keyLength, pos);
    if (!s) return s;
    // A key above every key of an extra child becomes that child's greatest
    // key in the inner nodes above it.
    for (size_t level = 0; level + 1 < pos.path.size(); ++level) {
        // Only levels where the path took the extra child need raising. Any other child was chosen
        // by lowerBound because its item key is at or above key.
        if (pos.path[level].index != pathCount(pos.path[level].block)) continue;  // not the extra child
        Node inner;
        if (!(s = load(pos.path[level].block, inner))) return s;
        // A key at or below the recorded greatest key leaves the node untouched.
        if (order_(key, inner.extraKey()) <= 0) continue;
        inner.setKey(inner.count(), key);
        if (!(s = store(inner))) return s;
    }
    // A leaf with room takes the key in place in the cache.
    const PathStep& at = pos.path.back();
    LeafEdit edit;
    if (!(s = editLeaf(at.block, edit))) return s;
    const uint32_t n = edit.count, ilen = edit.ilen;
    // The key goes in place only when the leaf is not full and the new item fits before the stored
    // end. Otherwise the leaf is rebuilt in a Node and may split.
    if (n < anchor_.maxKeys && at.index <= n && edit.offset(at.index + 1) + 4 <= kNodeSize) {
        // What moves past the node's end (the greatest key of the extra
        // item of a leaf just filled) is not stored anyway.
        uint8_t* item = edit.p + edit.offset(at.index);
        // The move ends at stored(n + 2), the shifted extra item clipped to the node, so nothing
        // is written past the cached block.
        std::memmove(item + ilen, item, edit.stored(n + 2) - edit.offset(at.index + 1));
        dbf::putU32(item, recNo);
        std::memset(item + 4, 0, ilen - 4);
        std::memcpy(item + 4, key.data(), std::min<size_t>(key.size(), anchor_.keyLength));
        dbf::putU32(edit.p, n + 1);
        if (placed) {
            // Only this path fills placed; after a split it is left unchanged.
            placed->path = pos.path;
            placed->key.assign(reinterpret_cast<const char*>(item + 4), anchor_.keyLength);
            placed->recNo = recNo;
            placed->atEnd = placed->atBegin = false;
        }
        return file_.nodeEdited(at.block);
    }
    Node leaf;
    s = load(at.block, leaf);
    if (!s) return s;
    leaf.insertItem(at.index, recNo, key);
    // Passes the leaf's level, the last path step, to insertInto, which stores the leaf or splits
    // it upward.
    return insertInto(pos.path, pos.path.size() - 1, leaf);
}

Status TagTree::insertInto(std::vector<PathStep>& path, size_t level, Node& node) {
    // Leaves hold up to anchor_.maxKeys; inner nodes use the limit from maxInnerKeys.
    if (node.count() <= (node.leaf() ? anchor_.maxKeys : maxInnerKeys(anchor_.keyLength))) return store(node);
    return splitUp(path, level, node);
}

// Splits an overfull node: a new node at the end of the file takes the upper
// half; each half is then entered in the parent by its greatest key.
Status TagTree::splitUp(std::vector<PathStep>& path, size_t level, Node& node) {
    // Example: 7 items split into a low half of 4 and a high half of 3.
    const uint32_t n = node.count(), highCount = n / 2, lowCount = n - highCount;
    const bool leaf = node.leaf();
    uint32_t newBlock = 0;
    Status s = file_.allocate(newBlock);
    if (!s) return s;
    Node high = node;
    high.reset(newBlock);
    // Copies the high items and the extra item after them, so the high node inherits the old extra
    // pointer and greatest key.
    std::memcpy(high.item(0), node.item(lowCount), (highCount + 1) * node.ilen);
    high.setCount(highCount);
    std::string lowMax(node.key(lowCount - 1));
    // A leaf's greatest key is its last item; an inner node's is the key kept on its extra item.
    std::string highMax(leaf ? high.key(highCount - 1) : high.extraKey());
    uint32_t lowExtra = leaf ? 0 : node.pointer(lowCount - 1);
    // An inner low half gives up its last item: that item's pointer becomes the extra child, with
    // lowMax as the extra key. Of 4 low items, 3 stay as items.
    uint32_t keep = leaf ? lowCount : lowCount - 1;
    std::memset(node.item(keep), 0, node.size() - kNodeItemsOffset - keep * node.ilen);
    node.setCount(keep);
    node.setExtra(lowExtra);
    if (!leaf) node.setKey(keep, lowMax);
    // Both halves are written before the parent is touched.
    if (!(s = store(high)) || !(s = store(node))) return s;

    if (level == 0) {
        uint32_t rootBlock = 0;
        if (!(s = file_.allocate(rootBlock))) return s;
        // Copies node only to inherit its item and key lengths; reset then clears the bytes.
        Node root = node;
        root.reset(rootBlock);
        root.insertItem(0, node.block, lowMax);
        root.setExtra(newBlock);
        // After the insert, item 1 is the root's extra item; its key records the high half's
        // greatest key.
        root.setKey(1, highMax);
        if (!(s = store(root))) return s;
        anchor_.root = rootBlock;
        anchor_.encode();
        // The anchor holds the root block, so it must be rewritten for the new root to be found.
        return file_.writeAnchor(anchor_);
    }
    Node parent;
    if (!(s = load(path[level - 1].block, parent))) return s;
    uint32_t ci = path[level - 1].index;
    // The split node was reached through item ci. That item now points to the low half under
    // lowMax, and a new item after it takes the high half under the old key.
    if (ci < parent.count()) {
        std::string upper(parent.key(ci));
        parent.setKey(ci, lowMax);
        parent.insertItem(ci + 1, newBlock, upper);
    } else {
        // The split node was the extra child. It becomes an ordinary last item, and the high half
        // becomes the extra child, keeping the extra key already there.
        parent.insertItem(parent.count(), node.block, lowMax);
        parent.setExtra(newBlock);
    }
    // The parent may now be overfull in turn, which carries the split toward the root.
    return insertInto(path, level - 1, parent);
}

}  // namespace engine::mdx
