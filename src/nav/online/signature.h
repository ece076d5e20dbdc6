// The credentials every request of the online invoice interface carries:
// the password hash, the request signature, the request identifier and the
// timestamp in the two forms the interface uses.
//
// - passwordHash: the upper-case hexadecimal SHA-512 of the technical
//   user's password (its UTF-8 bytes), sent with cryptoType "SHA-512".
// - requestSignature (cryptoType "SHA3-512"): upper-case hexadecimal
//   SHA3-512 of requestId + the timestamp as YYYYMMDDhhmmss (UTC) + the
//   signature key; for manageInvoice and manageAnnulment the upper-case
//   SHA3-512 of (operation + the base64 text of its data) of every index,
//   in index order, is appended before hashing.
// - timestamp: UTC with milliseconds, "2017-12-30T18:25:45.000Z".
// - requestId: unique for the taxpayer, at most 30 characters of
//   [+a-zA-Z0-9_].
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <vector>

namespace nav {

// One index of a manageInvoice request as the signature sees it.
struct SignedOperation {
    QString operation;  // CREATE, MODIFY, STORNO
    QByteArray base64;  // the invoiceData element's text
};

// Upper-case hexadecimal SHA-512 of the password.
QString PasswordHash(const QString& password);

// The timestamp element's text: UTC, milliseconds, "Z".
QString RequestTimestamp(const QDateTime& utc);

// The request signature; operations empty for every request but
// manageInvoice.
QString RequestSignature(const QString& requestId, const QDateTime& timestamp, const QString& signatureKey,
                         const std::vector<SignedOperation>& operations = {});

// A new request identifier: "RKT", the UTC time to the millisecond
// (yyyyMMddhhmmsszzz) and ten random letters and digits (30 characters).
// The time keeps identifiers of one workstation apart, the random part
// those of workstations sending in the same millisecond.
QString NewRequestId(const QDateTime& utc);

}  // namespace nav
