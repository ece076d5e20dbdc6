// Sealing the reporting credentials (the password's hash, the signature key,
// the exchange key) before they are written into a table.
//
// The data directories are shared: every workstation's user, a backup
// archive, a copy of the directory can read them. The credentials are
// therefore written only sealed, with XChaCha20-Poly1305 (libsodium) under
// a 32-byte key that lives outside the data directories, in the user's own
// configuration folder (by default ~/.config/raktar/nav.key, created with
// mode 0600 on first use). The field's purpose is bound into each sealed
// value, so one field's value does not open as another's.
//
// What it protects against: anyone who reads the data directory or a copy
// of it without this user's key file learns nothing of the credentials.
// What it does not: a person or program acting as this user on this
// computer (or root) can read the key file and open them; the program
// itself must, since it reports without asking anything. Another
// workstation (or user) has its own key, so there the credentials have to
// be typed once more; they are then sealed for that key.
//
// A sealed value is "S1:" and the base64 of the 24-byte nonce followed by
// the ciphertext.
#pragma once

#include <QString>
#include <optional>

namespace nav {

class SecretBox {
public:
    // keyFile empty: the default place in the user's configuration folder.
    explicit SecretBox(QString keyFile = {});

    // Seals the text for a purpose ("ALAIRKULCS", ...); creates the key file
    // when there is none yet. Nothing when the key cannot be made or read
    // (error() says why).
    std::optional<QString> Seal(const QString& purpose, const QString& plain);
    // Opens a sealed value; nothing when it is not sealed under this key for
    // this purpose (or was changed). Never creates the key file.
    std::optional<QString> Open(const QString& purpose, const QString& sealed);

    const QString& keyFile() const { return keyFile_; }
    const QString& error() const { return error_; }

private:
    bool LoadKey(bool create);

    QString keyFile_;
    QByteArray key_;
    QString error_;
};

}  // namespace nav
