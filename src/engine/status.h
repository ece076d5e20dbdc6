// Errors inside the engine travel as Status values; the public operations
// turn them into the engine's last error (code + detail text) and report.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace engine {

struct Status {
    uint16_t code = 0;
    std::string detail;

    Status() = default;
    Status(uint16_t c, std::string d) : code(c), detail(std::move(d)) {}
    bool ok() const { return code == 0; }
    explicit operator bool() const { return ok(); }
};

}  // namespace engine
