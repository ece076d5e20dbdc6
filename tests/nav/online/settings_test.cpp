// The reporting settings: the credentials are sealed under a key outside
// the data directory and never reach a table in the clear; a typed secret
// replaces the stored one and an empty one keeps it; what is refused; and
// another workstation's key does not open them.
#include "nav/online/settings.h"

#include <QFile>
#include <QFileInfo>

#include "nav/online/signature.h"
#include "online_fixture.h"
#include "stock/tabla.h"

namespace nav::testing {
namespace {

// Central and local data directories, plus a key file kept outside both.
class Settings : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        keyFile = QString::fromStdString(path("keys") + "/nav.key");
        // The local directory must exist before settings are saved into it.
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("helyi"))));
        dirs = {path("") + "/", path("helyi") + "/"};
        stock::Tabla system(e, dirs.central, "system.dbf", 0);
        // The tax number is stored with dashes; OpenServiceConfig gives back only 12345678.
        ASSERT_EQ(system.Hozzafuz([](stock::Tabla& t) { t.SetSzoveg("ADOSZAM", "12345678-2-41"); }),
                  stock::Valasz::Rendben);
    }
    // Valid settings: an 11-character login and a 16-character exchange key, inside the limits
    // WhatIsRefused checks.
    TypedSettings Typed() const {
        return {true,
                QString::fromLatin1(kTestServiceUrl),
                QStringLiteral("tesztuser01"),
                QStringLiteral("Jelszo!2024"),
                QStringLiteral("ab-12cd-34ef56ab78cd9012EFGH3456"),
                QStringLiteral("1A2B3C4D5E6F7G8H")};
    }
    // Every byte of the settings tables of both directories.
    QByteArray TableBytes() const {
        QByteArray all;
        for (const std::string& d : {dirs.central, dirs.local}) {
            QFile f(QString::fromStdString(d) + QStringLiteral("navbeall.dbf"));
            // A directory without the table adds nothing.
            if (f.open(QIODevice::ReadOnly)) all += f.readAll();
        }
        return all;
    }
    QString keyFile;
    DataDirs dirs;
};

TEST_F(Settings, CredentialsAreStoredSealedAndOpenOnlyWithThisKey) {
    SecretBox box(keyFile);
    ASSERT_EQ(SaveSettings(e, dirs, box, Typed(), QDate(2024, 5, 2)), QString());

    const QByteArray bytes = TableBytes();
    // Neither the typed secrets nor the password hash may appear as raw bytes in either table.
    for (const QString& secret :
         {Typed().password, Typed().signatureKey, Typed().exchangeKey, PasswordHash(Typed().password)})
        EXPECT_FALSE(bytes.contains(secret.toUtf8())) << secret.toStdString() << " is in the table in the clear";
    // The key file must be neither readable nor writable by group or others.
    EXPECT_EQ(QFileInfo(keyFile).permissions() &
                  (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
              QFile::Permissions());

    QString why;
    const auto config = OpenServiceConfig(e, dirs, box, &why);
    ASSERT_TRUE(config) << why.toStdString();
    // Only the hash of the password reaches the service config.
    EXPECT_EQ(config->user.passwordHash, PasswordHash(Typed().password));
    EXPECT_EQ(config->user.signatureKey, Typed().signatureKey);
    EXPECT_EQ(config->user.exchangeKey, Typed().exchangeKey);
    EXPECT_EQ(config->user.taxNumber, QStringLiteral("12345678"));
    EXPECT_EQ(config->baseUrl.toString(), QString::fromLatin1(kTestServiceUrl));
    // The first reported day is the date given to the first SaveSettings.
    EXPECT_EQ(LoadSettings(e, dirs).from, QDate(2024, 5, 2));

    // Another workstation (another key) cannot open them, and says so.
    SecretBox other(QString::fromStdString(path("masik")) + "/nav.key");
    ASSERT_TRUE(other.Seal(QStringLiteral("x"), QStringLiteral("y")));  // it has a key of its own
    // A box with its own, different key fails to open the credentials and asks in why for them to
    // be entered again.
    EXPECT_FALSE(OpenServiceConfig(e, dirs, other, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("adja meg újra"))) << why.toStdString();
}

TEST_F(Settings, AnEmptySecretKeepsTheStoredOneAndATypedOneReplacesIt) {
    SecretBox box(keyFile);
    ASSERT_EQ(SaveSettings(e, dirs, box, Typed(), QDate(2024, 5, 2)), QString());
    // An empty password and exchange key keep the sealed ones, while a non-empty signature key
    // replaces its stored value.
    TypedSettings again = Typed();
    again.password.clear();
    again.exchangeKey.clear();
    again.signatureKey = QStringLiteral("uj-alairokulcs");
    ASSERT_EQ(SaveSettings(e, dirs, box, again, QDate(2024, 6, 1)), QString());
    QString why;
    const auto config = OpenServiceConfig(e, dirs, box, &why);
    ASSERT_TRUE(config) << why.toStdString();
    EXPECT_EQ(config->user.passwordHash, PasswordHash(Typed().password));
    EXPECT_EQ(config->user.exchangeKey, Typed().exchangeKey);
    EXPECT_EQ(config->user.signatureKey, QStringLiteral("uj-alairokulcs"));
    EXPECT_EQ(LoadSettings(e, dirs).from, QDate(2024, 5, 2)) << "the first reported day stays";
}

TEST_F(Settings, WhatIsRefused) {
    SecretBox box(keyFile);
    struct Case {
        const char* what;
        std::function<void(TypedSettings&)> change;
        const char* message;
    };
    // Each case breaks one rule, and the refusal must contain the given text: https off this
    // computer, a login of 6 to 15 characters, an exchange key of 16, and a password when switched
    // on.
    const Case cases[] = {
        {"plain http to another computer", [](TypedSettings& t) { t.address = "http://api.onlineszamla.nav.gov.hu/"; },
         "https://"},
        {"a login of 5 characters", [](TypedSettings& t) { t.login = "abcde"; }, "6-15"},
        {"an exchange key of 15 characters", [](TypedSettings& t) { t.exchangeKey = "1A2B3C4D5E6F7G8"; }, "16"},
        {"switched on without a password", [](TypedSettings& t) { t.password.clear(); }, "a jelszó"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TypedSettings t = Typed();
        c.change(t);
        EXPECT_TRUE(SaveSettings(e, dirs, box, t, QDate(2024, 5, 2)).contains(QString::fromUtf8(c.message)));
        // No earlier save happened in this test, so enabled stays false only if the refused
        // settings were not written.
        EXPECT_FALSE(LoadSettings(e, dirs).enabled) << "nothing is written";
    }
    // Switched off, a missing password is allowed, but OpenServiceConfig then refuses with a
    // not-switched-on message.
    TypedSettings off = Typed();
    off.enabled = false;
    off.password.clear();
    EXPECT_EQ(SaveSettings(e, dirs, box, off, QDate(2024, 5, 2)), QString()) << "switched off, it may be incomplete";
    QString why;
    EXPECT_FALSE(OpenServiceConfig(e, dirs, box, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("nincs bekapcsolva")));
}

}  // namespace
}  // namespace nav::testing
