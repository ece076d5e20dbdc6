// Sequential search (Locate/Continue) and the raw field reader Peek.
#include <cstring>

#include "engine/engine.h"
#include "engine/file_io.h"
#include "engine/latin2.h"
#include "engine/record_codec.h"

namespace engine {
namespace {

// Removes every occurrence of option (with its leading space) from the field text.
bool takeOption(std::string& fields, const std::string& option) {
    // For example, " NOCASE" removed from "NAME NOCASE" leaves "NAME". Because the option text
    // starts with a space, a bare "NOCASE" left after trimming is not taken as an option.
    bool found = false;
    size_t pos;
    while ((pos = fields.find(option)) != std::string::npos) {
        fields.erase(pos, option.size());
        found = true;
    }
    return found;
}

}  // namespace

// Returns the stored bytes of field n of record k. n = 0 gives the single byte at the start of the
// record. Held appends are flushed first, so new records are on disk. Out-of-range arguments give
// "" without recording an error. A short read is reported as DiskRead.
std::string Engine::Peek(int n, uint32_t k) {
    Workarea& wa = cur();
    flushHeldAppends(nullptr);
    if (!wa.inUse() || k < 1 || k > wa.recCount || n < 0 || n > static_cast<int>(wa.fields.size())) return "";
    uint64_t offset = wa.recordOffset(k);
    size_t length = 1;
    if (n > 0) {
        const FieldDef& f = wa.fields[static_cast<size_t>(n - 1)];
        offset += f.offset;
        length = f.length;
    }
    std::string out(length, ' ');
    int rc = readFully(wa.fd, out.data(), length, offset);
    if (rc != 0) {
        fail(rc == 1 ? err::DiskRead : static_cast<uint16_t>(-rc),
             "DBF: " + wa.alias + " [Peek(" + std::to_string(n) + "," + std::to_string(k) + ")]");
        return "";
    }
    return out;
}

bool Engine::Locate(const std::string& fieldSpec, const std::string& text) {
    clearError();
    if (!checkInUse("Locate")) return false;
    // Options are matched after uppercasing, so " nocase" works too.
    std::string fields = UpperStr(TrimStr(fieldSpec));
    LocateState st;
    st.nocase = takeOption(fields, " NOCASE");
    st.exact = takeOption(fields, " EXACT");
    st.contained = takeOption(fields, " CONTAINED");
    std::string name = TrimStr(fields);
    if (name.empty()) {
        fail(err::InvalidParameter, "No field name specified [Locate/Count/Sum]");
        return false;
    }
    st.field = FieldNo(name);
    if (st.field == 0) {
        fail(err::InvalidParameter, "Unrecognized field name [Locate/Count/Sum(" + name + ")]");
        return false;
    }
    const FieldDef& f = cur().fields[static_cast<size_t>(st.field - 1)];
    // The search text is converted to the field's stored form, so it can be compared with the raw
    // bytes Peek returns. For a logical field, an empty text counts as 'F'.
    switch (f.type) {
        case 'D': st.text = storedFromDateText(text, settings.dateFormat); break;
        case 'N':
        case 'F':
            st.text = f.decimals > 0 ? formatStoredNumber(parseStoredNumber(text), f.length, f.decimals)
                                     : formatStoredInteger(parseStoredInteger(text), f.length);
            break;
        case 'L': st.text = parseStoredLogical(text.empty() ? 'F' : text[0]) ? "T" : "F"; break;
        default: st.text = text; break;
    }
    // Without EXACT, trailing spaces are dropped and each stored value is later cut to the text's
    // length, so a prefix matches: "SMI" matches "SMITH   ". With EXACT, the padded value must
    // match in full.
    if (!st.exact) st.text = RTrimStr(st.text);
    if (st.nocase) st.text = UpperStr(st.text);
    locate_ = st;
    // The search starts at record 1 and follows record numbers, not the index order.
    return locateFrom(1);
}

bool Engine::Locate(const std::string& fieldSpec, double number) {
    char buf[64];
    // For example, 12.5 formats as "12.5" and then goes through the text overload.
    std::snprintf(buf, sizeof buf, "%.10g", number);
    return Locate(fieldSpec, std::string(buf));
}

bool Engine::Locate(const std::string& fieldSpec, bool logical) { return Locate(fieldSpec, std::string(logical ? "T" : "F")); }

bool Engine::Continue() {
    clearError();
    if (!checkInUse("Continue")) return false;
    // field 0 means no search is active. A failed search also resets locate_, so Continue after a
    // miss fails here.
    if (locate_.field == 0) {
        fail(err::InvalidParameter, "Call to CONTINUE not preceeded by call to LOCATE. [Continue]");
        return false;
    }
    return locateFrom(cur().recNo + 1);
}

bool Engine::locateFrom(uint32_t start) {
    Workarea& wa = cur();
    refreshCount(wa);
    const LocateState& st = locate_;
    const FieldDef& f = wa.fields[static_cast<size_t>(st.field - 1)];
    for (uint32_t k = start; k <= wa.recCount; ++k) {
        std::string stored = Peek(st.field, k);
        // A read error from Peek stops the scan, and that error is kept.
        if (errorCode_ != 0) return false;
        bool match;
        // Memo fields always use a substring search, whatever EXACT or CONTAINED say. An
        // unreadable memo counts as empty, and an empty search text never matches a memo.
        if (f.type == 'M') {
            std::string memo;
            Status s = readMemoText(wa.memo, parseStoredBlock(stored), memo);
            if (!s) memo.clear();
            if (st.nocase) memo = UpperStr(memo);
            match = !st.text.empty() && memo.find(st.text) != std::string::npos;
        } else {
            if (st.nocase) stored = UpperStr(stored);
            if (st.contained) {
                match = stored.find(st.text) != std::string::npos;
            } else {
                if (!st.exact && stored.size() > st.text.size()) stored.resize(st.text.size());
                match = stored == st.text;
            }
        }
        if (match) return Go(k);
    }
    // On a miss, the search state is cleared and the cursor is moved past the last record, so the
    // area ends at end of file.
    locate_ = LocateState{};
    GoBottom();
    if (!wa.eof) SKIP(1);
    return false;
}

}  // namespace engine
