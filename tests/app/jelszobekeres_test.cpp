// The employee sign-in through the password prompt, driven by the
// scripted dialog driver: who signs in with what, how many prompts come,
// and what "Dolgozó váltás" keeps.
#include <QTest>

#include "app/UJelszobekeres.h"
#include "data/jelszo.h"
#include "data/qt/register_fixture.h"

namespace app {
namespace {

using data::JelszoHash;

class Belepes : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        alap = data::TAlapBeallitas::Olvas(
            "beallitasi_jelszo = tavaszig\ndolgozo = 001 ; 1.dolgozó ; 1 ; igen\ndolgozo = 002 ; 2.dolgozó ; 2 ; "
            "nem\n");
        runtime.jelszo = JelszoHash("tavaszig");
        runtime.beirtJelszo = "1234567";
        runtime.dolgozoMutat = [this](const QString& szoveg) { cimke = szoveg; };
        prompt.reset(platform::CreateForm<TJelszobekeres>(runtime));
        belepes = std::make_unique<TBelepes>(*adat, runtime, *prompt, alap);
    }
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
        dialogs.ExpectMessage(data::BelepesiTajekoztato(alap));
        for (const QString& b : beirasok)
            dialogs.ExpectForm<TJelszobekeres>([b](TJelszobekeres& p) {
                for (QChar c : b) {
                    if (c == QLatin1Char('\b'))
                        QTest::keyClick(p.BitBtn1, Qt::Key_Backspace);
                    else
                        QTest::keyClick(p.BitBtn1, c.toLatin1());
                }
                EXPECT_EQ(p.csillagsor->Caption(), QString(b.size(), QLatin1Char('#')));
                QTest::keyClick(p.BitBtn1, Qt::Key_Return);
            });
    }

    data::TAlapBeallitas alap;
    QString cimke;
    std::unique_ptr<TJelszobekeres> prompt;
    std::unique_ptr<TBelepes> belepes;
};

TEST_F(Belepes, TheFirstMatchingEmployeeSignsInWithTheThirdCharacterOfItsCode) {
    Dolgozok();
    Varja({"1"});
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoKod, "1") << "characters 3 to 5 of 001";
    EXPECT_EQ(runtime.dolgozoNev, "Első Főnök");
    EXPECT_TRUE(runtime.teljesJog);
    EXPECT_EQ(cimke, "1 Első Főnök");
    EXPECT_TRUE(data::JelszoEgyezik(runtime.jelszo, "1")) << "the employee's password is the current one";

    runtime.dolgozoKod = "XXX";
    runtime.beirtJelszo = "1234567";
    Varja({"2"});
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoNev, "Második") << "the first of two alike in the table's physical order";
    EXPECT_FALSE(runtime.teljesJog);
}

TEST_F(Belepes, ThreeFailedPromptsLeaveNobodySignedInAndNoMessage) {
    Dolgozok();
    Varja({"abc", "9", "ABC "});
    prompt->OnDeactivate = [this](platform::TForm&) { belepes->Belepes(); };  // the main window again
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoKod, "XXX") << "a password in another case does not match";
    EXPECT_TRUE(cimke.isEmpty());
}

TEST_F(Belepes, TheSettingsPasswordEndsThePromptingForLaterActivationsToo) {
    Dolgozok();
    Varja({"tavaszig"});
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoKod, "XXX");
    dialogs.ExpectMessage(data::BelepesiTajekoztato(alap));
    belepes->Belepes();  // the next activation: the message only
    Varja({"2"});
    belepes->DolgozoValtas();
    EXPECT_EQ(runtime.dolgozoKod, "2");
}

TEST_F(Belepes, AHandOverThatFailsKeepsTheNameAndRightsButNotTheCode) {
    Dolgozok();
    Varja({"1"});
    belepes->Belepes();
    Varja({"7", "8", "9"});
    belepes->DolgozoValtas();
    EXPECT_EQ(runtime.dolgozoKod, "XXX");
    EXPECT_EQ(runtime.dolgozoNev, "Első Főnök");
    EXPECT_TRUE(runtime.teljesJog);
    EXPECT_EQ(cimke, "1 Első Főnök");
    Varja({"1"});
    belepes->DolgozoValtas();
    EXPECT_EQ(runtime.dolgozoKod, "1") << "the previous employee's password signs in again";
}

TEST_F(Belepes, BackspaceIsPartOfThePasswordAndClearTextIsReplacedByAHash) {
    Dolgozok();
    Varja({"x\b"});
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoNev, "Visszatörlő");

    runtime.dolgozoKod = "XXX";  // as after the main window's initialisation
    runtime.beirtJelszo = "1234567";
    Varja({"regi"});
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoNev, "Régi Tábla");
    const QString tarolt = Oszlop("uzletkotok.dbf", "JELSZO").last();
    EXPECT_TRUE(data::JelszoHashE(tarolt)) << tarolt.toStdString();
    EXPECT_TRUE(data::JelszoEgyezik(tarolt, "regi"));
}

TEST_F(Belepes, AnEmptyEmployeesTableSignsNobodyIn) {
    Varja({"1", "2", ""});
    belepes->Belepes();
    EXPECT_EQ(runtime.dolgozoKod, "XXX");
}

}  // namespace
}  // namespace app
