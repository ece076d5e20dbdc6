// One workarea: a table open in the engine, with its buffers and state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/expr.h"
#include "engine/field_values.h"
#include "engine/held_appends.h"
#include "engine/memo_file.h"
#include "engine/read_ahead.h"
#include "engine/record_codec.h"

namespace engine {

class IndexState;
struct IndexStateDeleter {
    void operator()(IndexState* s) const;
};

enum class WriteState : uint8_t { Closed = 0, Unchanged = 1, Changed = 2, Appended = 3 };

enum class LockKind : uint8_t { None, Append, Records };

// A function applied to the record bytes after the deleted flag.
using RecordTransform = std::function<void(uint8_t* bytes, size_t length)>;
// A caller-supplied visibility test (filter or while condition).
using RecordTest = std::function<bool()>;

struct Workarea {
    int number = 0;
    std::string fileName;   // full path with extension
    std::string alias;      // upper case, unique among open workareas
    std::string shortName;  // after the last '/' or ':', at most 12 characters

    uint8_t header[32] = {};
    uint8_t version = 0;
    bool hasMemo = false;
    uint16_t headerLength = 0;
    uint16_t recordLength = 0;
    std::vector<FieldDef> fields;
    std::vector<ScatterStep> scatterPlan;  // made from fields when the table opens
    std::string lastUpdate;  // YYYYMMDD
    WriteState state = WriteState::Closed;

    std::vector<uint8_t> raw;  // the current record as stored
    ReadAhead ahead;           // records read ahead for forward steps
    BlockCache blocks;         // an exclusive table's file, for reads at any position
    HeldAppends held;          // appends of an exclusive table not written yet
    uint32_t recCount = 0;
    uint32_t recNo = 0;  // 0 when empty, recCount + 1 at end of file
    bool eof = false;
    bool bof = false;

    int fd = -1;
    bool exclusive = false;
    bool reopenedExclusive = false;
    bool readOnly = false;

    LockKind lockKind = LockKind::None;
    std::vector<uint32_t> lockedRecords;  // newest first

    // The field-value buffer: engine-owned, or supplied by the caller of USE.
    std::vector<uint8_t> ownValues;
    uint8_t* valueData = nullptr;
    uint32_t valueSize = 0;
    std::vector<uint8_t> swap;

    bool ignoreDeleted = false;
    ExprPtr filter;
    ExprPtr whileCond;
    RecordTest filterFn;
    RecordTest whileFn;

    MemoState memo;
    RecordTransform readTransform;
    RecordTransform writeTransform;
    std::function<bool()> recoveryHook;  // none installed by the system
    bool recoverySuspended = false;

    std::unique_ptr<IndexState, IndexStateDeleter> index;

    bool inUse() const { return fd >= 0; }
    FieldValues values() const { return FieldValues(valueData, &fields); }
    uint64_t recordOffset(uint32_t k) const {
        return headerLength + static_cast<uint64_t>(k - 1) * recordLength;
    }
    bool shared() const { return !exclusive; }
};

}  // namespace engine
