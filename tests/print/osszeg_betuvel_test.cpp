/*
 * Checks that OsszegBetuvel spells an amount in capital Hungarian words, and that it returns no
 * value when it cannot. A parameterised table pairs each amount with its expected text, and a
 * second test feeds in amounts out of range and values that are not finite. The cases show
 * rounding to whole units with ties to even (12.5 gives 12, 13.5 gives 14). They also show that
 * thousands are followed by a space while millions are not, and that "MINUSZ" comes before any
 * negative amount, even one that rounds to zero.
 */
#include "print/osszeg_betuvel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace print {
namespace {

// One table row holds the amount passed in and the exact UTF-8 text expected back; an empty text
// means the amount rounds to zero.
struct Eset {
    double osszeg;
    const char* szoveg;
};

class OsszegBetuvelTest : public ::testing::TestWithParam<Eset> {};

TEST_P(OsszegBetuvelTest, WritesTheWords) {
    const Eset& e = GetParam();
    const std::optional<QString> szoveg = OsszegBetuvel(e.osszeg);
    ASSERT_TRUE(szoveg.has_value()) << e.osszeg;
    EXPECT_EQ(szoveg->toStdString(), std::string(e.szoveg)) << e.osszeg;
}

// The largest accepted magnitude is 999 999 999, and -999 999 999.4 still rounds inside it, while
// 999 999 999.5 rounds up to one billion and is refused in the test below.
INSTANTIATE_TEST_SUITE_P(
    Tablazat, OsszegBetuvelTest,
    ::testing::Values(
        Eset{0, ""}, Eset{0.4, ""}, Eset{7, "HÉT"}, Eset{10, "TIZ"}, Eset{11, "TIZENEGY"},
        Eset{20, "HUSZ"}, Eset{25, "HUSZONÖT"}, Eset{99, "KILENCVENKILENC"}, Eset{100, "EGYSZÁZ"},
        Eset{119, "EGYSZÁZTIZENKILENC"}, Eset{200, "KETTŐSZÁZ"}, Eset{1000, "EGYEZER "},
        Eset{1001, "EGYEZER EGY"}, Eset{1210, "EGYEZER KETTŐSZÁZTIZ"}, Eset{2000, "KETTŐEZER "},
        Eset{1250, "EGYEZER KETTŐSZÁZÖTVEN"},
        Eset{12345, "TIZENKETTŐEZER HÁROMSZÁZNEGYVENÖT"}, Eset{21000, "HUSZONEGYEZER "},
        Eset{100000, "EGYSZÁZEZER "}, Eset{1000000, "EGYMILLIO"}, Eset{1001000, "EGYMILLIOEGYEZER "},
        Eset{1234567, "EGYMILLIOKETTŐSZÁZHARMINCNÉGYEZER ÖTSZÁZHATVANHÉT"},
        Eset{2500000, "KETTŐMILLIOÖTSZÁZEZER "}, Eset{-150, "MINUSZEGYSZÁZÖTVEN"},
        Eset{-0.4, "MINUSZ"}, Eset{12.5, "TIZENKETTŐ"}, Eset{13.5, "TIZENNÉGY"},
        Eset{999999999,
             "KILENCSZÁZKILENCVENKILENCMILLIOKILENCSZÁZKILENCVENKILENCEZER KILENCSZÁZKILENCVENKILENC"},
        Eset{-999999999.4,
             "MINUSZKILENCSZÁZKILENCVENKILENCMILLIOKILENCSZÁZKILENCVENKILENCEZER "
             "KILENCSZÁZKILENCVENKILENC"}));

// Every value here must give an empty optional: one billion either way, the value that rounds to
// it, a huge magnitude, both infinities and NaN.
TEST(OsszegBetuvel, LeavesOutWhatItCannotWrite) {
    for (double osszeg : {1e9, -1e9, 999999999.5, 1e300, std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_FALSE(OsszegBetuvel(osszeg).has_value()) << osszeg;
}

}  // namespace
}  // namespace print
