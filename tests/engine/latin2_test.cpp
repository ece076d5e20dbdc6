/*
 * Checks the ISO-8859-2 helpers: upper- and lower-case maps over the accented Hungarian letters,
 * UTF-8 conversion both ways with an unmappable character turned into "?", and trimming of blanks
 * on the right or both sides.
 */
#include "engine/latin2.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Latin2, CaseMapsCoverHungarianLetters) {
    // "árvíztűrő tükörfúrógép" in ISO-8859-2.
    const std::string lower = "\xE1rv\xEDzt\xFBr\xF5 t\xFCk\xF6rf\xFAr\xF3g\xE9p";
    const std::string upper = "\xC1RV\xCDZT\xDBR\xD5 T\xDCK\xD6RF\xDAR\xD3G\xC9P";
    EXPECT_EQ(UpperStr(lower), upper);
    EXPECT_EQ(LowerStr(upper), lower);
    EXPECT_EQ(UpperStr("\xDF"), "\xDF");  // sharp s has no one-letter capital
}

TEST(Latin2, Utf8RoundTrip) {
    const std::string utf8 = "Árvíztűrő tükörfúrógép ŐŰ";
    const std::string latin2 = utf8ToLatin2(utf8);
    // The UTF-8 text has 25 characters, the double-acute letters included, and each becomes one
    // byte.
    EXPECT_EQ(latin2.size(), 25u);
    EXPECT_EQ(static_cast<unsigned char>(latin2[0]), 0xC1);
    EXPECT_EQ(latin2ToUtf8(latin2), utf8);
    EXPECT_EQ(utf8ToLatin2("€"), "?");
}

TEST(Latin2, Trimming) {
    EXPECT_EQ(RTrimStr("  ab  "), "  ab");
    EXPECT_EQ(TrimStr("  ab  "), "ab");
    EXPECT_EQ(RTrimStr("   "), "");
}

}  // namespace
}  // namespace engine
