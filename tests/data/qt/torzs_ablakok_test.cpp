// The seven smaller registers driven through the scripted dialog driver:
// their typed search with its bounds and case rules, their filters, the
// edit panel with its checks and messages, presets of the picker protocol
// and appending under the append lock.
#include <QTableView>
#include <QTest>
#include <cerrno>
#include <functional>
#include <map>

#include "data/Uafakodok.h"
#include "data/Ucikkfocsoportok.h"
#include "data/Umegyek.h"
#include "data/Unaptar.h"
#include "data/Uuzletkotok.h"
#include "data/Uvalutak.h"
#include "data/Uvarosok.h"
#include "data/Uvtsz.h"
#include "data/jelszo.h"
#include "engine/file_io.h"
#include "engine/lock_offsets.h"
#include "register_fixture.h"

namespace data::testing {
namespace {

using platform::mrYes;

// Builds one row for Feltolt from a code and a name; only the name is decoded from UTF-8, because
// the accented letters sit there. For example, R("9021", "Győr") gives {KOD: "9021", NEV: "Győr"}.
QVariantMap R(const char* kod, const char* nev) { return {{"KOD", kod}, {"NEV", QString::fromUtf8(nev)}}; }

// Fixture for the register forms. Every test starts from the same small tables, and each form is
// driven from a script that runs while the form is shown modally.
class Regiszterek : public RegisterTest {
protected:
    // The base set-up runs first, because it provides the scratch directory and the data module
    // that Feltolt writes through. Rows are appended in the order listed, and Oszlop later reports
    // them in that physical order.
    void SetUp() override {
        RegisterTest::SetUp();
        // The apostrophe in O'Falu and the double quotes around Nagy are here for the filter test,
        // which searches for text holding either kind of quote.
        Feltolt("varosok.dbf", {R("9021", "Győr"), R("7621", "Pécs"), R("4200", "Hajdúszoboszlói tanya"),
                                R("1111", "O'Falu"), R("2222", "\"Nagy\" Rét")});
        Feltolt("megyek.dbf", {R("GY", "Győr-Moson-Sopron"), R("BA", "Baranya")});
        // Régi 'peso' carries single quotes for the currency filter case, which uses field index
        // 1.
        Feltolt("valutak.dbf", {R("EUR", "Euró"), R("USD", "Amerikai dollár"), R("XXQ", "Régi 'peso'")});
        Feltolt("itjsztj.dbf", {R("8471300000", "Számítógép"), R("8528", "Monitor")});
        Feltolt("focsoportok.dbf", {R("ABC", "Alkatrész"), R("VIL", "Világítás")});
        Feltolt("uzletkotok.dbf", {R("001", "Kiss Péter"), R("002", "Nagy Anna")});
        // Calendar codes are month.day texts, so the typed search "03" lands on 03.15.
        Feltolt("naptar1.dbf", {R("01.15", "Lóránt"), R("03.15", "Nemzeti ünnep"), R("04.01", "Bolondok \"napja\"")});
    }

    // Creates the form through platform::CreateForm with the data module and run-time, and owns it
    // in a unique_ptr. The form is destroyed when the test's pointer leaves scope, which may be
    // after several Megnyit calls on it.
    template <class T>
    std::unique_ptr<T> Ablak() {
        return std::unique_ptr<T>(platform::CreateForm<T>(*adat, runtime));
    }
    // Lets table-driven cases name a register by its class name as text.
    std::unique_ptr<TTorzsAblak> Ablak(const QString& nev) {
        // The map is a function-local static and is built once. Each entry forwards to the typed
        // Ablak<T> on the fixture passed in, not on a captured one.
        static const std::map<QString, std::function<std::unique_ptr<TTorzsAblak>(Regiszterek&)>> gyarak = {
            {"Tfvarosok", [](Regiszterek& t) { return t.Ablak<Tfvarosok>(); }},
            {"Tfmegyek", [](Regiszterek& t) { return t.Ablak<Tfmegyek>(); }},
            {"Tfvalutak", [](Regiszterek& t) { return t.Ablak<Tfvalutak>(); }},
            {"Tvtsz", [](Regiszterek& t) { return t.Ablak<Tvtsz>(); }},
            {"Tcikkfocsoportok", [](Regiszterek& t) { return t.Ablak<Tcikkfocsoportok>(); }},
            {"Tfuzletkotok", [](Regiszterek& t) { return t.Ablak<Tfuzletkotok>(); }},
            {"Tnaptar", [](Regiszterek& t) { return t.Ablak<Tnaptar>(); }},
        };
        // at throws std::out_of_range for a name missing from the map, so a misspelt case name
        // fails the test instead of opening nothing.
        return gyarak.at(nev)(*this);
    }
    // Shows the register modally and runs the script inside it.
    void Megnyit(TTorzsAblak& ablak, const std::function<void(TTorzsAblak&)>& script) {
        // The script is registered before ShowModal because ShowModal blocks until the form
        // closes. The dialog driver runs the script while the form is up. Every script in this
        // file ends by clicking BitBtn1 or BitBtn2, or by pressing Escape, to close it. Capturing
        // by reference is sound because the script and the form outlive the ShowModal call.
        dialogs.ExpectForm(ablak.Name(), [&](platform::TForm&) { script(ablak); });
        ablak.ShowModal();
    }
    // Reads KOD from the current record of the form's table, showing where a search or preset left
    // the cursor.
    static QString Kod(TTorzsAblak& a) { return a.Tabla->FieldByName("KOD")->AsString(); }
    // Keys go to the grid's view, because that is where the typed search is tested.
    static void Gepel(TTorzsAblak& a, const QString& text) { Billentyuk(a.DBGrid1->View(), text); }
    // Types into a panel field and leaves it, as a user does.
    static void Beir(TTorzsAblak& a, QWidget* mezo, const QString& text, QWidget* kovetkezo) {
        // The window is activated and awaited because focus moves only take effect in an active
        // window. The field checks run when focus leaves a field. ASSERT_TRUE here returns only
        // from Beir, not from the calling test.
        a.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
        mezo->setFocus();
        // Selecting everything first makes the typed text replace the field's old content rather
        // than add to it.
        if (auto* e = qobject_cast<QLineEdit*>(mezo)) e->selectAll();
        Billentyuk(mezo, text);
        // Moving focus away is what makes the form check the field, so any expected message must
        // be queued before Beir is called.
        kovetkezo->setFocus();
    }
};

// Each case opens a fresh form, types into its grid and checks three things: the found code, the
// search text shown in betuk, and whether the "nincs" sound was played. Together these cover which
// tag is searched first, where the text is cut off and whether it is upper-cased.
TEST_F(Regiszterek, TypedSearchFollowsEachRegistersBoundsAndCaseRule) {
    struct Case {
        const char* ablak;
        const char* gepelt;
        const char* kod;  // "" : nothing found
    };
    const Case cases[] = {
        {"Tfvarosok", "902", "9021"},              // code tag first
        {"Tfvarosok", "pé", "7621"},               // upper-cased, then the name tag
        {"Tfvarosok", "hajdúszoboszlói", "4200"},  // 15 characters: the name bound
        {"Tfvarosok", "hajdúszoboszlói ", ""},     // 16 characters: beyond it
        {"Tfmegyek", "gy", "GY"},
        {"Tfmegyek", "bar", "BA"},
        {"Tfvalutak", "us", "USD"},
        {"Tfvalutak", "amer", "USD"},
        {"Tvtsz", "8471300000", "8471300000"},  // the code bound of 10
        {"Tvtsz", "MON", "8528"},
        {"Tvtsz", "mon", ""},  // characters as typed: no lower-case names
        {"Tcikkfocsoportok", "AB", "ABC"},
        {"Tcikkfocsoportok", "ab", ""},
        {"Tcikkfocsoportok", "VILÁGÍTÁS", "VIL"},
        {"Tfuzletkotok", "00", "001"},
        {"Tfuzletkotok", "nagy", "002"},
        {"Tnaptar", "03", "03.15"},
        // Every fixed bound at its limit and one past it (where a longer
        // text would match).
        {"Tfvarosok", "9021", "9021"},                        // code bound 4
        {"Tfmegyek", "jász-nagykun-szolnok", "JN"},           // name bound 20
        {"Tfmegyek", "jász-nagykun-szolnok ", ""},
        {"Tfvalutak", "eur", "EUR"},                          // code bound 3
        {"Tfvalutak", "kelet-karibi dollár ", "XCD"},         // name bound 20
        {"Tfvalutak", "kelet-karibi dollár (", ""},
        {"Tvtsz", "84713000001", ""},                         // code bound 10
        {"Tvtsz", "SZÁMÍTÓGÉP-TARTO", "8473"},                // name bound 16
        {"Tvtsz", "SZÁMÍTÓGÉP-TARTOZ", ""},
        {"Tfuzletkotok", "kovácsné szabó erzsé", "003"},      // name bound 20
        {"Tfuzletkotok", "kovácsné szabó erzséb", ""},
    };
    // These rows have codes or names longer than the bounds under test. A typed text one character
    // past a bound would still match the stored value if the bound were not applied, which makes
    // the "" cases meaningful.
    Feltolt("megyek.dbf", {R("JN", "Jász-Nagykun-Szolnok megye")});
    Feltolt("valutak.dbf", {R("XCD", "Kelet-karibi dollár (XCD)")});
    Feltolt("itjsztj.dbf", {R("8471300000123", "Gépalkatrész"), R("8473", "Számítógép-tartozék")});
    Feltolt("uzletkotok.dbf", {R("003", "Kovácsné Szabó Erzsébet")});
    // With kellSound on, the fixture's hang routine records each sound code into hangok, so a
    // failed search can be seen as "nincs".
    runtime.kellSound = true;
    for (const Case& c : cases) {
        // Cleared per case so that a sound from an earlier case cannot satisfy or break the next
        // one.
        hangok.clear();
        // A new form for each case means the typed search starts with an empty text.
        auto ablak = Ablak(c.ablak);
        Megnyit(*ablak, [&](TTorzsAblak& a) {
            Gepel(a, QString::fromUtf8(c.gepelt));
            // A case counts as found when its kod is non-empty, which is tested by its first
            // character not being NUL.
            const bool talalt = *c.kod != 0;
            if (talalt) {
                // The code is checked only on a hit, because a miss case gives no code to compare.
                EXPECT_EQ(Kod(a), c.kod) << c.ablak << " " << c.gepelt;
            }
            // The test expects betuk to be emptied exactly when nothing is found, and to keep text
            // otherwise.
            EXPECT_EQ(a.betuk->Text().isEmpty(), !talalt) << c.ablak << " " << c.gepelt;
            EXPECT_EQ(hangok.contains("nincs"), !talalt) << c.ablak << " " << c.gepelt;
            a.BitBtn2->Click();
        });
    }
}

// "pé" is upper-cased to PÉ. Backspace drops the last letter, leaving P, and the search stays on
// 7621, the only name in the data starting with P.
TEST_F(Regiszterek, BackspaceShortensTheTownSearchAndCurrenciesKeepQuietWithoutSounds) {
    auto varosok = Ablak<Tfvarosok>();
    Megnyit(*varosok, [&](TTorzsAblak& a) {
        Gepel(a, "pé");
        QTest::keyClick(a.DBGrid1->View(), Qt::Key_Backspace);
        EXPECT_EQ(a.betuk->Text(), "P");
        EXPECT_EQ(Kod(a), "7621");
        a.BitBtn2->Click();
    });
    // Sounds are turned off before the currency form. "q" matches no code or name, so betuk ends
    // empty. hangok is never cleared in this test, so the final check covers both forms.
    runtime.kellSound = false;
    auto valutak = Ablak<Tfvalutak>();
    Megnyit(*valutak, [&](TTorzsAblak& a) {
        Gepel(a, "q");
        EXPECT_EQ(a.betuk->Text(), "");
        // Escape is another way to close the form, used instead of BitBtn2.
        QTest::keyClick(a.DBGrid1->View(), Qt::Key_Escape);
    });
    EXPECT_TRUE(hangok.isEmpty()) << "sounds only when sounds are on";
}

// Each case picks a filter field by index in msturomezonev, types the text into mszuro and applies
// it with Return. It then compares the visible codes with kodok, in the form's order.
TEST_F(Regiszterek, FiltersWithQuotesFindWhatTheySay) {
    struct Case {
        const char* ablak;
        int mezo;
        const char* szoveg;
        QStringList kodok;
    };
    // "GYŐR" against the stored Győr shows the match ignores case. The quoted texts show that text
    // with either kind of quote is matched literally.
    const Case cases[] = {
        {"Tfvarosok", 0, "o'f", {"1111"}},  {"Tfvarosok", 0, "\"nagy\"", {"2222"}},
        {"Tfvarosok", 0, "GYŐR", {"9021"}}, {"Tnaptar", 0, "\"napja\"", {"04.01"}},
        {"Tnaptar", 0, "ünnep", {"03.15"}}, {"Tfvalutak", 1, "'peso'", {"XXQ"}},
        {"Tfvalutak", 0, "us", {"USD"}},
    };
    for (const Case& c : cases) {
        auto ablak = Ablak(c.ablak);
        Megnyit(*ablak, [&](TTorzsAblak& a) {
            a.msturomezonev->SetItemIndex(c.mezo);
            a.mszuro->SetText(QString::fromUtf8(c.szoveg));
            QTest::keyClick(a.mszuro, Qt::Key_Return);
            EXPECT_EQ(Lathato(*a.Tabla, "KOD"), c.kodok) << c.ablak << " " << c.szoveg;
            // An empty text followed by Return must switch filtering off altogether, not leave an
            // empty filter in place.
            a.mszuro->SetText("");
            QTest::keyClick(a.mszuro, Qt::Key_Return);
            EXPECT_FALSE(a.Tabla->Filtered());
            a.BitBtn2->Click();
        });
    }
}

// A code set in betuk before the form opens places the picker on that record. BitBtn1 accepts it,
// and betuk keeps the code. Reopening and closing with BitBtn2 turns betuk into "XXX".
TEST_F(Regiszterek, PresetCodesPositionThePickerAndTheChoiceOrXxxComesBack) {
    struct Case {
        const char* ablak;
        const char* elore;
    };
    for (const Case& c :
         {Case{"Tfvarosok", "7621"}, Case{"Tfmegyek", "BA"}, Case{"Tfvalutak", "USD"}, Case{"Tfuzletkotok", "002"}}) {
        auto ablak = Ablak(c.ablak);
        // Set before Megnyit, because the positioning is expected to happen as the form opens.
        ablak->betuk->SetText(c.elore);
        Megnyit(*ablak, [&](TTorzsAblak& a) {
            EXPECT_EQ(Kod(a), c.elore) << c.ablak;
            a.BitBtn1->Click();
        });
        EXPECT_EQ(ablak->betuk->Text(), c.elore) << c.ablak;
        EXPECT_EQ(Kod(*ablak), c.elore) << c.ablak << ": the table stays on the choice";
        // The same form object is shown a second time. It still holds the chosen code in betuk,
        // and only the closing button decides what betuk reads afterwards.
        Megnyit(*ablak, [&](TTorzsAblak& a) { a.BitBtn2->Click(); });
        EXPECT_EQ(ablak->betuk->Text(), "XXX") << c.ablak;
    }
}

// A new town's code is checked as soon as its field is left, not only on saving. The form's own
// record is not treated as a duplicate of itself when modified.
TEST_F(Regiszterek, ATownCodeThatExistsIsRefusedAtOnce) {
    auto v = Ablak<Tfvarosok>();
    Megnyit(*v, [&](TTorzsAblak& a) {
        auto& f = static_cast<Tfvarosok&>(a);
        f.Ujtetel1->Click();
        EXPECT_EQ(runtime.muveletsor, "  >Uj település felvitele ->");
        // Queued before Beir, because the message appears when focus leaves DBEdit1 inside Beir.
        dialogs.ExpectMessage("Már létező irányítószám.");
        Beir(f, f.DBEdit1, "9021", f.DBEdit2);
        EXPECT_EQ(f.Tabla->FieldByName("KOD")->AsString(), "") << "the code is emptied";
        Beir(f, f.DBEdit1, "9999", f.DBEdit2);
        Beir(f, f.DBEdit2, "Újfalu", f.DBEdit1);
        // BitBtn8 saves. Szerkeszt() being false afterwards means the edit panel has closed.
        f.BitBtn8->Click();
        EXPECT_FALSE(f.Szerkeszt());
        EXPECT_EQ(runtime.muveletsor, "  >");
        EXPECT_EQ(Kod(f), "9999") << "back on the record after reopening";

        f.Modositas1->Click();  // its own code is no duplicate
        // No message is queued here, so the check must accept the record's own unchanged code.
        Beir(f, f.DBEdit1, "9999", f.DBEdit2);
        f.BitBtn9->Click();
        f.BitBtn2->Click();
    });
    // The form's table is closed before a second component reads the file through Oszlop.
    v->Tabla->Close();
    // Újfalu was appended after the rows from SetUp, so it is last in physical order.
    EXPECT_EQ(Oszlop("varosok.dbf", "NEV").last(), "Újfalu");
}

// County fields are set straight on the table, bypassing any leave checks, so these messages come
// from the save step.
TEST_F(Regiszterek, CountiesNeedACodeAndANameAndAUniqueCode) {
    auto m = Ablak<Tfmegyek>();
    Megnyit(*m, [&](TTorzsAblak& a) {
        auto& f = static_cast<Tfmegyek&>(a);
        f.Ujtetel1->Click();
        EXPECT_TRUE(f.DBEdit1->isEnabled()) << "the code is typed for a new county only";
        f.Tabla->FieldByName("KOD")->SetAsString("ZA");
        // ZA without a name triggers the incomplete-data message, and the panel stays in edit
        // mode.
        dialogs.ExpectMessage("Hiányos adatmegadás.");
        f.BitBtn8->Click();
        EXPECT_TRUE(f.Szerkeszt());
        // Lower-case "gy" clashes with the existing GY. The test expects the code compared as
        // upper case, and the new record removed after the message.
        f.Tabla->FieldByName("KOD")->SetAsString("gy");
        f.Tabla->FieldByName("NEV")->SetAsString("Másik");
        dialogs.ExpectMessage("Hibás azonosító kód.");
        f.BitBtn8->Click();
        EXPECT_FALSE(f.Szerkeszt()) << "the new county with a taken code is gone";
        EXPECT_EQ(runtime.muveletsor, "  >");
        // The form lists BA before GY, while the file holds them as GY, BA. This shows the form
        // shows the table in an order other than the physical one.
        EXPECT_EQ(Lathato(*f.Tabla, "KOD"), (QStringList{"BA", "GY"}));

        f.Ujtetel1->Click();
        f.Tabla->FieldByName("KOD")->SetAsString("VA");
        f.BitBtn9->Click();  // Mégse removes the new county
        EXPECT_EQ(Lathato(*f.Tabla, "KOD"), (QStringList{"BA", "GY"}));

        f.Ujtetel1->Click();
        f.Tabla->FieldByName("KOD")->SetAsString("ZA");
        f.Tabla->FieldByName("NEV")->SetAsString("Zala");
        // ZA with a name passes the checks and is saved. It then stays the current record, which
        // Modositas1 and Torles1 act on.
        f.BitBtn8->Click();
        EXPECT_FALSE(f.Szerkeszt());
        f.Modositas1->Click();
        // When modifying, the code field is disabled, so an existing county's code cannot be
        // changed from the panel.
        EXPECT_FALSE(f.DBEdit1->isEnabled());
        f.BitBtn9->Click();
        // Answering mrYes confirms the delete. The final Oszlop check shows ZA is gone from the
        // file.
        dialogs.ExpectMessage(" Valóban akarja törölni a megyét ?", mrYes);
        f.Torles1->Click();
        f.BitBtn2->Click();
    });
    m->Tabla->Close();
    EXPECT_EQ(Oszlop("megyek.dbf", "KOD"), (QStringList{"GY", "BA"}));
}

// The VAT code register: a code needs its kind (M or K) and a reason, is
// stored upper case and must be unique; the owner may reword a reason.
TEST_F(Regiszterek, VatCodesNeedAKindAndAReasonAndAUniqueCode) {
    // Two existing codes, one of each kind, for the duplicate check and the final order.
    Feltolt("afakod.dbf", {{{"KOD", "AAM"}, {"TIPUS", "M"}, {"INDOK", QString::fromUtf8("Alanyi adómentes")}},
                           {{"KOD", "ATK"}, {"TIPUS", "K"}, {"INDOK", QString::fromUtf8("Hatályon kívül")}}});
    auto a = Ablak<Tfafakodok>();
    Megnyit(*a, [&](TTorzsAblak& ablak) {
        auto& f = static_cast<Tfafakodok&>(ablak);
        // Each entry misses the code, the kind or the reason, or has a kind other than M or K. The
        // first two entries differ only in the kind.
        const struct {
            const char *kod, *tipus, *indok;
        } hianyos[] = {{"EUE", "", "Másik tagállam"}, {"EUE", "X", "Másik tagállam"}, {"EUE", "K", ""},
                       {"", "K", "Másik tagállam"}};
        for (const auto& h : hianyos) {
            // Labels every failure inside the loop with the case it came from.
            SCOPED_TRACE(std::string(h.kod) + "/" + h.tipus + "/" + h.indok);
            f.Ujtetel1->Click();
            f.Tabla->FieldByName("KOD")->SetAsString(QString::fromUtf8(h.kod));
            f.Tabla->FieldByName("TIPUS")->SetAsString(QString::fromUtf8(h.tipus));
            f.Tabla->FieldByName("INDOK")->SetAsString(QString::fromUtf8(h.indok));
            dialogs.ExpectMessage(QString::fromUtf8("Hiányos adatmegadás: a kód, a típus (M vagy K) és az indok kell."));
            f.BitBtn8->Click();
            EXPECT_TRUE(f.Szerkeszt()) << "the panel stays open";
            // BitBtn9 discards the rejected new record, so the next case starts from a clean
            // append.
            f.BitBtn9->Click();
        }
        f.Ujtetel1->Click();
        // Lower-case "aam" is rejected as a clash with AAM, which shows codes are compared after
        // upper-casing.
        f.Tabla->FieldByName("KOD")->SetAsString("aam");
        f.Tabla->FieldByName("TIPUS")->SetAsString("m");
        f.Tabla->FieldByName("INDOK")->SetAsString("Másik");
        dialogs.ExpectMessage("Hibás azonosító kód.");
        f.BitBtn8->Click();
        EXPECT_FALSE(f.Szerkeszt()) << "a taken code is not kept";

        f.Ujtetel1->Click();
        // Lower-case entries that pass the checks are expected on disk as EUE and K, as the two
        // Oszlop checks below show.
        f.Tabla->FieldByName("KOD")->SetAsString("eue");
        f.Tabla->FieldByName("TIPUS")->SetAsString("k");
        f.Tabla->FieldByName("INDOK")->SetAsString(QString::fromUtf8("Másik tagállamban teljesített ügylet"));
        f.BitBtn8->Click();
        EXPECT_FALSE(f.Szerkeszt());
        f.BitBtn2->Click();
    });
    a->Tabla->Close();
    EXPECT_EQ(Oszlop("afakod.dbf", "KOD"), (QStringList{"AAM", "ATK", "EUE"}));
    EXPECT_EQ(Oszlop("afakod.dbf", "TIPUS"), (QStringList{"M", "K", "K"}));
}

// A new employee needs a code and name, and its password is typed into two fields. When both
// match, the stored JELSZO is a hash that JelszoEgyezik accepts for the clear password.
TEST_F(Regiszterek, EmployeesStoreAPasswordTypedTwiceAlikeAsAHash) {
    auto u = Ablak<Tfuzletkotok>();
    Megnyit(*u, [&](TTorzsAblak& a) {
        auto& f = static_cast<Tfuzletkotok&>(a);
        f.Ujtetel1->Click();
        // Saving the empty new record gives the message. The same record is then filled in and
        // saved.
        dialogs.ExpectMessage("Hibásan kitöltött,üres adatok.");
        f.BitBtn8->Click();
        f.Tabla->FieldByName("KOD")->SetAsString("003");
        f.Tabla->FieldByName("NEV")->SetAsString("Új Dolgozó");
        f.jelszo1->SetText("titok");
        f.jelszo2->SetText("titok");
        f.BitBtn8->Click();
        EXPECT_FALSE(f.Szerkeszt());
        const QString hash = f.Tabla->FieldByName("JELSZO")->AsString();
        EXPECT_TRUE(JelszoHashE(hash)) << hash.toStdString();
        EXPECT_TRUE(JelszoEgyezik(hash, "titok"));
        EXPECT_EQ(f.Tabla->FieldByName("cfonok")->AsString(), "beosztott.");

        struct Valtas {
            const char *egy, *ketto;
        };
        // Two modifications: differing passwords, and both fields empty. The test expects the
        // stored hash to be unchanged after each.
        for (const Valtas& v : {Valtas{"masik", "elteres"}, Valtas{"", ""}}) {
            f.Modositas1->Click();
            f.jelszo1->SetText(v.egy);
            f.jelszo2->SetText(v.ketto);
            f.BitBtn8->Click();
            EXPECT_EQ(f.Tabla->FieldByName("JELSZO")->AsString(), hash) << "unchanged: " << v.egy << "/" << v.ketto;
        }

        f.Ujtetel1->Click();
        f.Tabla->FieldByName("KOD")->SetAsString("001");
        f.Tabla->FieldByName("NEV")->SetAsString("Kettős");
        // 001 already exists, so the message appears and the new employee is removed.
        dialogs.ExpectMessage("Már létező azonositó kód.");
        f.BitBtn8->Click();
        EXPECT_FALSE(f.Szerkeszt()) << "the new employee with a taken code is gone";
        f.BitBtn2->Click();
    });
    u->Tabla->Close();
    EXPECT_EQ(Oszlop("uzletkotok.dbf", "KOD"), (QStringList{"001", "002", "003"}));
    // contains compares whole values, so this checks that no row stores the password as plain
    // text.
    EXPECT_FALSE(Oszlop("uzletkotok.dbf", "JELSZO").contains("titok")) << "never in the clear";
}

// The calendar checks each field when it is left. A duplicate code gives a message, and leaving
// the name empty gives another and fills in "Hibás megnevezés".
TEST_F(Regiszterek, CalendarChecksItsFieldsWhenTheyAreLeft) {
    auto n = Ablak<Tnaptar>();
    Megnyit(*n, [&](TTorzsAblak& a) {
        auto& f = static_cast<Tnaptar&>(a);
        f.Ujtetel1->Click();
        EXPECT_EQ(runtime.muveletsor, "  >Uj naptári nap felvitele ->");
        dialogs.ExpectMessage("Már létező kódszám.");
        Beir(f, f.DBEdit1, "01.15", f.DBEdit2);
        // Queued before focus returns to DBEdit1, because leaving the empty name field raises it.
        dialogs.ExpectMessage(" A megnevezés nem maradhat üresen.");
        f.DBEdit1->setFocus();
        EXPECT_EQ(f.Tabla->FieldByName("NEV")->AsString(), "Hibás megnevezés");
        f.BitBtn9->Click();
        // Three rows were loaded in SetUp; the cancelled new day must not add a fourth.
        EXPECT_EQ(Lathato(*f.Tabla, "KOD").size(), 3) << "the cancelled day is gone";
        f.BitBtn2->Click();
    });
}

TEST_F(Regiszterek, MainGroupsTariffsAndCurrenciesEditAndDelete) {
    auto c = Ablak<Tcikkfocsoportok>();
    Megnyit(*c, [&](TTorzsAblak& a) {
        auto& f = static_cast<Tcikkfocsoportok&>(a);
        // Typing VIL places the form on that group, so Modositas1 and later Torles1 act on it.
        Gepel(f, "VIL");
        f.Modositas1->Click();
        EXPECT_EQ(runtime.muveletsor, "  >Cikkfőcsoportok adatmódosítása ->");
        f.DBComboBox1->Choose("07");
        // The test expects clicking beszerzesbol[2] to set ARK_AR1, checked after saving.
        f.beszerzesbol[2]->click();
        f.Tabla->FieldByName("ARSZORZO")->SetAsFloat(1.25);
        f.BitBtn8->Click();
        EXPECT_EQ(f.Tabla->FieldByName("ARKATEGORI")->AsString(), "07");
        EXPECT_TRUE(f.Tabla->FieldByName("ARK_AR1")->AsBoolean());
        dialogs.ExpectMessage(" Valóban akarja törölni a föcsoportot ?", mrYes);
        f.Torles1->Click();
        EXPECT_EQ(Lathato(*f.Tabla, "KOD"), QStringList{"ABC"});
        f.BitBtn2->Click();
    });

    // A new tariff code is saved from the panel. The cursor ends on it, and the table grows from
    // two rows to three.
    auto v = Ablak<Tvtsz>();
    Megnyit(*v, [&](TTorzsAblak& a) {
        a.Ujtetel1->Click();
        a.Tabla->FieldByName("KOD")->SetAsString("9405");
        a.Tabla->FieldByName("NEV")->SetAsString("Lámpa");
        a.BitBtn8->Click();
        EXPECT_EQ(Kod(a), "9405");
        EXPECT_EQ(Lathato(*a.Tabla, "KOD").size(), 3);
        a.BitBtn2->Click();
    });

    // Currencies have no panel. A new record opens the grid's in-place editor, and both Escape in
    // the editor and Cancel on the table are used to drop it.
    auto p = Ablak<Tfvalutak>();
    Megnyit(*p, [&](TTorzsAblak& a) {
        a.Ujtetel1->Click();
        ASSERT_TRUE(a.DBGrid1->EditorMode()) << "currencies are edited in the grid";
        QTest::keyClick(a.DBGrid1->InplaceEditor(), Qt::Key_Escape);
        a.Tabla->Cancel();
        EXPECT_FALSE(a.DBGrid1->EditorMode());
        // "eu" positions the grid on EUR before the confirmed delete.
        Gepel(a, "eu");
        dialogs.ExpectMessage(" Valóban akarja törölni az adatsort ?", mrYes);
        a.Torles1->Click();
        EXPECT_FALSE(Lathato(*a.Tabla, "KOD").contains("EUR"));
        a.BitBtn2->Click();
    });
}

// A file layer that refuses the append lock a number of times, as when
// another workstation holds it.
class FoglaltAppendZar : public engine::FileIo {
public:
    // Installs itself as the engine's file layer and keeps the one it replaced. The destructor
    // puts that back, so refusals apply only while the object is in scope, which is why the test
    // wraps each one in a block.
    explicit FoglaltAppendZar(int refusals) : refusals_(refusals) { previous_ = engine::setFileIo(this); }
    ~FoglaltAppendZar() override { engine::setFileIo(previous_); }
    // Counts every append-lock request, whether refused or passed on.
    int attempts = 0;

    // Every call other than lock is passed unchanged to the POSIX layer.
    int open(const std::string& p, bool ro) override { return base().open(p, ro); }
    int create(const std::string& p) override { return base().create(p); }
    int close(int fd) override { return base().close(fd); }
    int64_t pread(int fd, void* b, size_t n, uint64_t o) override { return base().pread(fd, b, n, o); }
    int64_t pwrite(int fd, const void* b, size_t n, uint64_t o) override { return base().pwrite(fd, b, n, o); }
    int truncate(int fd, uint64_t s) override { return base().truncate(fd, s); }
    int64_t size(int fd) override { return base().size(fd); }
    int lock(int fd, uint64_t start, uint64_t len) override {
        // Only requests whose start equals kAppendLock are counted or refused. Other lock ranges
        // go straight through.
        if (start == engine::locks::kAppendLock) {
            ++attempts;
            // A negative count refuses forever. Otherwise the post-decrement refuses that many
            // times. With 3, requests one to three return EAGAIN and the fourth reaches the real
            // lock.
            if (refusals_ < 0 || refusals_-- > 0) return EAGAIN;
        }
        return base().lock(fd, start, len);
    }
    int unlock(int fd, uint64_t start, uint64_t len) override { return base().unlock(fd, start, len); }
    bool exists(const std::string& p) override { return base().exists(p); }
    int remove(const std::string& p) override { return base().remove(p); }
    int rename(const std::string& a, const std::string& b) override { return base().rename(a, b); }
    int sync(int fd) override { return base().sync(fd); }
    int syncDirectory(const std::string& d) override { return base().syncDirectory(d); }
    int64_t freeKBytes(const std::string& p) override { return base().freeKBytes(p); }
    time_t modified(const std::string& p) override { return base().modified(p); }

private:
    // Forwarding goes to posixFileIo, not to previous_, so any layer installed before this one is
    // bypassed while it is active.
    static engine::FileIo& base() { return engine::posixFileIo(); }
    int refusals_;
    engine::FileIo* previous_;
};

// The form is given 5 in zarProbak and 1 in zarSzunetMs so the waiting is short.
TEST_F(Regiszterek, ANewCountyWaitsForTheAppendLockAndGivesUpAfterAWhile) {
    auto m = Ablak<Tfmegyek>();
    m->zarProbak = 5;
    m->zarSzunetMs = 1;
    Megnyit(*m, [&](TTorzsAblak& a) {
        {
            FoglaltAppendZar masikGep(3);
            a.Ujtetel1->Click();
            // Three refusals and one granted request make four attempts.
            EXPECT_EQ(masikGep.attempts, 4);
        }
        // The wait ended in success, so the panel is open and the new row is already visible
        // beside the two counties.
        EXPECT_TRUE(a.Szerkeszt());
        EXPECT_EQ(Lathato(*a.Tabla, "KOD").size(), 3) << "appended after the wait";
        a.BitBtn9->Click();
        {
            FoglaltAppendZar masikGep(-1);
            dialogs.ExpectMessage("Egy másik munkahely éppen új tételt vesz fel. Próbálja újra később.");
            a.Ujtetel1->Click();
            // With every request refused, the test expects six attempts for a zarProbak of 5, and
            // then the message.
            EXPECT_EQ(masikGep.attempts, 6);
        }
        // Giving up leaves no panel open, resets the operation line and appends no row.
        EXPECT_FALSE(a.Szerkeszt());
        EXPECT_EQ(runtime.muveletsor, "  >");
        EXPECT_EQ(Lathato(*a.Tabla, "KOD").size(), 2) << "nothing appended";
        a.BitBtn2->Click();
    });
}

}  // namespace
}  // namespace data::testing
