/*
 * Tests the MDX key encodings. Numbers are packed into a fixed byte form that is pinned to known
 * hex strings, and compareNumeric must order packed values as the doubles compare, zero and
 * negative zero included. KeyOrder is checked for ascending, descending and date keys.
 */
#include "engine/mdx_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace engine::mdx {
namespace {

// Writes two upper-case hex digits per byte, high nibble first, so a packed key can be compared to
// a fixed string; byte 0x3A becomes "3A".
std::string hex(const std::string& s) {
    static const char* d = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

TEST(PackedDecimal, KnownEncodings) {
    struct Case { double value; int decimals; const char* hex; };
    const Case cases[] = {
        {0, 0, "340100000000000000000000"},
        {0, 2, "340100000000000000000000"},
        {123.45, 2, "371512345000000000000000"},
        {100, 0, "372910000000000000000000"},
        {-100, 0, "37A910000000000000000000"},
        {0.05, 2, "330550000000000000000000"},
        {-0.0, 2, "340100000000000000000000"},
    };
    for (const Case& c : cases) EXPECT_EQ(hex(packValue(c.value, c.decimals)), c.hex) << c.value;
    EXPECT_EQ(packNumber("  -0.00", 2), packValue(0, 2)) << "negative zero is zero";
}

TEST(PackedDecimal, OrderMatchesTheNumbers) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> dist(-1e6, 1e6);
    std::vector<double> values = {0, -0.01, 0.01, 1, -1, 10, -10, 99.99, 100, 0.5, -0.5, 1e9, -1e9};
    // A fixed seed gives the same 2000 values, rounded to cents, on every run. For 0 decimals they
    // are truncated, which makes some neighbours equal, and those must compare as 0.
    for (int i = 0; i < 2000; ++i) values.push_back(std::round(dist(rng) * 100) / 100);
    for (int decimals : {0, 2}) {
        std::vector<double> v = values;
        if (decimals == 0)
            for (double& x : v) x = std::trunc(x);
        // Only neighbouring pairs in the unsorted list are compared, each against the sign of the
        // plain double comparison.
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            double a = v[i], b = v[i + 1];
            int want = a == b ? 0 : (a < b ? -1 : 1);
            EXPECT_EQ(compareNumeric(packValue(a, decimals), packValue(b, decimals)), want) << a << " vs " << b;
        }
    }
}

TEST(KeyOrder, DescendingAndDateKeys) {
    KeyOrder asc{'C', false}, desc{'C', true}, dates{'D', false};
    EXPECT_LT(asc("ABC", "ABD"), 0);
    EXPECT_GT(desc("ABC", "ABD"), 0);
    EXPECT_GT(asc("\xC1", "B"), 0) << "bytes compare unsigned";
    EXPECT_LT(dates(dateKey(2451545), dateKey(2451546)), 0);
    EXPECT_GT(dates(dateKey(1e100), dateKey(5373484)), 0) << "the empty date sorts last";
}

}  // namespace
}  // namespace engine::mdx
