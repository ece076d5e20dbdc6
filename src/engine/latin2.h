// ISO-8859-2 (Latin-2) byte strings: case conversion and UTF-8 conversion.
//
// Table text is Latin-2 and the engine works on byte strings. Case maps come
// from our own table, never from the C locale, so UPPER() in a filter and
// UpperStr in a window agree on every machine.
#pragma once

#include <string>
#include <string_view>

namespace engine {

std::string UpperStr(std::string_view text);
std::string LowerStr(std::string_view text);
char upperChar(char c);
// Removes trailing spaces.
std::string RTrimStr(std::string_view text);
// Removes leading and trailing spaces.
std::string TrimStr(std::string_view text);
// Tells whether a file exists (an access test for existence only).
bool FileExist(const std::string& name);

// Latin-2 bytes to UTF-8.
std::string latin2ToUtf8(std::string_view latin2);
// UTF-8 to Latin-2; characters outside the code page become '?'. Invalid
// UTF-8 sequences are taken byte for byte as Latin-2.
std::string utf8ToLatin2(std::string_view utf8);
// Text of mixed origin (engine messages hold Latin-2 data and UTF-8 paths)
// for UTF-8 output: valid UTF-8 as it is, anything else read as Latin-2.
std::string displayUtf8(std::string_view text);

}  // namespace engine
