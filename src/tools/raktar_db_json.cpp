// Records as JSON objects: text as UTF-8 (trailing spaces kept), numbers,
// booleans, dates as "YYYYMMDD" ("" when empty), memos as their text.
#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/latin2.h"
#include "engine/latin2_storable.h"
#include "engine/record_codec.h"
#include "tools/raktar_db.h"

namespace tools {
namespace {

// A field with no decimals whose text has no '.', 'e' or 'E' is parsed as an integer. Anything
// else is read as a double. With zero decimals, a whole double below 9e15 (inside the range where
// doubles hold integers exactly) is still returned as int64, so "1E3" gives 1000 rather than
// 1000.0.
nlohmann::ordered_json numberValue(std::string_view stored, int decimals) {
    if (decimals == 0 && stored.find_first_of(".eE") == std::string_view::npos)
        return engine::parseStoredInteger(stored);
    double v = engine::parseStoredNumber(stored);
    if (decimals == 0 && std::fabs(v) < 9e15 && v == std::floor(v)) return static_cast<int64_t>(v);
    return v;
}

// Text with a character the tables' code page (ISO-8859-2) cannot hold is
// refused, like a number that does not fit, instead of being stored as '?'.
void refuseUnstorable(const engine::FieldDef& f, const std::string& text) {
    const std::string bad = engine::firstUnstorable(text);
    if (!bad.empty())
        throw ToolError("field " + engine::latin2ToUtf8(f.name) + ": character \"" + bad +
                        "\" cannot be stored (the tables' code page is ISO-8859-2)");
}

}  // namespace

// Reads the current workarea's raw record buffer. `_recno` and `_deleted` come first, then one key
// per field in field order, each named by its UTF-8 field name.
nlohmann::ordered_json recordToJson(engine::Engine& e) {
    engine::Workarea& wa = e.cur();
    nlohmann::ordered_json obj;
    obj["_recno"] = wa.recNo;
    // Byte 0 of the record is the deletion flag, and '*' means deleted.
    obj["_deleted"] = wa.raw[0] == '*';
    for (size_t i = 0; i < wa.fields.size(); ++i) {
        const engine::FieldDef& f = wa.fields[i];
        // This view points into wa.raw itself, found from the field's offset and length.
        std::string_view stored(reinterpret_cast<const char*>(wa.raw.data() + f.offset), f.length);
        auto& slot = obj[engine::latin2ToUtf8(f.name)];
        switch (f.type) {
            case 'C': slot = engine::latin2ToUtf8(stored); break;
            case 'N':
            case 'F': slot = numberValue(stored, f.decimals); break;
            // A zero-length field is read as if it held a blank.
            case 'L': slot = engine::parseStoredLogical(stored.empty() ? ' ' : stored[0]); break;
            case 'D': {
                // A damaged date may hold any byte: it is written as the
                // text it is, so that the line stays valid JSON.
                std::string d(stored);
                // An all-blank date becomes "". Any other content is passed through as text, even
                // if it is not a valid date.
                slot = d.find_first_not_of(' ') == std::string::npos ? "" : engine::latin2ToUtf8(d);
                break;
            }
            // Every other field type is treated as a memo. memoText takes the 1-based field
            // number, hence i + 1.
            default: {
                std::string text = e.memoText(static_cast<int>(i + 1));
                check(e);
                slot = engine::latin2ToUtf8(text);
            }
        }
    }
    return obj;
}

// Applies the object's keys in order, and the first bad key throws. Changes made for earlier keys
// are not undone here, and a memo is written to the engine straight away. `_recno` is ignored, and
// an unknown field name is an error.
void jsonToRecord(engine::Engine& e, const nlohmann::json& obj) {
    if (!obj.is_object()) throw ToolError("expected a JSON object");
    engine::FieldValues v = e.values();
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        if (it.key() == "_recno") continue;
        if (it.key() == "_deleted") {
            v.setDeleted(it.value().get<bool>());
            continue;
        }
        // FieldNo gives 0 for an unknown name and a 1-based number otherwise, hence the n - 1
        // below.
        int n = e.FieldNo(engine::utf8ToLatin2(it.key()));
        if (n == 0) throw ToolError("no field " + it.key() + " in " + e.cur().fileName);
        const engine::FieldDef& f = e.cur().fields[static_cast<size_t>(n - 1)];
        const nlohmann::json& val = it.value();
        auto wrongType = [&] { return ToolError("field " + f.name + ": value " + val.dump() + " has the wrong type"); };
        switch (f.type) {
            case 'C': {
                if (!val.is_string()) throw wrongType();
                refuseUnstorable(f, val.get<std::string>());
                std::string text = engine::utf8ToLatin2(val.get<std::string>());
                // Trailing spaces do not count toward the length, so "ab   " is accepted in a C
                // field of length 2.
                if (engine::RTrimStr(text).size() > f.length)
                    throw ToolError("field " + f.name + ": text " + val.dump() + " is longer than the field (" +
                                    std::to_string(f.length) + " characters)");
                v.setText(n, text);
                break;
            }
            case 'N':
            case 'F': {
                if (!val.is_number()) throw wrongType();
                if (f.decimals == 0 && val.is_number_integer()) {
                    // An unsigned value above INT64_MAX would wrap if read as int64. It is set to
                    // kIntegerOverflow instead, and the fit check below then judges it.
                    if (val.is_number_unsigned() && val.get<uint64_t>() > static_cast<uint64_t>(INT64_MAX))
                        v.setInteger(n, engine::kIntegerOverflow);
                    else
                        v.setInteger(n, val.get<int64_t>());
                } else {
                    v.setNumber(n, val.get<double>());
                }
                // The file must hold the value asked for, not asterisks.
                std::string stored = f.decimals > 0 ? engine::formatStoredNumber(v.number(n), f.length, f.decimals)
                                                    : engine::formatStoredInteger(v.integer(n), f.length);
                if (stored.find_first_not_of('*') == std::string::npos)
                    throw ToolError("field " + f.name + ": " + val.dump() + " does not fit " + std::string(1, f.type) +
                                    "(" + std::to_string(f.length) + "," + std::to_string(f.decimals) + ")");
                break;
            }
            case 'L':
                if (!val.is_boolean()) throw wrongType();
                v.setLogical(n, val.get<bool>());
                break;
            case 'D': {
                if (!val.is_string()) throw wrongType();
                std::string d = val.get<std::string>();
                // A non-empty date must parse as YYYYMMDD. An empty one becomes eight blanks, and
                // both are turned into display text by the engine's date format before being set.
                if (!d.empty() && engine::dayNumberFromStored(d) == engine::kEmptyDate)
                    throw ToolError("field " + f.name + ": not a date (YYYYMMDD): " + d);
                v.setText(n, engine::dateTextFromStored(d.empty() ? "        " : d, e.settings.dateFormat));
                break;
            }
            default:
                if (!val.is_string()) throw wrongType();
                refuseUnstorable(f, val.get<std::string>());
                e.setMemoText(n, engine::utf8ToLatin2(val.get<std::string>()));
                check(e);
        }
    }
}

}  // namespace tools
