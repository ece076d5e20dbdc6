// Validating filter and key expressions.
#include <gtest/gtest.h>

#include "engine/errors.h"
#include "engine/expr.h"
#include "expr_test_host.h"

namespace engine {
namespace {

// Each case gives the expression text, whether it is checked as an index key (true) or as a filter
// (false), and the code validateExpr must return, 0 meaning valid.
TEST(ExprValidate, Codes) {
    testing::FakeHost h = testing::sampleHost();
    // The B field KEP makes "kep" a known name of a type no key can use, so validating it gives
    // UnknownDataType.
    h.table().fields.push_back({"KEP", 'B', 10});
    // The filter grows by whole ".and. aktiv" terms until it passes 230 characters: still valid as
    // a filter, too long as a key.
    std::string longFilter = "aktiv";
    while (longFilter.size() < 230) longFilter += " .and. aktiv";
    // The key is 221 characters, and erasing one of the 214 spaces leaves 220. That passes alone,
    // with blanks around it and with a trailing blank, so outer blanks do not count. One leading
    // "x" gives KeyTooLong before its unknown name is reported.
    std::string key220 = "nev" + std::string(214, ' ') + "+kod";
    ASSERT_EQ(key220.size(), 221u);
    key220.erase(3, 1);
    struct Case { std::string text; bool forKey; int code; };
    const Case cases[] = {
        {"", false, err::ExprEmpty},
        {"    ", true, err::ExprEmpty},
        {"   aktiv   ", false, 0},
        {"upper(nev)", true, 0},
        {"datum", true, 0},
        {"ar", true, 0},
        {"aktiv", true, err::KeyWrongType},
        {"megj", true, err::KeyWrongType},
        {"nev", false, err::FilterNotLogical},
        {"megj", false, err::FilterNotLogical},
        {"nev +", false, err::ExprCompile},
        {"nev + 1", true, err::ExprCompile},
        {"kep", true, err::UnknownDataType},
        {longFilter, false, 0},
        {longFilter, true, err::KeyTooLong},
        {key220, true, 0},
        {"  " + key220 + "  ", true, 0},
        {key220 + " ", true, 0},
        {"x" + key220, true, err::KeyTooLong},
    };
    for (const Case& c : cases) EXPECT_EQ(validateExpr(c.text, c.forKey, h), c.code) << c.text;
}

}  // namespace
}  // namespace engine
