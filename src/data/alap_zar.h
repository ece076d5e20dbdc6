// The setup lock of a data directory: held while a program creates the
// defaults of a new directory (the settings record, the default employees,
// a demonstration business). A second program starting at the same moment
// waits for it and then looks again at what is there, so the defaults are
// created once. It is a lock on a reserved byte of system.dbf (see
// engine/lock_offsets.h); the operating system releases it when the
// holder dies.
#pragma once

#include <string>

namespace data {

class TAlapZar {
public:
    // Waits up to waitMs for the lock on the table file; a missing file
    // gives no lock (Van() false).
    explicit TAlapZar(const std::string& systemDbf, int waitMs = 60000);
    ~TAlapZar();
    TAlapZar(const TAlapZar&) = delete;
    TAlapZar& operator=(const TAlapZar&) = delete;

    bool Van() const { return van_; }

private:
    int fd_ = -1;
    bool van_ = false;
};

}  // namespace data
