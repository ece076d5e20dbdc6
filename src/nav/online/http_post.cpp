/*
 * Sends one POST by writing HTTP/1.1 by hand on a QSslSocket and reading the answer itself.
 * HttpPost ties the socket's signals to a local event loop: the connected or encrypted signal
 * writes the request, and every read feeds a Response, which is asked each time whether the body
 * is whole. The loop ends on a whole answer, a closed connection or the timer. Whether the request
 * had been written then decides between Uncertain and NotSent when no answer came.
 */
#include "nav/online/http_post.h"

#include <QEventLoop>
#include <QHostAddress>
#include <QSslSocket>
#include <QTimer>
#include <memory>
#include <optional>

namespace nav {
namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// localhost is matched by name. Any other host must be a literal loopback address; other names are
// not resolved here.
bool Loopback(const QString& host) {
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    const QHostAddress a(host);
    return !a.isNull() && a.isLoopback();
}

// The answer read so far; complete once the headers and the whole body (by
// Content-Length, by chunks, or up to the end of the connection) are in.
class Response {
public:
    void Add(const QByteArray& bytes) { raw_ += bytes; }

    // Answers the complete body when the answer is whole; closed tells
    // that no more bytes will come.
    std::optional<QByteArray> Body(bool closed) {
        // The head is parsed once, on the first call that finds the blank line ending it. Before
        // that, and for a head that is not HTTP, the answer is not whole, and the caller stops
        // only when the connection closes.
        const qsizetype end = raw_.indexOf("\r\n\r\n");
        if (end < 0) return std::nullopt;
        if (status_ == 0 && !Head(raw_.left(end))) return std::nullopt;  // not HTTP: no answer
        const QByteArray rest = raw_.mid(end + 4);
        if (chunked_) return Chunks(rest);
        if (length_ >= 0) {
            if (rest.size() >= length_) return rest.left(length_);
            return std::nullopt;
        }
        // With neither Content-Length nor chunking, the body is everything received up to the
        // closed connection.
        return closed ? std::optional<QByteArray>(rest) : std::nullopt;
    }
    int status() const { return status_; }

private:
    bool Head(const QByteArray& head) {
        const QList<QByteArray> lines = head.split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        // The status line must read "HTTP/1.x code ..."; a non-numeric code leaves status_ at 0
        // and the head is rejected.
        if (first.size() < 2 || !first[0].startsWith("HTTP/1.")) return false;
        status_ = first[1].toInt();
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon < 0) continue;
            const QByteArray name = line.left(colon).trimmed().toLower(), value = line.mid(colon + 1).trimmed();
            if (name == "content-length") length_ = value.toLongLong();
            if (name == "transfer-encoding" && value.toLower().contains("chunked")) chunked_ = true;
        }
        return status_ > 0;
    }
    // Example: "5\r\nhello\r\n0\r\n\r\n" gives "hello". A chunk not yet fully received gives
    // nullopt, so more bytes are awaited. A size line that is not hexadecimal ends the body as
    // empty.
    static std::optional<QByteArray> Chunks(const QByteArray& rest) {
        QByteArray body;
        qsizetype at = 0;
        for (;;) {
            const qsizetype eol = rest.indexOf("\r\n", at);
            if (eol < 0) return std::nullopt;
            bool ok = false;
            const qsizetype size = rest.mid(at, eol - at).split(';').value(0).trimmed().toLongLong(&ok, 16);
            if (!ok) return QByteArray();
            if (size == 0) return body;
            // Each chunk is its size line's CRLF, the data and a closing CRLF, hence the two 2s.
            if (rest.size() < eol + 2 + size + 2) return std::nullopt;
            body += rest.mid(eol + 2, size);
            at = eol + 2 + size + 2;
        }
    }

    QByteArray raw_;
    int status_ = 0;
    qint64 length_ = -1;
    bool chunked_ = false;
};

// Connection: close makes the server end the connection after answering, which is what lets a body
// without a length end on close. Host carries the port only when the URL names one.
QByteArray RequestHead(const QUrl& url, qsizetype length) {
    QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty()) path = "/";
    if (url.hasQuery()) path += "?" + url.query(QUrl::FullyEncoded).toLatin1();
    QByteArray host = url.host(QUrl::FullyEncoded).toLatin1();
    if (url.port() > 0) host += ":" + QByteArray::number(url.port());
    return "POST " + path + " HTTP/1.1\r\nHost: " + host +
           "\r\nContent-Type: application/xml; charset=UTF-8\r\nAccept: application/xml\r\n"
           "Content-Length: " +
           QByteArray::number(length) + "\r\nConnection: close\r\n\r\n";
}

}  // namespace

bool AcceptableServiceUrl(const QUrl& url) {
    if (!url.isValid() || url.host().isEmpty()) return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("https") || (scheme == QLatin1String("http") && Loopback(url.host()));
}

HttpResult HttpPost(const QUrl& url, const QByteArray& body, int timeoutMs) {
    HttpResult r;
    if (!AcceptableServiceUrl(url)) {
        r.error = S("A szolgáltatás címe nem használható (https kell): ") + url.toString();
        return r;
    }
    const bool tls = url.scheme().toLower() == QLatin1String("https");
    auto socket = std::make_unique<QSslSocket>();
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    bool sent = false, done = false, timedOut = false;
    Response response;
    QString failure;

    // Runs after each read and on close. The first call that finds a whole answer, or a close,
    // ends the loop, and done keeps later signals from changing r.
    auto finish = [&](bool closed) {
        if (done) return;
        if (auto b = response.Body(closed)) {
            done = true;
            r.kind = HttpResult::Kind::Answered;
            r.status = response.status();
            r.body = *b;
            loop.quit();
        } else if (closed) {
            done = true;
            loop.quit();
        }
    };
    auto send = [&] {
        sent = true;
        socket->write(RequestHead(url, body.size()) + body);
    };
    // The request is written only once the connection is up, and for https only after the TLS
    // handshake, so sent tells whether any byte could have left.
    QObject::connect(socket.get(), tls ? &QSslSocket::encrypted : &QSslSocket::connected, &loop, send);
    QObject::connect(socket.get(), &QSslSocket::readyRead, &loop, [&] {
        response.Add(socket->readAll());
        finish(false);
    });
    QObject::connect(socket.get(), &QSslSocket::disconnected, &loop, [&] {
        response.Add(socket->readAll());
        finish(true);
    });
    QObject::connect(socket.get(), &QSslSocket::errorOccurred, &loop, [&](QAbstractSocket::SocketError e) {
        if (failure.isEmpty()) failure = socket->errorString();
        if (e == QAbstractSocket::RemoteHostClosedError) response.Add(socket->readAll());
        finish(true);
    });
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        done = true;
        loop.quit();
    });

    const quint16 port = static_cast<quint16>(url.port(tls ? 443 : 80));
    timer.start(timeoutMs);
    if (tls)
        socket->connectToHostEncrypted(url.host(), port);
    else
        socket->connectToHost(url.host(), port);
    // The loop is entered only if no handler has already ended the wait.
    if (!done) loop.exec();
    timer.stop();
    // Disconnecting every signal first keeps abort from running the handlers, which capture this
    // function's locals, after the wait is over.
    socket->disconnect();
    socket->abort();

    if (r.kind == HttpResult::Kind::Answered) return r;
    // Without a whole answer, whether send ran decides the kind. Once the request is written the
    // service may hold it, so it is reported as Uncertain, never as NotSent.
    r.kind = sent ? HttpResult::Kind::Uncertain : HttpResult::Kind::NotSent;
    if (timedOut)
        r.error = sent ? S("A NAV nem válaszolt időben.")
                       : S("Nem sikerült időben kapcsolódni a NAV szolgáltatásához.");
    else
        r.error = (sent ? S("A kapcsolat megszakadt a NAV válasza előtt")
                        : S("Nem sikerült kapcsolódni a NAV szolgáltatásához")) +
                  (failure.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(failure)) + QLatin1Char('.');
    return r;
}

}  // namespace nav
