// The settings dialog driven through the scripted dialog driver: what its
// activation shows, what saving and cancelling write, the central
// directory check, the sound buttons' command lines and the password.
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include "app/Uregisztracio.h"
#include "data/jelszo.h"
#include "data/qt/register_fixture.h"
#include "nav/online/settings.h"
#include "nav/online/signature.h"

namespace app {
namespace {

// Fixture with a central and a local data directory, each holding a system.dbf with the same
// settings. The dialog is created once per test. Each test opens it through Megnyit, whose script
// runs while the dialog is modal, and then reads the tables back through Ertek.
class Regisztracio : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // QDir::mkdir returns false when the folder cannot be made, and that stops setup before
        // any table is written into a missing local directory.
        ASSERT_TRUE(QDir(path("")).mkdir("helyi"));
        runtime.lokUtvona = path("helyi") + "/";
        const QVariantMap beallitas{{"TULAJDONOS", "Bemutató KFT"},
                                    {"JELSZO", data::JelszoHash("tavaszig")},
                                    {"NET_UTVONA", runtime.netUtvona},
                                    {"LOK_UTVONA", runtime.lokUtvona},
                                    {"KELLLOGO", true},
                                    {"KELLSZOVEG", true},
                                    {"SZ_SZOVEG", "Köszönjük"}};
        Feltolt("system.dbf", {beallitas});
        // Feltolt writes under runtime.netUtvona, so swapping the two paths sends the next fills
        // into the local directory. The swap back at 332 restores the central path, so system1.dbf
        // and hang.dbf go to the central directory and only the local one gets system_plus.dbf.
        runtime.netUtvona.swap(runtime.lokUtvona);
        Feltolt("system.dbf", {beallitas});  // the local copy
        Feltolt("system_plus.dbf", {{{"SZOVEG1", "Helvetica adobe"}}});
        runtime.netUtvona.swap(runtime.lokUtvona);
        Feltolt("system1.dbf", {{{"SZORZO1", 1.1}, {"STRING3", "X"}}});
        Feltolt("hang.dbf", {{{"KOD", "enter"}, {"HANGFILE", "enter.wav"}}, {{"KOD", "nincs"}, {"HANGFILE", "x.wav"}}});
        // These runtime values are what the dialog's activation is expected to show: the checked
        // boxes in the first test and "X" in Edit1.
        runtime.kellLogo = runtime.kellJelszo = true;
        runtime.telephelyKod = "X";
        runtime.jelszo = data::JelszoHash("tavaszig");
        alap.beallitasiJelszo = "tavaszig";
        ablak.reset(platform::CreateForm<Tregisztracio>(runtime, alap));
        // Command lines the sound buttons would run are collected here instead, so the sound test
        // can compare them.
        ablak->OnParancs = [this](const QString& p) { parancsok << p; };
    }
    void TearDown() override {
        ablak.reset();
        RegisterTest::TearDown();
    }
    // The script is queued before ShowModal because ShowModal blocks until the dialog closes; the
    // driver runs the script once the dialog appears.
    void Megnyit(const std::function<void(Tregisztracio&)>& script) {
        dialogs.ExpectForm<Tregisztracio>([&](Tregisztracio& r) {
            r.activateWindow();
            // The window has to be active, or the setFocus calls in Beir deliver no focus events
            // and fields are never left.
            ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
            script(r);
        });
        ablak->ShowModal();
    }
    // Types into a field of a page (brought to the front) and leaves it
    // for another field of the same page.
    static void Beir(QWidget* mezo, const QString& szoveg, QWidget* kovetkezo) {
        // Walks up from the field to its tab sheet and makes that sheet PageControl1's current
        // page, so a field on a hidden page can take focus.
        for (QWidget* w = mezo; w; w = w->parentWidget())
            if (auto* lap = dynamic_cast<platform::TTabSheet*>(w))
                static_cast<Tregisztracio*>(mezo->window())->PageControl1->setCurrentWidget(lap);
        mezo->setFocus();
        // Selecting everything first makes the typed text replace the old value instead of being
        // inserted into it.
        if (auto* e = qobject_cast<QLineEdit*>(mezo)) e->selectAll();
        // Billentyuk types nothing for an empty string, so Delete on the selection is what blanks
        // the field.
        if (szoveg.isEmpty()) QTest::keyClick(mezo, Qt::Key_Delete);  // the entry is blanked
        Billentyuk(mezo, szoveg);
        // Moving focus to another field leaves the edited one; the checks and stores tested below
        // (site code trimming, directory check) happen on that leave.
        kovetkezo->setFocus();
    }
    // Reads the first row of a column from the table under runtime.netUtvona; callers swap the
    // paths to read the local copy. An empty table gives an empty string.
    QString Ertek(const char* file, const char* mezo) { return Oszlop(file, mezo).value(0); }

    data::TAlapBeallitas alap;
    std::unique_ptr<Tregisztracio> ablak;
    QStringList parancsok;
};

TEST_F(Regisztracio, SavingWritesTheChoicesIntoTheTablesAndTheRuntime) {
    Megnyit([&](Tregisztracio& r) {
        EXPECT_TRUE(r.CheckBox1->Checked());
        EXPECT_TRUE(r.RadioButton1->Checked());
        EXPECT_TRUE(r.RadioButton3->Checked());
        EXPECT_EQ(r.Edit1->Text(), "X");
        r.RadioButton4->click();  // sounds on
        r.RadioButton2->click();  // no password protection
        r.CheckBox1->click();     // no logo
        r.CheckBox3->click();     // rounded totals
        Beir(r.Edit1, "AB", r.Mezo(r.Tzsystem, "PELDANYSZ"));
        // Typing "AB" leaves "A", the same value later stored in STRING3 and runtime.telephelyKod.
        EXPECT_EQ(r.Edit1->Text(), "A") << "the site code keeps its first character";
        Beir(r.Mezo(r.Tzsystem, "TULAJDONOS"), "Új Kft.", r.Mezo(r.Tzsystem, "TULAJDON1"));
        dialogs.ExpectMessage("Köszönjük hogy használja a programot.");
        r.BitBtn1->Click();
    });
    EXPECT_EQ(Ertek("system.dbf", "TULAJDONOS"), "Új Kft.");
    EXPECT_EQ(Ertek("system.dbf", "KELLSOUND"), "True");
    EXPECT_EQ(Ertek("system.dbf", "KELLJELSZO"), "False");
    EXPECT_EQ(Ertek("system.dbf", "KELLLOGO"), "False");
    EXPECT_EQ(Ertek("system1.dbf", "SZAM3"), "1");
    EXPECT_EQ(Ertek("system1.dbf", "SZAM1"), "0") << "the graphic box was clear";
    EXPECT_EQ(Ertek("system1.dbf", "STRING3"), "A");
    EXPECT_TRUE(runtime.kellSound);
    EXPECT_FALSE(runtime.kellJelszo);
    EXPECT_FALSE(runtime.kellLogo);
    EXPECT_EQ(runtime.tulajdonos, "Új Kft.");
    EXPECT_EQ(runtime.telephelyKod, "A");
    // SZORZO1 was not touched in the dialog; saving still loads it and the other untouched
    // settings into the runtime.
    EXPECT_DOUBLE_EQ(runtime.szorzo1, 1.1);
    EXPECT_TRUE(runtime.kellSzoveg);
    EXPECT_EQ(runtime.szSzoveg, "Köszönjük");
    // hangok holds the sounds played; only "enter" is recorded, because sounds were off until this
    // save.
    EXPECT_EQ(hangok, QStringList{"enter"}) << "sounds are on now";
    // No new password was typed, so the stored hash still matches the fixture's password.
    EXPECT_TRUE(data::JelszoEgyezik(runtime.jelszo, "tavaszig"));
}

TEST_F(Regisztracio, CancellingKeepsTheTablesAsTheyWere) {
    Megnyit([&](Tregisztracio& r) {
        Beir(r.Mezo(r.Tzsystem, "TULAJDONOS"), "Elvetett", r.Mezo(r.Tzsystem, "TULAJDON1"));
        r.RadioButton4->click();
        r.BitBtn2->Click();
    });
    EXPECT_EQ(Ertek("system.dbf", "TULAJDONOS"), "Bemutató KFT");
    EXPECT_EQ(Ertek("system.dbf", "KELLSOUND"), "False");
    EXPECT_FALSE(runtime.kellSound);
    // Cancelling loads nothing into the runtime, so the owner name stays blank as the fixture left
    // it.
    EXPECT_EQ(runtime.tulajdonos, "");
}

TEST_F(Regisztracio, TheCentralDirectoryMustHoldTheDatabase) {
    const QString munka = QDir::currentPath();
    QDir::setCurrent(path(""));
    // The guard restores the working directory even when an ASSERT returns early from the test.
    const auto vissza = qScopeGuard([&] { QDir::setCurrent(munka); });
    ASSERT_TRUE(QDir(path("")).mkdir("szerver"));
    // An empty file is enough here: the directory check is shown to need only a system.dbf in
    // place.
    QFile(path("szerver/system.dbf")).open(QIODevice::WriteOnly);
    const QString szerver = path("szerver") + "/";
    Megnyit([&](Tregisztracio& r) {
        platform::TDBEdit* halo = r.Mezo(r.tzsystem_lok, "NET_UTVONA");
        for (const char* rossz : {"/nincs/ilyen/", ""}) {
            // Blank too, though the working directory holds a system.dbf.
            dialogs.ExpectMessage("Nem található az adatbázis a megadott helyen.");
            Beir(halo, rossz, r.Mezo(r.tzsystem_lok, "LOK_UTVONA"));
            // A refused path is not kept: the field's stored value is still the central path the
            // runtime already names.
            EXPECT_EQ(r.tzsystem_lok->FieldByName("NET_UTVONA")->AsString(), runtime.netUtvona) << "not stored";
        }
        Beir(halo, szerver, r.Mezo(r.tzsystem_lok, "LOK_UTVONA"));
        EXPECT_EQ(r.tzsystem_lok->State(), platform::dsBrowse) << "posted at once";
        r.BitBtn2->Click();
    });
    runtime.netUtvona.swap(runtime.lokUtvona);
    EXPECT_EQ(Ertek("system.dbf", "NET_UTVONA"), szerver) << "in the local copy";
    runtime.netUtvona.swap(runtime.lokUtvona);
    EXPECT_EQ(Ertek("system.dbf", "NET_UTVONA"), runtime.netUtvona) << "the central one is untouched";
}

TEST_F(Regisztracio, SoundButtonsPlayQuotedFileNamesAndStoreTheNameAfterWav) {
    // The stored name is played from the wav/ folder beside the data.
    const QString munka = QDir::currentPath();
    QDir::setCurrent(path(""));
    const auto vissza = qScopeGuard([&] { QDir::setCurrent(munka); });
    ASSERT_TRUE(QDir(path("")).mkdir("wav"));
    // The name holds a space, an accented letter and single quotes, to test how the play command
    // quotes it.
    QFile(path("wav/csengő 'a'.wav")).open(QIODevice::WriteOnly);
    Megnyit([&](Tregisztracio& r) {
        dialogs.ExpectOpenFile("/usr/share/prog/wav/csengő 'a'.wav");
        r.BitBtn6->Click();
        dialogs.ExpectOpenFileCancelled();
        r.BitBtn6->Click();
        r.BitBtn8->Click();  // "Hang ok" on the first row
        EXPECT_EQ(r.Tzhang->FieldByName("HANGFILE")->AsString(), "csengő 'a'.wav");
        r.BitBtn7->Click();
        r.BitBtn2->Click();
    });
    // Each single quote becomes '\'' inside single quotes. The first command plays the chosen
    // absolute path; the cancelled pick adds no command; the second plays the stored name from
    // ./wav/.
    EXPECT_EQ(parancsok, (QStringList{"play '/usr/share/prog/wav/csengő '\\''a'\\''.wav'  &",
                                      "play './wav/csengő '\\''a'\\''.wav' &"}));
    // Worked example: after the first "/wav/" the rest is "b/wav/" plus 40 c's, 46 characters;
    // keeping 30 leaves "b/wav/" (6) and 24 c's.
    EXPECT_EQ(Tregisztracio::HangFajl("/a/wav/b/wav/" + QString(40, QLatin1Char('c'))),
              "b/wav/" + QString(24, QLatin1Char('c')))
        << "after the first /wav/, at most 30 characters";
}

TEST_F(Regisztracio, TheSettingsPasswordChangesOnlyWithTheOldOneAndTwoEqualNewOnes) {
    Megnyit([&](Tregisztracio& r) {
        struct Case {
            const char *regi, *uj, *ujra, *uzenet;
        };
        // Order matters: a wrong old password, a mismatched repeat and an empty new pair are each
        // refused with a message before the valid change succeeds.
        const Case cases[] = {{"nyár", "tel", "tel", "A régi jelszó nem egyezik a tárolttal."},
                              {"tavaszig", "tel", "tél", "Az új jelszó és a megismétlése nem egyezik."},
                              {"tavaszig", "", "", "Az új jelszó és a megismétlése nem egyezik."},
                              {"tavaszig", "tél", "tél", "Az új jelszó érvénybe lépett."}};
        for (const Case& c : cases) {
            r.Edit2->SetText(QString::fromUtf8(c.regi));
            r.Edit3->SetText(QString::fromUtf8(c.uj));
            r.Edit4->SetText(QString::fromUtf8(c.ujra));
            dialogs.ExpectMessage(QString::fromUtf8(c.uzenet));
            r.BitBtn5->Click();
        }
        dialogs.ExpectMessage("Az embléma betöltése megtörtént.");
        r.Image1Click();
        // The font dialog answers Times, and the button stores that family name in SZOVEG1 of
        // system_plus.dbf.
        dialogs.ExpectFont(QFont("Times"));
        r.BitBtn9->Click();
        EXPECT_EQ(r.Tzsystem_plus->FieldByName("SZOVEG1")->AsString(), "Times");
        r.BitBtn2->Click();
    });
    EXPECT_TRUE(data::JelszoEgyezik(runtime.jelszo, "tél"));
    EXPECT_TRUE(data::JelszoEgyezik(Ertek("system.dbf", "JELSZO"), "tél"));
    // Only a hash is stored: the table holds no plain copy of the new password.
    EXPECT_FALSE(Ertek("system.dbf", "JELSZO").contains("tél"));
}

// The reporting page: a refused entry keeps the dialog open and saves
// nothing; what is saved has the secrets sealed in the workstation's local
// copy, and they are never shown again.
TEST_F(Regisztracio, TheNavPageSealsTheSecretsAndNeverShowsThemAgain) {
    // Key file that seals the reporting secrets, placed in the test directory so the test can open
    // the sealed values with it below.
    ablak->NavKulcsFajl = path("nav.key");
    const QString jelszo = "Titkos!2024", alairo = "ab-12cd-34ef56ab78cd9012EFGH3456", csere = "1A2B3C4D5E6F7G8H";
    Megnyit([&](Tregisztracio& r) {
        EXPECT_EQ(r.Label1->Caption(), "nincs megadva");
        // The reporting page is the control's last page.
        r.PageControl1->setCurrentIndex(r.PageControl1->count() - 1);
        r.CheckBox4->click();
        r.ComboBox1->SetText(QLatin1String(nav::kTestServiceUrl));
        Beir(r.Edit6, "tesztuser01", r.Edit7);
        Beir(r.Edit7, jelszo, r.Edit8);
        Beir(r.Edit8, alairo, r.Edit9);
        Beir(r.Edit9, csere.left(15), r.Edit6);
        // A 15-character exchange key is refused; the dialog stays open with the typed values so
        // the key can be corrected to 16 characters.
        dialogs.ExpectMessage("A cserekulcs pontosan 16 karakter.");
        r.BitBtn1->Click();
        EXPECT_TRUE(r.isVisible()) << "the dialog stays open";
        EXPECT_EQ(r.Edit8->Text(), alairo) << "what was typed stays for correcting";
        Beir(r.Edit9, csere, r.Edit6);
        dialogs.ExpectMessage("Köszönjük hogy használja a programot.");
        r.BitBtn1->Click();
    });
    const nav::DataDirs dirs{runtime.netUtvona.toStdString(), runtime.lokUtvona.toStdString()};
    // Settings are loaded from both directories, the same way the program reads them.
    const nav::StoredSettings s = nav::LoadSettings(engine::Engine::global(), dirs);
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.login, "tesztuser01");
    EXPECT_EQ(s.address, QLatin1String(nav::kTestServiceUrl));
    nav::SecretBox box(path("nav.key"));
    // The password is sealed as its hash, not as the plain text, while the two keys are sealed as
    // typed.
    EXPECT_EQ(box.Open("JELSZO", s.passwordHash), nav::PasswordHash(jelszo));
    EXPECT_EQ(box.Open("ALAIRKULCS", s.signatureKey), alairo);
    EXPECT_EQ(box.Open("CSEREKULCS", s.exchangeKey), csere);
    // Neither data file may contain any secret or the password hash in plain bytes.
    for (const QString& fajl : {runtime.netUtvona + "navbeall.dbf", runtime.lokUtvona + "navbeall.dbf"}) {
        QFile f(fajl);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << fajl.toStdString();
        const QByteArray tartalom = f.readAll();
        for (const QString& titok : {jelszo, alairo, csere, nav::PasswordHash(jelszo)})
            EXPECT_FALSE(tartalom.contains(titok.toUtf8())) << fajl.toStdString();
    }
    // Reopening shows the stored login and the enabled switch, but leaves the three secret fields
    // blank and only reports them as stored.
    Megnyit([&](Tregisztracio& r) {
        EXPECT_TRUE(r.CheckBox4->Checked());
        EXPECT_EQ(r.Edit6->Text(), "tesztuser01");
        for (platform::TEdit* e : {r.Edit7, r.Edit8, r.Edit9}) EXPECT_TRUE(e->Text().isEmpty());
        for (platform::TLabel* l : {r.Label1, r.Label2, r.Label3}) EXPECT_EQ(l->Caption(), "tárolva");
        r.BitBtn2->Click();
    });
}

}  // namespace
}  // namespace app
