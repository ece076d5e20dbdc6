// The stand-in's protocol side: checking a request and answering it.
#include <openssl/evp.h>

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QXmlStreamReader>

#include "stand_in.h"

namespace nav::testing {
namespace {

// Upper-case hex digest, the form the interface uses for the password hash, the signature and the
// index hashes.
QString Hex(const QByteArray& data, QCryptographicHash::Algorithm a) {
    return QString::fromLatin1(QCryptographicHash::hash(data, a).toHex().toUpper());
}

// Each of the n characters is drawn uniformly from letters, using Qt's shared random generator.
QString Random(int n, const char* letters) {
    const int count = static_cast<int>(strlen(letters));
    QString out;
    for (int i = 0; i < n; ++i) out += QLatin1Char(letters[QRandomGenerator::global()->bounded(count)]);
    return out;
}

// Converts to UTC and always writes three millisecond digits, for example
// 2024-02-29T23:30:05.007Z.
QString Stamp(const QDateTime& t) { return t.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + 'Z'; }

// Escapes &, <, > and the double quote so any text can go into element content.
QByteArray Escaped(const QString& s) { return s.toHtmlEscaped().toUtf8(); }
QByteArray El(const char* name, const QString& text) {
    return "<" + QByteArray(name) + ">" + Escaped(text) + "</" + QByteArray(name) + ">";
}

// The token encrypted the way the interface describes: AES-128-ECB with
// PKCS#7 padding under the exchange key, in base64.
QByteArray Encrypt(const QString& token, const QString& key) {
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    const QByteArray in = token.toUtf8(), k = key.toUtf8();
    // PKCS#7 padding adds 1 to 16 bytes, so input size plus 16 is always enough room. For example,
    // a 36-byte token pads to 48 bytes, and the buffer is then cut to the length actually written.
    QByteArray out(in.size() + 16, '\0');
    int n = 0, tail = 0;
    // AES-128 takes the first 16 bytes of the key; ECB uses no IV, hence the null.
    EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(k.data()), nullptr);
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(in.data()), static_cast<int>(in.size()));
    EVP_EncryptFinal_ex(ctx, reinterpret_cast<unsigned char*>(out.data()) + n, &tail);
    EVP_CIPHER_CTX_free(ctx);
    out.truncate(n + tail);
    return out.toBase64();
}

}  // namespace

// What the stand-in reads from a request: the first text of each leaf
// element by local name, and the invoice operations.
struct StandIn::Request {
    // The local name of the document's first element, which decides the kind of request.
    QString root;
    // Keeps only the first occurrence of each name, so a header value is not overwritten by a
    // later element with the same name.
    QMap<QString, QString> leaf;
    struct Op {
        int index = 0;
        QString operation;
        QByteArray base64;
    };
    // One entry per index element, in document order; the signature check hashes them in this
    // order.
    std::vector<Op> ops;
    QString Get(const char* name) const { return leaf.value(QLatin1String(name)); }
};

std::pair<int, QByteArray> StandIn::Process(const QString& operation, const QByteArray& body) {
    Request r;
    QXmlStreamReader x(body);
    QString text;
    // text collects only the characters since the last start or end tag, so at a leaf's end tag it
    // holds that leaf's own text, and at a container's end tag only the whitespace after its last
    // child.
    while (!x.atEnd()) {
        const auto token = x.readNext();
        if (token == QXmlStreamReader::StartElement) {
            if (r.root.isEmpty()) r.root = x.name().toString();
            text.clear();
        } else if (token == QXmlStreamReader::Characters) {
            text += x.text();
        } else if (token == QXmlStreamReader::EndElement) {
            const QString name = x.name().toString();
            // An index starts a new operation; the invoiceOperation and invoiceData that follow it
            // are attached to that entry.
            if (name == QLatin1String("index")) r.ops.push_back({text.toInt(), {}, {}});
            // The operation of an index; the element around the index has
            // the same name and no text of its own.
            else if (name == QLatin1String("invoiceOperation") && !r.ops.empty() && r.ops.back().operation.isEmpty() &&
                     !text.trimmed().isEmpty())
                r.ops.back().operation = text.trimmed();
            else if (name == QLatin1String("invoiceData") && !r.ops.empty())
                r.ops.back().base64 = text.trimmed().toLatin1();
            else if (!r.leaf.contains(name))
                r.leaf.insert(name, text.trimmed());
            // Cleared after each end tag so the whitespace between siblings does not leak into the
            // next leaf.
            text.clear();
        }
    }
    const QString id = r.Get("requestId");
    // The schema is checked before the credentials. An invalid request is answered with 400 and
    // recorded as a problem, and its requestId is not reserved.
    if (const auto errors = schema_.Validate(body.toStdString()); !errors.empty()) {
        problems_ << QStringLiteral("%1: schema: %2").arg(operation, QString::fromStdString(errors.front()));
        return {400, Error(id, QStringLiteral("SCHEMA_VIOLATION"), QString::fromStdString(errors.front()))};
    }
    // CheckUser returns an error code, or an empty string when the user, the signature and the
    // requestId are all accepted.
    if (QString wrong = CheckUser(r); !wrong.isEmpty()) {
        problems_ << operation + QStringLiteral(": ") + wrong;
        return {400, Error(id, wrong, QStringLiteral("A kérés azonosítása sikertelen."))};
    }
    // The path and the root element must agree; for example, a TokenExchangeRequest posted to
    // manageInvoice is rejected as an unexpected request.
    std::pair<int, QByteArray> answer{200, {}};
    if (operation == QLatin1String("tokenExchange") && r.root == QLatin1String("TokenExchangeRequest"))
        answer.second = TokenAnswer(r);
    else if (operation == QLatin1String("manageInvoice") && r.root == QLatin1String("ManageInvoiceRequest"))
        answer = ManageAnswer(r);
    else if (operation == QLatin1String("queryTransactionStatus") &&
             r.root == QLatin1String("QueryTransactionStatusRequest"))
        answer.second = StatusAnswer(r);
    else if (operation == QLatin1String("queryTransactionList") &&
             r.root == QLatin1String("QueryTransactionListRequest"))
        answer.second = ListAnswer(r);
    else {
        problems_ << QStringLiteral("%1: unexpected %2").arg(operation, r.root);
        return {400, Error(id, QStringLiteral("INVALID_REQUEST"), QStringLiteral("Ismeretlen művelet."))};
    }
    if (const auto errors = schema_.Validate(answer.second.toStdString()); !errors.empty())
        problems_ << QStringLiteral("stand-in answer to %1: %2").arg(operation, QString::fromStdString(errors.front()));
    return answer;
}

// Login, tax number, password hash, signature (with the index hashes of a
// manageInvoice) and a requestId never seen before.
QString StandIn::CheckUser(const Request& r) {
    // The password hash is recomputed from the plain password as upper-case SHA-512 hex and
    // compared as text, so a lower-case hash is rejected.
    if (r.Get("login") != keys_.login || r.Get("taxNumber") != keys_.taxNumber ||
        r.Get("passwordHash") != Hex(keys_.password.toUtf8(), QCryptographicHash::Sha512))
        return QStringLiteral("INVALID_SECURITY_USER");
    // Only whole seconds of the UTC timestamp enter the signature: 2017-12-30T18:25:45.000Z
    // becomes 20171230182545.
    const QDateTime stamp = QDateTime::fromString(r.Get("timestamp"), Qt::ISODateWithMs).toUTC();
    QByteArray text = r.Get("requestId").toUtf8() + stamp.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() +
                      keys_.signatureKey.toUtf8();
    // Each operation adds the upper-case SHA3-512 hex of its operation name followed by its base64
    // data, exactly as sent. Requests without operations add nothing.
    for (const Request::Op& op : r.ops)
        text += Hex(op.operation.toLatin1() + op.base64, QCryptographicHash::Sha3_512).toLatin1();
    if (r.Get("requestSignature") != Hex(text, QCryptographicHash::Sha3_512))
        return QStringLiteral("INVALID_REQUEST_SIGNATURE");
    // A requestId is reserved only after the signature passes, so the id of a rejected request can
    // be sent again.
    if (requestIds_.contains(r.Get("requestId"))) return QStringLiteral("REQUEST_ID_NOT_UNIQUE");
    requestIds_ << r.Get("requestId");
    return {};
}

QByteArray StandIn::TokenAnswer(const Request& r) {
    // Gives 8 lower-case hex characters, a dash, then 27 upper-case letters or digits: 36
    // characters in all.
    const QString token = Random(8, "0123456789abcdef") + '-' + Random(27, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    // Now() includes the test's clock offset, so Advance and ExpireToken move tokens toward
    // expiry.
    const QDateTime from = Now(), to = from.addSecs(tokenLifetimeSeconds);
    tokens_[token] = {to, false};
    return Envelope("TokenExchangeResponse", r.Get("requestId"),
                    "<encodedExchangeToken>" + Encrypt(token, keys_.exchangeKey) + "</encodedExchangeToken>" +
                        El("tokenValidityFrom", Stamp(from)) + El("tokenValidityTo", Stamp(to)));
}

std::pair<int, QByteArray> StandIn::ManageAnswer(const Request& r) {
    const QString id = r.Get("requestId");
    auto t = tokens_.find(r.Get("exchangeToken"));
    // An unknown, already used or expired token is rejected with the same error. Only reuse is
    // recorded as a problem, because an expired token is a case the tests provoke.
    if (t == tokens_.end() || t->second.used || Now() > t->second.validTo) {
        if (t != tokens_.end() && t->second.used) problems_ << QStringLiteral("manageInvoice: a token used twice");
        return {400,
                Error(id, QStringLiteral("INVALID_EXCHANGE_TOKEN"), QStringLiteral("Érvénytelen vagy lejárt token."))};
    }
    // The token is spent before the invoices are read, so it stays used whatever they contain.
    t->second.used = true;
    Transaction tx{Random(16, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), Now(), {}};
    for (const Request::Op& op : r.ops) {
        const QByteArray data = QByteArray::fromBase64(op.base64);
        QXmlStreamReader x(data);
        QString number;
        // Reads up to the first invoiceNumber element in the decoded data; if there is none, the
        // item's number stays empty.
        while (!x.atEnd() && number.isEmpty())
            if (x.readNext() == QXmlStreamReader::StartElement && x.name() == QLatin1String("invoiceNumber"))
                number = x.readElementText();
        const auto v = verdicts_.find(number);
        tx.items.push_back(
            {op.index, op.operation, number, data, v == verdicts_.end() ? 0 : v->second.processingRounds});
    }
    transactions_.push_back(tx);
    return {200, Envelope("ManageInvoiceResponse", id, El("transactionId", tx.id))};
}

QByteArray StandIn::StatusAnswer(const Request& r) {
    const bool original = r.Get("returnOriginalRequest") == QLatin1String("true");
    QByteArray results;
    // An unknown transactionId matches nothing, and the answer then carries no processingResults
    // at all.
    for (Transaction& t : transactions_) {
        if (t.id != r.Get("transactionId")) continue;
        for (Item& i : t.items) {
            const auto v = verdicts_.find(i.number);
            const Verdict verdict = v == verdicts_.end() ? Verdict{} : v->second;
            QString status = verdict.status;
            // Every status query uses up one round. With processingRounds 2, the first two queries
            // see PROCESSING and the third sees the verdict.
            if (i.roundsLeft > 0) {
                --i.roundsLeft;
                status = QStringLiteral("PROCESSING");
            }
            QByteArray messages;
            for (const StandInMessage& m :
                 status == QLatin1String("PROCESSING") ? std::vector<StandInMessage>{} : verdict.messages) {
                QByteArray pointer;
                if (!m.tag.isEmpty()) pointer += El("tag", m.tag);
                if (!m.value.isEmpty()) pointer += El("value", m.value);
                if (!m.line.isEmpty()) pointer += El("line", m.line);
                messages += "<businessValidationMessages>" + El("validationResultCode", m.resultCode) +
                            El("validationErrorCode", m.errorCode) + El("message", m.message) +
                            (pointer.isEmpty() ? QByteArray() : "<pointer>" + pointer + "</pointer>") +
                            "</businessValidationMessages>";
            }
            // The index is the one the request gave, so the client can match each result to its
            // invoice.
            results += "<processingResult>" + El("index", QString::number(i.index)) + El("invoiceStatus", status) +
                       messages + El("compressedContentIndicator", QStringLiteral("false")) +
                       (original ? "<originalRequest>" + i.data.toBase64() + "</originalRequest>" : QByteArray()) +
                       "</processingResult>";
        }
        results = "<processingResults>" + results + El("originalRequestVersion", QStringLiteral("3.0")) +
                  "</processingResults>";
    }
    return Envelope("QueryTransactionStatusResponse", r.Get("requestId"), results);
}

QByteArray StandIn::ListAnswer(const Request& r) {
    // Only transactions taken within this range, both ends included, are listed.
    const QDateTime from = QDateTime::fromString(r.Get("dateTimeFrom"), Qt::ISODateWithMs);
    const QDateTime to = QDateTime::fromString(r.Get("dateTimeTo"), Qt::ISODateWithMs);
    std::vector<const Transaction*> in;
    for (const Transaction& t : transactions_)
        if (t.insDate >= from && t.insDate <= to) in.push_back(&t);
    const int page = r.Get("page").toInt(),
              pages = std::max<int>(1, (static_cast<int>(in.size()) + pageSize - 1) / pageSize);
    QByteArray list = El("currentPage", QString::number(page)) + El("availablePage", QString::number(pages));
    // A page past the end, or a page below 1, lists no transactions but still reports the page
    // counts.
    for (size_t i = static_cast<size_t>((page - 1) * pageSize);
         i < in.size() && i < static_cast<size_t>(page * pageSize); ++i)
        list += "<transaction>" + El("insDate", Stamp(in[i]->insDate)) + El("insCusUser", keys_.login) +
                El("source", QStringLiteral("XML")) + El("transactionId", in[i]->id) +
                El("requestStatus", QStringLiteral("FINISHED")) + El("technicalAnnulment", QStringLiteral("false")) +
                El("originalRequestVersion", QStringLiteral("3.0")) +
                El("itemCount", QString::number(in[i]->items.size())) + "</transaction>";
    return Envelope("QueryTransactionListResponse", r.Get("requestId"),
                    "<transactionListResult>" + list + "</transactionListResult>");
}

QByteArray StandIn::Envelope(const char* root, const QString& requestId, const QByteArray& inner,
                             const QByteArray& result) const {
    // An empty requestId, for example when the body could not be read, is reported as UNKNOWN so
    // the header is never left empty.
    const QString id = requestId.isEmpty() ? QStringLiteral("UNKNOWN") : requestId;
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<" + QByteArray(root) +
           " xmlns=\"http://schemas.nav.gov.hu/OSA/3.0/api\" "
           "xmlns:common=\"http://schemas.nav.gov.hu/NTCA/1.0/common\">"
           "<common:header><common:requestId>" +
           Escaped(id) + "</common:requestId><common:timestamp>" + Stamp(Now()).toLatin1() +
           "</common:timestamp><common:requestVersion>3.0</common:requestVersion>"
           "<common:headerVersion>1.0</common:headerVersion></common:header>" +
           (result.isEmpty() ? QByteArray("<common:result><common:funcCode>OK</common:funcCode></common:result>")
                             : result) +
           "<software><softwareId>NAVSTANDIN0000001A</softwareId><softwareName>stand-in</softwareName>"
           "<softwareOperation>ONLINE_SERVICE</softwareOperation><softwareMainVersion>3.0</softwareMainVersion>"
           "<softwareDevName>tests</softwareDevName><softwareDevContact>tests</softwareDevContact></software>" +
           inner + "</" + QByteArray(root) + ">";
}

QByteArray StandIn::Error(const QString& requestId, const QString& code, const QString& message) const {
    // The error result takes the place of the OK result, and the answer has no operation part
    // after the software block.
    return Envelope("GeneralErrorResponse", requestId, {},
                    "<common:result><common:funcCode>ERROR</common:funcCode><common:errorCode>" + Escaped(code) +
                        "</common:errorCode><common:message>" + Escaped(message) + "</common:message></common:result>");
}

// If an invoice was taken several times, the data of the last transaction in taking order wins; an
// invoice never taken gives empty data.
QByteArray StandIn::DataOf(const QString& invoiceNumber) const {
    QByteArray data;
    for (const Transaction& t : transactions_)
        for (const Item& i : t.items)
            if (i.number == invoiceNumber) data = i.data;
    return data;
}

}  // namespace nav::testing
