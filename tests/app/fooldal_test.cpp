// The main window: every way into a function behaves the same, the rights
// rule, functions not yet available, the quick-backup buttons, sign-in on
// activation, the settings dialog's re-initialisation, sounds, help and exit.
#include <QDir>
#include <QScopeGuard>
#include <QFile>
#include <QTest>

#include "app/Ufooldal.h"
#include "app/Unevjegy.h"
#include "app/Uvaltozasok.h"
#include "app/sounds.h"
#include "platform/resources.h"
#include "app_fixture.h"

namespace app::testing {
namespace {

using Open = TWindowOpeners::Open TWindowOpeners::*;

// Fixture for the main window: the settings record is written before the Tfooldal is built on the
// fixture's runtime, openers and paths, and commands handed to rt.parancs are collected in
// parancsok instead of being run, so sounds and browsers can be checked as text.
class Fooldal : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Settings();
        // The form is built after Settings(), and TheWindowShowsItsStateLabels expects its labels
        // already filled from that record with no further call.
        f.reset(platform::CreateForm<Tfooldal>(rt, openers, paths));
        rt.parancs = [this](const QString& command) { parancsok << command; };
    }
    void TearDown() override {
        // The form goes first, while the runtime, openers and paths it was created with still
        // exist in the base fixture.
        f.reset();
        AppTest::TearDown();
    }

    // Menu shortcuts only reach an active window, so every test that sends keys calls this first;
    // the wait fails the test if the window never becomes active.
    void Aktival() {
        f->Show();
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.get()));
    }
    platform::TMenuItem* Menu(const char* name) {
        // A missing name records a failure but still returns nullptr to the caller.
        auto* item = f->findChild<platform::TMenuItem*>(QString::fromLatin1(name));
        EXPECT_NE(item, nullptr) << name;
        return item;
    }
    platform::TBitBtn* Gomb(const char* name) {
        auto* button = f->findChild<platform::TBitBtn*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    // Records the breadcrumb each time the opener runs.
    void Figyel(Open opener) {
        // Replaces the chosen opener slot through the member pointer, so no window opens; the
        // caption read here is the breadcrumb set while the opener runs, before the main window
        // restores it.
        openers.*opener = [this] { morzsak << f->muveletsor->Caption(); };
    }

    std::unique_ptr<Tfooldal> f;
    // parancsok holds the commands of rt.parancs; morzsak holds one breadcrumb per opener call.
    QStringList parancsok, morzsak;
};

TEST_F(Fooldal, MenuPopupButtonAndKeyOpenTheSameFunction) {
    struct Case {
        const char *menu, *popup, *button;
        Qt::Key key;
        Qt::KeyboardModifiers mod;
        Open opener;
        const char* morzsa;
    };
    // A null name or Qt::Key_unknown skips that way in. The first case uses all four ways (menu,
    // pop-up, BitBtn8, Alt+S), so morzsak must end up as four copies of "  >Eladások->"; Dolgozok1
    // has only its menu, so one copy.
    const Case cases[] = {
        {"Szamlazas1", "Szamlazas2", "BitBtn8", Qt::Key_S, Qt::AltModifier, &TWindowOpeners::szamlazas,
         "  >Eladások->"},
        {"Vevok1", "Ugyfelek2", "BitBtn3", Qt::Key_V, Qt::AltModifier, &TWindowOpeners::ugyfelek, "  >"},
        {"Eloleg1", "Eloleg2", "BitBtn7", Qt::Key_E, Qt::AltModifier, &TWindowOpeners::elolegSzamla,
         "  >Előleg számázás ->"},
        {"Gyartasilapok1", "GyartasiLapok2", "BitBtn14", Qt::Key_L, Qt::AltModifier, &TWindowOpeners::gyartasiLapok,
         "  >Gyártási lapok ->"},
        {"SzallitoRendeles1", "Rendeles2", "BitBtn19", Qt::Key_R, Qt::AltModifier,
         &TWindowOpeners::szallitoRendelesek, "  >Megrendelések beszállító felé ->"},
        {"Szallitolevel1", "Szallitolevel2", "BitBtn10", Qt::Key_S, Qt::ControlModifier,
         &TWindowOpeners::szallitolevelek, "  >Szállítólevelek->"},
        // Receipt sales: the menu entry and the button are disabled, the
        // pop-up and Alt+N work.
        {nullptr, "NyugtasEladasok2", nullptr, Qt::Key_N, Qt::AltModifier, &TWindowOpeners::nyugtasEladas,
         "  >Nyugtás eladások->"},
        {"Cikktorzs1", "Anyagtorzs2", "BitBtn4", Qt::Key_A, Qt::ControlModifier, &TWindowOpeners::foraktar, "  >"},
        {"Gyartas1", "Gyartas2", "BitBtn12", Qt::Key_unknown, {}, &TWindowOpeners::gyartas, "  >Termék gyártása ->"},
        {"Bontas1", "Szetszereles2", "BitBtn13", Qt::Key_unknown, {}, &TWindowOpeners::bontas,
         "  >Termék bontása ->"},
        {"Dolgozok1", nullptr, nullptr, Qt::Key_unknown, {}, &TWindowOpeners::dolgozok, "  >Üzletkötők ->"},
        {"Valutak1", nullptr, nullptr, Qt::Key_unknown, {}, &TWindowOpeners::valutak, "  >Devizák ->"},
        {"AlraktarKeszlet1", nullptr, "BitBtn21", Qt::Key_W, Qt::ControlModifier, &TWindowOpeners::alraktarKeszlet,
         "  >"},
    };
    Aktival();
    for (const Case& c : cases) {
        morzsak.clear();
        Figyel(c.opener);
        int ways = 0;
        // The comma operator counts each way actually used, which sets how many breadcrumbs are
        // expected.
        if (c.menu) Menu(c.menu)->Click(), ++ways;
        if (c.popup) Menu(c.popup)->Click(), ++ways;
        if (c.button) Gomb(c.button)->Click(), ++ways;
        if (c.key != Qt::Key_unknown) QTest::keyClick(f.get(), c.key, c.mod), ++ways;
        // QStringList(ways, s) is ways copies of s, so every way in must set the same breadcrumb
        // and reach the opener exactly once.
        EXPECT_EQ(morzsak, QStringList(ways, QString::fromUtf8(c.morzsa))) << c.morzsa << " " << c.popup;
        EXPECT_EQ(f->muveletsor->Caption(), "  >") << "restored after " << c.morzsa;
        // Emptied so that only one recorder is live when the next case clicks its own entries.
        openers.*c.opener = nullptr;
    }
    // With an opener set, the disabled NyugtasEladas1 entry and BitBtn6 must still not reach it.
    Figyel(&TWindowOpeners::nyugtasEladas);
    morzsak.clear();
    Menu("NyugtasEladas1")->Click();
    Gomb("BitBtn6")->Click();
    EXPECT_TRUE(morzsak.isEmpty()) << "disabled";
}

TEST_F(Fooldal, OnlyTheKeysOfTheMenusWork) {
    int calls = 0;
    // Both openers count into the same variable, so a key reaching either one shows up.
    openers.gyartas = openers.gyorsMentes = [&] { ++calls; };
    Aktival();
    QTest::keyClick(f.get(), Qt::Key_G, Qt::AltModifier);  // a button caption's key and mnemonic
    QTest::qWait(300);                                     // a button clicks by key after a moment
    // Alt+G is not a menu shortcut, so neither opener runs even after the button's delayed click
    // would have fired.
    EXPECT_EQ(calls, 0);
    // Nothing reported "not available" either: the key did not reach any function.
    EXPECT_EQ(f->allapotsor->Caption(), "");
}

TEST_F(Fooldal, SuppliersAndMainGroupsNeedFullRights) {
    struct Case {
        const char *menu, *button;
        Qt::Key key;
        Qt::KeyboardModifiers mod;
        Open opener;
        const char* morzsa;
    };
    // Both functions require rt.teljesJog; each is tried by menu, button and key, with and without
    // rights.
    const Case cases[] = {
        {"Beszallitok1", "BitBtn17", Qt::Key_B, Qt::ControlModifier, &TWindowOpeners::beszallitok,
         "  >Ügyféltörzs ->"},
        {"Cikkfocsoportok1", "BitBtn18", Qt::Key_C, Qt::AltModifier, &TWindowOpeners::cikkfocsoportok, "  >"},
    };
    Aktival();
    for (const Case& c : cases) {
        Figyel(c.opener);
        morzsak.clear();
        rt.teljesJog = false;
        // One rights message per way in, three in all, and Verify below checks none is missing or
        // extra.
        for (int i = 0; i < 3; ++i) dialogs.ExpectMessage("Nics jogosítványa a menüpont használatához.");
        Menu(c.menu)->Click();
        Gomb(c.button)->Click();
        QTest::keyClick(f.get(), c.key, c.mod);
        dialogs.Verify();
        EXPECT_TRUE(morzsak.isEmpty()) << c.menu;
        rt.teljesJog = true;
        Menu(c.menu)->Click();
        Gomb(c.button)->Click();
        QTest::keyClick(f.get(), c.key, c.mod);
        // With rights each of the three ways opens once with its breadcrumb.
        EXPECT_EQ(morzsak, QStringList(3, QString::fromUtf8(c.morzsa))) << c.menu;
    }
    // An empty opener plus no rights: only the rights message appears and allapotsor stays empty,
    // so the rights check runs before the "not available" check of the next test.
    openers.beszallitok = nullptr;
    rt.teljesJog = false;
    dialogs.ExpectMessage("Nics jogosítványa a menüpont használatához.");
    Menu("Beszallitok1")->Click();
    EXPECT_EQ(f->allapotsor->Caption(), "") << "the rights come first";
}

TEST_F(Fooldal, AnEmptyOpenerSaysTheFunctionIsNotAvailable) {
    // An empty opener writes "Ez a funkció még nem érhető el: " followed by the function's name
    // into allapotsor, and sets no breadcrumb.
    Menu("Naptar1")->Click();
    EXPECT_EQ(f->allapotsor->Caption(), "Ez a funkció még nem érhető el: Naptár");
    Menu("Megyek1")->Click();
    EXPECT_EQ(f->allapotsor->Caption(), "Ez a funkció még nem érhető el: Megyék");
    EXPECT_EQ(f->muveletsor->Caption(), "  >") << "no breadcrumb for what did not open";
    Menu("Keszletlista4")->Click();
    EXPECT_EQ(f->allapotsor->Caption(), "Ez a funkció még nem érhető el: Készletlista maximális beszerzési áron");
    // Any opener, even one doing nothing, counts as available, and the state line is cleared on
    // the next call.
    openers.naptar = [] {};
    Menu("Naptar1")->Click();
    EXPECT_EQ(f->allapotsor->Caption(), "");
}

TEST_F(Fooldal, QuickBackupAndTheBackupOnExitSwitch) {
    int mentesek = 0;
    openers.gyorsMentes = [&] { ++mentesek; };
    // BitBtn1 runs the quick backup; rt.autoMentes starts on, which BitBtn2's caption and the
    // visible Lautomentes label reflect.
    Gomb("BitBtn1")->Click();
    EXPECT_EQ(mentesek, 1);
    EXPECT_TRUE(rt.autoMentes);
    EXPECT_EQ(f->BitBtn2->Caption(), "Gyors adatmentés kikapcsolása");
    EXPECT_FALSE(f->Lautomentes->isHidden());
    // Each BitBtn2 click flips rt.autoMentes, switches the caption between switching off and on,
    // and hides or shows Lautomentes to match.
    f->BitBtn2->Click();
    EXPECT_FALSE(rt.autoMentes);
    EXPECT_EQ(f->BitBtn2->Caption(), "Gyors adatmentés bekapcsolása");
    EXPECT_TRUE(f->Lautomentes->isHidden());
    f->BitBtn2->Click();
    EXPECT_TRUE(rt.autoMentes);
    EXPECT_EQ(f->BitBtn2->Caption(), "Gyors adatmentés kikapcsolása");
}

TEST_F(Fooldal, ExitBacksUpWhenSwitchedOnThenSaysGoodbyeAndCloses) {
    // HangokFeltoltese fills hang.dbf so the code of the exit sound has its file; the empty
    // vege.wav is needed because a sound whose file is missing issues no command (see
    // SoundsPlayTheirQuotedFileOnlyWhenWanted).
    auto hang = Table("hang.dbf");
    HangokFeltoltese(*hang);
    hang->Close();
    ASSERT_TRUE(QDir().mkpath(path("wav")));
    QFile(path("wav/vege.wav")).open(QIODevice::WriteOnly);
    rt.kellSound = true;
    // Once with the backup switch on and once off: the backup runs before the Tnevjegy dialog only
    // when rt.autoMentes is set.
    for (bool autoMentes : {true, false}) {
        int mentesek = 0;
        openers.gyorsMentes = [&] { ++mentesek; };
        rt.autoMentes = autoMentes;
        parancsok.clear();
        f->Show();
        dialogs.ExpectForm<Tnevjegy>([&](Tnevjegy& n) {
            EXPECT_EQ(mentesek, autoMentes ? 1 : 0) << "the backup runs first";
            // Closing the dialog with BitBtn1 lets the exit finish: the sound command is issued
            // and the window is hidden.
            n.BitBtn1->Click();
        });
        Menu("Kilepes1")->Click();
        EXPECT_EQ(mentesek, autoMentes ? 1 : 0);
        EXPECT_EQ(parancsok, QStringList{"play './wav/vege.wav' &"});
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(Fooldal, TheSettingsDialogReinitialisesTheWindow) {
    // Stands in for the settings dialog by editing system.dbf and the runtime directly; after it
    // returns the window re-reads the record into its labels, signs out (dolgozoKod back to
    // "XXX"), turns auto backup on again and calls belepes once at once.
    openers.regisztracio = [this] {
        auto t = Table("system.dbf");
        t->First();
        t->Edit();
        t->FieldByName("TULAJDONOS")->SetAsString("Új Név Bt.");
        t->FieldByName("LEPORELLO")->SetAsBoolean(false);
        t->Post();
        rt.dolgozoKod = "001";
        rt.autoMentes = false;
    };
    int belepesek = 0;
    openers.belepes = [&] { ++belepesek; };
    Menu("Regisztracio1")->Click();
    EXPECT_EQ(belepesek, 1) << "the password is asked at once";
    EXPECT_EQ(f->Ltulajdonos->Caption(), "Új Név Bt. 9021 Győr Baross út 3.");
    EXPECT_EQ(f->Lleporello->Caption(), "A számla nyomtatása többpéldányos leporellóra történik.");
    EXPECT_EQ(rt.dolgozoKod, "XXX") << "signed out (the prompt was left): the next activation asks again";
    EXPECT_TRUE(rt.autoMentes);
    EXPECT_EQ(f->BitBtn2->Caption(), "Gyors adatmentés kikapcsolása");
}

TEST_F(Fooldal, ActivationSignsInWhileNobodyIsSignedIn) {
    int belepesek = 0;
    // belepes runs on every activation of the main window while nobody is signed in.
    openers.belepes = [&] {
        ++belepesek;
        // The prompt is a modal form: its closing activates the main window
        // again while the sign-in still runs.
        platform::TForm prompt;
        prompt.SetName("TJelszobekeres");
        // The stub answers the modal prompt with mrOk; its closing reactivates the main window
        // during this very call.
        dialogs.ExpectForm("TJelszobekeres", {}, platform::mrOk);
        prompt.ShowModal();
        // Only the second call signs in, as "007", so the first activation leaves dolgozoKod as
        // "XXX".
        if (belepesek == 2) rt.dolgozoKod = "007", rt.dolgozoNev = "Kovács Béla";
    };
    // Showing the window activates it, which makes the first belepes call.
    f->Show();
    EXPECT_EQ(belepesek, 1);
    EXPECT_TRUE(f->Ldolgkod->Caption().startsWith("XXX"));
    dialogs.ExpectForm<Tvaltozasok>([](Tvaltozasok& v) {
        EXPECT_TRUE(v.Memo1->ReadOnly());
        EXPECT_TRUE(v.Memo1->Text().contains("V 1.1.1"));
        v.BitBtn1->Click();
    });
    // Closing Tvaltozasok reactivates the main window; nobody is signed in yet, so belepes runs a
    // second time and signs in.
    Menu("Valtozasok1")->Click();  // closing it activates the main window
    EXPECT_EQ(belepesek, 2);
    EXPECT_EQ(f->Ldolgkod->Caption(), "007 Kovács Béla");
    // Signed in now, so the next reactivation after closing the dialog asks nothing.
    dialogs.ExpectForm<Tvaltozasok>({}, platform::mrOk);
    Menu("Valtozasok1")->Click();
    EXPECT_EQ(belepesek, 2) << "signed in: no prompt";
}

TEST_F(Fooldal, SoundsPlayTheirQuotedFileOnlyWhenWanted) {
    // The first file name holds single quotes and shell text: it must reach the command
    // single-quoted, each embedded quote written as '\'' so the whole name stays one argument.
    Append("hang.dbf", {{"KOD", "udv"}, {"HANGFILE", "x'; rm -rf ~; '.wav"}});
    Append("hang.dbf", {{"KOD", "udvozlet"}, {"HANGFILE", "masik.wav"}});
    Append("hang.dbf", {{"KOD", "enter"}, {"HANGFILE", "elveszett.wav"}});
    Append("hang.dbf", {{"KOD", "bezar"}, {"HANGFILE", "bezar.wav"}});
    ASSERT_TRUE(QDir().mkpath(path("wav")));
    ASSERT_TRUE(QDir().mkpath(path("share/wav")));
    for (const char* file : {"wav/x'; rm -rf ~; '.wav", "wav/masik.wav", "share/wav/bezar.wav"})
        QFile(path(file)).open(QIODevice::WriteOnly);
    // bezar.wav exists only under the installed share/wav, so its command carries that absolute
    // path.
    platform::SetInstalledResourceDirs(QStringList{path("share")});
    // Resets the installed directories when the test ends, so other tests do not search share.
    const auto restore = qScopeGuard([] { platform::SetInstalledResourceDirs(QStringList{}); });
    rt.kellSound = true;
    rt.Hang("udv");
    rt.Hang("nincs");  // not in the table
    rt.Hang("enter");  // its file is nowhere: no player and no error of it
    rt.Hang("bezar");  // only the installed copy
    // With kellSound off, udvozlet issues nothing although its file exists; nincs (no row) and
    // enter (no file) issue nothing either, so only two commands are expected.
    rt.kellSound = false;
    rt.Hang("udvozlet");
    EXPECT_EQ(parancsok, (QStringList{"play './wav/x'\\''; rm -rf ~; '\\''.wav' &",
                                      "play '" + path("share/wav/bezar.wav") + "' &"}));
}

TEST_F(Fooldal, HelpEntriesOpenTheHelpPageInTheirBrowser) {
    // Every browser "installed", so that each entry shows which one it runs.
    ASSERT_TRUE(QDir(path("")).mkdir("bin"));
    // Empty executables in bin; with PATH set to bin alone, each help entry finds its own browser.
    for (const char* program : {"netscape", "galeon", "mozilla", "opera"}) {
        QFile f(path("bin/") + program);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    }
    const QByteArray savedPath = qgetenv("PATH");
    qputenv("PATH", path("bin").toLocal8Bit());
    for (const char* entry : {"Netscape1", "Galeon1", "Mozilla1", "Opera1"}) Menu(entry)->Click();
    // PATH is restored before the checks, whatever they find.
    qputenv("PATH", savedPath);
    // Each entry runs its browser on ./help/help.html in the background through rt.parancs.
    EXPECT_EQ(parancsok, (QStringList{"netscape ./help/help.html  &", "galeon ./help/help.html  &",
                                      "mozilla ./help/help.html  &", "opera ./help/help.html  &"}));
}

TEST_F(Fooldal, TheWindowShowsItsStateLabels) {
    // The expected rt.programCim is the caption's first 23 characters.
    EXPECT_EQ(f->Caption(), "Raktárkészlet kezelő, számlázó program V 1.1.1 nagykeres, egygépes verzió ");
    EXPECT_EQ(rt.programCim, "Raktárkészlet kezelő, s");
    EXPECT_EQ(f->Ltulajdonos->Caption(), "Próba Kft. 9021 Győr Baross út 3.");
    EXPECT_EQ(f->Lforaktar->Caption(), "00001");
    EXPECT_EQ(f->muveletsor->Caption(), "  >");
    EXPECT_EQ(f->Luhu->Caption(), "");
    EXPECT_EQ(f->Lutvonal->Caption(), "Adatbázis server elérési utvonala: ./");
    EXPECT_EQ(f->Lautomentes->Caption(), "Az automatikus mentés most be van kacsolva. ");
    EXPECT_EQ(f->Lbetutipus->Caption(), "nyomtatás során használt betűtipus: Helvetica adobe");
    EXPECT_EQ(Menu("Torzsadatok1")->Caption(), "T&örzsadatok");
    EXPECT_EQ(Menu("Szamlazas1")->ShortCut(), QKeySequence(Qt::ALT | Qt::Key_S));
    // These menu entries and buttons are disabled right after construction.
    for (const char* disabled : {"NyugtasEladas1", "NyugtasKarbantartas1", "NapiEladasok1", "Adathelyesseg1",
                                 "Jelszo1", "Visszatoltes1"})
        EXPECT_FALSE(Menu(disabled)->Enabled()) << disabled;
    for (const char* disabled : {"BitBtn6", "BitBtn22", "BitBtn23", "BitBtn24"})
        EXPECT_FALSE(Gomb(disabled)->Enabled()) << disabled;
}

}  // namespace
}  // namespace app::testing
