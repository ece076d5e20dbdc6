// The main-window initialisation: the first run on a new directory, loading
// the settings, the version check, network mode, the UHU variant and the
// print fonts.
#include <QDate>
#include <QFile>
#include <QTest>

#include "app/Uregadatini.h"
#include "app/sounds.h"
#include "app_fixture.h"
#include "data/catalogue.h"
#include "engine/engine.h"

namespace app::testing {
namespace {

// Shown after the first run has built the database; Run then returns false and the program stops.
const QString kUjraInditas = QStringLiteral(
    "A program felépítette  az adatbázist, a ~kelvira-nagyker-raktar könyvtárba. A telepítés korrekt "
    "befejezéséhez ujra kell inditani. A program most befejezi müködését.");
// Shown once when the version stored in the settings differs from the program's.
const QString kFrissites = QStringLiteral("Program frissítése megtörtént.");

using Init = AppTest;

// Appending then deleting leaves system.dbf with a deleted record only, which Run treats as a
// first run: the Tregadatini dialog, then the restart message, then false.
TEST_F(Init, FirstRunReplacesAMissingRecordAndAsksForARestart) {
    // What an interrupted installation may leave: a deleted record only.
    Append("system.dbf", {{"TULAJDONOS", "Törölt"}, {"NET_UTVONA", "/regi/"}});
    {
        auto t = Table("system.dbf");
        t->First();
        t->Delete();
    }

    dialogs.ExpectForm<Tregadatini>([](Tregadatini& f) {
               f.DBEdit1->selectAll();
               Gepel(f.DBEdit1, QStringLiteral("Kovács és Társa Kft."));
               f.BitBtn1->Click();
           })
        .ExpectMessage(kUjraInditas);
    TInicializalas init(rt, paths);
    EXPECT_FALSE(init.Run());

    auto t = Table("system.dbf");
    // Deleted records are made visible and the table reopened, so a count of one shows the deleted
    // record was packed away rather than kept beside the new one.
    t->HideDeletedRecs = false;
    t->Close();
    t->Open();
    EXPECT_EQ(t->RecordCount(), 1) << "deleted and packed before the new record";
    t->First();
    auto s = [&](const char* f) { return t->FieldByName(QString::fromLatin1(f))->AsString(); };
    auto b = [&](const char* f) { return t->FieldByName(QString::fromLatin1(f))->AsBoolean(); };
    EXPECT_EQ(s("TULAJDONOS"), "Kovács és Társa Kft.");
    // AKTEV is written as the current year, so the expected value is computed rather than fixed.
    EXPECT_EQ(s("AKTEV"), QString::number(QDate::currentDate().year()));
    EXPECT_EQ(s("NET_UTVONA"), "./");
    EXPECT_EQ(s("LOK_UTVONA"), "./");
    EXPECT_EQ(s("ADOSZAM"), "12345678901");
    EXPECT_EQ(s("SZAMLASZAM"), "00000");
    EXPECT_EQ(s("BANK"), "12345678-12345678-12345678");
    EXPECT_EQ(s("SZ_SZOVEG"), "Köszönjük hogy nálunk vásárolt.");
    EXPECT_EQ(s("K_SZOVEG"), "A késedelmi kamat kétszerese. Ezt érvényesítjük.");
    EXPECT_EQ(t->FieldByName("PELDANYSZ")->AsInteger(), 2);
    EXPECT_TRUE(b("KELLLOGO") && b("LEPORELLO") && b("OKTATOMOD"));
    EXPECT_FALSE(b("KELLJELSZO") || b("KELLSOUND") || b("KELLSZOVEG"));
    // An empty BDEUTVONAL makes the next start report the version once, as
    // TheVersionIsReportedOnceWhenItChanged shows for "".
    EXPECT_TRUE(s("BDEUTVONAL").isEmpty()) << "the next start reports the new version once";

    // The first run also fills hang.dbf with seven sound codes; they are sorted because the
    // table's row order is not checked.
    auto hang = Table("hang.dbf");
    QStringList codes;
    for (hang->First(); !hang->Eof(); hang->Next())
        codes << hang->FieldByName("KOD")->AsString() + "=" + hang->FieldByName("HANGFILE")->AsString();
    codes.sort();
    EXPECT_EQ(codes, (QStringList{"bezar=bezar.wav", "enter=enter.wav", "kerdes=kerdes.wav", "nincs=nincs.wav",
                                  "start=start.wav", "udv=udv.wav", "vege=vege.wav"}));
}

TEST_F(Init, ABlankDataDirectoryIsNoReasonForTheFirstRun) {
    // Blank directory fields are loaded as "./" without a first run, and the record is left as it
    // is: SZAMLASZAM keeps 00042.
    Settings({{"NET_UTVONA", ""}, {"LOK_UTVONA", ""}, {"SZAMLASZAM", "00042"}});
    ASSERT_TRUE(TInicializalas(rt, paths).Run()) << "no first run, no restart";
    EXPECT_EQ(rt.tulajdonos, "Próba Kft.");
    EXPECT_EQ(rt.netUtvona, "./") << "the directory the program started in";
    EXPECT_EQ(rt.lokUtvona, "./");
    EXPECT_EQ(Field("system.dbf", "SZAMLASZAM"), "00042");
    EXPECT_EQ(Field("system.dbf", "TULAJDONOS"), "Próba Kft.");
}

TEST_F(Init, TheFirstDataDialogClosedWithoutTovabbKeepsTheDemoCompany) {
    // Cancelling throws the typed "X" away and keeps the demo owner, yet the run still ends with
    // the restart message and false.
    dialogs.ExpectForm<Tregadatini>([](Tregadatini& f) { QTest::keyClicks(f.DBEdit1, QStringLiteral("X")); },
                                    platform::mrCancel)
        .ExpectMessage(kUjraInditas);
    EXPECT_FALSE(TInicializalas(rt, paths).Run());
    EXPECT_EQ(Field("system.dbf", "TULAJDONOS"), "Bemutató KFT");
    // The next start loads it (and reports the version once).
    dialogs.ExpectMessage(kFrissites);
    EXPECT_TRUE(TInicializalas(rt, paths).Run());
    EXPECT_EQ(rt.tulajdonos, "Bemutató KFT");
}

TEST_F(Init, LoadsTheSettingsIntoTheRuntimeAndTheLabels) {
    Settings({{"TULAJDON1", "Kereskedés"}, {"ADOSZAM", "11223344556"}, {"BANK", "1111-2222"},
              {"ALAIRAS", "Kiss Anna"}, {"KELLLOGO", true}, {"KELLSZOVEG", true}, {"SZ_SZOVEG", "Köszönjük!"},
              {"KELLKESES", true}, {"K_SZOVEG", "Késedelmi kamat."}});
    Append("system1.dbf", {{"SZORZO1", 1.25}, {"SZAM1", 1.0}, {"SZAM3", 0.0}, {"STRING1", "HU11223344"},
                           {"STRING2", "ES-123"}, {"STRING3", "AB"}});
    // Set beforehand to show that Run signs out (dolgozoKod "XXX") and turns auto backup back on.
    rt.dolgozoKod = "007";
    rt.autoMentes = false;
    TInicializalas init(rt, paths);
    ASSERT_TRUE(init.Run());

    EXPECT_EQ(rt.tulajdonos, "Próba Kft.");
    EXPECT_EQ(rt.tulajdon1, "Kereskedés");
    EXPECT_EQ(rt.varosSor, "9021 Győr");
    EXPECT_EQ(rt.alairas, "Kiss Anna");
    EXPECT_EQ(rt.aktev, "2006");
    EXPECT_TRUE(rt.kellLogo && rt.kellSzoveg && rt.kellKeses && rt.leporello);
    EXPECT_EQ(rt.szSzoveg, "Köszönjük!");
    EXPECT_EQ(rt.kSzoveg, "Késedelmi kamat.");
    EXPECT_EQ(rt.peldanysz, 3);
    EXPECT_FALSE(rt.oktatomod);
    EXPECT_EQ(rt.jelszo, "tavasz");
    // The entered password is left different from the stored one, so the next sign-in shows the
    // prompt.
    EXPECT_NE(rt.beirtJelszo, rt.jelszo) << "the next sign-in shows the prompt";
    EXPECT_DOUBLE_EQ(rt.szorzo1, 1.25);
    // SZAM1 of 1.0 sets szam1Egy; SZAM3 of 0.0 leaves szam3NemNulla false.
    EXPECT_TRUE(rt.szam1Egy);
    EXPECT_FALSE(rt.szam3NemNulla);
    EXPECT_EQ(rt.string1, "HU11223344");
    EXPECT_EQ(rt.telephelyKod, "A");
    EXPECT_EQ(rt.dolgozoKod, "XXX");
    EXPECT_TRUE(rt.autoMentes);
    EXPECT_FALSE(rt.halozati());

    const TInitLabels& l = init.Labels();
    EXPECT_EQ(l.tulajdonos, "Próba Kft. 9021 Győr Baross út 3.");
    EXPECT_EQ(l.utvonal, "Adatbázis server elérési utvonala: ./");
    EXPECT_EQ(l.uhu, "");
    EXPECT_EQ(l.leporello, "A számla nyomtatása géppapirra történik. ");
    EXPECT_EQ(l.vonalkod, "Alapértelmezésben, a vonalkód szerinti keresés ki van kapcsolva.");
    EXPECT_EQ(l.negativ, "Készlet negatívba fordulása engedélyezve.");
}

TEST_F(Init, TheVersionIsReportedOnceWhenItChanged) {
    struct Case {
        const char* stored;
        bool reported;
    };
    // A stored "V 1.1.1" matches and is silent; "" and "V 1.0.9" are reported once; in each case
    // the stored value becomes "V 1.1.1" and the following run is silent.
    for (const Case& c : {Case{"V 1.1.1", false}, Case{"", true}, Case{"V 1.0.9", true}}) {
        // Dropped so each case starts from its own fresh settings record.
        Drop("system");
        Settings({{"BDEUTVONAL", c.stored}});
        if (c.reported) dialogs.ExpectMessage(kFrissites);
        ASSERT_TRUE(TInicializalas(rt, paths).Run()) << c.stored;
        dialogs.Verify();
        EXPECT_EQ(Field("system.dbf", "BDEUTVONAL"), "V 1.1.1") << c.stored;
        ASSERT_TRUE(TInicializalas(rt, paths).Run()) << "no second report";
    }
}

// In network mode the local record only says where the central database is:
// every other setting, and the other settings tables, come from there.
TEST_F(Init, NetworkModeReadsTheCentralSettings) {
    QDir().mkdir("kozpont");
    const QString kozpont = path("kozpont") + "/";
    // The local record points NET_UTVONA at kozpont; its owner and LEPORELLO are overridden by the
    // central record written next.
    Settings({{"NET_UTVONA", kozpont}, {"TULAJDONOS", "Helyi másolat"}, {"LEPORELLO", true}});
    // The central record's own NET_UTVONA and LOK_UTVONA are not used: netUtvona stays kozpont and
    // lokUtvona is "./".
    Settings({{"NET_UTVONA", "/mashol/"}, {"LOK_UTVONA", "/valahol/"}, {"TULAJDONOS", "Központ Zrt."},
              {"IRSZAM", "1051"}, {"VAROS", "Budapest"}, {"CIM", "Nádor u. 5."}, {"LEPORELLO", false},
              {"JELSZO", "kozos"}, {"BDEUTVONAL", "V 1.0.0"}},
             kozpont);
    Append("system1.dbf", {{"SZORZO1", 1.1}}, kozpont);

    TInicializalas init(rt, paths);
    ASSERT_TRUE(init.Run());
    EXPECT_TRUE(rt.halozati());
    EXPECT_EQ(rt.netUtvona, kozpont);
    EXPECT_EQ(rt.lokUtvona, "./");
    EXPECT_EQ(rt.tulajdonos, "Központ Zrt.");
    EXPECT_EQ(rt.jelszo, "kozos");
    EXPECT_FALSE(rt.leporello);
    EXPECT_DOUBLE_EQ(rt.szorzo1, 1.1);
    EXPECT_EQ(init.Labels().tulajdonos, "Központ Zrt. 1051 Budapest Nádor u. 5.");
    EXPECT_EQ(init.Labels().utvonal, "Adatbázis server elérési utvonala: " + kozpont);
    EXPECT_EQ(init.Labels().leporello, "A számla nyomtatása többpéldányos leporellóra történik.");
    // The missing system_plus.dbf is created in the central directory, not the local one.
    EXPECT_TRUE(QFile::exists(kozpont + "system_plus.dbf"));
    EXPECT_FALSE(QFile::exists("system_plus.dbf"));
    EXPECT_EQ(Field("system.dbf", "BDEUTVONAL", kozpont), "V 1.0.0") << "the version is the local record's";
}

TEST_F(Init, TheUhuVariantNeedsItsMarkAndNoOptOut) {
    struct Case {
        bool release, optOut, uhu;
    };
    const QString home = path("home") + "/kelvira-nagyker-vozuze/";
    // rt.uhu is set only when etc/uhu-release exists and eznemuhu does not: three of the four
    // cases give false.
    for (const Case& c : {Case{false, false, false}, Case{true, false, true}, Case{true, true, false},
                          Case{false, true, false}}) {
        QDir().mkpath("etc");
        // Removes the marks of the previous case before this one sets its own.
        for (const char* f : {"etc/uhu-release", "eznemuhu"}) QFile::remove(f);
        Drop("system");
        // Both settings tables are dropped so each case is a first run; cancelling the dialog then
        // ends in the restart message.
        Drop(home + "system");
        if (c.release) QFile("etc/uhu-release").open(QIODevice::WriteOnly);
        if (c.optOut) QFile("eznemuhu").open(QIODevice::WriteOnly);
        dialogs.ExpectForm<Tregadatini>({}, platform::mrCancel).ExpectMessage(kUjraInditas);
        EXPECT_FALSE(TInicializalas(rt, paths).Run());
        dialogs.Verify();
        EXPECT_EQ(rt.uhu, c.uhu) << c.release << c.optOut;
        // The UHU variant writes its home directory into both path fields; every other case writes
        // "./".
        const QString dir = c.uhu ? home : QStringLiteral("./");
        EXPECT_EQ(Field("system.dbf", "NET_UTVONA", dir), dir) << "the first run writes the chosen directory";
        EXPECT_EQ(Field("system.dbf", "LOK_UTVONA", dir), dir);
    }
}

// An invoice table of the older layout (without today's VAT fields) is
// upgraded at the start, after a backup into mentes/; its record stays. The
// next start finds nothing to do and says nothing.
TEST_F(Init, AnOlderInvoiceTableIsUpgradedOnceAfterABackup) {
    Settings();
    // The current mszkifej layout minus three fields, created empty through the engine, stands in
    // for an older file; one record is appended to see that it survives.
    data::TableDecl regi = data::table("mszkifej.dbf");
    std::erase_if(regi.fields, [](const data::FieldDecl& f) {
        return f.name == "AFAALAP27" || f.name == "AFAALAP18" || f.name == "ARFOLYAM";
    });
    engine::Engine& e = engine::Engine::global();
    ASSERT_TRUE(data::createEmptyTable(e, regi, "mszkifej.dbf"));
    Append("mszkifej.dbf", {{"KOD", "2010-00001"}, {"AFAALAP25", 1000.0}});
    {
        // The layout as the older file has it, read back through the engine.
        ASSERT_TRUE(e.Select(0));
        ASSERT_TRUE(e.USE("mszkifej.dbf"));
        // FieldNo below 1 shows that AFAALAP27 is absent from the file on disk; USE("") closes the
        // table again.
        EXPECT_LT(e.FieldNo("AFAALAP27"), 1);
        e.USE("");
    }

    // The upgrade reports its backup, whose path contains mentes/F, and leaves an F*.tar.gz
    // archive there.
    dialogs.ExpectMessageContaining(QStringLiteral("mentes/F"));
    TInicializalas elso(rt, paths);
    ASSERT_TRUE(elso.Run());
    dialogs.Verify();
    EXPECT_FALSE(QDir(QStringLiteral("mentes")).entryList({QStringLiteral("F*.tar.gz")}).isEmpty());
    auto t = Table("mszkifej.dbf");
    t->First();
    EXPECT_EQ(t->FieldByName("KOD")->AsString(), "2010-00001");
    EXPECT_DOUBLE_EQ(t->FieldByName("AFAALAP25")->AsFloat(), 1000);
    // The added field starts at 0 while the old values are kept.
    EXPECT_DOUBLE_EQ(t->FieldByName("AFAALAP27")->AsFloat(), 0);
    t->Close();
    EXPECT_TRUE(QFile::exists(QStringLiteral("afakod.dbf"))) << "the VAT code register is created";

    TInicializalas masodik(rt, paths);
    ASSERT_TRUE(masodik.Run()) << "no second upgrade, no message";
    // Still exactly one archive: the second run found the layout current and backed up nothing.
    EXPECT_EQ(QDir(QStringLiteral("mentes")).entryList({QStringLiteral("F*.tar.gz")}).size(), 1);
}

TEST_F(Init, PrintFontsDefaultToHelvetica) {
    struct Case {
        bool record;
        const char *szoveg1, *szoveg2, *betu1, *betu2;
    };
    // With no system_plus record, or an empty font field, the font is "Helvetica adobe"; each
    // field falls back on its own, and the label shows betu1.
    const Case cases[] = {
        {false, "", "", "Helvetica adobe", "Helvetica adobe"},
        {true, "", "", "Helvetica adobe", "Helvetica adobe"},
        {true, "Times", "", "Times", "Helvetica adobe"},
        {true, "", "Courier", "Helvetica adobe", "Courier"},
    };
    Settings();
    for (const Case& c : cases) {
        // Each case starts without system_plus, so only the case's record (if any) is read.
        Drop("system_plus");
        if (c.record) Append("system_plus.dbf", {{"SZOVEG1", c.szoveg1}, {"SZOVEG2", c.szoveg2}});
        TInicializalas init(rt, paths);
        ASSERT_TRUE(init.Run());
        EXPECT_EQ(rt.betu1, c.betu1) << c.szoveg1;
        EXPECT_EQ(rt.betu2, c.betu2) << c.szoveg2;
        EXPECT_EQ(init.Labels().betutipus, QStringLiteral("nyomtatás során használt betűtipus: ") + c.betu1);
    }
    // The last case's record is left with its empty SZOVEG1: the defaults are used without being
    // written back.
    EXPECT_EQ(Field("system_plus.dbf", "SZOVEG1"), "") << "an existing record is not changed";
    Drop("system_plus");
    ASSERT_TRUE(TInicializalas(rt, paths).Run());
    // With no record at all, one is created holding the default font.
    EXPECT_EQ(Field("system_plus.dbf", "SZOVEG1"), "Helvetica adobe") << "a missing record is created";
}

}  // namespace
}  // namespace app::testing
