/*
 * Builds the credentials each request carries: upper-case hexadecimal digests through
 * QCryptographicHash, timestamp texts and random request identifiers drawn from the system
 * generator. RequestTimestamp, RequestSignature and NewRequestId all convert the given time to UTC
 * before formatting it, so the same QDateTime gives the same text whatever the caller's time zone.
 */
#include "nav/online/signature.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace nav {
namespace {

// Hashes the bytes and renders the digest as upper-case hexadecimal, two characters per byte, so a
// 64-byte SHA-512 digest gives 128 characters.
QString UpperHex(const QByteArray& bytes, QCryptographicHash::Algorithm algorithm) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, algorithm).toHex().toUpper());
}

}  // namespace

QString PasswordHash(const QString& password) { return UpperHex(password.toUtf8(), QCryptographicHash::Sha512); }

QString RequestTimestamp(const QDateTime& utc) {
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

QString RequestSignature(const QString& requestId, const QDateTime& timestamp, const QString& signatureKey,
                         const std::vector<SignedOperation>& operations) {
    QByteArray text = requestId.toUtf8();
    // Only to the second here, unlike RequestTimestamp, which keeps the milliseconds.
    text += timestamp.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1();
    text += signatureKey.toUtf8();
    for (const SignedOperation& op : operations)
        text += UpperHex(op.operation.toLatin1() + op.base64, QCryptographicHash::Sha3_512).toLatin1();
    return UpperHex(text, QCryptographicHash::Sha3_512);
}

QString NewRequestId(const QDateTime& utc) {
    // 62 symbols, so bounded(62) picks an index from 0 to 61 and never reaches the terminating
    // NUL.
    static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // "RKT" plus 17 time digits makes 20 characters; the ten random ones bring it to 30.
    QString id = QStringLiteral("RKT") + utc.toUTC().toString(QStringLiteral("yyyyMMddHHmmsszzz"));
    for (int i = 0; i < 10; ++i) id += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(62)]);
    return id;
}

}  // namespace nav
