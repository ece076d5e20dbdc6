#include "engine/safe_literal.h"

#include <algorithm>

namespace engine {

namespace {

std::string quoted(std::string_view piece, char quote) {
    std::string s(1, quote);
    s += piece;
    s += quote;
    return s;
}

}  // namespace

std::string exprLiteral(std::string_view text) {
    if (text.find('"') == std::string_view::npos) return quoted(text, '"');
    if (text.find('\'') == std::string_view::npos) return quoted(text, '\'');
    // Both quotes occur: take, piece by piece, the longer run that one of
    // the quotes can enclose.
    std::string joined = "(";
    while (!text.empty()) {
        size_t withoutDouble = std::min(text.find('"'), text.size());
        size_t withoutSingle = std::min(text.find('\''), text.size());
        bool useDouble = withoutDouble >= withoutSingle;
        size_t take = useDouble ? withoutDouble : withoutSingle;
        if (joined.size() > 1) joined += '+';
        joined += quoted(text.substr(0, take), useDouble ? '"' : '\'');
        text.remove_prefix(take);
    }
    return joined + ")";
}

}  // namespace engine
