// The exchange token: tokenExchange answers it as encodedExchangeToken, the
// base64 of the token encrypted with AES-128 in ECB mode (PKCS#7 padding)
// under the technical user's exchange key, whose 16 characters are the
// AES key. manageInvoice sends the decrypted token as exchangeToken.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace nav {

// The token, or nothing when the key is not 16 bytes long or the data does
// not decrypt under it (wrong key: the padding does not check out).
std::optional<QString> DecryptExchangeToken(const QByteArray& encodedBase64, const QString& exchangeKey);

}  // namespace nav
