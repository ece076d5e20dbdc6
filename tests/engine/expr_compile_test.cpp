// Compiling expressions: precedence and code shape, name resolution, the
// keyword spellings, and every kind of compile error with its exact text.
#include <gtest/gtest.h>

#include "engine/errors.h"
#include "engine/expr.h"
#include "expr_test_host.h"

namespace engine {
namespace {

using testing::FakeHost;
using testing::postfix;
using testing::run;
using testing::sampleHost;

// The first line of an error detail: "Error in expression : " + message.
std::string firstLine(const std::string& detail) { return detail.substr(0, detail.find('\r')); }

// Builds the full expected error detail: the message line, a line showing the text near the error
// in brackets, and a fixed trailing tag, separated by CR LF.
std::string detail(std::string_view message, std::string_view window) {
    return "Error in expression : " + std::string(message) + "\r\n" + std::string(window) +
           "\r\n [AssignExpr]";
}

// Compares compiled postfix forms. ^ and ** are one operator that groups to the left, so 2 ^ 3 ^ 2
// is (2^3)^2. Unary minus binds tighter than ^, so -db^2 is (-db)^2. A comparison result feeds =
// as a logical compare (eq.l). .AND. binds tighter than .OR. + and - take typed variants such as
// add.dn, sub.dd and sub.c from their operand types. Numeric constants print as their values:
// 1.5E2 becomes 150.
TEST(ExprCompile, PrecedenceAndAssociativity) {
    FakeHost h = sampleHost();
    struct Case { const char* text; const char* code; };
    const Case cases[] = {
        {"1 + 2 * 3", "1 2 3 mul add"},
        {"2 ^ 3 ^ 2", "2 3 pow 2 pow"},
        {"2 ** 3 ^ 2", "2 3 pow 2 pow"},
        {"10 - 2 - 3", "10 2 sub 3 sub"},
        {"db * 2 ** 2 / 4", "DB 2 2 pow mul 4 div"},
        {"-db^2", "DB neg 2 pow"},
        {"- - 3 + +4", "3 neg neg 4 add"},
        {"2 ^ -1", "2 1 neg pow"},
        {".NOT. aktiv = .T.", "AKTIV not .T. eq.l"},
        {"db < ar = aktiv", "DB AR lt AKTIV eq.l"},
        {"nev + kod $ kod + nev", "NEV KOD concat KOD NEV concat in"},
        {"nev == kod # .F.", "NEV KOD exact .F. ne.l"},
        {"nev $ kod = kod == nev", "NEV KOD in KOD NEV exact eq.l"},
        {"1 + 2 > 2 * 1", "1 2 add 2 1 mul gt"},
        {"kod = 'x' .or. kod = 'y' .and. aktiv", "KOD \"x\" eq.c KOD \"y\" eq.c AKTIV and or"},
        {"(1 + 2) * 3", "1 2 add 3 mul"},
        {"datum + 1 - datum", "DATUM 1 add.dn DATUM sub.dd"},
        {"1 + datum - 1", "1 DATUM add.nd 1 sub.dn"},
        {"nev - kod", "NEV KOD sub.c"},
        {"At(\"KFT\",upper(nev1))#0", "\"KFT\" NEV1 upper/1 at/2 0 ne"},
        {"str(ar, 8, 2) + str(db)", "AR 8 2 str/3 DB str/1 concat"},
        {"iif(deleted(), dtos(date()), 'x')", "deleted/0 date/0 dtos/1 \"x\" iif/3"},
        {"1.5E2 + 1.", "150 1 add"},
    };
    // Adds the NEV1 field that the At case refers to. It runs after the cases are built but before
    // anything is compiled.
    h.table().fields.push_back({"NEV1", 'C', 40});
    for (const Case& c : cases) EXPECT_EQ(postfix(h, c.text), c.code) << c.text;
}

TEST(ExprCompile, NamesFieldsAndAliases) {
    FakeHost h = sampleHost();
    // YEAR is both a field and a function name. The cases below use it to show that a following
    // '(' selects the function.
    h.table().fields.push_back({"YEAR", 'N', 4});
    // Opens a second workarea holding one record, which is reached below only through its alias.
    h.open("PARTNEREK", {{"KOD", 'C', 5}, {"NEV", 'C', 7}}).add({"P0001", "Partner"});
    // Makes area 1, the sample table, current again, so that unqualified names resolve there.
    h.currentArea = 1;
    // Records are fixed-width text, so the four characters appended here fill the N(4) YEAR field
    // that was added after the record was built.
    h.table(1).records[0] += "1999";
    struct Case { const char* text; const char* result; };
    const Case cases[] = {
        {"kod", "\"2004-00012\""},
        {"partnerek->kod", "\"P0001\""},
        {"PARTNEREK->NEV + aru->kod", "\"Partner2004-00012\""},
        // A field followed by '(' is the function of that name.
        {"year", "1999"},
        {"year (datum)", "2004"},
        // Names are matched upper-cased; literals keep their case.
        {"Upper('abc') + lower(\"ABC\")", "\"ABCabc\""},
        {"\t.t.\t.AnD. .T.", ".T."},
    };
    for (const Case& c : cases) EXPECT_EQ(run(h, c.text), c.result) << c.text;
}

// A function name is accepted when it is the full name, or a prefix of it at least four characters
// long. Three-letter prefixes such as sub, del and dat are refused, and so are names longer than
// the full name, such as substring and replicates.
TEST(ExprCompile, KeywordSpellings) {
    FakeHost h = sampleHost();
    const char* accepted[] = {
        "subs(nev,1,2)",   "subst(nev,1,2)", "substr(nev,1,2)", "cmon(datum)",   "cmonth(datum)",
        "dele()",          "deleted()",      "repl('a',2)",     "replica('a',2)", "replicate('a',2)",
        "soun(nev)",       "soundex(nev)",   "uppe(nev)",       "lowe(nev)",     "ltri(nev)",
        "rtri(nev)",       "righ(nev,1)",    "roun(1,1)",       "spac(1)",       "stuf(nev,1,1,'')",
        "recn()",          "mont(datum)",    "at('a',nev)",     "iif(.t.,'a','b')"};
    // In the postfix form, a '/' marks a function call together with its argument count. Its
    // presence shows that the text was compiled as a call.
    for (const char* text : accepted) EXPECT_NE(postfix(h, text).find('/'), std::string::npos) << text;
    const char* refused[] = {"sub(nev,1,2)",   "substring(nev,1,2)", "cmo(datum)",  "del()",
                             "rep('a',2)",     "replicates('a',2)",  "upp(nev)",    "tri(nev)",
                             "dat()",          "yea(datum)",         "lef(nev,1)",  "cdo(datum)"};
    // rfind with position 0 can only match at the start, so this checks that the output begins
    // with the syntax-error message.
    for (const char* text : refused)
        EXPECT_EQ(postfix(h, text).rfind("Error in expression : Syntax error", 0), 0u) << text;
}

// Short texts are shown whole inside brackets, and an empty text gives "[]". The cases cover a dot
// used where -> is needed, unknown aliases and fields, wrong argument counts, a function name
// without parentheses, unbalanced parentheses, an unknown operator, operators written with no
// blanks between them, and a text that starts with a binary operator.
TEST(ExprCompile, SyntaxErrorsAndTheirPosition) {
    FakeHost h = sampleHost();
    struct Case { const char* text; const char* window; };
    const Case cases[] = {
        {"", "[]"},
        {"1 +", "[1 +]"},                                // end of text: its last character
        {"nev nev", "[nev nev]"},
        {"SUB(nev,1,2)", "[SUB(nev,1,2)]"},
        {"ARU.KOD", "[ARU.KOD]"},                         // not an alias reference
        {"NINCS->KOD", "[NINCS->KOD]"},
        {"ARU->NINCS", "[ARU->NINCS]"},
        {"1E+3", "[1E+3]"},                               // E without digits ends the number
        {"'abc", "['abc]"},                               // unterminated literal
        {"At(\"AB\"C\",upper(nev))# 0", "[At(\"AB\"C\",upper(nev))# 0]"},
        {"left(nev)", "[left(nev)]"},                     // missing argument
        {"left(nev,1,2)", "[left(nev,1,2)]"},             // surplus argument
        {"str()", "[str()]"},
        {"date(1)", "[date(1)]"},
        {"upper nev", "[upper nev]"},
        {"(1", "[(1]"},
        {"1)", "[1)]"},
        {"1 & 2", "[1 & 2]"},
        {".T..AND..F.", "[.T..AND..F.]"},
        {".and. .t.", "[.and. .t.]"},
    };
    for (const Case& c : cases) {
        // compileExpr returns either a compiled expression or an error with a code and a detail.
        CompileResult r = compileExpr(c.text, h);
        ASSERT_FALSE(r.expr) << c.text;
        EXPECT_EQ(r.error.code, err::ExprCompile) << c.text;
        EXPECT_EQ(r.error.detail, detail("Syntax error", c.window)) << c.text;
    }
}

// The window holds 51 characters. When the error lies past character 51, the window ends at the
// error and is prefixed with "...". Here the error is at character 80, so the window starts at
// 0-based offset 80 - 51 = 29. A trailing "..." is added when the text goes on past the window.
TEST(ExprCompile, ErrorWindowOfLongExpressions) {
    FakeHost h = sampleHost();
    // An error at character 80 of a 120-character expression.
    std::string text = "\"" + std::string(74, 'A') + "\" = ";
    // 1 quote + 74 letters + 1 quote + 3 characters for " = " make 79, so the '!' added next is
    // character 80.
    ASSERT_EQ(text.size(), 79u);
    text += "!" + std::string(40, 'x');
    ASSERT_EQ(text.size(), 120u);
    EXPECT_EQ(compileExpr(text, h).error.detail,
              detail("Syntax error", "[..." + text.substr(29, 51) + "...]"));

    // The error at character 51 already shows "[..."; the last character
    // closes the window with "]".
    std::string at51 = std::string(50, ' ') + "!";
    // at51 has exactly 51 characters, so the window starts at the beginning. The error position
    // past 50 still adds the leading "...", and since nothing follows, the window closes with a
    // plain "]".
    EXPECT_EQ(compileExpr(at51, h).error.detail, detail("Syntax error", "[..." + at51 + "]"));
    // At character 50 the window starts at the beginning and shows 51.
    std::string at50 = std::string(49, ' ') + "!" + std::string(10, 'x');
    EXPECT_EQ(compileExpr(at50, h).error.detail,
              detail("Syntax error", "[" + at50.substr(0, 51) + "...]"));

    // A type mismatch is found at the token after the offending operation.
    std::string mismatch = std::string(60, ' ') + "nev + 1 .and. aktiv";
    // The 60 blanks push "nev" to characters 61-63 and ".and." to character 69. The window, from
    // offset 18 through 68, ends on that first '.', the token after "nev + 1".
    EXPECT_EQ(compileExpr(mismatch, h).error.detail,
              detail("PARSER:Type mismatch in expression \"+\"",
                     "[..." + mismatch.substr(18, 51) + "...]"));
}

// Text is read only up to character 256. Blanks beyond that limit are ignored.
TEST(ExprCompile, OnlyTheFirst256CharactersAreRead) {
    FakeHost h = sampleHost();
    // Blanks beyond the limit do no harm.
    EXPECT_EQ(run(h, "aktiv" + std::string(300, ' ')), ".T.");
    // More text beyond it refuses the expression rather than cutting it.
    std::string longer = "aktiv" + std::string(251, ' ') + ".and. .f.";
    // "aktiv" plus 251 blanks fill exactly 256 characters, so ".and." starts at character 257. The
    // window at offset 206 ends there, at the first character past the limit.
    EXPECT_EQ(compileExpr(longer, h).error.detail,
              detail("Syntax error", "[..." + longer.substr(206, 51) + "...]"));
    // A literal that runs over the limit is unterminated there.
    std::string literal = "nev = \"" + std::string(260, 'a') + "\"";
    // Because the window starts at the beginning, the unterminated literal is reported within the
    // first 51 characters, not at the 256-character limit.
    EXPECT_EQ(compileExpr(literal, h).error.detail,
              detail("Syntax error", "[" + literal.substr(0, 51) + "...]"));
}

// The message names the operator as written, except that # and <> both appear as "<>" and ** and ^
// appear as "** or ^". Precedence decides which operator fails. ".NOT. db = 1" applies .NOT. to
// db. In "'a' $ nev < kod" the < is done first, so $ receives a logical. Memo fields can be
// neither joined nor compared.
TEST(ExprCompile, TypeMismatches) {
    FakeHost h = sampleHost();
    struct Case { const char* text; const char* op; };
    const Case operators[] = {
        {"nev + 1", "+"},        {"datum + datum", "+"},  {"nev - 1", "-"},
        {"1 - datum", "-"},      {"nev * 2", "*"},        {"db / nev", "/"},
        {"nev ^ 2", "** or ^"},  {"db ** nev", "** or ^"}, {"nev = 1", "="},
        {"db == db", "=="},      {"db $ nev", "$"},       {"aktiv > aktiv", ">"},
        {"aktiv < aktiv", "<"},  {"nev <= 1", "<="},      {"datum >= 1", ">="},
        {"nev # 1", "<>"},       {"nev <> 1", "<>"},      {"db .or. aktiv", ".OR."},
        {"aktiv .and. 1", ".AND."}, {".not. nev", ".NOT."}, {".NOT. db = 1", ".NOT."},
        {"-nev", "Unary -"},     {"+datum", "Unary +"},   {"'a' $ nev < kod", "$"},
        {"db < ar = 1", "="},    {"megj + 'x'", "+"},     {"megj = megj", "="},
    };
    for (const Case& c : operators) {
        CompileResult r = compileExpr(c.text, h);
        EXPECT_EQ(r.error.code, err::ExprCompile) << c.text;
        EXPECT_EQ(firstLine(r.error.detail),
                  "Error in expression : PARSER:Type mismatch in expression \"" + std::string(c.op) + "\"")
            << c.text;
    }
    // Function mismatches use the function's full name even when a shortened spelling was written,
    // so SUBS is reported as SUBSTR.
    const Case functions[] = {
        {"IIF(aktiv, 1, 2)", "IIF"}, {"SUBS(db, 1, 2)", "SUBSTR"}, {"max(db, datum)", "MAX"},
        {"str(nev)", "STR"},         {"str(1, 2, nev)", "STR"},   {"dtos(nev)", "DTOS"},
        {"upper(megj)", "UPPER"},    {"ctod(datum)", "CTOD"},     {"stuff(nev, 1, 1, 2)", "STUFF"},
    };
    for (const Case& c : functions)
        EXPECT_EQ(firstLine(compileExpr(c.text, h).error.detail),
                  "Error in expression : PARSER:Type mismatch in function \"" + std::string(c.op) + "\"")
            << c.text;
    // Parentheses make the mismatches above legal.
    EXPECT_EQ(run(h, ".NOT. (db = 1)"), ".T.");
    EXPECT_EQ(run(h, "(db < ar) = aktiv"), ".T.");
}

// 100 nested parentheses and 148 unary minuses still compile. 200 minuses overflow: the window at
// offset 99 ends at character 150, so the overflow is reported at the 150th minus.
TEST(ExprCompile, NestingTooDeepForTheParser) {
    FakeHost h = sampleHost();
    EXPECT_EQ(run(h, std::string(100, '(') + "1" + std::string(100, ')')), "1");
    EXPECT_EQ(run(h, std::string(148, '-') + "1"), "1");
    std::string deep = std::string(200, '-') + "1";
    CompileResult r = compileExpr(deep, h);
    EXPECT_EQ(r.error.code, err::ExprCompile);
    EXPECT_EQ(r.error.detail, detail("Parser_stack_overflow", "[..." + deep.substr(99, 51) + "...]"));
    // Pending binary operators count double: 1+(1+(1+(... fails at 50 levels.
    std::string chain;
    // Each "1+(" level keeps both a pending + and an open parenthesis, so 60 levels overflow where
    // 100 bare parentheses do not.
    for (int i = 0; i < 60; ++i) chain += "1+(";
    chain += "1" + std::string(60, ')');
    EXPECT_EQ(firstLine(compileExpr(chain, h).error.detail),
              "Error in expression : Parser_stack_overflow");
}

// A field type outside C, N, F, L, D and M gets its own error code rather than err::ExprCompile,
// and its detail has no window line.
TEST(ExprCompile, FieldOfAnUnknownType) {
    FakeHost h = sampleHost();
    h.table().fields.push_back({"KEP", 'B', 10});
    CompileResult r = compileExpr("kep", h);
    EXPECT_EQ(r.error.code, err::UnknownDataType);
    EXPECT_EQ(r.error.detail,
              "Unknown data type (none of (\"C\",\"N\",\"F\",\"L\",\"D\"or\"M\")) [PARSER/PushSD]");
}

// Result lengths follow the operation. UPPER keeps the field's length of 10. Joining kod (10) with
// dtos (8) gives 18. LEFT and STR take their constant length arguments. ar * db gives length 20
// with 2 decimals. exprSource gives back the text exactly as written.
TEST(ExprCompile, ResultTypeLengthAndDecimals) {
    FakeHost h = sampleHost();
    struct Case { const char* text; ValueType type; int length; int decimals; };
    const Case cases[] = {
        {"upper(nev)", ValueType::C, 10, 0},  {"kod + dtos(datum)", ValueType::C, 18, 0},
        {"left(nev, 3)", ValueType::C, 3, 0}, {"str(ar, 8, 2)", ValueType::C, 8, 0},
        {"ar", ValueType::N, 10, 2},          {"ar * db", ValueType::N, 20, 2},
        {"datum", ValueType::D, 8, 0},        {"aktiv", ValueType::L, 1, 0},
        {"megj", ValueType::M, 10, 0},
    };
    for (const Case& c : cases) {
        CompileResult r = compileExpr(c.text, h);
        ASSERT_TRUE(r.expr) << c.text;
        EXPECT_EQ(exprType(*r.expr), c.type) << c.text;
        EXPECT_EQ(exprLength(*r.expr), c.length) << c.text;
        EXPECT_EQ(exprDecimals(*r.expr), c.decimals) << c.text;
        EXPECT_EQ(exprSource(*r.expr), c.text);
    }
}

}  // namespace
}  // namespace engine
