// The credentials of a request: the interface's own worked example of a
// request signature, the password hash, the timestamp forms, request
// identifiers, and the exchange token's decryption; and that every request
// the program builds is valid by the interface's schemas.
#include "nav/online/signature.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QTimeZone>
#include <set>

#include "nav/online/requests.h"
#include "nav/online/token_cipher.h"
#include "nav/xml_schema.h"
#include "online_fixture.h"

namespace nav {
namespace {

// The expected value is a fixed reference signature, so this checks the whole formula at once: the
// requestId, the timestamp, the signature key and, for each operation in order, the hash of its
// operation name with its base64 data. The timestamp carries zero milliseconds, which the
// signature leaves out anyway.
TEST(RequestSignature, ReproducesTheInterfacesWorkedExample) {
    // Parsed with ISODateWithMs, so the trailing Z gives a UTC time and the signature's time part
    // is 20171230182545.
    const QDateTime stamp = QDateTime::fromString(QStringLiteral("2017-12-30T18:25:45.000Z"), Qt::ISODateWithMs);
    EXPECT_EQ(
        RequestSignature(QStringLiteral("TSTKFT1222564"), stamp, QStringLiteral("ce-8f5e-215119fa7dd621DLMRHRLH2S"),
                         {{QStringLiteral("CREATE"), "QWJjZDEyMzQ="}, {QStringLiteral("MODIFY"), "RGNiYTQzMjE="}}),
        QStringLiteral("60BC80609EE3B8F42FE904200A49A1921A1DADA08D55319ACD40C59F626514B74EEA49011D372600A10DBCF8"
                       "199D590DA9C2841D987308F2D83DAE17C2470C42"));
}

TEST(RequestSignature, PasswordHashAndTimestampsAreInTheInterfacesForms) {
    // SHA-512 of "abc", the standard's own test vector, in upper case.
    EXPECT_EQ(PasswordHash(QStringLiteral("abc")),
              QStringLiteral("DDAF35A193617ABACC417349AE20413112E6FA4E89A97EA20A9EEEE64B55D39A2192992A274FC1A836BA3C23"
                             "A3FEEBBD454D4423643CE80E2A9AC94FA54CA49F"));
    // A local time is sent as UTC.
    const QDateTime local(QDate(2024, 3, 1), QTime(0, 30, 5, 7), QTimeZone(3600));
    // 00:30:05.007 at UTC+1 (offset 3600 s) is 23:30:05.007 UTC on the previous day, which is 29
    // February because 2024 is a leap year; the milliseconds must survive as three digits.
    EXPECT_EQ(RequestTimestamp(local), QStringLiteral("2024-02-29T23:30:05.007Z"));
}

// Request ids must fit 1 to 30 characters of plus, letters, digits and underscore, and must stay
// unique even when every one of 1000 ids is made from the same instant, so they cannot rest on the
// clock alone.
TEST(RequestSignature, RequestIdsFitTheInterfaceAndDoNotRepeat) {
    static const QRegularExpression allowed(QStringLiteral("^[+a-zA-Z0-9_]{1,30}$"));
    const QDateTime now = QDateTime::currentDateTimeUtc();
    std::set<QString> seen;
    for (int i = 0; i < 1000; ++i) {
        const QString id = NewRequestId(now);  // the same millisecond each time
        EXPECT_TRUE(allowed.match(id).hasMatch()) << id.toStdString();
        // set::insert reports false in .second for a value already present, which flags a repeat.
        EXPECT_TRUE(seen.insert(id).second) << id.toStdString();
    }
}

// A key that differs only in its last character, a key that is not 16 bytes long, and text that is
// not base64 must all give nullopt rather than garbage text.
TEST(ExchangeToken, DecryptsUnderTheExchangeKeyOnly) {
    // Encrypted with `openssl enc -aes-128-ecb` under the key's 16 bytes.
    const QByteArray encoded =
        "Cvvhjbs37d2uVZ6SwUZk54s/NInpMzsp/duKZMSN06J8oDmmYju//4/NGlYplCQZvVPPUFmYPP6I7xadAATsEg==";
    EXPECT_EQ(DecryptExchangeToken(encoded, QStringLiteral("1A2B3C4D5E6F7G8H")),
              QStringLiteral("b1aca173-d9e8-4561-9237-0511eed99eaa2P0ZHLXBRI2U"));
    EXPECT_EQ(DecryptExchangeToken(encoded, QStringLiteral("1A2B3C4D5E6F7G8X")), std::nullopt);
    EXPECT_EQ(DecryptExchangeToken(encoded, QStringLiteral("short")), std::nullopt);
    EXPECT_EQ(DecryptExchangeToken("not base64!", QStringLiteral("1A2B3C4D5E6F7G8H")), std::nullopt);
}

TEST(Requests, EveryRequestIsValidByTheSchemas) {
    const XmlSchema schema(RAKTAR_SHARED_DIR "/nav/xsd/wrapper-api.xsd");
    // GTEST_SKIP ends the test as skipped rather than failed, so machines without the schema files
    // still pass.
    if (!schema.Ok()) GTEST_SKIP() << "the authority's schemas are not at " RAKTAR_SHARED_DIR;
    const Credentials user{QStringLiteral("tesztuser01"), PasswordHash(QStringLiteral("x")), QStringLiteral("12345678"),
                           QStringLiteral("key"), QStringLiteral("1A2B3C4D5E6F7G8H")};
    const RequestHeader header{NewRequestId(QDateTime::currentDateTimeUtc()), QDateTime::currentDateTimeUtc()};
    std::vector<InvoiceOperation> hundred;
    // Indices run from 1 up to kMaxInvoicesPerRequest, so the manageInvoice request is the largest
    // batch this constant allows.
    for (int i = 1; i <= kMaxInvoicesPerRequest; ++i)
        hundred.push_back({i, QStringLiteral("CREATE"), testing::Sample("Belfoldi_termekertekesites.xml")});
    const std::pair<const char*, QByteArray> requests[] = {
        {"tokenExchange", TokenExchangeRequest(user, header)},
        {"manageInvoice", ManageInvoiceRequest(user, header, QStringLiteral("token-1"), hundred)},
        {"queryTransactionStatus", QueryTransactionStatusRequest(user, header, QStringLiteral("TX1"), true)},
        {"queryTransactionList",
         QueryTransactionListRequest(user, header, 2, header.timestamp.addSecs(-600), header.timestamp)},
    };
    // Each request is checked separately, and a failure names its operation together with the
    // first schema error.
    for (const auto& [what, xml] : requests) {
        const auto errors = schema.Validate(xml.toStdString());
        EXPECT_TRUE(errors.empty()) << what << ": " << errors.front();
    }
}

}  // namespace
}  // namespace nav
