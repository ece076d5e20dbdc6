/*
 * Reads and writes the reporting settings kept in the first record of navbeall.dbf. The record is
 * split between the central data directory (switch, address, login, starting day) and the
 * workstation's local directory (the three sealed credentials). SaveSettings checks the typed
 * values against what is stored and seals every typed secret first. It then writes the central
 * record, and the local one only when a secret was typed. OpenServiceConfig reads both records,
 * adds the tax number from system.dbf and opens each sealed value; a missing or unopenable secret
 * stops it with a Hungarian reason.
 */
#include "nav/online/settings.h"

#include <QRegularExpression>

#include "engine/latin2.h"
#include "nav/online/http_post.h"
#include "nav/online/signature.h"
#include "stock/tabla.h"

namespace nav {
namespace {

constexpr char kTable[] = "navbeall.dbf";
// Purposes bound into the sealed values (the fields' names).
constexpr char kPasswordHash[] = "JELSZO";
constexpr char kSignatureKey[] = "ALAIRKULCS";
constexpr char kExchangeKey[] = "CSEREKULCS";

QString S(const char* utf8) { return QString::fromUtf8(utf8); }
// Right-trims the fixed-width field before converting it from Latin-2.
QString Text(stock::Tabla& t, const char* field) {
    return QString::fromStdString(engine::latin2ToUtf8(engine::RTrimStr(t.Szoveg(field))));
}
void SetText(stock::Tabla& t, const char* field, const QString& v) {
    t.SetSzoveg(field, engine::utf8ToLatin2(v.toStdString()));
}

// Reads the first record (none: read sees an empty table).
void ReadFirst(engine::Engine& e, const std::string& dir, const std::function<void(stock::Tabla&)>& read) {
    // The table is closed at the end of the inner block. Only then are the previous work area and
    // a clear error state restored, so a missing table leaves no error behind for the caller.
    engine::Engine::ReportingOff quiet(e);
    const int saved = e.currentArea();
    {
        stock::Tabla t(e, dir, kTable, 0);
        if (t.nyitva()) {
            t.Valaszt();
            if (e.GoTop() && !e.dEOF()) read(t);
        }
    }
    e.Select(saved);
    e.clearError();
}

// Changes the first record under its lock, or appends it.
bool WriteFirst(engine::Engine& e, const std::string& dir, const std::function<void(stock::Tabla&)>& change) {
    engine::Engine::ReportingOff quiet(e);
    const int saved = e.currentArea();
    bool ok = false;
    {
        stock::ZarolasiKeret keret(e, {});
        stock::Tabla t(e, dir, kTable, 0);
        if (t.nyitva()) {
            t.Valaszt();
            // An existing first record is changed under its record lock; an empty table gets a new
            // record appended. Only Rendben counts as success.
            if (e.GoTop() && !e.dEOF())
                ok = t.ZaroltRekord(e.RecNo(), nullptr, change) == stock::Valasz::Rendben;
            else
                ok = t.Hozzafuz(change) == stock::Valasz::Rendben;
        }
    }
    e.Select(saved);
    e.clearError();
    return ok;
}

QString WithSlash(QString address) {
    address = address.trimmed();
    if (!address.isEmpty() && !address.endsWith(QLatin1Char('/'))) address += QLatin1Char('/');
    return address;
}

QString Check(const TypedSettings& typed, const StoredSettings& stored) {
    static const QRegularExpression login(QStringLiteral("^[a-zA-Z0-9]{6,15}$"));
    // The format checks run on any value typed, even when reporting is being switched off.
    if (!typed.address.trimmed().isEmpty() && !AcceptableServiceUrl(QUrl(typed.address.trimmed())))
        return S("A NAV szolgáltatás címe https://-sel kezdődjön.");
    if (!typed.login.isEmpty() && !login.match(typed.login).hasMatch())
        return S("A technikai felhasználó neve 6-15 betű vagy számjegy.");
    // The length is counted in UTF-8 bytes, so an accented letter counts as two.
    if (!typed.exchangeKey.isEmpty() && typed.exchangeKey.toUtf8().size() != 16)
        return S("A cserekulcs pontosan 16 karakter.");
    // With reporting off, missing values are allowed.
    if (!typed.enabled) return {};
    QStringList missing;
    if (typed.address.trimmed().isEmpty()) missing << S("a szolgáltatás címe");
    if (typed.login.isEmpty()) missing << S("a technikai felhasználó");
    // A secret counts as given if it is typed now or already stored locally; a password left empty
    // keeps the stored hash.
    if (typed.password.isEmpty() && stored.passwordHash.isEmpty()) missing << S("a jelszó");
    if (typed.signatureKey.isEmpty() && stored.signatureKey.isEmpty()) missing << S("az aláírókulcs");
    if (typed.exchangeKey.isEmpty() && stored.exchangeKey.isEmpty()) missing << S("a cserekulcs");
    if (!missing.isEmpty())
        return S("Az adatszolgáltatás bekapcsolásához meg kell adni: ") + missing.join(S(", ")) + '.';
    return {};
}

}  // namespace

StoredSettings LoadSettings(engine::Engine& e, const DataDirs& dirs) {
    StoredSettings s;
    ReadFirst(e, dirs.central, [&](stock::Tabla& t) {
        s.enabled = t.Logikai("BEKAPCS");
        s.address = WithSlash(Text(t, "CIM"));
        s.login = Text(t, "LOGIN");
        s.from = QDate::fromString(QString::fromStdString(t.Datum("KEZDET")), QStringLiteral("yyyyMMdd"));
    });
    ReadFirst(e, dirs.local, [&](stock::Tabla& t) {
        s.passwordHash = Text(t, kPasswordHash);
        s.signatureKey = Text(t, kSignatureKey);
        s.exchangeKey = Text(t, kExchangeKey);
    });
    return s;
}

QString SaveSettings(engine::Engine& e, const DataDirs& dirs, SecretBox& box, const TypedSettings& typed,
                     const QDate& today) {
    // The stored values are needed both for Check and to keep an existing starting day.
    const StoredSettings stored = LoadSettings(e, dirs);
    if (QString error = Check(typed, stored); !error.isEmpty()) return error;
    // Sealed before anything is written: a key that cannot be made writes
    // nothing.
    struct Sealed {
        const char* field;
        QString value;
    };
    std::vector<Sealed> secrets;
    // Only the password's hash is sealed, never the typed password itself.
    const std::pair<const char*, QString> typedSecrets[] = {
        {kPasswordHash, typed.password.isEmpty() ? QString() : PasswordHash(typed.password)},
        {kSignatureKey, typed.signatureKey},
        {kExchangeKey, typed.exchangeKey}};
    for (const auto& [field, plain] : typedSecrets) {
        // An empty typed secret leaves the stored sealed value as it is.
        if (plain.isEmpty()) continue;
        const auto sealed = box.Seal(QLatin1String(field), plain);
        if (!sealed) return S("A titkos adatok nem menthetők: ") + box.error();
        secrets.push_back({field, *sealed});
    }
    const bool central = WriteFirst(e, dirs.central, [&](stock::Tabla& t) {
        t.SetLogikai("BEKAPCS", typed.enabled);
        SetText(t, "CIM", WithSlash(typed.address));
        SetText(t, "LOGIN", typed.login);
        // The starting day is written only the first time reporting is switched on without a valid
        // date; later saves keep it.
        if (typed.enabled && !stored.from.isValid())
            t.SetDatum("KEZDET", today.toString(QStringLiteral("yyyyMMdd")).toStdString());
    });
    // When no secret was typed, the local table is not opened at all. The central record is
    // written even if the local write then fails, and the returned error covers both cases.
    const bool local = secrets.empty() || WriteFirst(e, dirs.local, [&](stock::Tabla& t) {
                           for (const Sealed& s : secrets) SetText(t, s.field, s.value);
                       });
    if (!central || !local) return S("A NAV-beállítások nem írhatók (a navbeall.dbf foglalt vagy nem írható).");
    return {};
}

QString TaxNumber(engine::Engine& e, const DataDirs& dirs) {
    engine::Engine::ReportingOff quiet(e);
    const int saved = e.currentArea();
    QString digits;
    {
        stock::Tabla t(e, dirs.central, "system.dbf", 0);
        t.Valaszt();
        // Only digits are collected, so separators are skipped; "12345678-2-42" yields "12345678".
        // Fewer than eight digits gives an empty text, which OpenServiceConfig refuses.
        if (t.nyitva() && e.GoTop() && !e.dEOF())
            for (char c : t.Szoveg("ADOSZAM"))
                if (c >= '0' && c <= '9') digits += QLatin1Char(c);
    }
    e.Select(saved);
    e.clearError();
    return digits.size() >= 8 ? digits.left(8) : QString();
}

std::optional<ServiceConfig> OpenServiceConfig(engine::Engine& e, const DataDirs& dirs, SecretBox& box,
                                               QString* error) {
    const StoredSettings s = LoadSettings(e, dirs);
    // The error pointer must not be null; the returned nullopt converts to an empty optional
    // ServiceConfig.
    auto fail = [&](const QString& why) {
        *error = why;
        return std::nullopt;
    };
    if (!s.enabled) return fail(S("A NAV-adatszolgáltatás nincs bekapcsolva."));
    ServiceConfig c;
    // The address already ends in "/" because LoadSettings passed it through WithSlash, which
    // Call's URL resolution needs.
    c.baseUrl = QUrl(s.address);
    c.user.login = s.login;
    c.user.taxNumber = TaxNumber(e, dirs);
    if (c.user.taxNumber.isEmpty()) return fail(S("A cég adószáma hiányzik a beállításokból."));
    const struct {
        const char* field;
        const QString& sealed;
        QString* plain;
    } secrets[] = {{kPasswordHash, s.passwordHash, &c.user.passwordHash},
                   {kSignatureKey, s.signatureKey, &c.user.signatureKey},
                   {kExchangeKey, s.exchangeKey, &c.user.exchangeKey}};
    // The secrets are taken in the order password hash, signature key, exchange key. The first one
    // that is empty or cannot be opened ends the whole config with that reason.
    for (const auto& secret : secrets) {
        if (secret.sealed.isEmpty())
            return fail(S("Ezen a munkahelyen nincsenek megadva a NAV technikai felhasználó adatai."));
        const auto plain = box.Open(QLatin1String(secret.field), secret.sealed);
        if (!plain) return fail(box.error());
        *secret.plain = *plain;
    }
    return c;
}

}  // namespace nav
