/*
 * Opens system.dbf and tries to lock the setup byte every 20 ms until it succeeds or waitMs runs
 * out. The destructor unlocks only a lock that was taken, and closes the file.
 */
#include "data/alap_zar.h"

#include <chrono>
#include <thread>

#include "engine/file_io.h"
#include "engine/lock_offsets.h"

namespace data {

TAlapZar::TAlapZar(const std::string& systemDbf, int waitMs) {
    engine::FileIo& io = engine::fileIo();
    fd_ = io.open(systemDbf, false);
    if (fd_ < 0) return;
    const auto vege = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        // A return of 0 from lock means the lock was taken. With waitMs 0, exactly one attempt is
        // made.
        van_ = io.lock(fd_, engine::locks::kSetupLock, 1) == 0;
        if (van_ || std::chrono::steady_clock::now() >= vege) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

TAlapZar::~TAlapZar() {
    if (fd_ < 0) return;
    engine::FileIo& io = engine::fileIo();
    if (van_) io.unlock(fd_, engine::locks::kSetupLock, 1);
    io.close(fd_);
}

}  // namespace data
