// Real files written by other dBASE engines: every record and memo reads.
#include <filesystem>

#include "engine_fixture.h"

namespace engine::testing {
namespace {

class RealFiles : public EngineTest {
protected:
    // The tests skip when the fixture folder is absent.
    void SetUp() override {
        EngineTest::SetUp();
        dir_ = sharedDir() + "/fixtures/real/";
        if (!std::filesystem::is_directory(dir_)) GTEST_SKIP() << "no real fixture files here";
        e.setNextOpenReadOnly(true);
    }
    // Sets read-only again before each USE, as SetUp does before the first.
    bool open(const std::string& name) {
        e.setNextOpenReadOnly(true);
        return e.USE(dir_ + name);
    }
    std::string dir_;
};

TEST_F(RealFiles, EveryRecordAndMemoReads) {
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
        std::string name = entry.path().filename().string();
        // For a name with no dot, rfind gives npos, and npos + 1 wraps to 0. ext is then the whole
        // name, and the file is skipped unless it is named dbf or DBF.
        std::string ext = name.substr(name.rfind('.') + 1);
        if (ext != "dbf" && ext != "DBF") continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(open(name)) << e.errorDetail();
        uint32_t count = e.RecCount();
        ASSERT_GT(count, 0u);
        for (uint32_t k = 1; k <= count; ++k) {
            ASSERT_TRUE(e.Go(k)) << e.errorDetail();
            for (int f = 1; f <= e.FieldCount(); ++f)
                if (e.FieldType(f) == "M") e.memoText(f);
            ASSERT_EQ(e.errorCode(), 0) << "record " << k << ": " << e.errorDetail();
        }
        e.USE("");
    }
    EXPECT_TRUE(reported.empty());
}

TEST_F(RealFiles, KnownValues) {
    ASSERT_TRUE(open("dBaseIV.dbf"));
    EXPECT_EQ(e.values().text(1), "Groot               ");
    EXPECT_EQ(e.values().text(2), "1960.11.01");
    std::string bio = e.memoText(4);
    EXPECT_EQ(bio.size(), 1480u) << "stored length 1488 includes the 8-byte memo header";
    EXPECT_EQ(bio.substr(0, 5), "Groot");
    EXPECT_EQ(e.memoText(6).size(), 27297u) << "a binary memo keeps its 0x1A bytes";
    EXPECT_DOUBLE_EQ(e.values().number(7), 1.2);

    ASSERT_TRUE(open("dBaseIII.dbf"));
    // The dBASE III memo matches the dBASE IV one over its first 1478 characters and is 1479
    // characters in all.
    EXPECT_EQ(e.memoText(4).substr(0, 1478), bio.substr(0, 1478)) << "the legacy memo ends at its 0x1A";
    EXPECT_EQ(e.memoText(4).size(), 1479u);

    ASSERT_TRUE(open("animals.dbf"));
    EXPECT_EQ(e.FieldType(5), "M") << "type B reads as memo";
    EXPECT_EQ(e.memoText(5).size(), 16126u);

    ASSERT_TRUE(open("holdings.dbf"));
    EXPECT_EQ(e.RecCount(), 36u);
    EXPECT_EQ(e.values().integer(1), 2094056);
    EXPECT_EQ(e.values().text(5), "1987.09.13");
}

}  // namespace
}  // namespace engine::testing
