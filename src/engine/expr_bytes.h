// Byte-string comparisons for the machine's hot paths. Field texts are short
// (codes of 5-20 bytes), where a library memcmp call costs more than the
// comparison itself; these compare 8 bytes at a time inline.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine::expr {

inline uint64_t load8(const char* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// Eight bytes as a number that orders like the bytes do.
inline uint64_t load8Ordered(const char* p) {
    uint64_t v = load8(p);
    if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
    return v;
}

inline bool equalBytes(const char* a, const char* b, size_t n) {
    for (; n >= 8; n -= 8, a += 8, b += 8)
        if (load8(a) != load8(b)) return false;
    for (; n > 0; --n)
        if (*a++ != *b++) return false;
    return true;
}

inline bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && equalBytes(a.data(), b.data(), a.size());
}

inline bool startsWith(std::string_view text, std::string_view prefix) {
    return !prefix.empty() && text.size() >= prefix.size() &&
           equalBytes(text.data(), prefix.data(), prefix.size());
}

// Compares as unsigned bytes, a shorter text before its longer extensions:
// negative, zero or positive.
inline int compareTexts(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    const char* p = a.data();
    const char* q = b.data();
    for (; n >= 8; n -= 8, p += 8, q += 8) {
        uint64_t x = load8Ordered(p), y = load8Ordered(q);
        if (x != y) return x < y ? -1 : 1;
    }
    for (; n > 0; --n, ++p, ++q)
        if (*p != *q) return static_cast<unsigned char>(*p) < static_cast<unsigned char>(*q) ? -1 : 1;
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

}  // namespace engine::expr
