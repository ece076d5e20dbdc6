/*
 * Converts text between the Latin-2 single-byte code page and UTF-8 through the tables of
 * latin2_tables.inc, and provides Latin-2 case mapping, space trimming and a file-existence test.
 * fromUnicode inverts kToUnicode once, on first use. utf8ToLatin2 maps each decoded code point
 * through that inverse, then through plainForm, and otherwise to '?'. firstUnstorable uses the
 * same two lookups to find the first character that would become '?'. displayUtf8 passes text
 * through when it parses as UTF-8 and converts it from Latin-2 otherwise.
 */
#include "engine/latin2.h"
#include "engine/latin2_storable.h"

#include <cstdint>
#include <unordered_map>

#include "engine/file_io.h"

namespace engine {
namespace {
#include "engine/latin2_tables.inc"

const std::unordered_map<uint32_t, char>& fromUnicode() {
    static const auto map = [] {
        std::unordered_map<uint32_t, char> m;
        // emplace does not overwrite, so if two bytes share a code point, the lower byte wins.
        for (int b = 0; b < 256; ++b) m.emplace(kToUnicode[b], static_cast<char>(b));
        return m;
    }();
    return map;
}

void appendUtf8(std::string& out, uint32_t cp) {
    // Writes one, two or three bytes; for example U+0104 becomes 0xC4 0x84.
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at text[i]; returns its length, 0 when invalid.
size_t decodeUtf8(std::string_view text, size_t i, uint32_t& cp) {
    auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    uint8_t b0 = byte(i);
    // The lead byte gives the length: 110xxxxx is 2, 1110xxxx is 3 and 11110xxx is 4. A
    // continuation byte or a byte of 0xF8 or above gives 0.
    size_t len = b0 < 0x80 ? 1 : (b0 >> 5) == 6 ? 2 : (b0 >> 4) == 14 ? 3 : (b0 >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > text.size()) return 0;
    // The mask keeps the lead byte's payload bits: 0x1F for length 2, 0x0F for length 3 and 0x07
    // for length 4.
    cp = len == 1 ? b0 : b0 & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    return len;
}

}  // namespace

char upperChar(char c) { return static_cast<char>(kUpper[static_cast<uint8_t>(c)]); }

std::string UpperStr(std::string_view text) {
    std::string out(text);
    // Maps each byte through the Latin-2 table rather than std::toupper, so the result does not
    // depend on the locale.
    for (char& c : out) c = static_cast<char>(kUpper[static_cast<uint8_t>(c)]);
    return out;
}

std::string LowerStr(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(kLower[static_cast<uint8_t>(c)]);
    return out;
}

std::string RTrimStr(std::string_view text) {
    size_t end = text.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    // Only the space character counts; tabs and other whitespace stay.
    return std::string(text.substr(0, end));
}

std::string TrimStr(std::string_view text) {
    size_t begin = 0;
    while (begin < text.size() && text[begin] == ' ') ++begin;
    return RTrimStr(text.substr(begin));
}

bool FileExist(const std::string& name) { return fileIo().exists(name); }

std::string latin2ToUtf8(std::string_view latin2) {
    std::string out;
    // Reserves a quarter extra, since each byte of 0x80 or above grows to two or more UTF-8 bytes.
    out.reserve(latin2.size() + latin2.size() / 4);
    for (char c : latin2) appendUtf8(out, kToUnicode[static_cast<uint8_t>(c)]);
    return out;
}

namespace {

// The plain Latin-2 form of a typographic character the code page lacks;
// null when there is none.
const char* plainForm(uint32_t cp) {
    switch (cp) {
        case 0x2018: case 0x2019: case 0x201A: case 0x201B: case 0x2032: case 0x2039: case 0x203A:
            return "'";
        case 0x201C: case 0x201D: case 0x201E: case 0x201F: case 0x2033: case 0x00AB: case 0x00BB:
            return "\"";
        case 0x2010: case 0x2011: case 0x2012: case 0x2013: case 0x2014: case 0x2015: case 0x2212:
            return "-";
        case 0x2026: return "...";
        case 0x2002: case 0x2003: case 0x2007: case 0x2009: case 0x200A: case 0x202F:
            return " ";
        default: return nullptr;
    }
}

}  // namespace

std::string utf8ToLatin2(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        size_t len = decodeUtf8(utf8, i, cp);
        if (len == 0) {
            // A byte that does not start a valid sequence is copied unchanged and decoding resumes
            // at the next byte.
            out += utf8[i++];
            continue;
        }
        auto it = fromUnicode().find(cp);
        if (it != fromUnicode().end()) {
            out += it->second;
        } else if (const char* plain = plainForm(cp)) {
            out += plain;
        } else {
            out += '?';
        }
        i += len;
    }
    return out;
}

std::string firstUnstorable(std::string_view utf8) {
    for (size_t i = 0; i < utf8.size();) {
        uint32_t cp = 0;
        size_t len = decodeUtf8(utf8, i, cp);
        if (len == 0) {
            ++i;
            continue;
        }
        // Returns that character's UTF-8 bytes, or an empty string when everything is storable.
        // Invalid bytes are skipped, not reported.
        if (fromUnicode().find(cp) == fromUnicode().end() && !plainForm(cp)) return std::string(utf8.substr(i, len));
        i += len;
    }
    return {};
}

namespace {

bool validUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        size_t n = 0;
        if (c >= 0x80) {
            if ((c >> 5) == 0x6) n = 1;
            else if ((c >> 4) == 0xE) n = 2;
            else if ((c >> 3) == 0x1E) n = 3;
            else return false;
        }
        // ASCII has n = 0 and passes. For a lead byte, i + n reaching the size means the sequence
        // is cut off at the end.
        if (i + n >= s.size()) return false;
        for (size_t k = 1; k <= n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n + 1;
    }
    return true;
}

}  // namespace

std::string displayUtf8(std::string_view text) {
    // Plain ASCII parses as UTF-8, so it comes back unchanged.
    return validUtf8(text) ? std::string(text) : latin2ToUtf8(text);
}

}  // namespace engine
