// The request documents of the online invoice interface (API 3.0), as UTF-8
// XML ready to post:
//
//   <XxxRequest xmlns="http://schemas.nav.gov.hu/OSA/3.0/api"
//               xmlns:common="http://schemas.nav.gov.hu/NTCA/1.0/common">
//     <common:header>   requestId, timestamp, requestVersion 3.0, headerVersion 1.0
//     <common:user>     login, passwordHash, taxNumber, requestSignature
//     <software>        the program's own identification
//     ...               what the operation takes
//
// Each request gets its own requestId and timestamp (RequestHeader), which
// the signature covers; a request that is sent again is built again.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace nav {

inline constexpr char kApiNamespace[] = "http://schemas.nav.gov.hu/OSA/3.0/api";
inline constexpr char kCommonNamespace[] = "http://schemas.nav.gov.hu/NTCA/1.0/common";
// At most this many invoices go in one manageInvoice request.
inline constexpr int kMaxInvoicesPerRequest = 100;

// The technical user, as the requests need it.
struct Credentials {
    QString login;         // 6-15 letters and digits
    QString passwordHash;  // PasswordHash() of the password
    QString taxNumber;     // the taxpayer's first 8 digits
    QString signatureKey;
    QString exchangeKey;
};

struct RequestHeader {
    QString requestId;
    QDateTime timestamp;  // UTC
};

// One invoice of a manageInvoice request: its index (1..100), the
// operation (CREATE, MODIFY, STORNO) and the InvoiceData document, whose
// bytes the request carries in base64.
struct InvoiceOperation {
    int index = 0;
    QString operation;
    QByteArray invoiceData;
};

QByteArray TokenExchangeRequest(const Credentials& user, const RequestHeader& header);
QByteArray ManageInvoiceRequest(const Credentials& user, const RequestHeader& header, const QString& exchangeToken,
                                const std::vector<InvoiceOperation>& invoices);
// returnOriginalRequest asks for each index's invoiceData as it was sent.
QByteArray QueryTransactionStatusRequest(const Credentials& user, const RequestHeader& header,
                                         const QString& transactionId, bool returnOriginalRequest);
// The transactions of the taxpayer received between from and to (UTC), one
// page (from 1) of the answer.
QByteArray QueryTransactionListRequest(const Credentials& user, const RequestHeader& header, int page,
                                       const QDateTime& from, const QDateTime& to);

}  // namespace nav
