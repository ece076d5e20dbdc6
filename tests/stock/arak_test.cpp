// Rounding, the average price and the incoming price update.
#include <gtest/gtest.h>

#include "stock/arak.h"

namespace stock {
namespace {

// The tie cases fix the rule: 122.5 and 1000.5 fall to the even 122 and 1000, 123.5 rises to 124,
// -2.5 goes to -2, and at two decimals 0.125 and 0.135 land on 0.12 and 0.14.
TEST(Arak, RoundingGoesToTheEvenNeighbourOnTies) {
    struct { double v; int d; double want; } cases[] = {
        {123.456, 1, 123.5}, {123.456, 0, 123}, {122.5, 0, 122}, {123.5, 0, 124},
        {0.125, 2, 0.12}, {0.135, 2, 0.14}, {-2.5, 0, -2}, {1000.5, 0, 1000},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(KerekitParos(c.v, c.d), c.want) << c.v << " " << c.d;
}

TEST(Arak, TheAverageIsKeptUnlessStockIsPositiveAndTheQuotientFits) {
    // 3000 over 20 stock gives 150; every other case hands back the third argument, 7, unchanged.
    EXPECT_DOUBLE_EQ(AtlagAr(3000, 20, 7), 150);
    EXPECT_DOUBLE_EQ(AtlagAr(100, 0, 7), 7);
    EXPECT_DOUBLE_EQ(AtlagAr(100, -3, 7), 7);
    EXPECT_DOUBLE_EQ(AtlagAr(100, 0.004, 7), 7);  // zero at two decimals
    EXPECT_DOUBLE_EQ(AtlagAr(1e9, 0.01, 7), 7);   // beyond N 12.2
}

TEST(Arak, TheIncomingUpdateComputesAndRoundsAllFivePrices) {
    ArKeszlet a;
    a.maxbeszar = 500;
    a.eladar = 10.55;
    a.eladarK[1] = 20.45;
    a.beszarbol[0] = true;
    a.arszorzo[0] = 10;
    a.tizedes = 1;
    // With tizedes 1, eladar 10.55 rounds down to 10.6's even neighbour rule result 10.6 and
    // eladarK[1] 20.45 to 20.4; eladarK[0], flagged beszarbol with arszorzo 10, is expected at 110
    // from the incoming 100.
    BejovoArFrissites(a, 100, 0);  // multiplier 0: retail price untouched
    EXPECT_DOUBLE_EQ(a.maxbeszar, 500);
    EXPECT_DOUBLE_EQ(a.eladar, 10.6);
    EXPECT_DOUBLE_EQ(a.eladarK[0], 110);
    EXPECT_DOUBLE_EQ(a.eladarK[1], 20.4);
    a.tizedes = 5;  // no rounding
    BejovoArFrissites(a, 600.123, 0.9);
    // maxbeszar kept 500 when 100 came in, but takes 600.123 now that the incoming price is
    // higher.
    EXPECT_DOUBLE_EQ(a.maxbeszar, 600.123);
    EXPECT_DOUBLE_EQ(a.eladar, 600.123 * 0.9);
}

}  // namespace
}  // namespace stock
