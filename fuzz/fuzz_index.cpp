// Fuzzes opening a production index and walking, seeking and updating its
// tags. The table is fixed (a few records with C, N and D fields); the input
// is the .mdx file.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/engine.h"
#include "engine/mdx_index.h"

namespace {

const std::string kBase = "/dev/shm/raktar-fuzz-index-" + std::to_string(::getpid());

void makeTable() {
    static bool made = false;
    if (made) return;
    made = true;
    engine::Engine e;
    e.setErrorHandler([](uint16_t, const std::string&) {});
    e.CreateDbf(kBase + ".dbf", {{"KOD", 'C', 5, 0}, {"AR", 'N', 8, 2}, {"DAT", 'D', 8, 0}});
    e.Select(1);
    e.USE(kBase + ".dbf EXCLUSIVE");
    const char* kods[] = {"alma", "korte", "szilv", "barac", "alma", "meggy"};
    for (int i = 0; i < 6; ++i) {
        e.values().setText(1, kods[i]);
        e.values().setNumber(2, i * 1.5 - 3);
        e.values().setText(3, "2024.0" + std::to_string(i + 1) + ".15");
        e.Append();
    }
    // A valid index as a seed shape: written once next to the fuzz inputs.
    e.MakeIndex({{"KOD", "kod", "", false, false}, {"AR", "ar", "ar > 0", true, false}, {"DAT", "dat", "", false, true}},
                kBase + "-seed.mdx");
    e.USE("");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    makeTable();
    FILE* f = std::fopen((kBase + ".mdx").c_str(), "wb");
    if (!f) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);

    engine::Engine e;
    e.setErrorHandler([](uint16_t, const std::string&) {});
    e.Select(1);
    if (!e.USE(kBase + ".dbf EXCLUSIVE")) return 0;
    if (e.SetIndexTo(kBase + ".mdx")) {
        int tags = e.mdxIndex() ? static_cast<int>(e.mdxIndex()->tags.size()) : 0;
        for (int t = 1; t <= tags && e.errorCode() == 0; ++t) {
            e.Set_Order_To(t);
            int steps = 0;
            for (e.GoTop(); !e.dEOF() && e.errorCode() == 0 && steps < 1000; e.SKIP(1)) ++steps;
            for (e.GoBottom(); !e.dBOF() && e.errorCode() == 0 && steps < 2000; e.SKIP(-1)) ++steps;
            e.clearError();
            e.Find("al");
            e.FindExact("meggy");
            e.clearError();
        }
        e.clearError();
        if (e.Go(2)) {
            e.values().setText(1, "zzz");
            e.Replace();
        }
        e.clearError();
        e.values().setText(1, "new");
        e.Append();
    }
    e.USE("");
    return 0;
}
