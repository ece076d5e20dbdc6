/*
 * Seals and opens short texts with libsodium's XChaCha20-Poly1305 under a key kept in a file.
 * LoadKey runs before every Seal or Open and caches the key in key_, so after one success the file
 * is not read again. Seal may create the key file, but Open never does. The purpose text is used
 * as associated data, so a value opens only under the purpose it was sealed with. Failures return
 * nothing and leave a Hungarian reason in error_.
 */
#include "nav/online/secret_box.h"

#include <sodium.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace nav {
namespace {

constexpr char kPrefix[] = "S1:";
constexpr size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr size_t kNonceBytes = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr size_t kTagBytes = crypto_aead_xchacha20poly1305_ietf_ABYTES;

QString DefaultKeyFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/raktar/nav.key");
}

// libsodium takes unsigned byte pointers; this reinterprets a QByteArray's data without copying.
const unsigned char* U(const QByteArray& b) { return reinterpret_cast<const unsigned char*>(b.constData()); }

}  // namespace

SecretBox::SecretBox(QString keyFile) : keyFile_(keyFile.isEmpty() ? DefaultKeyFile() : std::move(keyFile)) {}

bool SecretBox::LoadKey(bool create) {
    // Once a key is cached, neither the library nor the file is touched again.
    if (!key_.isEmpty()) return true;
    // sodium_init answers negative only on failure; a repeated call is harmless.
    if (sodium_init() < 0) {
        error_ = QStringLiteral("A titkosító könyvtár nem indítható.");
        return false;
    }
    QFile f(keyFile_);
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray key = f.readAll();
        // A key file of any other length is refused rather than used in part or padded.
        if (key.size() != static_cast<qsizetype>(kKeyBytes)) {
            error_ = QStringLiteral("A kulcsfájl sérült: %1").arg(keyFile_);
            return false;
        }
        key_ = key;
        return true;
    }
    if (!create) {
        error_ = QStringLiteral("Ezen a gépen nincs meg a kulcsfájl (%1).").arg(keyFile_);
        return false;
    }
    const QString dir = QFileInfo(keyFile_).absolutePath();
    if (!QDir().mkpath(dir))
        return error_ = QStringLiteral("A kulcsfájl mappája nem hozható létre: %1").arg(dir), false;
    // The folder is narrowed to its owner; the result of this call is not checked.
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QByteArray key(static_cast<qsizetype>(kKeyBytes), '\0');
    crypto_aead_xchacha20poly1305_ietf_keygen(reinterpret_cast<unsigned char*>(key.data()));
    // Created for the owner only before the key is written into it.
    QFile out(keyFile_);
    // NewOnly fails when the file already exists. If two programs create at once, neither
    // overwrites the other's key: the one that loses reads the winner's key with create false, so
    // the recursion stops there.
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFile::exists(keyFile_)) return LoadKey(false);  // made by another program meanwhile
        return error_ = QStringLiteral("A kulcsfájl nem írható: %1").arg(keyFile_), false;
    }
    if (!out.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || out.write(key) != key.size() || !out.flush())
        return error_ = QStringLiteral("A kulcsfájl nem írható: %1").arg(keyFile_), false;
    key_ = key;
    return true;
}

std::optional<QString> SecretBox::Seal(const QString& purpose, const QString& plain) {
    if (!LoadKey(true)) return std::nullopt;
    const QByteArray message = plain.toUtf8(), ad = purpose.toUtf8();
    // Layout is nonce, ciphertext, tag. For example, a 10-byte text gives 24 + 10 + 16 = 50 bytes,
    // which become 68 base64 characters after the prefix.
    QByteArray out(static_cast<qsizetype>(kNonceBytes) + message.size() + static_cast<qsizetype>(kTagBytes), '\0');
    auto* nonce = reinterpret_cast<unsigned char*>(out.data());
    randombytes_buf(nonce, kNonceBytes);
    unsigned long long n = 0;
    // The ciphertext and tag are written right after the nonce in the same buffer; n receives
    // their combined length.
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceBytes, &n, U(message), message.size(), U(ad), ad.size(),
                                               nullptr, nonce, U(key_));
    return QLatin1String(kPrefix) + QString::fromLatin1(out.toBase64());
}

std::optional<QString> SecretBox::Open(const QString& purpose, const QString& sealed) {
    // mid(3) skips the three characters of the prefix. Trimming tolerates surrounding blanks, and
    // aborting on bad characters makes damaged text fail instead of decoding partly.
    if (!sealed.startsWith(QLatin1String(kPrefix))) return std::nullopt;
    if (!LoadKey(false)) return std::nullopt;
    const auto decoded =
        QByteArray::fromBase64Encoding(sealed.mid(3).trimmed().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    // Anything shorter than a nonce and a tag cannot be a sealed value; the check also keeps the
    // plaintext size below from going negative.
    if (!decoded || (*decoded).size() < static_cast<qsizetype>(kNonceBytes + kTagBytes)) return std::nullopt;
    const QByteArray& in = *decoded;
    const QByteArray ad = purpose.toUtf8();
    QByteArray plain(in.size() - static_cast<qsizetype>(kNonceBytes + kTagBytes), '\0');
    unsigned long long n = 0;
    // Decryption fails when the key, the purpose or any byte differs.
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &n, nullptr,
                                                   U(in) + kNonceBytes, in.size() - kNonceBytes, U(ad), ad.size(),
                                                   U(in), U(key_)) != 0) {
        error_ = QStringLiteral("A tárolt adat ezen a gépen nem nyitható ki: adja meg újra a beállításokban.");
        return std::nullopt;
    }
    // Shrinks the buffer to the length the library reports was actually decrypted.
    plain.truncate(static_cast<qsizetype>(n));
    return QString::fromUtf8(plain);
}

}  // namespace nav
