// Per-workarea state of an open production index (.mdx), as the cursor sees
// it: the controlling tag's order and key maintenance.
#pragma once

#include <cstdint>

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
    // Key maintenance around writes of the current record.
    virtual bool removeKeys() = 0;
    virtual bool insertKeys() = 0;
    virtual bool rebuild() = 0;
    virtual void close() = 0;
};

}  // namespace engine
