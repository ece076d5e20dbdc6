// The reporting state table: an invoice is taken up once, and it moves to
// KULDES only while it still is NINCS, so two workstations claiming the same
// invoice cannot both send it. What is written reads back as written, the
// authority's messages with their accents.
#include "online_fixture.h"

namespace nav::testing {
namespace {

class State : public engine::testing::EngineTest {
protected:
    ReportState Table() {
        return ReportState(e, path("") + "/", [] { return QDateTime::currentDateTimeUtc(); });
    }
};

TEST_F(State, AnInvoiceIsTakenUpOnceAndClaimedOnce) {
    const InvoiceRef ref{"mszkifej", "2024-00007"};
    ReportState first = Table(), second = Table();
    EXPECT_TRUE(first.Add(ref));
    EXPECT_FALSE(second.Add(ref)) << "a second workstation finds it taken up";
    auto claim = [](ReportRecord& r) { r.status = ReportStatus::Sending; };
    EXPECT_TRUE(first.Change(ref, ReportStatus::Pending, claim));
    EXPECT_FALSE(second.Change(ref, ReportStatus::Pending, claim)) << "it is no longer NINCS";
    EXPECT_TRUE(second.error().isEmpty());

    const QString messages = QStringLiteral("ERROR INCORRECT_VAT: Hibás áfa őrző (mező: vatPercentage)");
    ASSERT_TRUE(first.Change(ref, ReportStatus::Sending, [&](ReportRecord& r) {
        r.status = ReportStatus::Aborted;
        r.messages = messages;
        r.transactionId = QStringLiteral("TX1");
        r.index = 42;
    }));
    const std::vector<ReportRecord> all = second.All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].status, ReportStatus::Aborted);
    EXPECT_EQ(all[0].messages, messages);
    EXPECT_EQ(all[0].transactionId, QStringLiteral("TX1"));
    EXPECT_EQ(all[0].index, 42);
}

}  // namespace
}  // namespace nav::testing
