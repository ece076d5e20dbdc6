// One HTTP/1.1 POST over its own connection (TLS for https), with a time
// limit, on the calling thread: the Qt event loop runs while it waits, so
// the program's windows (and a service in the same process) stay alive.
//
// The transport tells apart what a report must never confuse:
// - NotSent: the request did not leave (no connection, TLS refused, time
//   ran out before the connection stood). Sending it again is safe.
// - Uncertain: the request was written but no whole answer came (the
//   connection dropped, the time ran out). The service may or may not have
//   taken it.
// - Answered: a whole HTTP answer, whatever its status.
// Exactly one attempt is made; nothing is sent again behind the caller's
// back. Plain http is taken only for the loopback interface: credentials
// go nowhere else in the clear.
#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

namespace nav {

struct HttpResult {
    enum class Kind { Answered, NotSent, Uncertain };
    Kind kind = Kind::NotSent;
    int status = 0;   // HTTP status of an answer
    QByteArray body;  // its body
    QString error;    // what went wrong, in Hungarian (NotSent, Uncertain)
};

// Whether the address may be used: https, or http to the loopback
// interface.
bool AcceptableServiceUrl(const QUrl& url);

HttpResult HttpPost(const QUrl& url, const QByteArray& body, int timeoutMs);

}  // namespace nav
