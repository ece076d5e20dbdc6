// Password hashes for the employees' sign-in passwords (JELSZO of
// uzletkotok.dbf) and the settings password (JELSZO of system.dbf).
//
// A password is never stored in the clear: the tables hold the salted
// Argon2id hash that libsodium's crypto_pwhash_str builds, a text such as
// "$argon2id$v=19$m=8192,t=2,p=1$<salt>$<hash>" (about 95 characters; the
// JELSZO fields are declared 128 wide for it). A typed password is checked
// with crypto_pwhash_str_verify, which reads the limits from the stored text.
//
// The limits (2 passes over 8 MiB) keep one check around ten milliseconds:
// the sign-in checks the typed password against every employee until one
// matches, so a table of a hundred employees still answers within about a
// second, while each guess of an attacker who has the table costs the same.
//
// Older tables hold the passwords in the clear. A stored value that is not
// one of our hashes is compared as it stands; whoever owns the record then
// stores the hash in its place (JelszoFrissitendo). An empty stored value
// never matches: a record without a password cannot be signed in to.
#pragma once

#include <QString>

namespace data {

// The salted hash of a password. Raises std::runtime_error when libsodium
// cannot work (out of memory): nothing must be stored then.
QString JelszoHash(const QString& jelszo);

// Whether the typed password belongs to the stored value.
bool JelszoEgyezik(const QString& tarolt, const QString& beirt);

// The stored value is one of our hashes.
bool JelszoHashE(const QString& tarolt);

// The stored value is a clear-text password of an older table that should
// be replaced by its hash.
inline bool JelszoFrissitendo(const QString& tarolt) { return !tarolt.isEmpty() && !JelszoHashE(tarolt); }

}  // namespace data
