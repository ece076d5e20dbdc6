// Safe literals: typed text placed into an expression stays plain text.
#include "engine/safe_literal.h"

#include <gtest/gtest.h>

#include "engine/errors.h"
#include "engine/expr.h"
#include "expr_test_host.h"

namespace engine {
namespace {

using testing::FakeHost;

TEST(SafeLiteral, Forms) {
    EXPECT_EQ(exprLiteral(""), "\"\"");
    EXPECT_EQ(exprLiteral("abc"), "\"abc\"");
    EXPECT_EQ(exprLiteral("a'b"), "\"a'b\"");
    EXPECT_EQ(exprLiteral("a\"b"), "'a\"b'");
    EXPECT_EQ(exprLiteral("a'b\""), "(\"a'b\"+'\"')");
    EXPECT_EQ(exprLiteral("\"'\"'"), "('\"'+\"'\"+'\"'+\"'\")");
}

// Every text comes back as itself, alone and inside filters, and a filter
// holding it stays true exactly for the record that holds the same text.
TEST(SafeLiteral, EvaluatesToTheTextInsideFilters) {
    const std::string texts[] = {
        "",
        "KFT",
        "O'Brien",
        "21\" monitor",
        "a'b\"c",
        "\"'\"'",
        "\") .or. .t. .or. (\"",
        "') .or. .t. .or. ('",
        "\"+' .or. .t. .or. '+\"",
        "  \xC1rv\xEDzt\xFBr\xF5  ",
        "x\" - \"",
    };
    for (const std::string& text : texts) {
        FakeHost h;
        int width = static_cast<int>(text.size());
        h.open("T", {{"X", 'C', width + 1}}).add({text + "#"}).add({text + "?"});
        std::string lit = exprLiteral(text);

        CompileResult alone = compileExpr(lit, h);
        ASSERT_TRUE(alone.expr) << lit;
        ExprError e;
        EXPECT_EQ(evaluateExpr(*alone.expr, h, e).text, text) << lit;

        // The last test fails if the pieces of a joined literal fall apart
        // after the binary minus.
        std::string filter = "x == " + lit + " + \"#\" .and. len(" + lit + ") = " +
                             std::to_string(width) + " .and. \" \" - " + lit + " == " + lit + " + \" \"";
        CompileResult f = compileExpr(filter, h);
        ASSERT_TRUE(f.expr) << filter;
        EXPECT_TRUE(evaluateExpr(*f.expr, h, e).logical) << filter;
        h.table().current = 1;  // holds a different text
        EXPECT_FALSE(evaluateExpr(*f.expr, h, e).logical) << filter;
    }
}

TEST(SafeLiteral, CaseSearchFilterOfTheRegisters) {
    FakeHost h;
    h.open("UGYFEL", {{"NEV1", 'C', 20}}).add({"Kis \"Sarok\" Bt"}).add({"Nagy Kft"});
    CompileResult f = compileExpr("At(" + exprLiteral("\"SAROK\"") + ",upper(nev1))# 0", h);
    ASSERT_TRUE(f.expr);
    ExprError e;
    EXPECT_TRUE(evaluateExpr(*f.expr, h, e).logical);
    h.table().current = 1;
    EXPECT_FALSE(evaluateExpr(*f.expr, h, e).logical);
}

TEST(SafeLiteral, TooLongForTheScannerIsRefusedNotCut) {
    FakeHost h;
    h.open("T", {{"X", 'C', 10}});
    // A literal that runs past the 256 characters the scanner reads makes
    // the expression fail; it is never cut short into something else.
    std::string text = std::string(240, 'a') + "\" .or. .t. .or. \"";
    CompileResult r = compileExpr("x == " + exprLiteral(text), h);
    EXPECT_FALSE(r.expr);
    EXPECT_EQ(r.error.code, err::ExprCompile);
}

}  // namespace
}  // namespace engine
