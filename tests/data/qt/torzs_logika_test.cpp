// The business steps behind the registers and the sign-in, called
// directly: the next partner code, the limit of a filter expression, the
// password hashes and the defaults of a new installation.
#include "data/torzs_logika.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "data/alap_zar.h"
#include "data/alapbeallitas.h"
#include "data/jelszo.h"
#include "register_fixture.h"

namespace data::testing {
namespace {

// The result is the last code plus one, zero-padded to five digits: "99" gives "00100". It is not
// cut to five digits: "99999" gives "100000". An empty last code with true gives "00001". A
// non-numeric code throws EDatabaseError with that message.
TEST(KovetkezoKod, TheLastCodePlusOneInFiveDigits) {
    EXPECT_EQ(KovetkezoKod("", true), "00001");
    EXPECT_EQ(KovetkezoKod("00041", false), "00042");
    EXPECT_EQ(KovetkezoKod("99", false), "00100");
    EXPECT_EQ(KovetkezoKod("99999", false), "100000");
    try {
        KovetkezoKod("A0001", false);
        ADD_FAILURE() << "a code that is no number must stop the new record";
    } catch (const platform::EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "'A0001' is not a valid integer value");
    }
}

TEST(SzuroKifejezes, UpperCasedSafeLiteralAndNothingBeyondTheLimit) {
    EXPECT_EQ(SzuroKifejezes("", "upper(nev1)"), "");
    // The text is upper-cased and put in double quotes inside At(...)# 0 on the given field
    // expression.
    EXPECT_EQ(SzuroKifejezes("kft", "upper(nev1)"), "At(\"KFT\",upper(nev1))# 0");
    // When the text holds double quotes, single quotes delimit the literal instead.
    EXPECT_EQ(SzuroKifejezes("\"a\"", "upper(cim)"), "At('\"A\"',upper(cim))# 0");
    QString vegyes;
    // Alternating quotes give a text holding both kinds, so neither delimiter fits as-is.
    for (int i = 0; i < 40; ++i) vegyes += i % 2 ? QLatin1Char('"') : QLatin1Char('\'');
    EXPECT_LE(SzuroKifejezes(vegyes, "upper(nev1)").size(), 256) << "the filter field's 40 characters fit";
    // Three times as long, 120 characters, gives an empty result, meaning no filter rather than a
    // broken one.
    EXPECT_EQ(SzuroKifejezes(vegyes.repeated(3), "upper(nev1)"), "") << "too long: no filter rather than a bad one";
}

// Hashes are salted: two hashes of one password differ, yet both match it. The compare is
// case-sensitive. A stored value that is not a hash is compared as clear text and marked for
// refreshing.
TEST(Jelszo, StoredSaltedAndComparedAsHashes) {
    const QString egy = JelszoHash("Titok1"), ketto = JelszoHash("Titok1");
    EXPECT_TRUE(JelszoHashE(egy));
    EXPECT_NE(egy, ketto) << "salted: the same password gives another hash";
    EXPECT_FALSE(egy.contains("Titok1"));
    EXPECT_LE(egy.size(), 128) << "fits the JELSZO fields";
    EXPECT_TRUE(JelszoEgyezik(egy, "Titok1"));
    EXPECT_TRUE(JelszoEgyezik(ketto, "Titok1"));
    EXPECT_FALSE(JelszoEgyezik(egy, "titok1")) << "case counts";
    EXPECT_FALSE(JelszoEgyezik(egy, ""));
    EXPECT_TRUE(JelszoEgyezik(JelszoHash("ő\b"), "ő\b")) << "any character, Backspace too";
    EXPECT_FALSE(JelszoEgyezik("", "")) << "an empty stored value never matches";
    EXPECT_TRUE(JelszoEgyezik("regi", "regi")) << "an older table's clear text";
    EXPECT_TRUE(JelszoFrissitendo("regi"));
    EXPECT_FALSE(JelszoFrissitendo(egy));
}

class AlapBeallitas : public RegisterTest {};

TEST_F(AlapBeallitas, TheBuiltInDefaultsAndTheEmployeesTheyCreate) {
    const TAlapBeallitas alap = TAlapBeallitas::Betolt();
    EXPECT_EQ(alap.beallitasiJelszo, "tavaszig");
    ASSERT_EQ(alap.dolgozok.size(), 2u);
    EXPECT_EQ(BelepesiTajekoztato(alap),
              "1.dolgozó ( fönök ) jelszava: 1\n2.dolgozó ( beosztott ) jelszava: 2\n( Alapértelmezett beállítás. )");
    EXPECT_TRUE(JelszoEgyezik(ElsoBeallitasiJelszo(alap), "tavaszig"));

    // The count returned is the number of employees appended. A second call returns 0 because both
    // defaults are already in the table.
    EXPECT_EQ(AlapDolgozokFelvetele(*adat, alap), 2);
    EXPECT_EQ(AlapDolgozokFelvetele(*adat, alap), 0) << "only into an empty table";
    EXPECT_EQ(Oszlop("uzletkotok.dbf", "KOD"), (QStringList{"001", "002"}));
    // The boss flag reads back as the texts True and False for the first and second default.
    EXPECT_EQ(Oszlop("uzletkotok.dbf", "FONOK"), (QStringList{"True", "False"}));
    const QStringList jelszavak = Oszlop("uzletkotok.dbf", "JELSZO");
    EXPECT_TRUE(JelszoEgyezik(jelszavak[0], "1"));
    EXPECT_TRUE(JelszoEgyezik(jelszavak[1], "2"));
}

// A first start cut off after the first employee is completed by the next
// one; a table holding employees of the business's own gets no defaults.
TEST_F(AlapBeallitas, ACutOffSetupIsCompletedOwnEmployeesAreLeftAlone) {
    const TAlapBeallitas alap = TAlapBeallitas::Betolt();
    // A copy of the defaults cut to its first employee stands for a first start stopped after 001.
    TAlapBeallitas elsoUtan = alap;
    elsoUtan.dolgozok.resize(1);
    EXPECT_EQ(AlapDolgozokFelvetele(*adat, elsoUtan), 1);
    EXPECT_EQ(AlapDolgozokFelvetele(*adat, alap), 1) << "the missing 002";
    EXPECT_EQ(AlapDolgozokFelvetele(*adat, alap), 0);
    EXPECT_EQ(Oszlop("uzletkotok.dbf", "KOD"), (QStringList{"001", "002"}));
    // This configuration's only default employee is 010. The table holds other employees, so
    // nothing is added.
    const TAlapBeallitas masik = TAlapBeallitas::Olvas("dolgozo = 010 ; Új ; 1 ; igen\n");
    EXPECT_EQ(AlapDolgozokFelvetele(*adat, masik), 0) << "001 and 002 are not its defaults";
    EXPECT_EQ(Oszlop("uzletkotok.dbf", "KOD"), (QStringList{"001", "002"}));
}

// Two programs setting up one directory: the second waits for the first.
TEST(AlapZar, ASecondHolderWaitsForTheFirst) {
    // An empty system.dbf in a temporary directory gives the lock a file to work on.
    QTemporaryDir dir;
    const std::string file = (dir.path() + QStringLiteral("/system.dbf")).toStdString();
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    {
        const TAlapZar elso(file);
        ASSERT_TRUE(elso.Van());
        // A second holder given 50 fails while the first still holds the file.
        EXPECT_FALSE(TAlapZar(file, 50).Van()) << "held by the first";
    }
    EXPECT_TRUE(TAlapZar(file, 0).Van()) << "released with the first";
    // A file that does not exist cannot be held.
    EXPECT_FALSE(TAlapZar(file + ".nincs", 0).Van());
}

TEST(AlapBeallitasOlvasas, CommentsAndBrokenLinesAreSkipped) {
    // Lines starting with # are skipped and values are trimmed. A dolgozo line is split on ';'
    // into code, name, password and flag. The line with too few parts and the unknown key are
    // ignored. IGEN in upper case counts as true.
    const TAlapBeallitas alap = TAlapBeallitas::Olvas(
        "# megjegyzés = nem kulcs\n"
        "beallitasi_jelszo =  nyar \n"
        "dolgozo = 010 ; Főnök Ferenc ; f1 ; IGEN\n"
        "dolgozo = hiányos ; sor\n"
        "ismeretlen = 1\n"
        "dolgozo=011;Beosztott Béla;b2;nem\n");
    EXPECT_EQ(alap.beallitasiJelszo, "nyar");
    ASSERT_EQ(alap.dolgozok.size(), 2u);
    EXPECT_EQ(alap.dolgozok[0].nev, "Főnök Ferenc");
    EXPECT_TRUE(alap.dolgozok[0].fonok);
    EXPECT_EQ(alap.dolgozok[1].jelszo, "b2");
    EXPECT_FALSE(alap.dolgozok[1].fonok);
}

class Datumell : public RegisterTest {};

// A valid date, even unpadded or with a leading space, comes back unchanged. An invalid one, such
// as 2023.02.29 outside a leap year or a month of 13, shows the message and returns today as
// yyyy.MM.dd.
TEST_F(Datumell, WhatConvertsUnderTheDateFormatStaysAndAnythingElseBecomesToday) {
    for (const char* jo : {"2006.05.03", "2006.5.3", "2024.02.29", " 2006.12.1"})
        EXPECT_EQ(runtime.datumell(jo, "Hibás dátum"), jo);
    const QString ma = QDate::currentDate().toString("yyyy.MM.dd");
    for (const char* rossz : {"2006.02.30", "2023.02.29", "2006.13.01", "abc", "", "2006.05"}) {
        dialogs.ExpectMessage("Hibás dátum");
        EXPECT_EQ(runtime.datumell(rossz, "Hibás dátum"), ma) << rossz;
    }
}

}  // namespace
}  // namespace data::testing
