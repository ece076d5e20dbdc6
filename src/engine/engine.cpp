/*
 * Covers the engine's lifetime, error reporting and workarea selection. The workareas live in
 * areas_, numbered from 1, and current_ names the one each operation uses. Operations clear the
 * error, call checkInUse to flush held appends and require an open table, then work on cur(). fail
 * records a failure and passes it to report only while settings.reportImmediately is on.
 */
#include "engine/engine.h"

#include "engine/file_io.h"
#include "engine/latin2.h"
#include "engine/unfit_number.h"

namespace engine {

Engine::Engine() : areas_(kWorkareas) {
    for (int i = 0; i < kWorkareas; ++i) areas_[static_cast<size_t>(i)].number = i + 1;
    // The destructor closes what is still open through the file layer, so
    // the layer must outlive a static engine: constructing it first makes
    // it destroyed after.
    posixFileIo();
}

Engine::~Engine() {
    // Reporting is switched off first, so failures while closing are only recorded, never passed
    // to a handler or thrown out of the destructor.
    settings.reportImmediately = false;
    closeAll();
}

void Engine::closeAll() {
    for (int i = 1; i <= kWorkareas; ++i) {
        if (!area(i).inUse()) continue;
        // USE works on the current workarea, so each open area is selected before the empty
        // command closes it; current_ is left on the last area closed.
        current_ = i;
        USE("");
    }
}

Engine& Engine::global() {
    static Engine engine;
    return engine;
}

void Engine::reset() {
    {
        ReportingOff quiet(*this);
        closeAll();
    }
    settings = EngineSettings{};
    refuseUnfitNumbers() = true;
    current_ = 1;
    errorCode_ = 0;
    errorDetail_.clear();
    handler_ = nullptr;
    nextReadOnly_ = nextAutoFix_ = false;
    frozenToday_ = CivilDate{};
}

CivilDate Engine::today() const { return frozenToday_.year != 0 ? frozenToday_ : engine::today(); }

// --- errors ------------------------------------------------------------------

void Engine::clearError() { errorCode_ = 0; }

std::string Engine::takeCombinedError() {
    std::string text = combinedErrorText(errorCode_, errorDetail_);
    errorDetail_.clear();
    return text;
}

void Engine::fail(uint16_t code, const std::string& detail) {
    errorCode_ = code;
    errorDetail_ = detail;
    if (settings.reportImmediately) report(code);
}

void Engine::report(uint16_t code) {
    std::string combined = combinedErrorText(code, errorDetail_);
    // With a handler installed the report returns normally and the caller goes on with its failure
    // result; an exception is raised only without a handler.
    if (handler_) {
        handler_(code, combined);
        return;
    }
    throw EMorvanError(code, combined);
}

// --- workareas -------------------------------------------------------------

bool Engine::Select(int n) {
    clearError();
    // Select(0) picks the lowest-numbered free workarea; when all are open it fails and current_
    // stays unchanged.
    if (n == 0) {
        for (int i = 1; i <= kWorkareas; ++i) {
            if (!area(i).inUse()) {
                current_ = i;
                return true;
            }
        }
        fail(err::InvalidParameter, "No free workarea available [Select(0)]");
        return false;
    }
    if (n < 0 || n > kWorkareas) {
        fail(err::InvalidParameter, "Invalid workarea selected = [Select(" + std::to_string(n) + ")]");
        return false;
    }
    current_ = n;
    return true;
}

int Engine::areaOfAlias(const std::string& alias, size_t compareLength) const {
    // Only the wanted alias is upper-cased, and both sides are cut to compareLength: with a length
    // of 3, "cus" matches an open alias starting with "CUS", and the lowest-numbered match wins.
    std::string want = UpperStr(alias).substr(0, compareLength);
    for (const Workarea& wa : areas_)
        if (wa.inUse() && wa.alias.substr(0, compareLength) == want) return wa.number;
    return 0;
}

bool Engine::checkInUse(const char* operation) {
    // Whatever an operation does, appends held back are in the file first;
    // only a run of appends to one table keeps its own.
    if (anyHeldAppends()) {
        const bool appending = std::string_view(operation) == "APPEND";
        // A flush failure fails the operation even when a table is open.
        Status s = flushHeldAppends(appending ? &cur() : nullptr);
        if (!s) {
            fail(s);
            return false;
        }
    }
    if (cur().inUse()) return true;
    fail(err::NoDatabase, "No database in use [" + std::string(operation) + "]  WorkArea = " + std::to_string(current_));
    return false;
}

uint32_t Engine::RecCount() {
    clearError();
    if (!checkInUse("RecCount")) return 0;
    refreshCount(cur());
    return cur().recCount;
}

uint32_t Engine::RecNo() {
    clearError();
    if (!checkInUse("RecNo")) return 0;
    return cur().recNo;
}

uint16_t Engine::RecSize() {
    clearError();
    if (!checkInUse("RecSize")) return 0;
    return cur().recordLength;
}

// Unlike its neighbours, this neither clears the last error nor reports when no table is open; it
// just returns 0.
int Engine::FieldCount() { return cur().inUse() ? static_cast<int>(cur().fields.size()) : 0; }

}  // namespace engine
