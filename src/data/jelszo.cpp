/*
 * Hashes and checks passwords with libsodium's Argon2id string functions, starting the library
 * once before its first use. A stored value without the "$argon2" prefix is treated as a
 * clear-text password and compared as typed.
 */
#include "data/jelszo.h"

#include <sodium.h>

#include <stdexcept>

namespace data {
namespace {

constexpr unsigned long long kOpsLimit = 2;     // passes over the memory
constexpr size_t kMemLimit = 8u * 1024 * 1024;  // bytes

void Init() {
    // The static runs sodium_init once; if it fails, that result is kept and every later call
    // raises the error again.
    static const bool ready = sodium_init() >= 0;
    if (!ready) throw std::runtime_error("libsodium cannot be initialised");
}

}  // namespace

QString JelszoHash(const QString& jelszo) {
    Init();
    const QByteArray bytes = jelszo.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()), kOpsLimit,
                          kMemLimit) != 0)
        throw std::runtime_error("password hashing failed");
    // The libsodium hash string is plain ASCII, so Latin-1 keeps it unchanged; the check at 89
    // turns it back the same way.
    return QString::fromLatin1(out);
}

bool JelszoHashE(const QString& tarolt) { return tarolt.startsWith(QLatin1String("$argon2")); }

bool JelszoEgyezik(const QString& tarolt, const QString& beirt) {
    if (tarolt.isEmpty()) return false;
    // A clear-text value of an older table matches only the exact same text.
    if (!JelszoHashE(tarolt)) return tarolt == beirt;
    Init();
    const QByteArray hash = tarolt.toLatin1();
    const QByteArray bytes = beirt.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), bytes.constData(),
                                    static_cast<unsigned long long>(bytes.size())) == 0;
}

}  // namespace data
