/*
 * Reads any answer of the online invoice interface into an Answer in one streaming pass.
 * ParseAnswer hands each start tag, and each element's trimmed text at its end tag, to a Reader,
 * which keeps the stack of open element names. Opening tags create the result, transaction and
 * message records. Closing tags file their text, by the parent element's name, into the record
 * created last. The answer counts as well formed only when the XML parsed and a funcCode was
 * found.
 */
#include "nav/online/answers.h"

#include <QStringList>
#include <QXmlStreamReader>

namespace nav {
namespace {

// Qt::ISODateWithMs takes the interface's timestamps with milliseconds. A valid time is turned
// into UTC so that times given with different offsets compare directly, and an unparsable one
// stays invalid.
QDateTime Timestamp(const QString& text) {
    QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    return t.isValid() ? t.toUTC() : t;
}

// Takes the text of one leaf element into the answer, by the element's name
// and the names of the elements around it (path.back() is the leaf).
class Reader {
public:
    explicit Reader(Answer& a) : a_(a) {}

    // Records are created when their element opens, so the leaf texts that follow have a record to
    // fill. A transaction element outside transactionListResult creates nothing.
    void Start(const QString& name) {
        path_ << name;
        if (name == QLatin1String("processingResult"))
            a_.results.emplace_back();
        else if (name == QLatin1String("transaction") && Under("transactionListResult"))
            a_.transactions.emplace_back();
        else if (name == QLatin1String("technicalValidationMessages") ||
                 name == QLatin1String("businessValidationMessages")) {
            ValidationMessage m;
            m.business = name == QLatin1String("businessValidationMessages");
            Messages().push_back(m);
        }
    }

    // Called for every end tag, containers included; their text is empty because ParseAnswer
    // clears it on each child. The top-level fields and the page numbers are separate checks, not
    // part of the return chain.
    void End(const QString& text) {
        const QString name = path_.takeLast();
        // Closing the document element leaves no parent to file it under.
        if (path_.isEmpty()) return;
        const QString& parent = path_.back();
        if (parent == QLatin1String("technicalValidationMessages") ||
            parent == QLatin1String("businessValidationMessages"))
            return Message(name, text);
        if (parent == QLatin1String("pointer")) return Pointer(name, text);
        // The non-empty checks keep a child of an unexpected block from reaching back() of an
        // empty vector.
        if (parent == QLatin1String("processingResult") && !a_.results.empty()) return Result(name, text);
        if (parent == QLatin1String("transaction") && !a_.transactions.empty()) return Transaction(name, text);
        // path_.size() == 1 means the parent is the document element, so children of the root and
        // of a result block are read alike.
        if (parent == QLatin1String("result") || path_.size() == 1) Top(name, text);
        if (parent == QLatin1String("transactionListResult")) {
            if (name == QLatin1String("currentPage")) a_.currentPage = text.toInt();
            if (name == QLatin1String("availablePage")) a_.availablePage = text.toInt();
        }
    }

private:
    bool Under(const char* name) const { return path_.contains(QLatin1String(name)); }

    std::vector<ValidationMessage>& Messages() {
        // Messages inside a processingResult belong to that result; everywhere else they describe
        // the answer as a whole.
        return Under("processingResult") && !a_.results.empty() ? a_.results.back().messages : a_.technical;
    }

    void Message(const QString& name, const QString& text) {
        // Start pushed a message when its block opened, so back() is the block this leaf belongs
        // to.
        ValidationMessage& m = Messages().back();
        if (name == QLatin1String("validationResultCode"))
            m.resultCode = text;
        else if (name == QLatin1String("validationErrorCode"))
            m.errorCode = text;
        else if (name == QLatin1String("message"))
            m.message = text;
    }

    void Pointer(const QString& name, const QString& text) {
        if (Messages().empty()) return;
        ValidationMessage& m = Messages().back();
        if (name == QLatin1String("tag"))
            m.tag = text;
        else if (name == QLatin1String("value"))
            m.value = text;
        else if (name == QLatin1String("line"))
            m.line = text;
    }

    void Result(const QString& name, const QString& text) {
        ProcessingResult& r = a_.results.back();
        if (name == QLatin1String("index"))
            r.index = text.toInt();
        else if (name == QLatin1String("invoiceStatus"))
            r.invoiceStatus = text;
        else if (name == QLatin1String("originalRequest"))
            r.originalRequest = text.toLatin1();
        else if (name == QLatin1String("compressedContentIndicator"))
            r.compressed = text == QLatin1String("true");
    }

    void Transaction(const QString& name, const QString& text) {
        ListedTransaction& t = a_.transactions.back();
        if (name == QLatin1String("transactionId"))
            t.transactionId = text;
        else if (name == QLatin1String("insDate"))
            t.insDate = Timestamp(text);
        else if (name == QLatin1String("requestStatus"))
            t.requestStatus = text;
    }

    // Children of the result block or of the document element.
    void Top(const QString& name, const QString& text) {
        if (name == QLatin1String("funcCode"))
            a_.funcCode = text;
        else if (name == QLatin1String("errorCode"))
            a_.errorCode = text;
        else if (name == QLatin1String("message"))
            a_.message = text;
        else if (name == QLatin1String("encodedExchangeToken"))
            a_.encodedExchangeToken = text.toLatin1();
        else if (name == QLatin1String("tokenValidityTo"))
            a_.tokenValidityTo = Timestamp(text);
        else if (name == QLatin1String("transactionId"))
            a_.transactionId = text;
    }

    Answer& a_;
    QStringList path_;
};

}  // namespace

Answer ParseAnswer(const QByteArray& xml) {
    Answer a;
    QXmlStreamReader x(xml);
    Reader reader(a);
    QString text;
    while (!x.atEnd()) {
        switch (x.readNext()) {
            case QXmlStreamReader::StartElement:
                if (a.root.isEmpty()) a.root = x.name().toString();
                reader.Start(x.name().toString());
                // Clearing on every start and end keeps only the text directly between a leaf's
                // tags; a container's text before or between its children is dropped.
                text.clear();
                break;
            case QXmlStreamReader::Characters:
                text += x.text();
                break;
            case QXmlStreamReader::EndElement:
                reader.End(text.trimmed());
                text.clear();
                break;
            default:
                break;
        }
    }
    // Requiring funcCode rejects XML that parsed but holds no result block.
    a.wellFormed = !x.hasError() && !a.root.isEmpty() && !a.funcCode.isEmpty();
    return a;
}

}  // namespace nav
