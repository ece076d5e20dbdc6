// Fuzzes opening and reading a table with its memo file.
//
// Input: 2-byte little-endian length n, then n bytes of .dbf, then the .dbt.
// Every record is visited, every memo read through a stream and as a whole.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/engine.h"

namespace {

void writeFile(const std::string& path, const uint8_t* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    size_t n = data[0] | (data[1] << 8);
    if (n > size - 2) n = size - 2;
    static const std::string base = "/dev/shm/raktar-fuzz-" + std::to_string(::getpid());
    writeFile(base + ".dbf", data + 2, n);
    writeFile(base + ".dbt", data + 2 + n, size - 2 - n);

    engine::Engine e;
    e.setErrorHandler([](uint16_t, const std::string&) {});
    e.settings.exceptionMode = false;
    e.Select(1);
    if (e.USE(base + ".dbf EXCLUSIVE")) {
        uint32_t count = e.RecCount();
        if (count > 2000) count = 2000;
        for (uint32_t k = 1; k <= count; ++k) {
            if (!e.Go(k)) break;
            for (int f = 1; f <= e.FieldCount(); ++f) {
                e.Peek(f, k);
                if (e.FieldType(f) != "M") continue;
                e.memoText(f);
                if (e.CreateBlobDescriptor(f, false)) {
                    char buf[512];
                    while (e.ReadBlobStream(buf, sizeof buf) > 0) {
                    }
                    e.SeekBlobStream(0, engine::SeekOrigin::End);
                    e.DestroyBlobDescriptor();
                }
            }
        }
        e.GoTop();
        while (!e.dEOF() && e.errorCode() == 0) e.SKIP(1);
        e.USE("");
    }
    return 0;
}
