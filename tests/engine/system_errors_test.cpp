// Errors of the operating system are told in its own words: a full disk is
// not "Printer out of paper", whatever the old DOS table says for 28.
#include <cerrno>
#include <cstring>

#include "engine/errors.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

TEST(SystemErrors, CombinedTextUsesTheSystemsWordsForSystemCodes) {
    struct Case {
        uint16_t code;
        std::string message;
    } cases[] = {
        {ENOSPC, std::strerror(ENOSPC)},
        {EACCES, std::strerror(EACCES)},
        {EIO, std::strerror(EIO)},
        {err::SharingViolation, "File sharing violation"},  // the engine's own 32
        {err::DiskWrite, "Disk write error (probable cause: Disk Full)."},
        {err::BeyondRange, "Request beyond range"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(combinedErrorText(c.code, "d"), "Error # " + std::to_string(c.code) + " (" + c.message + ")\r\nd");
}

class FullDisk : public EngineTest {};

TEST_F(FullDisk, AFailedWriteReportsTheSystemsText) {
    createAndOpen("t.dbf", {{"KOD", 'C', 5, 0}}, "");  // shared: every append goes to the disk at once
    ASSERT_TRUE(e.ALock());
    struct NoSpace : PassThroughIo {
        int64_t pwrite(int, const void*, size_t, uint64_t) override { return -ENOSPC; }
    } io;
    e.ClearRecord();
    EXPECT_FALSE(e.Append());
    EXPECT_EQ(e.errorCode(), ENOSPC);
    const std::string text = e.takeCombinedError();
    EXPECT_EQ(text.rfind("Error # 28 (" + std::string(std::strerror(ENOSPC)) + ")", 0), 0u) << text;
    EXPECT_EQ(text.find("Printer"), std::string::npos) << text;
}

}  // namespace
}  // namespace engine::testing
