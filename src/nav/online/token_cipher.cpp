/*
 * Decrypts the exchange token with OpenSSL's EVP interface: a key length check, a strict base64
 * decode, then AES-128-ECB decryption whose final step checks the padding.
 */
#include "nav/online/token_cipher.h"

#include <openssl/evp.h>

#include <memory>

namespace nav {

std::optional<QString> DecryptExchangeToken(const QByteArray& encodedBase64, const QString& exchangeKey) {
    const QByteArray key = exchangeKey.toUtf8();
    constexpr int kAes128KeyBytes = 16;
    // Counts the key's UTF-8 bytes, so a 16-character key with non-ASCII characters is longer than
    // 16 and refused.
    if (key.size() != kAes128KeyBytes) return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(encodedBase64.trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    // ECB ciphertext is a whole number of 16-byte blocks; empty data or a partial block is refused
    // before OpenSSL sees it.
    if (!decoded || (*decoded).isEmpty() || (*decoded).size() % kAes128KeyBytes != 0) return std::nullopt;
    const QByteArray& data = *decoded;

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx) return std::nullopt;
    // One block of slack beyond the input, room for what the update and final steps may write.
    QByteArray plain(data.size() + kAes128KeyBytes, '\0');
    int n = 0, tail = 0;
    auto* out = reinterpret_cast<unsigned char*>(plain.data());
    if (EVP_DecryptInit_ex(ctx.get(), EVP_aes_128_ecb(), nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                           nullptr) != 1 ||
        EVP_DecryptUpdate(ctx.get(), out, &n, reinterpret_cast<const unsigned char*>(data.data()),
                          static_cast<int>(data.size())) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), out + n, &tail) != 1)
        return std::nullopt;
    // Keeps only the plaintext: for 32 input bytes ending in 5 padding bytes, n is 16 and tail 11,
    // so 27 bytes remain.
    plain.truncate(n + tail);
    return QString::fromUtf8(plain);
}

}  // namespace nav
