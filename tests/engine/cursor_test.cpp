/*
 * Exercises the Engine cursor over small tables: moving to the ends and past them, hiding deleted
 * records, filter and while conditions, LOCATE and CONTINUE, field information and Peek, the lock
 * ranges, and the locks that each shared write needs. A failing call is checked through
 * errorDetail, whose text names the table and the command in brackets, and where it matters
 * through errorCode. SharedWrites fills its table exclusively and then reopens it shared, so its
 * writes need locks taken with RLock or ALock and released with Unlock or UnlockRec.
 */
#include "engine/lock_offsets.h"
#include "engine_fixture.h"

namespace engine::testing {
namespace {

// Builds small tables in the fixture's Engine e and walks them, collecting the record numbers
// visited so a test can compare whole paths.
class Cursor : public EngineTest {
protected:
    // Records "r1".."rN" in field KOD, N(10,2) AR = k.
    void fill(int n) {
        createAndOpen("t", {{"KOD", 'C', 4, 0}, {"AR", 'N', 10, 2}});
        for (int k = 1; k <= n; ++k) {
            e.ClearRecord();
            e.values().setText(1, "r" + std::to_string(k));
            e.values().setNumber(2, k);
            ASSERT_TRUE(e.Append());
        }
    }
    void deleteRecords(std::initializer_list<uint32_t> ks) {
        for (uint32_t k : ks) {
            ASSERT_TRUE(e.Go(k));
            ASSERT_TRUE(e.DeleteRec());
        }
    }
    std::vector<uint32_t> walkForward() {
        std::vector<uint32_t> seen;
        // The loop ends only when SKIP sets dEOF, so any filter or hidden deleted record shapes
        // the list that comes back.
        for (e.GoTop(); !e.dEOF(); e.SKIP(1)) seen.push_back(e.RecNo());
        return seen;
    }
    std::vector<uint32_t> walkBackward() {
        std::vector<uint32_t> seen;
        for (e.GoBottom(); !e.dBOF(); e.SKIP(-1)) seen.push_back(e.RecNo());
        return seen;
    }
};

TEST_F(Cursor, EndsOfTheTable) {
    fill(3);
    ASSERT_TRUE(e.GoBottom());
    EXPECT_EQ(e.RecNo(), 3u);
    ASSERT_TRUE(e.SKIP(1));
    EXPECT_TRUE(e.dEOF());
    EXPECT_FALSE(e.dBOF());
    // Past the last record RecNo is RecCount + 1, and the buffer reads blank at the field's full
    // width of 4.
    EXPECT_EQ(e.RecNo(), 4u);
    EXPECT_EQ(e.values().text(1), "    ") << "fields read empty at the end";
    // A second SKIP forward from EOF is refused rather than staying put.
    EXPECT_FALSE(e.SKIP(1));
    EXPECT_EQ(e.errorDetail(), "Database \"T\" is past EOF. [SKIP]");
    ASSERT_TRUE(e.SKIP(-1)) << "back from the end lands on the last record";
    EXPECT_EQ(e.RecNo(), 3u);
    ASSERT_TRUE(e.GoTop());
    // A SKIP back from the first record succeeds, sets dBOF, and keeps record 1 loaded.
    ASSERT_TRUE(e.SKIP(-1));
    EXPECT_TRUE(e.dBOF());
    EXPECT_EQ(e.RecNo(), 1u) << "stays on the first record";
    EXPECT_EQ(e.values().text(1), "r1  ");
    EXPECT_EQ(walkForward(), (std::vector<uint32_t>{1, 2, 3}));
    EXPECT_EQ(walkBackward(), (std::vector<uint32_t>{3, 2, 1}));
}

TEST_F(Cursor, EmptyTable) {
    createAndOpen("t", {{"KOD", 'C', 4, 0}});
    // An empty table is at both ends at once with record 0, and GoTop still succeeds; only moves
    // and writes fail.
    EXPECT_TRUE(e.dEOF());
    EXPECT_TRUE(e.dBOF());
    EXPECT_EQ(e.RecNo(), 0u);
    EXPECT_TRUE(e.GoTop());
    EXPECT_FALSE(e.SKIP(1));
    EXPECT_EQ(e.errorDetail(), "Database \"T\" is empty. [SKIP]");
    EXPECT_FALSE(e.Go(1));
    EXPECT_EQ(e.errorDetail(), "Invalid record number = 1 Database \"T\" [GO]");
    EXPECT_FALSE(e.Replace());
    EXPECT_EQ(e.errorDetail(), "Database \"T\" is empty. [REPLACE]");
}

TEST_F(Cursor, DeletedRecordsAreSkippedOnlyWhenHidden) {
    fill(6);
    deleteRecords({1, 2, 5});
    EXPECT_EQ(walkForward(), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_FALSE(e.SetIgnoreDel(true));
    // With deleted records hidden, records 1, 2 and 5 drop out of both walks.
    EXPECT_EQ(walkForward(), (std::vector<uint32_t>{3, 4, 6}));
    EXPECT_EQ(walkBackward(), (std::vector<uint32_t>{6, 4, 3}));
    e.GoTop();
    // SKIP counts visible records, so from 3 it passes 4 and lands on 6.
    ASSERT_TRUE(e.SKIP(2)) << "two visible records";
    EXPECT_EQ(e.RecNo(), 6u);
    deleteRecords({3, 4, 6});
    e.GoTop();
    EXPECT_TRUE(e.dEOF());
    EXPECT_TRUE(e.dBOF());
    // With every record hidden, GoTop ends past the end on 7 with both flags set.
    EXPECT_EQ(e.RecNo(), 7u);
    EXPECT_EQ(e.RecCount(), 6u) << "deleted records still count";
}

TEST_F(Cursor, FilterAndWhileConditions) {
    fill(8);
    e.SetFilterFunction([&] { return e.cur().recNo % 2 == 0; });
    EXPECT_EQ(walkForward(), (std::vector<uint32_t>{2, 4, 6, 8}));
    e.SetFilterFunction(nullptr);
    e.Go(2);
    e.SetWhileFunction([&] { return e.cur().recNo <= 5; });
    // From 2 the skip of 10 stops on record 6, the first that fails recNo <= 5. It sets dEOF yet
    // leaves that record in the buffer.
    ASSERT_TRUE(e.SKIP(10));
    EXPECT_TRUE(e.dEOF());
    EXPECT_EQ(e.RecNo(), 6u) << "a while condition stops on the first failing record";
    EXPECT_EQ(e.values().text(1), "r6  ");
    e.Go(4);
    e.SetWhileFunction([&] { return e.cur().recNo >= 3; });
    // Backwards from 4 the skip stops on 3, the last record that passes, and sets dBOF instead of
    // moving onto 2.
    ASSERT_TRUE(e.SKIP(-5));
    EXPECT_TRUE(e.dBOF());
    EXPECT_EQ(e.RecNo(), 3u) << "backwards it returns to the last record in scope";
    // SetToEnd and SetToBegin move to the last and first records that the while condition admits,
    // 8 and 3.
    e.SetToEnd();
    EXPECT_EQ(e.RecNo(), 8u);
    e.SetToBegin();
    EXPECT_EQ(e.RecNo(), 3u);
}

TEST_F(Cursor, ReestablishingConditionsMovesOffAHiddenRecord) {
    fill(5);
    bool hideThree = false;
    e.SetFilterFunction([&] { return !(hideThree && e.cur().recNo == 3); });
    e.Go(3);
    hideThree = true;
    // It returns true when it had to move off the current record: record 3 is hidden now, so it
    // goes forward to 4.
    EXPECT_TRUE(e.ReestablishConditions());
    EXPECT_EQ(e.RecNo(), 4u);
    e.SetFilterFunction([&] { return e.cur().recNo <= 2; });
    e.Go(2);
    // Record 2 passes the new filter, so there is nothing to move and it returns false.
    EXPECT_FALSE(e.ReestablishConditions());
    e.SetFilterFunction([&] { return e.cur().recNo != 5 && e.cur().recNo <= 4; });
    e.Go(5);
    // Records 5 and up are hidden, so nothing follows and it falls back to 4.
    EXPECT_TRUE(e.ReestablishConditions());
    EXPECT_EQ(e.RecNo(), 4u) << "at the end it steps back to the previous visible record";
}

TEST_F(Cursor, LocateAndContinue) {
    createAndOpen("t", {{"NEV", 'C', 8, 0}, {"AR", 'N', 10, 2}, {"DAT", 'D', 8, 0}, {"OK", 'L', 1, 0}});
    const char* names[] = {"alma", "ABCD", "abc", "korte", "ABCDEF"};
    for (int k = 0; k < 5; ++k) {
        e.ClearRecord();
        e.values().setText(1, names[k]);
        e.values().setNumber(2, k + 3);
        e.values().setText(3, "2024.01.0" + std::to_string(k + 1));
        e.values().setLogical(4, k == 3);
        ASSERT_TRUE(e.Append());
    }
    EXPECT_TRUE(e.Locate("ar", 5.0));
    EXPECT_EQ(e.RecNo(), 3u) << "5 is stored as '      5.00'";
    // Option words are matched in any case, and without EXACT the text is a prefix: ABCD, abc and
    // ABCDEF all match.
    EXPECT_TRUE(e.Locate("nev nocase", std::string("abc")));
    EXPECT_EQ(e.RecNo(), 2u) << "prefix match, case ignored";
    EXPECT_TRUE(e.Continue());
    EXPECT_EQ(e.RecNo(), 3u);
    EXPECT_TRUE(e.Continue());
    EXPECT_EQ(e.RecNo(), 5u);
    EXPECT_FALSE(e.Continue());
    EXPECT_TRUE(e.dEOF());
    // A CONTINUE that ran off the end drops the pending LOCATE, so the next one is refused.
    EXPECT_FALSE(e.Continue());
    EXPECT_EQ(e.errorDetail(), "Call to CONTINUE not preceeded by call to LOCATE. [Continue]");
    // EXACT needs the value padded to the field's 8 characters, so the same text unpadded finds
    // nothing.
    EXPECT_TRUE(e.Locate("NEV NOCASE EXACT", std::string("abc     ")));
    EXPECT_EQ(e.RecNo(), 3u) << "EXACT compares the whole stored text";
    EXPECT_FALSE(e.Locate("NEV EXACT NOCASE", std::string("abc")));
    EXPECT_TRUE(e.Locate("NEV CONTAINED", std::string("rt")));
    EXPECT_EQ(e.RecNo(), 4u);
    EXPECT_TRUE(e.Locate("DAT", std::string("2024.01.05")));
    EXPECT_EQ(e.RecNo(), 5u);
    // The logical field is true only for k == 3, record 4.
    EXPECT_TRUE(e.Locate("OK", true));
    EXPECT_EQ(e.RecNo(), 4u);
    EXPECT_FALSE(e.Locate("   ", std::string("x")));
    EXPECT_EQ(e.errorDetail(), "No field name specified [Locate/Count/Sum]");
    EXPECT_FALSE(e.Locate("NINCS", std::string("x")));
    EXPECT_EQ(e.errorDetail(), "Unrecognized field name [Locate/Count/Sum(NINCS)]");
}

TEST_F(Cursor, FieldInformationAndPeek) {
    fill(2);
    EXPECT_EQ(e.FieldType(2), "N");
    EXPECT_EQ(e.FieldLen(2), 10);
    EXPECT_EQ(e.FieldDec(2), 2);
    EXPECT_EQ(e.FieldAddress(0), 0);
    // FieldAddress(0) is 0, and the address of AR is given as 1 + 5.
    EXPECT_EQ(e.FieldAddress(2), 1 + 5);
    // Names are matched after trimming and ignoring case, and an unknown name gives 0.
    EXPECT_EQ(e.FieldNo(" ar  "), 2);
    EXPECT_EQ(e.FieldNo("nincs"), 0);
    EXPECT_EQ(e.FieldType(3), " ");
    EXPECT_EQ(e.errorDetail(), "Invalid field number. [FieldType(3)]");
    EXPECT_EQ(e.Field(0), "");
    EXPECT_EQ(e.errorDetail(), "Invalid field number. [Field(0)]");
    EXPECT_EQ(e.Peek(2, 2), "      2.00");
    // Field 0 is the deletion flag, blank for a live record.
    EXPECT_EQ(e.Peek(0, 1), " ");
    // Peek gives an empty string for a record or a field that does not exist, since the table has
    // 2 records and 2 fields.
    EXPECT_EQ(e.Peek(1, 3), "");
    EXPECT_EQ(e.Peek(3, 1), "");
}

TEST(LockOffsets, RecordRangesLieBeyondTheData) {
    // The lock start adds the first argument to 0x40000000, so 97 gives 0x40000061, and each later
    // record adds the second argument once more, here 44.
    EXPECT_EQ(locks::recordLockStart(97, 44, 1), 0x40000061u);
    EXPECT_EQ(locks::recordLockStart(97, 44, 2), 0x40000061u + 44);
    EXPECT_EQ(locks::kAppendLock, 0x40000001u);
}

class SharedWrites : public EngineTest {
protected:
    // The nine records a to i are appended while the table is exclusive, and USE without EXCLUSIVE
    // then reopens it shared.
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(e.CreateDbf(path("t"), {{"KOD", 'C', 4, 0}}));
        e.Select(1);
        ASSERT_TRUE(e.USE(path("t") + " EXCLUSIVE"));
        for (const char* k : {"a", "b", "c", "d", "e", "f", "g", "h", "i"}) appendTexts({k});
        e.USE(path("t"));  // now shared
    }
};

TEST_F(SharedWrites, WritesNeedTheirLocks) {
    e.Go(2);
    e.values().setText(1, "XX");
    // An unlocked Replace fails with code 1200 and writes nothing.
    EXPECT_FALSE(e.Replace());
    EXPECT_EQ(e.errorCode(), 1200);
    EXPECT_EQ(e.errorDetail(), "Record #2 in T [REPLACE]");
    EXPECT_EQ(e.Peek(1, 2), "b   ") << "nothing written";
    EXPECT_FALSE(e.DeleteRec());
    EXPECT_EQ(e.errorDetail(), "T Record not locked [DeleteRec]");
    ASSERT_TRUE(e.RLock());
    // A record lock and the append lock exclude each other in both directions.
    EXPECT_FALSE(e.ALock()) << "no append lock while records are locked";
    EXPECT_FALSE(e.Append());
    // Append without the append lock fails with code 5 and names the file with its .dbf extension.
    EXPECT_EQ(e.errorCode(), 5);
    EXPECT_EQ(e.errorDetail(), "File must be locked to append: " + path("t.dbf") + " [APPEND]");
    EXPECT_TRUE(e.Replace());
    EXPECT_EQ(e.Peek(1, 2), "XX  ");
    ASSERT_TRUE(e.Unlock());
    ASSERT_TRUE(e.ALock());
    EXPECT_FALSE(e.RLock()) << "no record lock while the append lock is held";
    e.ClearRecord();
    EXPECT_TRUE(e.Append());
    EXPECT_EQ(e.RecCount(), 10u);
}

// Each write on a shared table needs the lock of the very record it
// writes: another record's lock or the append lock does not do.
TEST_F(SharedWrites, EachWriteNeedsTheLockOfItsOwnRecord) {
    // Nincs takes no lock, Masik locks record 6, Sajat locks record 5 itself, and Append takes the
    // append lock. Only Sajat may write.
    enum class Zar { Nincs, Masik, Sajat, Append };
    struct Muvelet {
        const char* nev;
        bool (Engine::*op)();
        const char* hiba;  // detail when refused
        const char* elotte;
        const char* utana;  // deleted flag, or field 1, of record 5
        int mezo;
    } muveletek[] = {
        {"Replace", &Engine::Replace, "Record #5 in T [REPLACE]", "e   ", "XX  ", 1},
        {"DeleteRec", &Engine::DeleteRec, "T Record not locked [DeleteRec]", " ", "*", 0},
        {"RecallRec", &Engine::RecallRec, "T Record not locked [RecallRec]", "*", " ", 0},
    };
    for (const Muvelet& m : muveletek) {
        for (Zar zar : {Zar::Nincs, Zar::Masik, Zar::Sajat, Zar::Append}) {
            // Record 5 as the operation expects to find it.
            e.Go(5);
            // Each case first resets record 5 under its own lock: field 1 set to e, and the
            // deletion flag set to what the operation expects before it.
            ASSERT_TRUE(e.RLock());
            e.values().setText(1, "e");
            ASSERT_TRUE(e.Replace());
            // A leading '*' in elotte means the record must start deleted, as it does for
            // RecallRec.
            ASSERT_TRUE(*m.elotte == '*' ? e.DeleteRec() : e.RecallRec());
            ASSERT_TRUE(e.Unlock());
            const std::string eset = std::string(m.nev) + " lock " + std::to_string(static_cast<int>(zar));

            if (zar == Zar::Masik) e.Go(6);
            if (zar == Zar::Masik || zar == Zar::Sajat) {
                ASSERT_TRUE(e.RLock());
            }
            if (zar == Zar::Append) {
                ASSERT_TRUE(e.ALock());
            }
            e.Go(5);
            e.values().setText(1, "XX");
            // The member pointer calls Replace, DeleteRec or RecallRec on e.
            const bool ok = (e.*m.op)();
            EXPECT_EQ(ok, zar == Zar::Sajat) << eset;
            if (zar == Zar::Sajat) {
                // For DeleteRec and RecallRec, mezo 0 points Peek at the deletion flag.
                EXPECT_EQ(e.Peek(m.mezo, 5), m.utana) << eset;
            } else {
                EXPECT_EQ(e.errorCode(), 1200) << eset;
                EXPECT_EQ(e.errorDetail(), m.hiba) << eset;
                EXPECT_EQ(e.Peek(m.mezo, 5), m.elotte) << eset << ": nothing written";
                // Field 1 keeps e even where a refused delete or recall had XX in the buffer.
                EXPECT_EQ(e.Peek(1, 5), "e   ") << eset;
            }
            ASSERT_TRUE(e.Unlock());
        }
    }
}

TEST_F(SharedWrites, UnlockingByPosition) {
    for (uint32_t k : {3u, 7u, 9u}) {
        e.Go(k);
        ASSERT_TRUE(e.RLock());
    }
    // Negative positions count the held locks: -1 releases the oldest, 3, and -2 releases the
    // newest, 9.
    EXPECT_TRUE(e.UnlockRec(-1));
    EXPECT_FALSE(e.IsLocked(3)) << "-1 releases the oldest";
    EXPECT_TRUE(e.UnlockRec(-2));
    EXPECT_FALSE(e.IsLocked(9)) << "-2 the newest";
    EXPECT_TRUE(e.IsLocked(7));
    EXPECT_FALSE(e.UnlockRec(5));
    // Unlocking a record that is not held fails with code 220, and the fixture's reported list
    // stays empty.
    EXPECT_EQ(e.errorCode(), 220);
    EXPECT_EQ(e.errorDetail(), "Record not locked. [UnlockRec(5)]");
    EXPECT_TRUE(reported.empty()) << "not reported";
    EXPECT_TRUE(e.UnlockRec(-3));
    EXPECT_FALSE(e.IsLocked(7));
}

// An exclusive table is read through blocks kept of its file: a record read
// at any position shows every write made since, and what another
// workstation wrote while the table was shared is seen once it is held
// exclusively again.
TEST_F(EngineTest, ExclusiveReadsAnywhereShowEveryWrite) {
    ASSERT_TRUE(e.CreateDbf(path("t"), {{"KOD", 'C', 40, 0}}));
    e.Select(1);
    ASSERT_TRUE(e.USE(path("t") + " EXCLUSIVE"));
    // With KOD 40 characters wide, the 300 records span several blocks, so the reads below hit
    // different blocks.
    for (int i = 1; i <= 300; ++i) appendTexts({"r" + std::to_string(i)});  // about 3 blocks of 4 KB
    auto kod = [this](uint32_t k) {
        EXPECT_TRUE(e.Go(k)) << k;
        std::string t = e.values().text(1);
        // Trailing pad is cut so the codes compare as written.
        return t.substr(0, t.find_last_not_of(' ') + 1);
    };
    EXPECT_EQ(kod(150), "r150");
    e.values().setText(1, "changed");
    ASSERT_TRUE(e.Replace());
    EXPECT_EQ(kod(1), "r1");
    EXPECT_EQ(kod(150), "changed");
    appendTexts({"r301"});
    EXPECT_EQ(kod(301), "r301");
    EXPECT_EQ(kod(300), "r300");

    // Reopening shared lets a second Engine lock record 150 and write it before the table is held
    // exclusively again.
    ASSERT_TRUE(e.USE(path("t")));  // shared now: another workstation writes
    Engine other;
    other.Select(1);
    ASSERT_TRUE(other.USE(path("t")));
    ASSERT_TRUE(other.Go(150));
    ASSERT_TRUE(other.RLock());
    other.values().setText(1, "from the other");
    ASSERT_TRUE(other.Replace());
    ASSERT_TRUE(other.Unlock());
    other.USE("");
    ASSERT_TRUE(e.USE(path("t") + " EXCLUSIVE"));
    // The exclusive reopen reads the other workstation's write, not a block kept from before.
    EXPECT_EQ(kod(150), "from the other");
}

}  // namespace
}  // namespace engine::testing
