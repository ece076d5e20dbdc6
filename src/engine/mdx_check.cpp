/*
 * Checks every tag of the index open in the current workarea against the table. For each tag,
 * checkTag first reads every record and computes the key it should have; records failing the FOR
 * condition have none. It then walks the tag's tree in order, reporting keys out of order, keys no
 * record should have and records indexed twice. Finally it reports the expected keys the walk
 * never met. Reporting stops at about 100 messages, and checkIndex saves and restores the record
 * position around the tags.
 */
#include "engine/mdx_check.h"

#include <map>
#include <set>

#include "engine/latin2.h"
#include "engine/mdx_index.h"

namespace engine {
namespace {

// Non-character keys are shown as upper-case hex, two digits per byte. Character keys lose their
// trailing spaces and are converted from Latin-2 for display.
std::string shown(const IndexTag& t, const std::string& key) {
    if (t.anchor.keyType != 'C') {
        static const char* d = "0123456789ABCDEF";
        std::string hex;
        for (unsigned char c : key) hex += {d[c >> 4], d[c & 15]};
        return hex;
    }
    return "\"" + latin2ToUtf8(RTrimStr(key)) + "\"";
}

void checkTag(Engine& e, MdxIndex& index, IndexTag& t, std::vector<std::string>& out) {
    const std::string tag = "tag " + t.slot.name + ": ";
    Workarea& wa = e.cur();
    // The keys the records should have.
    std::map<uint32_t, std::string> expected;
    for (uint32_t k = 1; k <= wa.recCount; ++k) {
        if (!e.GetDbfRecord(k)) {
            out.push_back(tag + "record " + std::to_string(k) + " cannot be read");
            // One unreadable record leaves the expected keys incomplete, so this tag is not
            // checked any further.
            return;
        }
        if (!index.forHolds(t)) continue;
        std::string key;
        if (index.keyOf(t, key)) expected[k] = key;
    }
    mdx::TagTree tree(index.file, t.anchor);
    std::string prev;
    bool first = true;
    std::map<uint32_t, int> seenRecords;
    std::set<std::string> seenKeys;
    Status s = tree.walk([&](std::string_view key, uint32_t rec) {
        std::string k(key);
        if (!first) {
            int c = tree.order()(prev, k);
            // Equal neighbours count as an error only in unique tags.
            if (c > 0 || (c == 0 && t.anchor.unique))
                out.push_back(tag + "key " + shown(t, k) + " of record " + std::to_string(rec) + " is out of order");
        }
        first = false;
        prev = k;
        // Keys compare by value: other engines write other digit counts in
        // numeric keys for the same number.
        auto it = expected.find(rec);
        if (it == expected.end() || tree.order()(it->second, k) != 0)
            out.push_back(tag + "extra key " + shown(t, k) + " for record " + std::to_string(rec));
        else if (++seenRecords[rec] > 1)
            out.push_back(tag + "record " + std::to_string(rec) + " has its key twice");
        if (it != expected.end()) seenKeys.insert(it->second);
        // Returning false stops the walk once 100 problems are collected.
        return out.size() < 100;
    });
    if (!s) {
        out.push_back(tag + "cannot be walked: " + s.detail);
        return;
    }
    for (const auto& [rec, key] : expected) {
        // A unique tag holds one entry per key, pointing to only one of the records that share it,
        // so there presence is judged by key; in other tags each record needs its own entry.
        bool present = t.anchor.unique ? seenKeys.count(key) > 0 : seenRecords.count(rec) > 0;
        if (!present) out.push_back(tag + "missing key " + shown(t, key) + " of record " + std::to_string(rec));
        if (out.size() >= 100) return;
    }
}

}  // namespace

std::vector<std::string> checkIndex(Engine& e) {
    std::vector<std::string> out;
    MdxIndex* index = e.mdxIndex();
    if (!index) return out;
    Workarea& wa = e.cur();
    uint32_t current = wa.recNo;
    bool eof = wa.eof, bof = wa.bof;
    e.RecCount();
    for (IndexTag& t : index->tags) checkTag(e, *index, t, out);
    // The current record is read back into the field buffers only when it still exists; the
    // position flags are restored in any case.
    if (current >= 1 && current <= wa.recCount && e.GetDbfRecord(current)) e.Scatter();
    wa.recNo = current;
    wa.eof = eof;
    wa.bof = bof;
    return out;
}

}  // namespace engine
