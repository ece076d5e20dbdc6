// Reading the service's answers whatever namespace prefixes it chooses: a
// processing result with its messages and the place they point at, and a
// refusal with its technical messages.
#include "nav/online/answers.h"

#include <gtest/gtest.h>

#include "nav/online/service.h"

namespace nav {
namespace {

// The status answer mixes namespaces: header and result sit in the common default namespace, the
// results under the api prefix ns2, and the technical message's children are unprefixed inside an
// ns2 element, so only reading by local name finds them all.
TEST(Answers, AreReadByLocalNamesWhateverThePrefixes) {
    const QByteArray status = R"(<?xml version="1.0" encoding="UTF-8"?>
<ns2:QueryTransactionStatusResponse xmlns="http://schemas.nav.gov.hu/NTCA/1.0/common" xmlns:ns2="http://schemas.nav.gov.hu/OSA/3.0/api">
  <header><requestId>RID1</requestId><timestamp>2024-05-02T10:00:00.000Z</timestamp><requestVersion>3.0</requestVersion></header>
  <result><funcCode>OK</funcCode></result>
  <ns2:software><ns2:softwareId>X</ns2:softwareId></ns2:software>
  <ns2:processingResults>
    <ns2:processingResult>
      <ns2:index>2</ns2:index>
      <ns2:invoiceStatus>ABORTED</ns2:invoiceStatus>
      <ns2:technicalValidationMessages><validationResultCode>ERROR</validationResultCode>
        <validationErrorCode>SCHEMA_VIOLATION</validationErrorCode><message>Hibás elem</message></ns2:technicalValidationMessages>
      <ns2:businessValidationMessages>
        <ns2:validationResultCode>ERROR</ns2:validationResultCode>
        <ns2:validationErrorCode>INCORRECT_LINE_DATA</ns2:validationErrorCode>
        <ns2:message>Érvénytelen mennyiség</ns2:message>
        <ns2:pointer><ns2:tag>quantity</ns2:tag><ns2:value>-1</ns2:value><ns2:line>3</ns2:line></ns2:pointer>
      </ns2:businessValidationMessages>
      <ns2:compressedContentIndicator>false</ns2:compressedContentIndicator>
    </ns2:processingResult>
    <ns2:originalRequestVersion>3.0</ns2:originalRequestVersion>
  </ns2:processingResults>
</ns2:QueryTransactionStatusResponse>)";
    const Answer a = ParseAnswer(status);
    EXPECT_TRUE(a.ok());
    // originalRequestVersion is a sibling of processingResult inside processingResults and must
    // not be counted as a second result.
    ASSERT_EQ(a.results.size(), 1u);
    const ProcessingResult& r = a.results[0];
    EXPECT_EQ(r.index, 2);
    EXPECT_EQ(r.invoiceStatus, QStringLiteral("ABORTED"));
    // Messages keep document order: the technical one comes first with business false, then the
    // business one with business true.
    ASSERT_EQ(r.messages.size(), 2u);
    EXPECT_FALSE(r.messages[0].business);
    EXPECT_EQ(r.messages[0].errorCode, QStringLiteral("SCHEMA_VIOLATION"));
    EXPECT_TRUE(r.messages[1].business);
    EXPECT_EQ(r.messages[1].message, QStringLiteral("Érvénytelen mennyiség"));
    // The pointer's tag, value and line come back as text, so line stays the string 3 and value
    // keeps its minus sign.
    EXPECT_EQ(r.messages[1].tag, QStringLiteral("quantity"));
    EXPECT_EQ(r.messages[1].value, QStringLiteral("-1"));
    EXPECT_EQ(r.messages[1].line, QStringLiteral("3"));
}

// Here the prefixes are the other way round: api is the default namespace and common is bound to
// c, yet the same names must be found.
TEST(Answers, ARefusalCarriesTheAuthoritysCodeAndMessages) {
    const QByteArray error =
        R"(<GeneralErrorResponse xmlns="http://schemas.nav.gov.hu/OSA/3.0/api" xmlns:c="http://schemas.nav.gov.hu/NTCA/1.0/common">
  <c:header><c:requestId>RID2</c:requestId><c:timestamp>2024-05-02T10:00:00Z</c:timestamp><c:requestVersion>3.0</c:requestVersion></c:header>
  <c:result><c:funcCode>ERROR</c:funcCode><c:errorCode>INVALID_REQUEST_SIGNATURE</c:errorCode><c:message>Helytelen aláírás</c:message></c:result>
  <software><softwareId>X</softwareId></software>
  <technicalValidationMessages><c:validationResultCode>CRITICAL</c:validationResultCode>
    <c:validationErrorCode>SIGNATURE</c:validationErrorCode><c:message>Az aláírás nem egyezik</c:message></technicalValidationMessages>
</GeneralErrorResponse>)";
    const Answer a = ParseAnswer(error);
    // wellFormed only says the body was read as an answer; ok() is false because funcCode is
    // ERROR.
    EXPECT_TRUE(a.wellFormed);
    EXPECT_FALSE(a.ok());
    EXPECT_EQ(a.errorCode, QStringLiteral("INVALID_REQUEST_SIGNATURE"));
    // RefusalText puts a fixed lead sentence first, then one [NAV: code: message] part for the
    // result and one for each technical message, in document order.
    EXPECT_EQ(RefusalText(a), QStringLiteral("A NAV elutasította a kérést. [NAV: INVALID_REQUEST_SIGNATURE: Helytelen "
                                             "aláírás] [NAV: SIGNATURE: Az aláírás nem egyezik]"));
    // A gateway's HTML page is not one of the service's answers, so it is not wellFormed even
    // though it is valid markup.
    EXPECT_FALSE(ParseAnswer("<html>Bad gateway</html>").wellFormed);
}

}  // namespace
}  // namespace nav
