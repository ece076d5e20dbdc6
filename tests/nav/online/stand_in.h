// A stand-in for the tax authority's online invoice service, on the
// loopback interface, for the tests. It speaks enough HTTP/1.1 and the
// interface's XML to be talked to exactly as the real service is: the
// program only gets its address.
//
// Every request is validated against the interface's schemas and its
// credentials are checked with the stand-in's own copy of the keys
// (password hash, request signature, unique requestId); tokens are handed
// out AES-encrypted under the exchange key, for single use, and expire.
// manageInvoice registers a transaction; its invoices are judged by the
// test's script (DONE by default, or DONE with a warning, or ABORTED with
// messages, after some rounds of PROCESSING). Faults can be queued per
// operation: HTTP 500, a dropped connection (before or after the request
// was taken), a slow answer, no answer at all, an expired token.
//
// Whatever the program does wrong (an invalid request, a bad signature, a
// reused token or requestId) lands in problems(), which every test checks.
#pragma once

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTcpServer>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "nav/xml_schema.h"

class QTcpSocket;

namespace nav::testing {

struct StandInKeys {
    QString login = QStringLiteral("tesztuser01");
    QString password = QStringLiteral("Jelszo!2024");
    QString signatureKey = QStringLiteral("ab-12cd-34ef56ab78cd9012EFGH3456");
    QString exchangeKey = QStringLiteral("1A2B3C4D5E6F7G8H");
    QString taxNumber = QStringLiteral("12345678");
};

struct Fault {
    enum Kind {
        Http500,       // answers 500 without looking at the request
        Drop,          // closes the connection without taking the request
        TakeThenDrop,  // takes the request, then closes without answering
        Slow,          // takes it and answers after ms
        Hold,          // takes it and never answers
        ExpireToken,   // its clock jumps past the token's validity first
    };
    Kind kind;
    int ms = 0;
};

struct StandInMessage {
    QString resultCode = QStringLiteral("ERROR");
    QString errorCode, message, tag, value, line;
};

struct Verdict {
    QString status = QStringLiteral("DONE");  // or ABORTED
    std::vector<StandInMessage> messages;
    int processingRounds = 0;  // status queries answered PROCESSING first
};

class StandIn : public QObject {
    Q_OBJECT

public:
    // port 0: any free port.
    explicit StandIn(StandInKeys keys = {}, quint16 port = 0);
    ~StandIn() override;

    // http://127.0.0.1:<port>/invoiceService/v3/
    QUrl url() const;
    const StandInKeys& keys() const { return keys_; }

    void Next(const QString& operation, Fault fault) { faults_[operation].push_back(fault); }
    void Judge(const QString& invoiceNumber, Verdict v) { verdicts_[invoiceNumber] = std::move(v); }
    int pageSize = 50;  // transactions per page of the list
    bool chunked = false;  // answers in chunks, without Content-Length
    int tokenLifetimeSeconds = 300;

    // What reached it: the operation of every request, in order.
    const QStringList& operations() const { return operations_; }
    // How many transactions took the invoice.
    int Taken(const QString& invoiceNumber) const;
    // The operations (CREATE, STORNO, ...) an invoice was taken with.
    QStringList OperationsOf(const QString& invoiceNumber) const;
    // The sizes of the manageInvoice requests taken, in order.
    std::vector<int> batches() const;
    // The InvoiceData an invoice was last taken with.
    QByteArray DataOf(const QString& invoiceNumber) const;
    const QStringList& problems() const { return problems_; }
    // The problems so far, which the test expected; forgets them.
    QStringList TakeProblems() { return std::exchange(problems_, {}); }

    QDateTime Now() const { return QDateTime::currentDateTimeUtc().addSecs(offsetSeconds_); }
    // Time passes for the stand-in (the test moves the program's clock too).
    void Advance(qint64 seconds) { offsetSeconds_ += seconds; }
    // Emitted when a request has been taken and its answer is held back.
    void OnHold(std::function<void()> f) { onHold_ = std::move(f); }

private:
    struct Request;
    struct Item {
        int index;
        QString operation, number;
        QByteArray data;
        int roundsLeft;
    };
    struct Transaction {
        QString id;
        QDateTime insDate;
        std::vector<Item> items;
    };
    struct Token {
        QDateTime validTo;
        bool used = false;
    };

    void Accept();
    void Read(QTcpSocket* s);
    void Handle(QTcpSocket* s, const QString& operation, const QByteArray& body);
    void Answer(QTcpSocket* s, int status, const QByteArray& body) const;
    // The answer to a request; empty operation: an unknown path.
    std::pair<int, QByteArray> Process(const QString& operation, const QByteArray& body);
    QString CheckUser(const Request& r);
    QByteArray TokenAnswer(const Request& r);
    std::pair<int, QByteArray> ManageAnswer(const Request& r);
    QByteArray StatusAnswer(const Request& r);
    QByteArray ListAnswer(const Request& r);
    // The answer document: header, result (funcCode OK unless given),
    // software, then the operation's part.
    QByteArray Envelope(const char* root, const QString& requestId, const QByteArray& inner,
                        const QByteArray& result = {}) const;
    QByteArray Error(const QString& requestId, const QString& code, const QString& message) const;

    StandInKeys keys_;
    QTcpServer server_;
    XmlSchema schema_;
    std::map<QString, std::vector<Fault>> faults_;
    std::map<QString, Verdict> verdicts_;
    std::map<QString, Token> tokens_;
    QStringList requestIds_;
    std::vector<Transaction> transactions_;
    QStringList operations_, problems_;
    QMap<QTcpSocket*, QByteArray> buffers_;
    qint64 offsetSeconds_ = 0;
    std::function<void()> onHold_;
};

}  // namespace nav::testing
