// Reporting runs against the stand-in service: an invoice reported and
// done, a storno, requests of at most 100 invoices, an expired token, a
// rejection with the authority's messages, processing followed across runs,
// and faults on the way that must never make an invoice reported twice.
#include "online_fixture.h"

namespace nav::testing {
namespace {

const QString kSampleNumber = QStringLiteral("2021/000123");  // Belfoldi_termekertekesites.xml

class Reporting : public OnlineTest {};

// Reports one invoice end to end, then runs again to show the state table keeps it from going a
// second time.
TEST_F(Reporting, ANewInvoiceIsReportedOnceAndDone) {
    source.Add("2024-00001", Sample("Belfoldi_termekertekesites.xml"));
    const ReportSummary s = Run();
    EXPECT_FALSE(s.failed) << s.lines.join('\n').toStdString();
    EXPECT_EQ(s.takenUp, 1);
    EXPECT_EQ(s.sent, 1);
    EXPECT_EQ(s.done, 1);
    const ReportRecord r = StateOf("2024-00001");
    EXPECT_EQ(r.status, ReportStatus::Done);
    EXPECT_EQ(r.invoiceNumber, kSampleNumber);
    // Index 1 is the invoice's place in its manageInvoice request, here the only one.
    EXPECT_EQ(r.index, 1);
    EXPECT_FALSE(r.transactionId.isEmpty());
    EXPECT_EQ(standIn.OperationsOf(kSampleNumber), QStringList{QStringLiteral("CREATE")});

    // The second run finds the invoice Done, so it takes up and sends nothing; the service saw
    // exactly one manageInvoice.
    const ReportSummary again = Run();
    EXPECT_EQ(again.takenUp + again.sent, 0);
    EXPECT_EQ(standIn.Taken(kSampleNumber), 1);
    EXPECT_EQ(standIn.operations().count(QStringLiteral("manageInvoice")), 1);
}

TEST_F(Reporting, AnswersInChunksAreReadWhole) {
    standIn.chunked = true;
    source.Add("2024-00001", Sample("Belfoldi_termekertekesites.xml"));
    EXPECT_EQ(Run().done, 1);
}

// The original invoice goes with the default CREATE, the modifying one with the STORNO given to
// the source.
TEST_F(Reporting, AStornoGoesAsStornoWithItsReference) {
    source.Add("2024-00001", Sample("Eredeti_szamla_modositasokhoz.xml"));
    source.Add("2024-00002", Sample("Modositas_es_ervenytelenites_2.xml"), QStringLiteral("STORNO"));
    const ReportSummary s = Run();
    EXPECT_EQ(s.done, 2) << s.lines.join('\n').toStdString();
    EXPECT_EQ(standIn.OperationsOf(QStringLiteral("ZZZ000001")), QStringList{QStringLiteral("CREATE")});
    EXPECT_EQ(standIn.OperationsOf(QStringLiteral("ZZZ000047")), QStringList{QStringLiteral("STORNO")});
    // The storno's data must reach the service with the reference to the original invoice number.
    EXPECT_TRUE(standIn.DataOf(QStringLiteral("ZZZ000047"))
                    .contains("<originalInvoiceNumber>ZZZ000001</originalInvoiceNumber>"));
    EXPECT_EQ(StateOf("2024-00002").operation, QStringLiteral("STORNO"));
}

TEST_F(Reporting, OneHundredAndFiftyPendingInvoicesGoAsTwoRequests) {
    // Kods run from 2024-00001 to 2024-00150 and numbers from T/1 to T/150, so the service sees
    // 150 distinct invoices.
    for (int i = 1; i <= 150; ++i)
        source.Add(QStringLiteral("2024-%1").arg(i, 5, 10, QLatin1Char('0')).toStdString(),
                   Sample("Belfoldi_termekertekesites.xml", QStringLiteral("T/%1").arg(i)));
    const ReportSummary s = Run();
    // At most 100 invoices go in one request, so 150 split into 100 and 50.
    EXPECT_EQ(standIn.batches(), (std::vector<int>{100, 50}));
    EXPECT_EQ(s.done, 150) << s.lines.join('\n').toStdString();
    // Index counts within each request: 2024-00100 is the last of the first request, 2024-00101
    // the first of the second, and the two carry different transaction ids.
    EXPECT_EQ(StateOf("2024-00100").index, 100);
    EXPECT_EQ(StateOf("2024-00101").index, 1);
    EXPECT_NE(StateOf("2024-00100").transactionId, StateOf("2024-00101").transactionId);
}

TEST_F(Reporting, AnExpiredTokenIsRenewedAndTheInvoicesGoOnce) {
    source.Add("2024-00001", Sample("Belfoldi_termekertekesites.xml"));
    // The first manageInvoice is refused for an expired token; the reporter asks for a new token
    // and sends again.
    standIn.Next(QStringLiteral("manageInvoice"), {Fault::ExpireToken});
    const ReportSummary s = Run();
    EXPECT_EQ(s.done, 1) << s.lines.join('\n').toStdString();
    // Only the first four operations are checked; the token is renewed once, and the refused
    // request did not count as taking the invoice.
    EXPECT_EQ(standIn.operations().mid(0, 4),
              (QStringList{"tokenExchange", "manageInvoice", "tokenExchange", "manageInvoice"}));
    EXPECT_EQ(standIn.Taken(kSampleNumber), 1);
}

TEST_F(Reporting, ARejectionKeepsTheAuthoritysMessagesAndNamesTheField) {
    source.Add("2024-00001", Sample("Belfoldi_termekertekesites.xml"));
    source.Add("2024-00002", Sample("Belfoldi_termekertekesites.xml", QStringLiteral("2021/000124")));
    const QString text = QStringLiteral("Az áfa mértéke nem felel meg a tételsor adatainak.");
    // The first invoice is rejected with a pointer to vatPercentage; the second is accepted with a
    // warning that names customerAddress.
    standIn.Judge(kSampleNumber, {QStringLiteral("ABORTED"),
                                  {{QStringLiteral("ERROR"), QStringLiteral("INCORRECT_VAT_DATA"), text,
                                    QStringLiteral("vatPercentage"), QStringLiteral("0.27"), QStringLiteral("1")}}});
    standIn.Judge(QStringLiteral("2021/000124"), {QStringLiteral("DONE"),
                                                  {{QStringLiteral("WARN"),
                                                    QStringLiteral("MISSING_HEAD_DATA"),
                                                    QStringLiteral("Hiányzó adat."),
                                                    QStringLiteral("customerAddress"),
                                                    {},
                                                    {}}}});
    const ReportSummary s = Run();
    // A warning does not stop an invoice being Done; it is counted separately in warned.
    EXPECT_EQ(s.aborted, 1);
    EXPECT_EQ(s.done, 1);
    EXPECT_EQ(s.warned, 1);

    const ReportRecord rejected = StateOf("2024-00001");
    EXPECT_EQ(rejected.status, ReportStatus::Aborted);
    EXPECT_TRUE(rejected.messages.contains(text)) << rejected.messages.toStdString();
    EXPECT_TRUE(rejected.messages.contains(QStringLiteral("INCORRECT_VAT_DATA")));
    // The record's error names the pointed field as mező: vatPercentage, and the summary line
    // gives kod and table before the authority's text.
    EXPECT_TRUE(rejected.error.contains(QStringLiteral("mező: vatPercentage"))) << rejected.error.toStdString();
    EXPECT_TRUE(
        s.lines.join('\n').contains(QStringLiteral("2024-00001 (mszkifej): A NAV elutasította a számlát: ") + text));

    const ReportRecord warned = StateOf("2024-00002");
    EXPECT_EQ(warned.status, ReportStatus::Done);
    EXPECT_TRUE(warned.warnings);
    EXPECT_TRUE(warned.messages.contains(QStringLiteral("customerAddress")));

    Run();  // a rejected invoice waits for its correction: nothing goes again by itself
    EXPECT_EQ(standIn.Taken(kSampleNumber), 1);
}

TEST_F(Reporting, ProcessingIsFollowedAcrossRuns) {
    source.Add("2024-00001", Sample("Belfoldi_termekertekesites.xml"));
    standIn.Judge(kSampleNumber, {QStringLiteral("DONE"), {}, 4});
    // With only two pauses the first run stops following while the service still reports
    // processing, leaving the invoice Sent for the next run.
    options.timing.pollPausesMs = {20, 20};
    const ReportSummary first = Run();
    EXPECT_EQ(first.processing, 1);
    EXPECT_EQ(StateOf("2024-00001").status, ReportStatus::Sent);
    const ReportSummary second = Run();
    EXPECT_EQ(second.done, 1);
    EXPECT_EQ(StateOf("2024-00001").status, ReportStatus::Done);
    EXPECT_EQ(standIn.Taken(kSampleNumber), 1);
}

// Whatever happens to a manageInvoice on the way, the invoice reaches the
// service once: a request the service took is found again by asking, one
// it did not take is sent again once the grace period has passed.
TEST_F(Reporting, FaultsOnTheWayNeverReportAnInvoiceTwice) {
    struct Case {
        const char* what;
        Fault fault;
        ReportStatus afterFirstRun;
    };
    // Slow 3000 outlasts the fixture's 2000 ms request timeout while Slow 300 does not; both were
    // taken, so both end Done after the first run.
    const Case cases[] = {
        {"taken, then the connection dropped", {Fault::TakeThenDrop}, ReportStatus::Done},
        {"taken, answered after the time limit", {Fault::Slow, 3000}, ReportStatus::Done},
        {"taken, answered slowly in time", {Fault::Slow, 300}, ReportStatus::Done},
        {"dropped before it was taken", {Fault::Drop}, ReportStatus::Sending},
        {"HTTP 500", {Fault::Http500}, ReportStatus::Sending},
    };
    standIn.pageSize = 1;  // the transactions are looked for over several pages
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case uses an invoice of its own: F/1 with 2024-00001, up to F/5 with 2024-00005.
        const QString number = QStringLiteral("F/%1").arg(++n);
        const std::string kod = "2024-0000" + std::to_string(n);
        source.Add(kod, Sample("Belfoldi_termekertekesites.xml", number));
        standIn.Next(QStringLiteral("manageInvoice"), c.fault);
        Run();
        EXPECT_EQ(StateOf(kod).status, c.afterFirstRun);
        clockOffset += options.timing.graceSeconds + 60;  // a later run
        standIn.Advance(options.timing.graceSeconds + 60);
        Run();
        EXPECT_EQ(StateOf(kod).status, ReportStatus::Done);
        // Whatever the fault, the service took the number exactly once.
        EXPECT_EQ(standIn.Taken(number), 1);
    }
}

TEST_F(Reporting, ARefusedOrUnreachableServiceLeavesTheInvoicePendingWithTheReason) {
    source.Add("2024-00001", Sample("Belfoldi_termekertekesites.xml"));
    ServiceConfig wrong = Config();
    // A wrong password makes the token request fail; the summary carries the program's message
    // with the authority's code beside it.
    wrong.user.passwordHash = PasswordHash(QStringLiteral("rossz jelszo"));
    Reporter reporter(e, dir(), source, QDate(2024, 1, 1), options);
    ReportSummary s = reporter.Run(wrong);
    EXPECT_TRUE(s.failed);
    EXPECT_TRUE(s.lines.join('\n').contains(QStringLiteral("Nem sikerült tokent kérni a NAV-tól")));
    EXPECT_TRUE(s.lines.join('\n').contains(QStringLiteral("INVALID_SECURITY_USER"))) << "the authority's code beside";
    EXPECT_EQ(standIn.TakeProblems().size(), 1);

    ServiceConfig closed = Config();
    // Nothing answers at this address, so the run fails to connect.
    closed.baseUrl = QUrl(QStringLiteral("http://127.0.0.1:1/invoiceService/v3/"));
    s = reporter.Run(closed);
    EXPECT_TRUE(s.lines.join('\n').contains(QStringLiteral("Nem sikerült kapcsolódni")))
        << s.lines.join('\n').toStdString();
    // Neither failure touched the invoice: it is still Pending, not claimed.
    EXPECT_EQ(StateOf("2024-00001").status, ReportStatus::Pending);

    // With the right configuration it is reported, and the service took it once.
    EXPECT_EQ(Run().done, 1);
    EXPECT_EQ(standIn.Taken(kSampleNumber), 1);
}

}  // namespace
}  // namespace nav::testing
