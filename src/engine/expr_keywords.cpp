/*
 * Looks up the expression language's functions and dotted keywords by exact, case-sensitive
 * comparison, so callers must upper-case names first. findFunction matches the name against every
 * accepted spelling and hands the canonical name to fn, which returns the matching signature row
 * from kFunctions. Both steps are linear scans of small static arrays. findKeyword separately
 * recognizes the five dotted value and operator keywords, or returns None.
 */
#include "engine/expr_keywords.h"

#include <iterator>

namespace engine::expr {
namespace {

// One-letter aliases keep the rows of kFunctions narrow.
constexpr ValueType C = ValueType::C, N = ValueType::N, L = ValueType::L, D = ValueType::D;

// clang-format off
const FunctionInfo kFunctions[] = {
    // name        opcode        args    types  result  alt   altResult reserve
    {"ABS",       Op::Abs,       1, 1, "N",    N, "",   N, 0},
    {"ASC",       Op::Asc,       1, 1, "C",    N, "",   N, 0},
    {"AT",        Op::At,        2, 2, "CC",   N, "",   N, 0},
    {"CDOW",      Op::Cdow,      1, 1, "D",    C, "",   C, 15},
    {"CHR",       Op::Chr,       1, 1, "N",    C, "",   C, 2},
    {"CMONTH",    Op::Cmonth,    1, 1, "D",    C, "",   C, 15},
    {"CTOD",      Op::Ctod,      1, 1, "C",    D, "",   D, 0},
    {"DATE",      Op::Date,      0, 0, "",     D, "",   D, 0},
    {"DAY",       Op::Day,       1, 1, "D",    N, "",   N, 0},
    {"DELETED",   Op::Deleted,   0, 0, "",     L, "",   L, 0},
    {"DOW",       Op::Dow,       1, 1, "D",    N, "",   N, 0},
    {"DTOC",      Op::Dtoc,      1, 1, "D",    C, "",   C, 11},
    {"DTOS",      Op::Dtos,      1, 1, "D",    C, "",   C, 9},
    {"IIF",       Op::Iif,       3, 3, "LCC",  C, "",   C, 256},
    {"INT",       Op::Int,       1, 1, "N",    N, "",   N, 0},
    {"LEFT",      Op::Left,      2, 2, "CN",   C, "",   C, 0},
    {"LEN",       Op::Len,       1, 1, "C",    N, "",   N, 0},
    {"LOWER",     Op::Lower,     1, 1, "C",    C, "",   C, 0},
    {"LTRIM",     Op::Ltrim,     1, 1, "C",    C, "",   C, 0},
    {"MAX",       Op::Max,       2, 2, "NN",   N, "DD", D, 0},
    {"MIN",       Op::Min,       2, 2, "NN",   N, "DD", D, 0},
    {"MOD",       Op::Mod,       2, 2, "NN",   N, "",   N, 0},
    {"MONTH",     Op::Month,     1, 1, "D",    N, "",   N, 0},
    {"RECNO",     Op::Recno,     0, 0, "",     N, "",   N, 0},
    {"REPLICATE", Op::Replicate, 2, 2, "CN",   C, "",   C, 256},
    {"RIGHT",     Op::Right,     2, 2, "CN",   C, "",   C, 0},
    {"ROUND",     Op::Round,     2, 2, "NN",   N, "",   N, 0},
    {"RTRIM",     Op::Rtrim,     1, 1, "C",    C, "",   C, 0},
    {"SOUNDEX",   Op::Soundex,   1, 1, "C",    C, "",   C, 15},
    {"SPACE",     Op::Space,     1, 1, "N",    C, "",   C, 256},
    {"STR",       Op::Str,       1, 3, "NNN",  C, "",   C, 256},
    {"STUFF",     Op::Stuff,     4, 4, "CNNC", C, "",   C, 0},
    {"SUBSTR",    Op::Substr,    3, 3, "CNN",  C, "",   C, 0},
    {"TRIM",      Op::Trim,      1, 1, "C",    C, "",   C, 0},
    {"UPPER",     Op::Upper,     1, 1, "C",    C, "",   C, 0},
    {"VAL",       Op::Val,       1, 1, "C",    N, "",   N, 0},
    {"YEAR",      Op::Year,      1, 1, "D",    N, "",   N, 0},
};
// clang-format on

const FunctionInfo* fn(std::string_view name) {
    // A spelling whose canonical name has no row here makes findFunction return nullptr even
    // though the spelling is listed.
    for (const FunctionInfo& f : kFunctions)
        if (f.name == name) return &f;
    return nullptr;
}

// Pairs an accepted spelling with the canonical name that fn looks up in kFunctions.
struct Spelling {
    std::string_view spelt;
    std::string_view function;
};

// Every accepted spelling; the longer names may be shortened down to four
// letters, never further.
const Spelling kSpellings[] = {
    {"ABS", "ABS"}, {"ASC", "ASC"}, {"AT", "AT"}, {"CDOW", "CDOW"}, {"CHR", "CHR"},
    {"CMON", "CMONTH"}, {"CMONT", "CMONTH"}, {"CMONTH", "CMONTH"},
    {"CTOD", "CTOD"}, {"DATE", "DATE"}, {"DAY", "DAY"},
    {"DELE", "DELETED"}, {"DELET", "DELETED"}, {"DELETE", "DELETED"}, {"DELETED", "DELETED"},
    {"DOW", "DOW"}, {"DTOC", "DTOC"}, {"DTOS", "DTOS"}, {"IIF", "IIF"}, {"INT", "INT"},
    {"LEFT", "LEFT"}, {"LEN", "LEN"}, {"LOWE", "LOWER"}, {"LOWER", "LOWER"},
    {"LTRI", "LTRIM"}, {"LTRIM", "LTRIM"}, {"MAX", "MAX"}, {"MIN", "MIN"}, {"MOD", "MOD"},
    {"MONT", "MONTH"}, {"MONTH", "MONTH"}, {"RECN", "RECNO"}, {"RECNO", "RECNO"},
    {"REPL", "REPLICATE"}, {"REPLI", "REPLICATE"}, {"REPLIC", "REPLICATE"},
    {"REPLICA", "REPLICATE"}, {"REPLICAT", "REPLICATE"}, {"REPLICATE", "REPLICATE"},
    {"RIGH", "RIGHT"}, {"RIGHT", "RIGHT"}, {"ROUN", "ROUND"}, {"ROUND", "ROUND"},
    {"RTRI", "RTRIM"}, {"RTRIM", "RTRIM"},
    {"SOUN", "SOUNDEX"}, {"SOUND", "SOUNDEX"}, {"SOUNDE", "SOUNDEX"}, {"SOUNDEX", "SOUNDEX"},
    {"SPAC", "SPACE"}, {"SPACE", "SPACE"}, {"STR", "STR"}, {"STUF", "STUFF"}, {"STUFF", "STUFF"},
    {"SUBS", "SUBSTR"}, {"SUBST", "SUBSTR"}, {"SUBSTR", "SUBSTR"}, {"TRIM", "TRIM"},
    {"UPPE", "UPPER"}, {"UPPER", "UPPER"}, {"VAL", "VAL"}, {"YEAR", "YEAR"},
};

}  // namespace

// "REPLI" finds the spelling pair for "REPLICATE", and fn then returns the row with Op::Replicate.
// "REP" is shorter than four letters and unlisted, so it gives nullptr, as does lowercase "left".
const FunctionInfo* findFunction(std::string_view upperName) {
    for (const Spelling& s : kSpellings)
        if (s.spelt == upperName) return fn(s.function);
    return nullptr;
}

// The dots belong to the match: "T" or ".T" gives None, and so does lowercase ".t.".
Keyword findKeyword(std::string_view upperName) {
    if (upperName == ".T.") return Keyword::True;
    if (upperName == ".F.") return Keyword::False;
    if (upperName == ".NOT.") return Keyword::Not;
    if (upperName == ".AND.") return Keyword::And;
    if (upperName == ".OR.") return Keyword::Or;
    return Keyword::None;
}

}  // namespace engine::expr
