#include "engine/read_ahead.h"

#include <time.h>

#include <algorithm>
#include <cstring>

#include "engine/file_io.h"

namespace engine {
namespace {

// A shared table's window is small and short-lived (what others commit
// shows soon); an exclusive table's is larger: no one else writes it.
constexpr size_t kSharedWindowBytes = 64 * 1024;
constexpr size_t kExclusiveWindowBytes = 128 * 1024;
// How long a window of a shared table may serve forward steps; the clock is
// read at every kClockStride-th record of the window.
constexpr int64_t kSharedLifetimeMs = 10;
constexpr uint32_t kClockStride = 16;

uint64_t g_writeGeneration = 0;

int64_t nowMs() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace

void noteFileWrite() { ++g_writeGeneration; }

namespace {
constexpr size_t kBlockBytes = 4096;
constexpr size_t kMaxBlocks = 8192;
}  // namespace

const BlockCache::Block* BlockCache::block(int fd, uint64_t index) {
    if (auto it = blocks_.find(index); it != blocks_.end()) return &it->second;
    if (blocks_.size() >= kMaxBlocks) blocks_.clear();
    Block b;
    b.bytes = std::make_unique<uint8_t[]>(kBlockBytes);
    while (b.size < kBlockBytes) {
        int64_t r = fileIo().pread(fd, b.bytes.get() + b.size, kBlockBytes - b.size, index * kBlockBytes + b.size);
        if (r <= 0) break;
        b.size += static_cast<size_t>(r);
    }
    return &blocks_.emplace(index, std::move(b)).first->second;
}

bool BlockCache::read(int fd, uint8_t* out, size_t n, uint64_t offset) {
    if (generation_ != g_writeGeneration) {
        blocks_.clear();
        generation_ = g_writeGeneration;
    }
    while (n > 0) {
        const Block* b = block(fd, offset / kBlockBytes);
        const size_t at = static_cast<size_t>(offset % kBlockBytes);
        if (b->size <= at) return false;
        const size_t take = std::min(n, b->size - at);
        if (take < std::min(n, kBlockBytes - at)) return false;  // the file ends inside what was asked
        std::memcpy(out, b->bytes.get() + at, take);
        out += take;
        offset += take;
        n -= take;
    }
    return true;
}

const uint8_t* ReadAhead::find(uint32_t k, uint16_t recordLength, bool shared) const {
    if (count_ == 0 || k < first_ || k - first_ >= count_ || generation_ != g_writeGeneration) return nullptr;
    if (shared && (k - first_) % kClockStride == 0 && nowMs() - readAtMs_ > kSharedLifetimeMs) return nullptr;
    return bytes_.data() + static_cast<size_t>(k - first_) * recordLength;
}

const uint8_t* ReadAhead::fill(int fd, uint64_t offset, uint32_t k, uint32_t last, uint16_t recordLength,
                               bool shared) {
    count_ = 0;
    if (recordLength == 0 || last < k) return nullptr;
    // An exclusive scan that goes on past its window gets twice the window
    // next time, up to the maximum; a scan starting anew starts small.
    const bool continues = k == first_ + lastCount_;
    windowBytes_ = shared || !continues ? kSharedWindowBytes : std::min(windowBytes_ * 2, kExclusiveWindowBytes);
    const size_t windowBytes = windowBytes_;
    const uint32_t want = std::min<uint32_t>(last - k + 1, std::max<size_t>(1, windowBytes / recordLength));
    bytes_.resize(static_cast<size_t>(want) * recordLength);
    size_t got = 0;
    while (got < bytes_.size()) {
        int64_t r = fileIo().pread(fd, bytes_.data() + got, bytes_.size() - got, offset + got);
        if (r <= 0) break;
        got += static_cast<size_t>(r);
    }
    if (got < recordLength) return nullptr;
    first_ = k;
    count_ = lastCount_ = static_cast<uint32_t>(got / recordLength);
    generation_ = g_writeGeneration;
    readAtMs_ = nowMs();
    return bytes_.data();
}

}  // namespace engine
