// Evaluating expressions: operators, field values, the working pool and
// runtime errors.
#include <gtest/gtest.h>

#include "engine/errors.h"
#include "engine/expr.h"
#include "expr_test_host.h"

namespace engine {
namespace {

using testing::FakeHost;
using testing::FakeTable;
using testing::run;
using testing::sampleHost;
using testing::show;

// Returns only the numeric part of the result; any evaluation error is discarded.
double number(FakeHost& h, std::string_view text) {
    CompileResult c = compileExpr(text, h);
    EXPECT_TRUE(c.expr) << c.error.detail;
    ExprError e;
    return evaluateExpr(*c.expr, h, e).number;
}

// On texts, = is true when the right side is a prefix of the left, and an empty right side gives
// .F. == and #/<> compare exactly, so trailing blanks count. $ tests for a substring, and an empty
// left side gives .F. Text minus moves the left side's trailing blanks to the end: "ab  " - "cd "
// gives "abcd   ". A date minus a date counts days: 31 + 29 + 14 = 74 from 1 January to 15 March
// 2004.
TEST(ExprEval, Operators) {
    FakeHost h = sampleHost();
    struct Case { const char* text; const char* result; };
    const Case cases[] = {
        // = is a prefix match on texts, == and # compare exactly.
        {"\"ABCD\" = \"AB\"", ".T."},  {"\"AB\" = \"ABCD\"", ".F."}, {"\"AB\" = \"AB\"", ".T."},
        {"\"x\" = \"\"", ".F."},        {"\"AB\" == \"AB  \"", ".F."}, {"\"AB\" == \"AB\"", ".T."},
        {"\"AB\" # \"AB  \"", ".T."},   {"\"AB\" <> \"AB\"", ".F."},  {"\"ABCD\" # \"AB\"", ".T."},
        {"\"\" $ \"abc\"", ".F."},      {"\"bc\" $ \"abc\"", ".T."},  {"\"abcd\" $ \"abc\"", ".F."},
        // Whole texts compared byte by byte, as unsigned bytes.
        {"\"a\" < \"b\"", ".T."},       {"\"ab\" < \"a\"", ".F."},     {"\"a\" < \"ab\"", ".T."},
        {"\"\xE1\" > \"z\"", ".T."},    {"\"b\" >= \"b\"", ".T."},     {"\"b\" <= \"a\"", ".F."},
        {"\"ab  \" + \"cd\"", "\"ab  cd\""}, {"\"ab  \" - \"cd \"", "\"abcd   \""},
        {"\"  \" - \"x\"", "\"x  \""},
        {"1 + 2 * 3", "7"},             {"10 - 2 - 3", "5"},           {"7 / 2", "3.5"},
        {"-db", "3"},                   {"+db", "-3"},                 {"ar = 12.5", ".T."},
        {"db <> -3", ".F."},            {"ar > db", ".T."},            {"db >= -3", ".T."},
        {"datum + 1", "D:20040316"},    {"1 + datum", "D:20040316"},   {"datum - 15", "D:20040229"},
        {"datum - ctod('2004.01.01')", "74"}, {"datum = ctod('2004.03.15')", ".T."},
        {"datum > ctod('2004.03.16')", ".F."}, {"datum # datum + 1", ".T."},
        {"aktiv .and. .f.", ".F."},     {"aktiv .or. .f.", ".T."},     {".not. aktiv", ".F."},
        {"aktiv = .t.", ".T."},         {"aktiv # .t.", ".F."},        {".f. = .f.", ".T."},
    };
    for (const Case& c : cases) EXPECT_EQ(run(h, c.text), c.result) << c.text;
}

// 2 ^ 3 ^ 2 is (2^3)^2 = 64. It is computed through a logarithm, hence EXPECT_NEAR. A zero base
// gives exactly 0. With db = -3, db ^ 2 takes the plain-power path and gives exactly 9.
TEST(ExprEval, PowerGoesThroughTheLogarithm) {
    FakeHost h = sampleHost();
    EXPECT_NEAR(number(h, "2 ^ 3 ^ 2"), 64, 1e-12);
    EXPECT_NEAR(number(h, "-db^2"), 9, 1e-12);  // (-(-3))^2, not -9
    EXPECT_NEAR(number(h, "2 ** -1"), 0.5, 1e-15);
    EXPECT_EQ(number(h, "0 ^ 2"), 0);
    EXPECT_EQ(number(h, "db ^ 2"), 9);  // negative base: the plain power
}

// Division by zero yields 1e250, records error 358 and lets evaluation continue. With db = -3, db
// + 3 is 0, so 12.5 / 0 = 1e250 > 1 is .T. MOD truncates its operands, so 0.5 becomes 0 and mod(5,
// 0.5) returns 5 with the same error.
TEST(ExprEval, DivisionByZeroReportsAndGoesOn) {
    FakeHost h = sampleHost();
    const std::string err358 = " (358: Error during evaluation: Divide by 0 [Evaluate/Engine])";
    EXPECT_EQ(run(h, "1/0"), "1e+250" + err358);
    EXPECT_EQ(run(h, "ar / (db + 3) > 1 .and. aktiv"), ".T." + err358);
    EXPECT_EQ(run(h, "mod(5, 0.5)"), "5" + err358);
    // The error belongs to one evaluation.
    CompileResult c = compileExpr("ar / db", h);
    // The same ExprError is reused across both calls. The first evaluation leaves its code at 0.
    ExprError e;
    evaluateExpr(*c.expr, h, e);
    EXPECT_EQ(e.code, 0);
    // Writes a zero into the five characters at offset 30, which makes the divisor 0 for the next
    // evaluation.
    h.table().records[0].replace(30, 5, "    0");
    EXPECT_EQ(evaluateExpr(*c.expr, h, e).number, 1e250);
    EXPECT_EQ(e.code, err::DivideByZero);
}

TEST(ExprEval, FieldValues) {
    FakeHost h = sampleHost();
    struct Case { const char* text; const char* result; };
    const Case filled[] = {
        {"nev", "\"Kov\xE1" "cs Kft\""}, {"ar", "12.5"}, {"db", "-3"}, {"datum", "D:20040315"},
        {"aktiv", ".T."}, {"megj", "\"memo text\""}, {"(megj)", "\"memo text\""},
    };
    for (const Case& c : filled) EXPECT_EQ(run(h, c.text), c.result) << c.text;

    // With no records, every field reads as blank: a C field as blanks of its full length, numbers
    // as 0, a logical as .F., a memo as empty text, and a date as blanks whose number is
    // kEmptyDate.
    h.table().records.clear();  // an empty table reads as blank fields
    const Case blank[] = {
        {"nev", "\"          \""}, {"ar", "0"}, {"db", "0"}, {"datum", "D:        "},
        {"aktiv", ".F."}, {"megj", "\"\""}, {"dtos(datum)", "\"        \""}, {"year(datum)", "0"},
    };
    for (const Case& c : blank) EXPECT_EQ(run(h, c.text), c.result) << c.text;
    EXPECT_EQ(number(h, "datum"), kEmptyDate);
}

// N and F fields accept a sign, a leading '.' and an exponent, and read blank or unparseable text
// as 0. A logical is true for T, t, Y or y, and false for anything else. A date must be eight
// digits forming a real day, so 20010229, "2001" and "x" all read as blank.
TEST(ExprEval, StoredFormsOfNumbersLogicalsAndDates) {
    FakeHost h;
    FakeTable& t = h.open("T", {{"N", 'N', 8, 2}, {"F", 'F', 10, 3}, {"L", 'L', 1}, {"D", 'D', 8}});
    struct Case { std::vector<std::string> raw; const char* n; const char* f; const char* l; const char* d; };
    const Case cases[] = {
        {{"12.50", "-1.5E2", "T", "20000229"}, "12.5", "-150", ".T.", "D:20000229"},
        {{"-.5", "+7", "t", "19991231"}, "-0.5", "7", ".T.", "D:19991231"},
        {{"", "", "Y", "        "}, "0", "0", ".T.", "D:        "},
        {{"****", "abc", "y", "20010229"}, "0", "0", ".T.", "D:        "},
        {{"1", "2", "F", "2001"}, "1", "2", ".F.", "D:        "},
        {{"1", "2", "N", "x"}, "1", "2", ".F.", "D:        "},
        {{"1", "2", " ", ""}, "1", "2", ".F.", "D:        "},
    };
    for (const Case& c : cases) {
        t.records.clear();
        t.deleted.clear();
        t.add(c.raw);
        EXPECT_EQ(run(h, "n"), c.n) << c.raw[0];
        EXPECT_EQ(run(h, "f"), c.f) << c.raw[1];
        EXPECT_EQ(run(h, "l"), c.l) << c.raw[2];
        EXPECT_EQ(run(h, "d"), c.d) << c.raw[3];
    }
}

// "Field op constant" and DTOS(date field) run as single fused
// instructions; they must answer as the general operators do.
TEST(ExprEval, FusedInstructionsAgreeWithTheGeneralPath) {
    FakeHost h;
    FakeTable& t = h.open("T", {{"KOD", 'C', 6}, {"N", 'N', 8, 2}, {"D", 'D', 8}});
    // The rows include an empty text, a number that will not parse, a blank date, an impossible
    // month, a seven-digit date and a byte above 127. The fused and general paths must agree on
    // each of them.
    t.add({"AB", "1.5", "20040315"}).add({"ABCD", "-2", ""}).add({"", "0", "20041301"});
    t.add({"\xE1", "1E2", "00010101"}).add({"ab", "", "9999123"}).add({"ABCDEFG", "x", "99991231"});
    const char* textOps[] = {"=", "==", "#", "<>", "$", "<", "<=", ">", ">="};
    const char* texts[] = {"\"AB\"", "\"AB    \"", "\"\"", "\"ABCDEF\"", "'\xE1'", "'B'"};
    const char* numberOps[] = {"=", "#", "<", "<=", ">", ">="};
    const char* numbers[] = {"1.5", "0", "100", "2"};
    // The loop index is the table's own current-record field, so each row in turn is the record
    // being read.
    for (t.current = 0; t.current < t.records.size(); ++t.current) {
        for (const char* op : textOps)
            for (const char* c : texts) {
                std::string fused = std::string("kod ") + op + " " + c;
                // Joining '' leaves the value unchanged, but the left side is then no longer a
                // bare field. This forces the general path; n + 0 and d + 0 do the same for
                // numbers and dates.
                std::string general = std::string("kod + '' ") + op + " " + c;
                EXPECT_EQ(run(h, fused), run(h, general)) << fused << " @" << t.current;
            }
        for (const char* op : numberOps)
            for (const char* c : numbers) {
                std::string fused = std::string("n ") + op + " " + c;
                EXPECT_EQ(run(h, fused), run(h, "n + 0 " + std::string(op) + " " + c)) << fused;
            }
        EXPECT_EQ(run(h, "dtos(d)"), run(h, "dtos(d + 0)")) << t.current;
    }
    // Each of these forms compiles to a program of two instructions.
    EXPECT_EQ(compileExpr("kod == 'AB'", h).expr->program.code.size(), 2u);
    EXPECT_EQ(compileExpr("n <> 0", h).expr->program.code.size(), 2u);
    EXPECT_EQ(compileExpr("dtos(d)", h).expr->program.code.size(), 2u);
}

// An aliased field reads the current record of its own workarea. Moving table 2 to its second
// record changes only the aliased part of the result.
TEST(ExprEval, AliasReferencesReadTheirOwnWorkarea) {
    FakeHost h = sampleHost();
    h.open("PARTNER", {{"KOD", 'C', 5}}).add({"P0001"}).add({"P0002"});
    h.currentArea = 1;
    CompileResult c = compileExpr("kod + partner->kod", h);
    ASSERT_TRUE(c.expr);
    ExprError e;
    EXPECT_EQ(evaluateExpr(*c.expr, h, e).text, "2004-00012P0001");
    h.table(2).current = 1;
    EXPECT_EQ(evaluateExpr(*c.expr, h, e).text, "2004-00012P0002");
}

// The added second record matches neither condition. Three rounds of switching records check that
// nothing from one evaluation carries over into the next, including through the reused out value.
TEST(ExprEval, RepeatedEvaluationFollowsTheRecord) {
    FakeHost h = sampleHost();
    h.table().add({"Alfa Bt", "2004-00013", "1", "1", "20040101", "F", ""});
    CompileResult c = compileExpr("At(\"KFT\", upper(nev)) # 0 .and. kod == \"2004-00012\"", h);
    ASSERT_TRUE(c.expr);
    ExprError e;
    Value out;
    for (int round = 0; round < 3; ++round) {
        h.table().current = 0;
        evaluateExprInto(*c.expr, h, out, e);
        EXPECT_TRUE(out.logical);
        h.table().current = 1;
        evaluateExprInto(*c.expr, h, out, e);
        EXPECT_FALSE(out.logical);
    }
}

// None of these results hits the pool limit. The STUFF result is 10 - 3 + 200 = 207 characters,
// plus 2 quote characters. The last case is 256 + 256 + 25 × 10 = 762 characters long.
TEST(ExprEval, WorkingPoolHoldsOrdinaryExpressions) {
    FakeHost h = sampleHost();
    // Joins, case changes and trims of fields and literals always fit.
    EXPECT_EQ(run(h, "upper(nev) + upper(nev) + lower(kod) + trim(nev) + '!' + dtos(datum)"),
              "\"KOV\xC1" "CS KFTKOV\xC1" "CS KFT2004-00012Kov\xE1" "cs Kft!20040315\"");
    EXPECT_EQ(run(h, "upper(upper(nev) - lower(kod + '  ')) + cdow(datum) + str(ar, 8, 2)"),
              "\"KOV\xC1" "CS KFT2004-00012  Monday      12.50\"");
    EXPECT_EQ(run(h, "iif(aktiv, stuff(nev, 1, 3, replicate('ab', 100)), space(256))").size(), 2u + 207);
    EXPECT_EQ(run(h, "len(space(256) + str(1, 256) + replicate(nev, 25))"), "762");
}

// Error 354 gives an empty text, .F. or a blank date. REPLICATE, SPACE and STR fail at 300
// characters or more, while 256 fit in the case above. The error carries through to the enclosing
// LEN and date arithmetic.
TEST(ExprEval, WorkingPoolOverflow) {
    FakeHost h = sampleHost();
    const std::string err354 = " (354: Working pool overflow [PARSER/Allocate])";
    EXPECT_EQ(run(h, "replicate('ab', 200)"), "\"\"" + err354);
    EXPECT_EQ(run(h, "space(300)"), "\"\"" + err354);
    EXPECT_EQ(run(h, "str(1, 1E9)"), "\"\"" + err354);
    EXPECT_EQ(run(h, "len(replicate(nev, 1E15)) > 0"), ".F." + err354);
    EXPECT_EQ(run(h, "datum + len(space(1000))"), "D:        " + err354);
}

}  // namespace
}  // namespace engine
