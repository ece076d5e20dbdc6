// Index keys: their byte encodings and comparisons.
//
//   C  the text itself, exactly key-length bytes; compared as unsigned bytes
//   D  the day number as an 8-byte IEEE double; compared numerically
//   N  12 bytes of packed decimal (below); F is the same
//
// Packed decimal: byte 0 is the exponent (0x34 + digits before the point),
// byte 1 holds the sign in bit 7, the digit count in bits 2-6 and bit 0 set,
// bytes 2-11 hold up to 20 digits, two per byte, high half first.
// A descending tag uses the same encodings with every comparison inverted.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/mdx_format.h"

namespace engine::mdx {

// Packed-decimal key of a number written in text (as formatted with the key
// expression's decimal count).
std::string packNumber(std::string_view text, int decimals);
// Packed-decimal key of a value.
std::string packValue(double value, int decimals);
std::string dateKey(double dayNumber);
double dateKeyValue(std::string_view key);

// Unsigned bytes; the shorter of two keys that agree comes first.
inline int compareC(std::string_view a, std::string_view b) {
    size_t n = a.size() < b.size() ? a.size() : b.size();
    int r = n ? std::memcmp(a.data(), b.data(), n) : 0;
    if (r != 0) return r < 0 ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}
int compareNumeric(std::string_view a, std::string_view b);
int compareDate(std::string_view a, std::string_view b);

// Compares two keys of a tag (key type C, N, F or D); descending inverts.
struct KeyOrder {
    char type = 'C';
    bool descending = false;
    int operator()(std::string_view a, std::string_view b) const {
        int r = type == 'C' ? compareC(a, b) : type == 'D' ? compareDate(a, b) : compareNumeric(a, b);
        return descending ? -r : r;
    }
};

}  // namespace engine::mdx
