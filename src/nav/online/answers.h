// The answers of the online invoice interface, read into one structure.
//
// Every answer has a result (funcCode OK or ERROR, and with ERROR an
// errorCode and message); GeneralErrorResponse adds technical validation
// messages, GeneralExceptionResponse is the bare result. The parts of the
// four operations the program uses:
//   TokenExchangeResponse        encodedExchangeToken, tokenValidityFrom/To
//   ManageInvoiceResponse        transactionId
//   QueryTransactionStatusResponse  processingResults: per index its
//                                invoiceStatus (RECEIVED, PROCESSING, SAVED,
//                                DONE, ABORTED), technical and business
//                                validation messages, originalRequest
//   QueryTransactionListResponse transactionListResult: pages, transactions
// Elements are matched by local name, so the namespace prefixes the service
// chooses do not matter.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace nav {

// A validation message, kept as the authority wrote it.
struct ValidationMessage {
    bool business = false;  // businessValidationMessages (else technical)
    QString resultCode;     // ERROR, WARN, INFO; technical: CRITICAL, ERROR
    QString errorCode;      // validationErrorCode
    QString message;
    // The place in the invoice the authority named (business messages).
    QString tag, value, line;
};

struct ProcessingResult {
    int index = 0;
    QString invoiceStatus;
    std::vector<ValidationMessage> messages;
    QByteArray originalRequest;  // base64 as sent back, empty unless asked for
    bool compressed = false;
};

struct ListedTransaction {
    QString transactionId;
    QDateTime insDate;
    QString requestStatus;
};

struct Answer {
    bool wellFormed = false;  // XML the interface's shape could be read from
    QString root;             // local name of the document element
    QString funcCode, errorCode, message;
    std::vector<ValidationMessage> technical;  // of the answer as a whole

    QByteArray encodedExchangeToken;
    QDateTime tokenValidityTo;
    QString transactionId;
    std::vector<ProcessingResult> results;
    int currentPage = 0, availablePage = 0;
    std::vector<ListedTransaction> transactions;

    bool ok() const { return wellFormed && funcCode == QLatin1String("OK"); }
};

Answer ParseAnswer(const QByteArray& xml);

}  // namespace nav
