// Per-workarea state of an open production index (.mdx), as the cursor sees
// it: the controlling tag's order and key maintenance.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class IndexState {
public:
    virtual ~IndexState() = default;
    // Controlling tag (0 = natural order).
    virtual int order() const = 0;
    // Record number at the first/last/next/prior key of the controlling tag;
    // 0 when there is none.
    virtual uint32_t first() = 0;
    virtual uint32_t last() = 0;
    virtual uint32_t next() = 0;
    virtual uint32_t prior() = 0;
    // Positions the controlling tag on the current record.
    virtual void sync() = 0;
    // Brackets a record write that maintains keys (other workstations wait).
    virtual bool beginWrite() = 0;
    virtual bool endWrite() = 0;
    // Key maintenance around writes of the current record.
    virtual bool removeKeys() = 0;
    virtual bool insertKeys() = 0;
    // Rewriting a record: the keys of the current values, tag by tag (none
    // where a FOR condition does not hold), and the rewrite itself. Only
    // tags whose key changes are touched: the new key goes in first, then
    // write() stores the record, then the old key goes, so that at every
    // moment the record can be found through the key it carries on disk.
    // A key that cannot be stored leaves the record unwritten.
    using Keys = std::vector<std::optional<std::string>>;
    virtual bool currentKeys(Keys& out) = 0;
    virtual bool replaceKeys(const Keys& before, const Keys& after, const std::function<bool()>& write) = 0;
    virtual bool rebuild() = 0;
    virtual void close() = 0;
};

}  // namespace engine
