// The employee sign-in through the password prompt, driven by the
// scripted dialog driver: who signs in with what, how many prompts come,
// and what "Dolgozó váltás" keeps.
#include <QTest>

#include "app/UJelszobekeres.h"
#include "data/jelszo.h"
#include "data/qt/register_fixture.h"
#include "documents/bizonylat_lepesek.h"
#include "purchase/bevetel_fajta.h"

namespace app {
namespace {

using data::JelszoHash;

// Fixture for employee sign-in. It parses the base settings from text: a settings password and two
// employee lines. It seeds the runtime with the hash of that password and a placeholder typed
// password, and records in cimke whatever label the runtime is asked to show. A single prompt form
// is created and handed to TBelepes together with the data module, runtime and settings.
class Belepes : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        alap = data::TAlapBeallitas::Olvas(
            "beallitasi_jelszo = tavaszig\ndolgozo = 001 ; 1.dolgozó ; 1 ; igen\ndolgozo = 002 ; 2.dolgozó ; 2 ; "
            "nem\n");
        runtime.jelszo = JelszoHash("tavaszig");
        runtime.beirtJelszo = "1234567";
        // The shown text is kept so tests can read it back. After signing in with "1" it holds
        // "001 Első Főnök". It stays empty when nobody signs in.
        runtime.dolgozoMutat = [this](const QString& szoveg) { cimke = szoveg; };
        prompt.reset(platform::CreateForm<TJelszobekeres>(runtime));
        belepes = std::make_unique<TBelepes>(*adat, runtime, *prompt, alap);
    }
    // Fills uzletkotok.dbf with six employees in this physical order. Rows 002 and ABC share the
    // hash of "2". Row 005's password is upper-case "ABC". Row 006's password contains a backspace
    // character. Row 007 holds the clear text "regi" instead of a hash.
    void Dolgozok() {
        auto d = [](const char* kod, const char* nev, const QString& jelszo, bool fonok) {
            return QVariantMap{{"KOD", kod}, {"NEV", QString::fromUtf8(nev)}, {"JELSZO", jelszo}, {"FONOK", fonok}};
        };
        Feltolt("uzletkotok.dbf",
                {d("001", "Első Főnök", JelszoHash("1"), true), d("002", "Második", JelszoHash("2"), false),
                 d("ABC", "Azonos Jelszavú", JelszoHash("2"), true), d("005", "Nagybetűs", JelszoHash("ABC"), false),
                 d("006", "Visszatörlő", JelszoHash("x\b"), false), d("007", "Régi Tábla", "regi", false)});
    }
    // The information message, then one prompt per entry: each typed key by
    // key and confirmed with Enter.
    void Varja(const QStringList& beirasok) {
        // Each scripted round starts with the information message built from the base settings, so
        // every call expected to prompt must see that message first.
        dialogs.ExpectMessage(data::BelepesiTajekoztato(alap));
        for (const QString& b : beirasok)
            dialogs.ExpectForm<TJelszobekeres>([b](TJelszobekeres& p) {
                for (QChar c : b) {
                    // A backspace in the script is sent as the Backspace key rather than as a
                    // character, so the prompt receives a key press.
                    if (c == QLatin1Char('\b'))
                        QTest::keyClick(p.BitBtn1, Qt::Key_Backspace);
                    else
                        QTest::keyClick(p.BitBtn1, c.toLatin1());
                }
                // The star row grows by one '#' per key, backspace included. For "x\b" it shows
                // "##", which proves the backspace did not erase the "x".
                EXPECT_EQ(p.csillagsor->Caption(), QString(b.size(), QLatin1Char('#')));
                QTest::keyClick(p.BitBtn1, Qt::Key_Return);
            });
    }

    data::TAlapBeallitas alap;
    QString cimke;
    std::unique_ptr<TJelszobekeres> prompt;
    std::unique_ptr<TBelepes> belepes;
};

TEST_F(Belepes, TheFirstMatchingEmployeeSignsInWithItsCode) {
    Dolgozok();
    Varja({"1"});
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoKod, "001");
    EXPECT_EQ(runtime.dolgozoNev, "Első Főnök");
    EXPECT_TRUE(runtime.teljesJog);
    EXPECT_EQ(cimke, "001 Első Főnök");
    EXPECT_TRUE(data::JelszoEgyezik(runtime.jelszo, "1")) << "the employee's password is the current one";

    // Back to the signed-out state for a second sign-in. The password "2" matches both 002 and
    // ABC; the earlier row wins, so the employee without full rights signs in.
    runtime.dolgozoKod = "XXX";
    runtime.beirtJelszo = "1234567";
    Varja({"2"});
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoNev, "Második") << "the first of two alike in the table's physical order";
    EXPECT_FALSE(runtime.teljesJog);
}

TEST_F(Belepes, ThreeFailedPromptsLeaveNobodySignedInAndNoMessage) {
    Dolgozok();
    // None of these match. "abc" and "ABC " differ from 005's "ABC" in case or by a trailing
    // space, and no employee has "9".
    Varja({"abc", "9", "ABC "});
    // Deactivating the prompt calls Belepes again, as the main window's activation would. Only one
    // message and three prompts are scripted, so the re-entry must not start another round.
    prompt->OnDeactivate = [this](platform::TForm&) { belepes->Belepes(); };  // the main window again
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoKod, "XXX") << "a password in another case does not match";
    EXPECT_TRUE(cimke.isEmpty());
}

TEST_F(Belepes, TheSettingsPasswordEndsThePromptingForLaterActivationsToo) {
    Dolgozok();
    // The settings password signs nobody in: the code stays "XXX".
    Varja({"tavaszig"});
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoKod, "XXX");
    dialogs.ExpectMessage(data::BelepesiTajekoztato(alap));
    // On the next activation only the message is expected, no prompt. DolgozoValtas still prompts
    // afterwards and signs in 002 with "2".
    belepes->Belepes();  // the next activation: the message only
    Varja({"2"});
    belepes->DolgozoValtas();
    EXPECT_EQ(runtime.dolgozoKod, "002");
}

TEST_F(Belepes, AHandOverThatFailsKeepsTheNameAndRightsButNotTheCode) {
    Dolgozok();
    Varja({"1"});
    belepes->Belepes();
    // A hand-over with three wrong passwords resets only the code to "XXX". Employee 001's name,
    // full rights and label stay.
    Varja({"7", "8", "9"});
    belepes->DolgozoValtas();
    EXPECT_EQ(runtime.dolgozoKod, "XXX");
    EXPECT_EQ(runtime.dolgozoNev, "Első Főnök");
    EXPECT_TRUE(runtime.teljesJog);
    EXPECT_EQ(cimke, "001 Első Főnök");
    Varja({"1"});
    belepes->DolgozoValtas();
    EXPECT_EQ(runtime.dolgozoKod, "001") << "the previous employee's password signs in again";
}

TEST_F(Belepes, BackspaceIsPartOfThePasswordAndClearTextIsReplacedByAHash) {
    Dolgozok();
    // The stored hash is of the two characters "x\b", and the typed keys produce the same two
    // characters, not an empty password.
    Varja({"x\b"});
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoNev, "Visszatörlő");

    runtime.dolgozoKod = "XXX";  // as after the main window's initialisation
    runtime.beirtJelszo = "1234567";
    Varja({"regi"});
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoNev, "Régi Tábla");
    // last() is row 007, the last one filled. After a clear-text match its JELSZO must hold a hash
    // that still verifies "regi".
    const QString tarolt = Oszlop("uzletkotok.dbf", "JELSZO").last();
    EXPECT_TRUE(data::JelszoHashE(tarolt)) << tarolt.toStdString();
    EXPECT_TRUE(data::JelszoEgyezik(tarolt, "regi"));
}

// Documents carry the signed-in employee's code as their issuer: a
// three-character code whole (not its third character, which would make
// 001, 101 and 201 one issuer), a shorter one as it is.
TEST_F(Belepes, ADocumentStoresTheWholeCodeOfTheSignedInEmployee) {
    // Two employees: one with the three-character code "101" and one with the one-character code
    // "7".
    Feltolt("uzletkotok.dbf", {{{"KOD", "101"}, {"NEV", "Első"}, {"JELSZO", JelszoHash("1")}},
                               {{"KOD", "7"}, {"NEV", "Hetes"}, {"JELSZO", JelszoHash("7")}}});
    runtime.aktev = QStringLiteral("2006");
    std::map<QString, std::unique_ptr<dataset::TTzDbf>> t;
    // Opens the four tables the document steps work on. Each gets a distinct name from the file's
    // base name, e.g. "TzDbfkulbefej" for kulbefej.dbf.
    for (const char* f : {"kulbefej.dbf", "kbtet.dbf", "kbtetwork.dbf", "system.dbf"}) {
        t[QLatin1String(f)] = std::make_unique<dataset::TTzDbf>();
        dataset::TTzDbf& k = *t[QLatin1String(f)];
        k.SetName(QStringLiteral("TzDbf") + QString::fromLatin1(f).section(QLatin1Char('.'), 0, 0));
        k.ShowProgress = false;
        data::BindToCatalogue(k, f, runtime);
        k.Open();
    }
    documents::TBizonylatLepesek l(purchase::BevetelFajta(),
                                   {*t["kulbefej.dbf"], *t["kbtet.dbf"], *t["kbtetwork.dbf"], *t["system.dbf"]},
                                   runtime);
    // Each case signs in afresh, starts a new document, writes one item row and saves. The
    // header's UIKOD must then equal the whole code: "101", not "1".
    for (const auto& [jelszo, kod] : {std::pair{"1", "101"}, {"7", "7"}}) {
        SCOPED_TRACE(kod);
        runtime.dolgozoKod = "XXX";
        runtime.beirtJelszo = "1234567";
        Varja({QLatin1String(jelszo)});
        belepes->Belepes();
        ASSERT_EQ(runtime.dolgozoKod, kod);
        ASSERT_TRUE(l.Uj().isEmpty());
        documents::TTetelSor s;
        s.nev = QStringLiteral("Áru");
        s.keszlet = 1;
        l.MunkaSorIras(1, s);
        ASSERT_TRUE(l.Mentes().tarolva);
        EXPECT_EQ(Oszlop("kulbefej.dbf", "UIKOD").last().trimmed(), kod);
    }
}

TEST_F(Belepes, AnEmptyEmployeesTableSignsNobodyIn) {
    // Dolgozok is not called, so the employees table is empty. No entry signs anyone in, not even
    // the empty third one.
    Varja({"1", "2", ""});
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoKod, "XXX");
}

}  // namespace
}  // namespace app
