// The reporting settings (navbeall.dbf, data/catalogue_nav.cpp): what the
// settings page shows and stores, and the credentials a reporting run
// takes from them.
//
// The central copy's record holds reporting on/off, the service address,
// the technical user's login and the first issue date to report (set to
// the day reporting is first switched on). The local copy's record holds
// this workstation's sealed credentials (nav/online/secret_box.h). The
// password is never stored, not even sealed: the interface only ever needs
// its SHA-512 hash, and that hash is what gets sealed. Once typed, none of
// the three is shown again: the page only tells whether each is set.
#pragma once

#include <QDate>
#include <QString>
#include <optional>
#include <string>

#include "engine/engine.h"
#include "nav/online/secret_box.h"
#include "nav/online/service.h"

namespace nav {

// Where the tables are: the central and the local data directory, each
// ending in "/" (equal with one workstation).
struct DataDirs {
    std::string central, local;
};

struct StoredSettings {
    bool enabled = false;
    QString address;  // the service's base address
    QString login;
    QDate from;  // the first issue date reported
    // Sealed values of this workstation, as stored ("" when not set).
    QString passwordHash, signatureKey, exchangeKey;
};

// What the settings page hands over. A secret left empty keeps the stored
// one.
struct TypedSettings {
    bool enabled = false;
    QString address, login;
    QString password, signatureKey, exchangeKey;
};

StoredSettings LoadSettings(engine::Engine& e, const DataDirs& dirs);

// Checks the typed settings, seals the secrets that were typed and writes
// both records. Answers the error to show (nothing is written then), or an
// empty text. today becomes the first issue date when reporting is switched
// on for the first time.
QString SaveSettings(engine::Engine& e, const DataDirs& dirs, SecretBox& box, const TypedSettings& typed,
                     const QDate& today);

// The taxpayer's tax number as the requests take it: the first 8 digits of
// ADOSZAM in the central system.dbf; empty when there are not 8.
QString TaxNumber(engine::Engine& e, const DataDirs& dirs);

// Everything a reporting run needs to talk to the service, with the sealed
// credentials opened. Nothing, and the reason in error, when reporting is
// not set up on this workstation.
std::optional<ServiceConfig> OpenServiceConfig(engine::Engine& e, const DataDirs& dirs, SecretBox& box, QString* error);

}  // namespace nav
