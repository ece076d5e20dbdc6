// Production index (.mdx) layout.
//
// The file is addressed in blocks of 512 bytes (block n at byte n * 512);
// tree nodes and tag headers take 1024 bytes (two blocks). Integers are
// little-endian.
//
// File header, bytes 0-2047:
//   0   1   version, 2
//   1   3   creation date: year - 1900, month, day
//   4   16  table name without directory and extension, NUL-padded
//   20  2   node size in blocks, 2
//   22  2   node size in bytes, 1024
//   24  1   production flag, 1
//   25  1   tag slots, 48
//   26  1   tag slot length, 32
//   28  1   number of tags in use (0-47)
//   32  4   next free block
//   44  3   date of last update: year - 1900, month, day
//   512 48 * 32  tag table
//
// Tag table: slot 0 heads a binary tree of the tag names (its byte 17 holds
// the root entry, 1); slots 1-47 are the tags in creation order. A slot:
//   0   4   block of the tag header
//   4   11  tag name, upper case, NUL-terminated (at most 10 characters)
//   15  1   0x10 (unused)
//   16  1   name tree: entry of the subtree of smaller names (0 = none)
//   17  1   name tree: entry of the subtree of greater or equal names
//   18  1   name tree: parent entry
//   19  1   2
//   20  1   key type letter: C, N, F or D
//
// Tag header ("anchor"; the first 983 bytes of a 1024-byte area):
//   0   4   block of the root node
//   4   4   the file's size in blocks when the header was written (unused)
//   8   1   key format: 0x10, + 0x08 descending, + 0x40 unique
//   9   1   key type: C, N, F or D
//   12  2   key length (1-100)
//   14  2   maximum keys per node = 1012 div item length
//   16  2   1 for D keys, else 0
//   18  2   item length = 4 + key length rounded up to a multiple of 4
//   20  2   2 (unused)
//   23  1   unique flag
//   24  221 key expression, NUL-terminated
//   245 1   1 when the tag has a FOR condition
//   762 221 FOR condition, NUL-terminated
//
// Node (1024 bytes):
//   0   4   number of keys (low 16 bits used)
//   4   4   zero
//   8   n * item length   items: 4-byte pointer, then the key padded with
//                         zero bytes to the item length
//   8 + n * item length   4   extra pointer: 0 in a leaf; in an inner node the
//                             child holding the keys above its last key,
//                             followed by that child's greatest key (as the
//                             other dBASE engines write it), so an inner node
//                             holds one item fewer than a leaf may
// A leaf item points to a record number; an inner item points to a child node
// and carries the greatest key stored under it.
#pragma once

#include <cstdint>

namespace engine::mdx {

constexpr uint32_t kBlockSize = 512;
constexpr uint32_t kNodeSize = 1024;
constexpr uint32_t kNodeBlocks = 2;
constexpr uint32_t kHeaderSize = 2048;
constexpr uint32_t kHeaderBlocks = 4;
constexpr uint32_t kTagTableOffset = 512;
constexpr uint32_t kTagSlots = 48;
constexpr uint32_t kTagSlotSize = 32;
constexpr int kMaxTags = 47;
constexpr uint32_t kAnchorSize = 983;
constexpr uint32_t kNodeItemsOffset = 8;
constexpr uint32_t kNodeRoom = 1012;  // 1024 - 8 header bytes - 4 extra pointer
constexpr int kMaxKeyLength = 100;
constexpr int kMaxExpressionLength = 220;
constexpr uint32_t kMinimumFileSize = 3072;  // header + one tag header
constexpr uint32_t kNumericKeyLength = 12;
constexpr uint32_t kDateKeyLength = 8;

constexpr uint8_t kFormatBase = 0x10;
constexpr uint8_t kFormatDescending = 0x08;
constexpr uint8_t kFormatUnique = 0x40;

// Anchor offsets.
constexpr int kAnchorRoot = 0;
constexpr int kAnchorFileBlocks = 4;
constexpr int kAnchorFormat = 8;
constexpr int kAnchorKeyType = 9;
constexpr int kAnchorKeyLength = 12;
constexpr int kAnchorMaxKeys = 14;
constexpr int kAnchorDateFlag = 16;
constexpr int kAnchorItemLength = 18;
constexpr int kAnchorVersion = 20;
constexpr int kAnchorUnique = 23;
constexpr int kAnchorKeyExpr = 24;
constexpr int kAnchorHasFor = 245;
constexpr int kAnchorForExpr = 762;

inline uint32_t itemLength(uint32_t keyLength) { return 4 + (keyLength + 3) / 4 * 4; }
inline uint32_t maxKeysPerNode(uint32_t keyLength) { return kNodeRoom / itemLength(keyLength); }
// Keyed items of an inner node: its extra item (pointer and key) must fit too.
inline uint32_t maxInnerKeys(uint32_t keyLength) {
    return (kNodeSize - kNodeItemsOffset) / itemLength(keyLength) - 1;
}

}  // namespace engine::mdx
