// The stand-in's HTTP side: connections, requests, the queued faults.
#include "stand_in.h"

#include <QTcpSocket>
#include <QTimer>

namespace nav::testing {

// The schema is read once here; when it cannot be read, the problem is recorded at once, so every
// test that checks problems() fails instead of passing unchecked requests. Port 0 lets the system
// pick a free port, which url() then reports.
StandIn::StandIn(StandInKeys keys, quint16 port)
    : keys_(std::move(keys)), schema_(std::string(RAKTAR_SHARED_DIR) + "/nav/xsd/wrapper-api.xsd") {
    if (!schema_.Ok()) problems_ << QStringLiteral("stand-in: the api schema cannot be read");
    connect(&server_, &QTcpServer::newConnection, this, &StandIn::Accept);
    server_.listen(QHostAddress::LocalHost, port);
}

StandIn::~StandIn() {
    for (QTcpSocket* s : buffers_.keys()) s->abort();
}

QUrl StandIn::url() const {
    // The path must match the prefix that Read strips to find the operation name.
    return QUrl(QStringLiteral("http://127.0.0.1:%1/invoiceService/v3/").arg(server_.serverPort()));
}

void StandIn::Accept() {
    // Drains every pending connection, since one newConnection signal may stand for several. Each
    // socket gets its own read buffer, and both the buffer and the socket go away when the peer
    // disconnects.
    while (QTcpSocket* s = server_.nextPendingConnection()) {
        buffers_.insert(s, {});
        connect(s, &QTcpSocket::readyRead, this, [this, s] { Read(s); });
        connect(s, &QTcpSocket::disconnected, this, [this, s] {
            buffers_.remove(s);
            s->deleteLater();
        });
    }
}

// Reads until the headers and Content-Length bytes of body are in.
void StandIn::Read(QTcpSocket* s) {
    // Data can come in pieces over several readyRead signals, so it builds up in the socket's
    // buffer until a whole request is there.
    QByteArray& buf = buffers_[s];
    buf += s->readAll();
    const qsizetype end = buf.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    qsizetype length = 0;
    for (const QByteArray& line : lines)
        if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
    // For example, with headers ending at 200 and a Content-Length of 50, the request is complete
    // once 254 bytes are in.
    if (buf.size() < end + 4 + length) return;
    const QByteArray body = buf.mid(end + 4, length);
    // The request line reads "METHOD PATH VERSION", so its second field is the path.
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    QString path = QString::fromLatin1(first.value(1));
    buf.clear();
    const QString prefix = QStringLiteral("/invoiceService/v3/");
    // A path outside the service prefix gives an empty operation, which Process treats as unknown.
    const QString operation = path.startsWith(prefix) ? path.mid(prefix.size()) : QString();
    Handle(s, operation, body);
}

void StandIn::Handle(QTcpSocket* s, const QString& operation, const QByteArray& body) {
    operations_ << operation;
    // Faults are queued per operation and used first in, first out, one per request. An operation
    // with no fault left is answered normally.
    std::vector<Fault>& queued = faults_[operation];
    if (queued.empty()) {
        const auto [status, answer] = Process(operation, body);
        return Answer(s, status, answer);
    }
    const Fault f = queued.front();
    queued.erase(queued.begin());
    switch (f.kind) {
        case Fault::Http500:
            return Answer(s, 500, "Internal Server Error");
        case Fault::Drop:
            s->abort();
            return;
        case Fault::TakeThenDrop:
            // The request is processed, so a token is spent and a transaction recorded, but the
            // client never learns of it.
            Process(operation, body);
            s->abort();
            return;
        case Fault::Slow: {
            const auto answer = Process(operation, body);
            // The socket is the timer's context object, so the delayed answer is dropped if the
            // socket is destroyed first.
            QTimer::singleShot(f.ms, s, [this, s, answer] { Answer(s, answer.first, answer.second); });
            return;
        }
        case Fault::Hold:
            // Processed but left unanswered with the connection open; the onHold callback lets the
            // test act while the client waits.
            Process(operation, body);
            if (onHold_) onHold_();
            return;
        case Fault::ExpireToken: {
            offsetSeconds_ += tokenLifetimeSeconds + 1;
            const auto [status, answer] = Process(operation, body);
            return Answer(s, status, answer);
        }
    }
}

void StandIn::Answer(QTcpSocket* s, int status, const QByteArray& body) const {
    const QByteArray reason = status == 200 ? "OK" : status == 500 ? "Internal Server Error" : "Bad Request";
    const QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + " " + reason +
                            "\r\nContent-Type: application/xml;charset=UTF-8\r\nConnection: close\r\n";
    // Connection: close plus disconnectFromHost after writing means each request gets its own
    // connection. disconnectFromHost waits for the data still pending to be written.
    if (!chunked) {
        s->write(head + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
    } else {
        s->write(head + "Transfer-Encoding: chunked\r\n\r\n");
        for (qsizetype at = 0; at < body.size(); at += 700) {
            const QByteArray piece = body.mid(at, 700);
            // The chunk size is written in hex as HTTP requires, and each chunk carries a chunk
            // extension that a reader must skip. For example, a 1500-byte body goes out as chunks
            // of 700, 700 and 100 bytes (2bc, 2bc, 64).
            s->write(QByteArray::number(piece.size(), 16) + ";x=y\r\n" + piece + "\r\n");
            s->flush();
        }
        // The zero-size chunk ends the body.
        s->write("0\r\n\r\n");
    }
    s->disconnectFromHost();
}

// Counts items rather than transactions, so an invoice sent twice in one transaction counts twice.
int StandIn::Taken(const QString& invoiceNumber) const { return static_cast<int>(OperationsOf(invoiceNumber).size()); }

QStringList StandIn::OperationsOf(const QString& invoiceNumber) const {
    QStringList out;
    for (const Transaction& t : transactions_)
        for (const Item& i : t.items)
            if (i.number == invoiceNumber) out << i.operation;
    return out;
}

// One entry per transaction, in the order the transactions were taken, giving the number of items
// each carried.
std::vector<int> StandIn::batches() const {
    std::vector<int> out;
    for (const Transaction& t : transactions_) out.push_back(static_cast<int>(t.items.size()));
    return out;
}

}  // namespace nav::testing
