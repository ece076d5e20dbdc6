// The operations of the online invoice interface the reporting uses, each
// one request and its answer: token exchange, manageInvoice,
// queryTransactionStatus and queryTransactionList.
//
// Every call ends in one of four outcomes, which is what the reporting
// state is written from:
// - Ok: the service answered funcCode OK.
// - Refused: the service answered with an error (funcCode ERROR, or an HTTP
//   client error). It did not take the request: sending again is safe.
// - NotSent: the request did not leave this computer.
// - Uncertain: the request left, but no answer was read (the connection
//   dropped, the time ran out, the service failed with a server error). A
//   manageInvoice in this state may have been taken.
// The error text is Hungarian; the authority's own code and message follow
// it as the authority wrote them.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <functional>
#include <vector>

#include "nav/online/answers.h"
#include "nav/online/requests.h"

namespace nav {

// The published base addresses of the interface (operation names follow).
inline constexpr char kTestServiceUrl[] = "https://api-test.onlineszamla.nav.gov.hu/invoiceService/v3/";
inline constexpr char kProductionServiceUrl[] = "https://api.onlineszamla.nav.gov.hu/invoiceService/v3/";

// The error code with which the service refuses an exchange token that has
// expired, was used already or is unknown.
inline constexpr char kInvalidExchangeToken[] = "INVALID_EXCHANGE_TOKEN";

struct ServiceConfig {
    QUrl baseUrl;  // ends in "/"; the operation's name is appended
    Credentials user;
    int timeoutMs = 30000;
};

struct CallResult {
    enum class Outcome { Ok, Refused, NotSent, Uncertain };
    Outcome outcome = Outcome::NotSent;
    Answer answer;  // what could be read of the answer
    QString error;  // empty when Ok
    bool ok() const { return outcome == Outcome::Ok; }
};

class Service {
public:
    using Clock = std::function<QDateTime()>;
    Service(ServiceConfig config, Clock clock);

    // A fresh requestId and the current time, for a request about to be
    // built.
    RequestHeader NewHeader() const;

    // A new exchange token, decrypted. A token that does not decrypt under
    // the exchange key makes the call Refused.
    CallResult TokenExchange(QString* token);
    CallResult ManageInvoice(const RequestHeader& header, const QString& token,
                             const std::vector<InvoiceOperation>& invoices);
    CallResult QueryTransactionStatus(const QString& transactionId, bool returnOriginalRequest);
    CallResult QueryTransactionList(int page, const QDateTime& from, const QDateTime& to);

private:
    CallResult Call(const char* operation, const QByteArray& body);

    ServiceConfig config_;
    Clock clock_;
};

// "A NAV elutasította a kérést: <message> (<errorCode>)" with the technical
// messages after it; for the texts of a refused answer.
QString RefusalText(const Answer& a);

}  // namespace nav
