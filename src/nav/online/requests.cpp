/*
 * Builds the UTF-8 XML bodies of the four interface requests. Each public function first computes
 * the signature from the same header, then creates a RequestWriter. The writer writes the opening,
 * the header, the user block and the software block, and leaves the root element open. The
 * function then appends its own elements through Text or w() and calls Finish. For manageInvoice
 * the signature also covers each invoice's operation and base64 data, so those must be exactly
 * what is written below.
 */
#include "nav/online/requests.h"

#include <QXmlStreamWriter>

#include "nav/online/signature.h"

namespace nav {
namespace {

// Converted once to QString so that every element written reuses the same namespace strings.
const QString kApi = QLatin1String(kApiNamespace);
const QString kCommon = QLatin1String(kCommonNamespace);

// The program's own identification in the software block. The identifier
// is 18 characters of [0-9A-Z-], as the interface asks.
struct Software {
    const char* id = "RAKTAR-V1-1-1-0001";
    const char* name = "Raktárkészlet kezelő, számlázó program";
    const char* operation = "LOCAL_SOFTWARE";
    const char* mainVersion = "1.1.1";
    const char* devName = "Raktár fejlesztői";
    const char* devContact = "raktar@localhost";
    const char* devCountryCode = "HU";
};

// Writes the opening of a request up to and including the software block.
class RequestWriter {
public:
    // Everything up to and including the software block is written here; the root element stays
    // open so the caller's operation elements land inside it.
    RequestWriter(const char* root, const Credentials& user, const RequestHeader& header, const QString& signature)
        : w_(&bytes_) {
        w_.writeStartDocument();
        // Namespaces declared before the root start element are put on the root element, so the
        // child elements reuse the "common" prefix and the default namespace.
        w_.writeNamespace(kCommon, QStringLiteral("common"));
        w_.writeDefaultNamespace(kApi);
        w_.writeStartElement(kApi, QLatin1String(root));
        w_.writeStartElement(kCommon, QStringLiteral("header"));
        w_.writeTextElement(kCommon, QStringLiteral("requestId"), header.requestId);
        w_.writeTextElement(kCommon, QStringLiteral("timestamp"), RequestTimestamp(header.timestamp));
        w_.writeTextElement(kCommon, QStringLiteral("requestVersion"), QStringLiteral("3.0"));
        w_.writeTextElement(kCommon, QStringLiteral("headerVersion"), QStringLiteral("1.0"));
        w_.writeEndElement();
        w_.writeStartElement(kCommon, QStringLiteral("user"));
        w_.writeTextElement(kCommon, QStringLiteral("login"), user.login);
        // The stored hash is written as it is, with only its cryptoType attribute added; the
        // signature below is written the same way.
        Crypto(QStringLiteral("passwordHash"), QStringLiteral("SHA-512"), user.passwordHash);
        w_.writeTextElement(kCommon, QStringLiteral("taxNumber"), user.taxNumber);
        Crypto(QStringLiteral("requestSignature"), QStringLiteral("SHA3-512"), signature);
        w_.writeEndElement();
        // A default-constructed Software supplies every value of the software block; the pairs
        // below fix the element order.
        const Software s;
        w_.writeStartElement(kApi, QStringLiteral("software"));
        for (const auto& [name, value] : {std::pair{"softwareId", s.id},
                                          {"softwareName", s.name},
                                          {"softwareOperation", s.operation},
                                          {"softwareMainVersion", s.mainVersion},
                                          {"softwareDevName", s.devName},
                                          {"softwareDevContact", s.devContact},
                                          {"softwareDevCountryCode", s.devCountryCode}})
            w_.writeTextElement(kApi, QLatin1String(name), QString::fromUtf8(value));
        w_.writeEndElement();
    }
    // Gives callers direct access for nested elements; each start they write must be matched by an
    // end before the next sibling.
    QXmlStreamWriter& w() { return w_; }
    void Text(const char* name, const QString& value) { w_.writeTextElement(kApi, QLatin1String(name), value); }
    // writeEndDocument closes every element still open, the root included, so callers never end
    // the root themselves.
    QByteArray Finish() {
        w_.writeEndDocument();
        return bytes_;
    }

private:
    void Crypto(const QString& name, const QString& type, const QString& value) {
        w_.writeStartElement(kCommon, name);
        w_.writeAttribute(QStringLiteral("cryptoType"), type);
        w_.writeCharacters(value);
        w_.writeEndElement();
    }

    // Declared before w_ so it is constructed first; w_ is built with a pointer to it.
    QByteArray bytes_;
    QXmlStreamWriter w_;
};

// Requests without invoices sign over the header alone, through the empty default list.
QString Signature(const Credentials& user, const RequestHeader& header,
                  const std::vector<SignedOperation>& operations = {}) {
    return RequestSignature(header.requestId, header.timestamp, user.signatureKey, operations);
}

}  // namespace

QByteArray TokenExchangeRequest(const Credentials& user, const RequestHeader& header) {
    return RequestWriter("TokenExchangeRequest", user, header, Signature(user, header)).Finish();
}

QByteArray ManageInvoiceRequest(const Credentials& user, const RequestHeader& header, const QString& exchangeToken,
                                const std::vector<InvoiceOperation>& invoices) {
    // The base64 text is computed once per invoice and reused as the invoiceData, so the signed
    // text and the sent text are the same bytes.
    std::vector<SignedOperation> signedOps;
    for (const InvoiceOperation& op : invoices) signedOps.push_back({op.operation, op.invoiceData.toBase64()});
    RequestWriter r("ManageInvoiceRequest", user, header, Signature(user, header, signedOps));
    r.Text("exchangeToken", exchangeToken);
    r.w().writeStartElement(kApi, QStringLiteral("invoiceOperations"));
    // The invoice data is plain base64 of the document, not compressed.
    r.Text("compressedContent", QStringLiteral("false"));
    for (size_t i = 0; i < invoices.size(); ++i) {
        r.w().writeStartElement(kApi, QStringLiteral("invoiceOperation"));
        // The index is written as the caller set it; neither its range, its uniqueness nor the
        // count of invoices is checked here.
        r.Text("index", QString::number(invoices[i].index));
        r.Text("invoiceOperation", invoices[i].operation);
        r.Text("invoiceData", QString::fromLatin1(signedOps[i].base64));
        r.w().writeEndElement();
    }
    r.w().writeEndElement();
    return r.Finish();
}

QByteArray QueryTransactionStatusRequest(const Credentials& user, const RequestHeader& header,
                                         const QString& transactionId, bool returnOriginalRequest) {
    RequestWriter r("QueryTransactionStatusRequest", user, header, Signature(user, header));
    r.Text("transactionId", transactionId);
    // The flag goes out as the text "true" or "false".
    r.Text("returnOriginalRequest", returnOriginalRequest ? QStringLiteral("true") : QStringLiteral("false"));
    return r.Finish();
}

QByteArray QueryTransactionListRequest(const Credentials& user, const RequestHeader& header, int page,
                                       const QDateTime& from, const QDateTime& to) {
    RequestWriter r("QueryTransactionListRequest", user, header, Signature(user, header));
    r.Text("page", QString::number(page));
    // The window is written in the same timestamp format as the header's timestamp.
    r.w().writeStartElement(kApi, QStringLiteral("insDate"));
    r.Text("dateTimeFrom", RequestTimestamp(from));
    r.Text("dateTimeTo", RequestTimestamp(to));
    r.w().writeEndElement();
    return r.Finish();
}

}  // namespace nav
