// The customer's tax number on a document header: kept as its 11 digits,
// printed 8-1-2.
#include "data/adoszam.h"

#include <gtest/gtest.h>

namespace data {
namespace {

TEST(Adoszam, HeaderKeepsTheElevenDigitsAndPrintsThemEightOneTwo) {
    const struct {
        const char *partner, *fejben, *nyomtatva;
    } esetek[] = {
        {"12345678-2-41", "12345678241", "12345678-2-41"},  // the form the partner register keeps
        {"12345678241", "12345678241", "12345678-2-41"},
        {" 12345678 2 41 ", "12345678241", "12345678-2-41"},
        {"12345678-2-", "12345678-2-", "12345678-2-"},      // an older header's cut number prints as it is
        {"1234567-2-41", "1234567-2-41", "1234567-2-41"},   // ten digits: not a Hungarian number
        {"HU12345678", "HU12345678", "HU12345678"},         // a community VAT number
        {"ATU12345678", "ATU12345678", "ATU12345678"},
        {"", "", ""},
    };
    for (const auto& e : esetek) {
        SCOPED_TRACE(e.partner);
        EXPECT_EQ(AdoszamFejbe(QString::fromUtf8(e.partner)), QString::fromUtf8(e.fejben));
        EXPECT_EQ(AdoszamNyomtatva(QString::fromUtf8(e.fejben)), QString::fromUtf8(e.nyomtatva));
    }
}

}  // namespace
}  // namespace data
