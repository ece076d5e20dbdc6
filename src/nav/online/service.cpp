/*
 * Sends one request per call to the interface and sorts what happened into Ok, Refused, NotSent or
 * Uncertain. Call resolves the operation name against the base address, posts the body through
 * HttpPost and parses the answer. Most operations build their request with a fresh header from
 * NewHeader; ManageInvoice takes the caller's header instead. TokenExchange and ManageInvoice then
 * narrow an Ok result further when the answer is unusable.
 */
#include "nav/online/service.h"

#include "nav/online/http_post.h"
#include "nav/online/signature.h"
#include "nav/online/token_cipher.h"

namespace nav {
namespace {

QString S(const char* utf8) { return QString::fromUtf8(utf8); }

// The authority's code and message as written, in brackets after ours.
QString Authority(const QString& code, const QString& message) {
    // An empty pair adds nothing. A code "X" with no message gives " [NAV: X]"; both together give
    // " [NAV: X: text]".
    if (code.isEmpty() && message.isEmpty()) return {};
    if (code.isEmpty()) return QStringLiteral(" [NAV: %1]").arg(message);
    if (message.isEmpty()) return QStringLiteral(" [NAV: %1]").arg(code);
    return QStringLiteral(" [NAV: %1: %2]").arg(code, message);
}

}  // namespace

QString RefusalText(const Answer& a) {
    QString text = S("A NAV elutasította a kérést.") + Authority(a.errorCode, a.message);
    // Each technical message is appended in order after the main one, in the same bracket form.
    for (const ValidationMessage& m : a.technical) text += Authority(m.errorCode, m.message);
    return text;
}

Service::Service(ServiceConfig config, Clock clock) : config_(std::move(config)), clock_(std::move(clock)) {}

RequestHeader Service::NewHeader() const {
    // The request id and the timestamp are made from the same UTC instant.
    const QDateTime now = clock_().toUTC();
    return {NewRequestId(now), now};
}

CallResult Service::Call(const char* operation, const QByteArray& body) {
    CallResult r;
    // URL resolution replaces the last path segment unless the base ends in "/"; ".../v3/" plus
    // "tokenExchange" gives ".../v3/tokenExchange".
    const QUrl url = config_.baseUrl.resolved(QUrl(QLatin1String(operation)));
    const HttpResult http = HttpPost(url, body, config_.timeoutMs);
    if (http.kind == HttpResult::Kind::NotSent) {
        r.outcome = CallResult::Outcome::NotSent;
        r.error = http.error;
        return r;
    }
    if (http.kind == HttpResult::Kind::Uncertain) {
        r.outcome = CallResult::Outcome::Uncertain;
        r.error = http.error;
        return r;
    }
    r.answer = ParseAnswer(http.body);
    // Ok needs both a parsed OK answer and HTTP 200. A well-formed ERROR answer is Refused
    // whatever the status, because it is checked before the status ranges, so a 500 carrying one
    // counts as Refused.
    if (r.answer.ok() && http.status == 200) {
        r.outcome = CallResult::Outcome::Ok;
    } else if (r.answer.wellFormed && r.answer.funcCode == QLatin1String("ERROR")) {
        r.outcome = CallResult::Outcome::Refused;
        r.error = RefusalText(r.answer);
    } else if (http.status >= 400 && http.status < 500) {
        r.outcome = CallResult::Outcome::Refused;
        r.error = S("A NAV szolgáltatása nem fogadta a kérést (HTTP %1).").arg(http.status);
    } else {
        // A server error or an answer that is not the interface's: whether
        // the request was taken cannot be told.
        r.outcome = CallResult::Outcome::Uncertain;
        r.error = http.status >= 500 ? S("A NAV szolgáltatása hibát jelzett (HTTP %1).").arg(http.status)
                                     : S("A NAV válasza nem értelmezhető (HTTP %1).").arg(http.status);
    }
    return r;
}

CallResult Service::TokenExchange(QString* token) {
    CallResult r = Call("tokenExchange", TokenExchangeRequest(config_.user, NewHeader()));
    if (!r.ok()) return r;
    // An answer the service gave as OK becomes Refused when the token cannot be decrypted; *token
    // is written only on success.
    const auto plain = DecryptExchangeToken(r.answer.encodedExchangeToken, config_.user.exchangeKey);
    if (!plain || plain->isEmpty()) {
        r.outcome = CallResult::Outcome::Refused;
        r.error = S("A NAV tokenje nem fejthető vissza a cserekulccsal: "
                    "ellenőrizze a cserekulcsot a beállításokban.");
        return r;
    }
    *token = *plain;
    return r;
}

// Unlike the other operations, the header comes from the caller, so the caller knows the requestId
// and timestamp the request is signed and sent with.
CallResult Service::ManageInvoice(const RequestHeader& header, const QString& token,
                                  const std::vector<InvoiceOperation>& invoices) {
    CallResult r = Call("manageInvoice", ManageInvoiceRequest(config_.user, header, token, invoices));
    // Without a transaction id the invoices may have been taken but cannot be followed, so the
    // result counts as Uncertain rather than Ok.
    if (r.ok() && r.answer.transactionId.isEmpty()) {
        r.outcome = CallResult::Outcome::Uncertain;
        r.error = S("A NAV válaszában nincs tranzakcióazonosító.");
    }
    return r;
}

CallResult Service::QueryTransactionStatus(const QString& transactionId, bool returnOriginalRequest) {
    return Call("queryTransactionStatus",
                QueryTransactionStatusRequest(config_.user, NewHeader(), transactionId, returnOriginalRequest));
}

CallResult Service::QueryTransactionList(int page, const QDateTime& from, const QDateTime& to) {
    return Call("queryTransactionList", QueryTransactionListRequest(config_.user, NewHeader(), page, from, to));
}

}  // namespace nav
