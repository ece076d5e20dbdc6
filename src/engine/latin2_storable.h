// Which text the tables' code page (ISO-8859-2) can hold. utf8ToLatin2
// stores the typographic characters the code page lacks in their plain form
// (typographic quotes as '"' or '\'', dashes and the minus sign as '-', the
// ellipsis as "...", special spaces as ' '); every other character outside
// the code page has no form there and is refused by the program rather than
// stored as '?'.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The first character of the UTF-8 text that Latin-2 cannot hold, not even
// in a plain form (the euro sign, emoji, Chinese, ...), as UTF-8; empty
// when the text can be stored.
std::string firstUnstorable(std::string_view utf8);

}  // namespace engine
