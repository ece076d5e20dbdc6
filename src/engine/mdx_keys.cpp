/*
 * Builds and compares index key bytes. Numbers are packed into the fixed-length decimal form by
 * parsing their text; packValue formats a double first. Day numbers are stored as raw doubles. The
 * compare functions order such keys for KeyOrder. Packing and comparing must agree on the layout,
 * since compareNumeric reads back the sign, digit count and exponent that packNumber writes.
 */
#include "engine/mdx_keys.h"

#include <cstdio>
#include <cstring>

namespace engine::mdx {

std::string packNumber(std::string_view text, int decimals) {
    std::string key(kNumericKeyLength, '\0');
    auto* b = reinterpret_cast<uint8_t*>(key.data());
    size_t i = 0;
    auto at = [&](size_t k) { return k < text.size() ? text[k] : '\0'; };
    while (at(i) == ' ') ++i;
    if (at(i) == '+') {
        ++i;
    } else if (at(i) == '-') {
        // The sign is set before the digit count is known. It is cleared again at the end when no
        // significant digit remains, so "-0" packs like "0".
        b[1] |= 0x80;
        ++i;
    }
    while (at(i) == ' ' || at(i) == '0') ++i;
    b[0] = 0x34;
    bool point = false;
    if (at(i) == '.') {
        ++i;
        int zeros = 0;
        while (at(i) == '0') ++i, ++zeros;
        // Zeros right after the point lower the exponent: ".05" has one such zero, giving 0x33. A
        // fraction of zeros only, such as ".000", keeps 0x34.
        if (at(i) >= '1' && at(i) <= '9') b[0] = static_cast<uint8_t>(0x34 - zeros);
        point = true;
    }
    int digits = 0, trailingZeros = 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') break;
        // Digits past the twentieth are skipped entirely, so they do not raise the exponent
        // either.
        if (digits == 20) continue;
        uint8_t d = static_cast<uint8_t>(c - '0');
        b[2 + digits / 2] |= digits % 2 == 0 ? static_cast<uint8_t>(d << 4) : d;
        ++digits;
        if (!point) ++b[0];
        trailingZeros = d == 0 ? trailingZeros + 1 : 0;
    }
    b[1] |= 0x01;
    // Trace "12.50" with decimals 2. The exponent is 0x36, the digits are 1 2 5 0, and there is
    // one trailing zero. The point was seen and 1 < 2, so the count stays 4 and byte 1 becomes
    // 0x11. "100" with decimals 0 has one significant digit, which is raised to the floor of 10,
    // giving 0x29.
    int z = trailingZeros, floor = 10;
    if (point && z < decimals) {
        z = 0;
        floor = 0;
    }
    int s = digits - z;
    if (digits != z && s < floor) s = floor;
    if (s > 20) s = 20;
    if (s > 0) b[1] = static_cast<uint8_t>((s * 4) | b[1]);
    else b[1] &= 0x7F;
    return key;
}

std::string packValue(double value, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals > 18) decimals = 18;
    // Large enough for the widest double, 309 integer digits, plus a sign, a point and 18
    // decimals.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return packNumber(buf, decimals);
}

std::string dateKey(double dayNumber) {
    std::string key(8, '\0');
    // Host byte order; dateKeyValue reads the bytes back the same way.
    std::memcpy(key.data(), &dayNumber, 8);
    return key;
}

double dateKeyValue(std::string_view key) {
    double v = 0;
    // A key shorter than 8 bytes reads as day 0.
    if (key.size() >= 8) std::memcpy(&v, key.data(), 8);
    return v;
}

int compareNumeric(std::string_view a, std::string_view b) {
    auto byte = [](std::string_view k, size_t i) { return i < k.size() ? static_cast<uint8_t>(k[i]) : uint8_t{0}; };
    bool negA = byte(a, 1) & 0x80, negB = byte(b, 1) & 0x80;
    if (negA != negB) return negA ? -1 : 1;
    int countA = (byte(a, 1) >> 2) & 0x1F, countB = (byte(b, 1) >> 2) & 0x1F;
    // A key with digit count 0 (zero) compares by exponent 0 rather than its stored exponent byte.
    int expA = countA == 0 ? 0 : byte(a, 0), expB = countB == 0 ? 0 : byte(b, 0);
    int r = expA == expB ? 0 : (expA < expB ? -1 : 1);
    if (r == 0) {
        // Digits are compared two per byte over the longer digit count. The shorter key's missing
        // digit bytes read as zero.
        int bytes = ((countA > countB ? countA : countB) + 1) / 2;
        for (int i = 0; i < bytes && r == 0; ++i) {
            uint8_t x = byte(a, 2 + static_cast<size_t>(i)), y = byte(b, 2 + static_cast<size_t>(i));
            r = x == y ? 0 : (x < y ? -1 : 1);
        }
    }
    // Among negatives, a larger magnitude sorts first.
    return negA ? -r : r;
}

int compareDate(std::string_view a, std::string_view b) {
    double x = dateKeyValue(a), y = dateKeyValue(b);
    return x == y ? 0 : (x < y ? -1 : 1);
}

}  // namespace engine::mdx
