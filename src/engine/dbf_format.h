// Table file (.dbf) layout.
//
// dBASE III/IV layout (versions 0x03, 0x83, 0x8B, 0xF5); integers little-endian.
//
//   offset width  content
//   0      1      version byte
//   1      1      year of last update - 1900
//   2      1      month of last update (1-12)
//   3      1      day of last update (1-31)
//   4      4      record count, unsigned 32-bit
//   8      2      header length = offset of the first record
//   10     2      record length including the deleted flag
//   12     20     reserved, zero when created; bytes 16-27 are re-read from
//                 the file before every header rewrite, so values another
//                 program keeps there survive; byte 28 = 1 when the table has
//                 a production index (.mdx)
//   32     32*n   field descriptors
//   32+32n 1      terminator 0x0D
//
// Field descriptor (32 bytes): name 0-10 (ASCII, NUL-padded, upper case, at
// most 10 significant characters), type letter 11, length 16, decimals 17,
// everything else zero.
//
// Versions 0x04 and 0x8C: the 32-byte prolog is followed by 36 more header
// bytes (68 in all) and descriptors are 48 bytes: name 0-31, type 32,
// length 33, decimals 34. Field count = (header length - 68) div 48.
//
// Version 0x02 (oldest, never with memo): fixed 521-byte header. Byte 0
// version; 1-2 record count (16-bit); 3-5 last update as month, day,
// year - 1900; 6-7 record length; from byte 8 up to 32 descriptors of 16 bytes
// (name 0-10, type 11, length 12, data address 13-14 ignored, decimals 15),
// ended by a descriptor whose first byte is 0x0D. Records start at 521.
//
// Records follow the header without gaps: record k (from 1) starts at
// header length + (k - 1) * record length. Byte 0 is the deleted flag ('*'
// deleted, ' ' active); fields follow in descriptor order, no separators.
// After the last record a table the engine appended to ends in 0x1A.
#pragma once

#include <cstdint>

namespace engine::dbf {

constexpr int kPrologSize = 32;
constexpr int kDescriptorSize = 32;
constexpr int kLevel7PrologSize = 68;  // versions 0x04 and 0x8C
constexpr int kLevel7DescriptorSize = 48;
constexpr int kLegacyHeaderSize = 521;  // version 0x02
constexpr int kLegacyDescriptorSize = 16;
constexpr int kLegacyMaxFields = 32;
constexpr uint8_t kTerminator = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;
constexpr char kDeletedFlag = '*';
constexpr char kActiveFlag = ' ';
constexpr int kMaxFields = 255;
constexpr int kProductionIndexByte = 28;

constexpr uint8_t kVersionPlain = 0x03;
constexpr uint8_t kVersionMemo = 0x8B;  // written for new tables with memo

// Bytes 16-27 are kept from the file on every header rewrite.
constexpr int kPreservedFrom = 16;
constexpr int kPreservedTo = 28;

inline bool isAcceptedVersion(uint8_t v) {
    return v == 0x02 || v == 0x03 || v == 0x04 || v == 0x83 || v == 0x8B || v == 0x8C || v == 0xF5;
}
inline bool versionHasMemo(uint8_t v) { return (v & 0x80) != 0; }
inline bool isLevel7Layout(uint8_t v) { return v == 0x04 || v == 0x8C; }

inline uint16_t getU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t getU32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void putU16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
inline void putU32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

}  // namespace engine::dbf
