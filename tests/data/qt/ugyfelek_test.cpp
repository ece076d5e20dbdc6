// The partners register and its record form, driven as a user drives them
// through the scripted dialog driver: typed search, filters, new, changed
// and deleted partners, the picker protocol and the partner list.
#include <QApplication>
#include <QTableView>
#include <QTest>

#include "data/Ufbevelaimp.h"
#include "data/Uugyfelek.h"
#include "data/Uvarosok.h"
#include "data/ugyfel_lista.h"
#include "register_fixture.h"
#include "report/preview_window.h"

namespace data::testing {
namespace {

using platform::mrNo;
using platform::mrYes;

// Builds one partner row with only the code, first name line and town set; name and town go
// through fromUtf8 so accented literals such as "Győr" reach the table intact.
QVariantMap P(const char* kod, const char* nev, const char* varos = "") {
    return {{"KOD", kod}, {"NEV1", QString::fromUtf8(nev)}, {"VAROS", QString::fromUtf8(varos)}};
}

// The record form and the towns register are created and linked in SetUp, before any register
// exists, because Ablak hands the record form to each register it builds.
class Ugyfelek : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        recordForm.reset(platform::CreateForm<Tfbevelaimp>(*adat, runtime));
        varosok.reset(platform::CreateForm<Tfvarosok>(*adat, runtime));
        recordForm->SetVarosok(varosok.get());
    }
    // Destroys the register first and the record form last, the reverse of their dependency, and
    // only then runs the base teardown.
    void TearDown() override {
        ablak.reset();
        varosok.reset();
        recordForm.reset();
        RegisterTest::TearDown();
    }
    // Replaces any earlier register with a new one over the shared record form.
    Tfugyfelek& Ablak() {
        ablak.reset(platform::CreateForm<Tfugyfelek>(*adat, runtime, recordForm.get()));
        return *ablak;
    }
    void Mintaadatok() {
        Feltolt("ugyfelek.dbf",
                {P("00001", "ALFA KFT", "Győr"), P("00002", "Béta Bt.", "Pécs"), P("00003", "Gamma kft.", "Győr"),
                 P("00004", "Nagy \"Piac\" Kft.", "Sopron"), P("00005", "O'Neil és Fiai", "Budapest"),
                 P("00006", "Rock 'n' \"Roll\" Bt.", "Szeged"), P("00007", "12345678 Kft", "Eger")});
    }
    // Shows the register modally and runs the script inside it.
    void Megnyit(const std::function<void(Tfugyfelek&)>& script) {
        // Reuses an existing register, so a second Megnyit in the same test sees the search text
        // and position the first left, as the picker test checks.
        Tfugyfelek& f = ablak ? *ablak : Ablak();
        // The script is queued before ShowModal because ShowModal does not return until the form
        // closes, and each script here ends by closing it.
        dialogs.ExpectForm<Tfugyfelek>(script);
        f.ShowModal();
    }
    // The code of the table's current record, i.e. where a search, filter or picker left the
    // cursor.
    static QString Kod(Tfugyfelek& f) { return f.Tabla->FieldByName("KOD")->AsString(); }
    // Keys go to the grid's view, not to betuk, so this drives the grid-side typed search.
    static void Gepel(Tfugyfelek& f, const QString& text) { Billentyuk(f.DBGrid1->View(), text); }

    std::unique_ptr<Tfbevelaimp> recordForm;
    std::unique_ptr<Tfvarosok> varosok;
    std::unique_ptr<Tfugyfelek> ablak;
};

TEST_F(Ugyfelek, TypedSearchTriesTheCodeThenTheNameAndSaysNincsWhenNothingMatches) {
    Mintaadatok();
    Megnyit([&](Tfugyfelek& f) {
        // "00003" matches a code directly, and the typed keys are collected in betuk.
        Gepel(f, "00003");
        EXPECT_EQ(Kod(f), "00003") << "a code";
        EXPECT_EQ(f.betuk->Text(), "00003");
        f.betuk->SetText("");
        // "gam" matches no code, so the search falls through to the names and stops on "Gamma
        // kft.", code 00003.
        Gepel(f, "gam");
        EXPECT_EQ(f.betuk->Text(), "GAM") << "typed keys are upper-cased";
        EXPECT_EQ(Kod(f), "00003") << "a name";
        // Typed into the search field itself: searched key by key as well.
        f.betuk->SetText("");
        // Rewinding first shows that typing into betuk itself moves the cursor, not the position
        // the grid search left.
        f.Tabla->First();
        Billentyuk(f.betuk, "béT");
        EXPECT_EQ(f.betuk->Text(), "BÉT");
        EXPECT_EQ(Kod(f), "00002");
        f.betuk->SetText("");
        // Codes have five characters, so a six-character text cannot be a code and must be matched
        // against "12345678 Kft".
        Gepel(f, "123456");
        EXPECT_EQ(Kod(f), "00007") << "six characters: longer than any code, found among the names";
        EXPECT_TRUE(hangok.isEmpty());
        // betuk is not cleared first, so "Q" extends the earlier text to something that matches
        // neither a code nor a name; one "nincs" sound is expected.
        Gepel(f, "Q");
        EXPECT_EQ(f.betuk->Text(), "") << "a failed search empties the search text";
        EXPECT_EQ(hangok, QStringList{"nincs"});
        // SetText triggers no key-by-key search, so only the Enter below searches "B", reaching
        // "Béta Bt.".
        f.betuk->SetText("B");
        QTest::keyClick(f.betuk, Qt::Key_Return);
        EXPECT_EQ(Kod(f), "00002") << "Enter in the search field searches its text";
        f.BitBtn2->Click();
    });
}

TEST_F(Ugyfelek, FiltersFindTheirTextAnywhereInTheChosenFieldQuotesIncluded) {
    Mintaadatok();
    Megnyit([&](Tfugyfelek& f) {
        // szoveg is the filter text, mezo the index chosen in msturomezonev, and kodok the codes
        // expected to stay visible.
        struct Case {
            const char* szoveg;
            int mezo;
            QStringList kodok;
        };
        const Case cases[] = {
            {"kft", 1, {"00001", "00003", "00004", "00007"}},
            {"\"piac\"", 1, {"00004"}},
            {"o'neil", 1, {"00005"}},
            {"'n' \"roll\"", 1, {"00006"}},
            {"győr", 2, {"00001", "00003"}},
            {"0000", 0, {"00001", "00002", "00003", "00004", "00005", "00006", "00007"}},
        };
        // The expected code lists are ascending, which relies on this order being chosen before
        // filtering.
        f.RadioButton1->click();  // by code
        for (const Case& c : cases) {
            // As the cases use it, index 0 filters the code, 1 the name and 2 the town.
            f.msturomezonev->SetItemIndex(c.mezo);
            f.mszuro->SetText(QString::fromUtf8(c.szoveg));
            // Enter applies the filter; "kft" also matching "ALFA KFT" shows case is ignored, and
            // the quoted cases check that quotes in the text are matched as characters.
            QTest::keyClick(f.mszuro, Qt::Key_Return);
            EXPECT_TRUE(f.Tabla->Filtered()) << c.szoveg;
            EXPECT_EQ(Lathato(*f.Tabla, "KOD"), c.kodok) << c.szoveg;
        }
        f.mszuro->SetText("");
        QTest::keyClick(f.mszuro, Qt::Key_Return);
        EXPECT_FALSE(f.Tabla->Filtered()) << "an empty text removes the filter";
        EXPECT_EQ(Lathato(*f.Tabla, "KOD").size(), 7);
        f.BitBtn2->Click();
    });
}

TEST_F(Ugyfelek, NewPartnersGetTheNextCodeAndTheDefaultsAndCancellingRemovesThem) {
    // Collects the breadcrumb as seen from inside the record form, to compare after the register
    // closes.
    QStringList muveletsor;
    Megnyit([&](Tfugyfelek& f) {
        dialogs.ExpectForm<Tfbevelaimp>([&](Tfbevelaimp& r) {
            muveletsor << runtime.muveletsor;
            // With no rows the next code starts at 00001, and the payment and price defaults are
            // preset.
            EXPECT_EQ(r.Mezo("KOD")->Text(), "00001") << "the first partner of an empty table";
            EXPECT_EQ(r.DBComboBox1->Text(), "Készpénz");
            EXPECT_EQ(r.DBComboBox2->Text(), "1, Kisker ár");
            r.DataSource()->DataSet()->FieldByName("NEV1")->SetAsString("Első Kft.");
            r.BitBtn2->Click();
        });
        // BitBtn3 opens the record form for a new partner; the queued script fills the name and
        // confirms.
        f.BitBtn3->Click();
        f.BitBtn2->Click();
    });
    // While the record form is open the breadcrumb gains the new-partner step; on return it goes
    // back to "  >".
    EXPECT_EQ(muveletsor, QStringList{"  >Uj ügyfél ->"});
    EXPECT_EQ(runtime.muveletsor, "  >") << "the breadcrumb is restored";
    ablak->Tabla->Close();  // an exclusive table writes its header when closed
    // Oszlop reads the file on disk, so it only sees the posted row after the close above.
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "NEV1"), QStringList{"Első Kft."});
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "FIZMOD"), QStringList{"Készpénz"});

    // The file keeps 00001 here, as the final check shows, so this row is added after it.
    Feltolt("ugyfelek.dbf", {P("00041", "Negyvenegy Bt.")});
    Megnyit([&](Tfugyfelek& f) {
        dialogs.ExpectForm<Tfbevelaimp>([&](Tfbevelaimp& r) {
            // The next code is the last code plus one, kept at five digits: 00041 gives 00042.
            EXPECT_EQ(r.Mezo("KOD")->Text(), "00042");
            // Cancelling must remove the row appended for the new partner, so the file still holds
            // only 00001 and 00041.
            r.BitBtn3->Click();  // Mégse
        });
        f.Ujtetel1->Click();
        f.BitBtn2->Click();
    });
    ablak->Tabla->Close();
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "KOD"), (QStringList{"00001", "00041"})) << "the cancelled partner is gone";
}

TEST_F(Ugyfelek, ALastCodeThatIsNoNumberStopsTheNewPartner) {
    Feltolt("ugyfelek.dbf", {P("ABCDE", "Betűs kód")});
    Megnyit([&](Tfugyfelek& f) {
        // The next code cannot be computed from "ABCDE", so the conversion message is shown and no
        // record form opens.
        dialogs.ExpectMessage("'ABCDE' is not a valid integer value");
        f.BitBtn3->Click();
        f.BitBtn2->Click();
    });
    // No row was added, and the breadcrumb below is restored even though no record form opened.
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "KOD"), QStringList{"ABCDE"});
    EXPECT_EQ(runtime.muveletsor, "  >");
}

TEST_F(Ugyfelek, ChangingAndDeletingAPartner) {
    Mintaadatok();
    Megnyit([&](Tfugyfelek& f) {
        // Positions on 00002 so the change and the deletes below act on that partner.
        Gepel(f, "00002");
        dialogs.ExpectForm<Tfbevelaimp>([&](Tfbevelaimp& r) {
            EXPECT_EQ(runtime.muveletsor, "  >Ügyfél adatmodositás ->");
            r.DataSource()->DataSet()->FieldByName("CIM")->SetAsString("Fő utca 1.");
            r.BitBtn2->Click();
        });
        // BitBtn4 opens the record form on the current partner with the modify breadcrumb.
        f.BitBtn4->Click();
        EXPECT_EQ(f.Tabla->FieldByName("CIM")->AsString(), "Fő utca 1.");
        dialogs.ExpectForm<Tfbevelaimp>([&](Tfbevelaimp& r) {
            r.DataSource()->DataSet()->FieldByName("CIM")->SetAsString("elvetett");
            r.BitBtn3->Click();
        });
        // The second script changes CIM and then cancels, so the value saved above must survive.
        f.BitBtn4->Click();
        EXPECT_EQ(f.Tabla->FieldByName("CIM")->AsString(), "Fő utca 1.") << "Mégse drops a change";
        // The first delete is answered No and must leave the cursor on 00002; the second answered
        // Yes deletes it, and each question plays one "kerdes" sound.
        dialogs.ExpectMessage(" Valóban akarja törölni az adatsort ?", mrNo);
        f.BitBtn5->Click();
        EXPECT_EQ(Kod(f), "00002");
        dialogs.ExpectMessage(" Valóban akarja törölni az adatsort ?", mrYes);
        f.BitBtn5->Click();
        f.BitBtn2->Click();
    });
    EXPECT_EQ(hangok, (QStringList{"kerdes", "kerdes"}));
    EXPECT_FALSE(Oszlop("ugyfelek.dbf", "KOD").contains("00002"));
    // Seven sample partners minus the deleted one.
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "KOD").size(), 6);
}

TEST_F(Ugyfelek, PickerLeavesXxxOrTheTablePositionedOnTheChoiceWithoutFilter) {
    Mintaadatok();
    Megnyit([&](Tfugyfelek& f) {
        // The name filter "kft" keeps 00001, 00003, 00004 and 00007, and the grid search then
        // picks "Gamma kft." among them.
        f.mszuro->SetText("kft");
        QTest::keyClick(f.mszuro, Qt::Key_Return);
        Gepel(f, "gamma");
        // Accepting the choice ends the modal run; afterwards betuk holds the chosen code, the
        // filter is gone and one "bezar" sound was played.
        QTest::keyClick(f.DBGrid1->View(), Qt::Key_Return);  // Enter in the grid is OK
    });
    EXPECT_EQ(ablak->betuk->Text(), "00003");
    EXPECT_EQ(Kod(*ablak), "00003");
    EXPECT_FALSE(ablak->Tabla->Filtered()) << "closing removes the filter";
    EXPECT_EQ(hangok, QStringList{"bezar"});

    // The same register is reused, so Escape is expected to set betuk to "XXX" while the cursor
    // stays on 00003 from the previous choice.
    Megnyit([&](Tfugyfelek& f) { QTest::keyClick(f.DBGrid1->View(), Qt::Key_Escape); });
    EXPECT_EQ(ablak->betuk->Text(), "XXX");
    EXPECT_EQ(Kod(*ablak), "00003") << "leaving changes nothing";
    EXPECT_EQ(hangok, (QStringList{"bezar", "bezar"}));
}

TEST_F(Ugyfelek, TheRecordFormTakesTheTownOfAZipOrAsksTheTownsRegister) {
    // Two towns, so one ZIP is found directly and another is chosen in the towns register.
    Feltolt("varosok.dbf", {{{"KOD", "9021"}, {"NEV", "Győr"}}, {{"KOD", "7621"}, {"NEV", "Pécs"}}});
    Feltolt("ugyfelek.dbf", {P("00001", "ALFA KFT")});
    auto urlap = [&](Tfbevelaimp& r) {
        // The focus changes below need an active window; the ZIP is looked up when focus leaves
        // IRSZAM.
        r.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
        platform::TDBEdit* irszam = r.Mezo("IRSZAM");
        irszam->setFocus();
        QTest::keyClicks(irszam, "9021");
        r.Mezo("VAROS")->setFocus();
        EXPECT_EQ(r.Mezo("VAROS")->Text(), "Győr");

        // "7" is no known ZIP, so the message comes first, then the towns register opens preset
        // with "7" and positioned on 7621; BitBtn1 takes that choice back into both fields.
        dialogs.ExpectMessage("Ismeretlen irányítószám.");
        dialogs.ExpectForm<Tfvarosok>([&](Tfvarosok& v) {
            EXPECT_EQ(v.betuk->Text(), "7") << "preset with the ZIP typed so far";
            EXPECT_EQ(v.Tabla->FieldByName("KOD")->AsString(), "7621");
            v.BitBtn1->Click();
        });
        irszam->setFocus();
        irszam->selectAll();
        QTest::keyClicks(irszam, "7");
        r.Mezo("VAROS")->setFocus();
        EXPECT_EQ(irszam->Text(), "7621");
        EXPECT_EQ(r.Mezo("VAROS")->Text(), "Pécs");
        r.BitBtn2->Click();
    };
    Megnyit([&](Tfugyfelek& f) {
        dialogs.ExpectForm<Tfbevelaimp>(urlap);
        // Modositas1 opens the record form on the current partner.
        f.Modositas1->Click();
        f.BitBtn2->Click();
    });
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "VAROS"), QStringList{"Pécs"});
}

// Tab from the name line reaches the ZIP, then its ">" button. With an
// empty towns register an unknown ZIP opens no empty picker: it stays as
// typed and OK adds it with its town; with a filled register the picker
// left without a choice keeps the ZIP too.
TEST_F(Ugyfelek, AnUnknownZipIsKeptAsTypedAndAddedWithItsTown) {
    Feltolt("ugyfelek.dbf", {P("00001", "ALFA KFT")});
    // Returns a script for one ZIP and town; it captures the pointers by copy, which point to
    // string literals and so stay valid after this lambda returns.
    auto urlap = [&](const char* irszamSzoveg, const char* varosSzoveg, bool valaszto) {
        return [=, this](Tfbevelaimp& r) {
            r.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
            // Tab order check: after NEV2 comes IRSZAM, then the ">" button beside it.
            r.Mezo("NEV2")->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), r.Mezo("IRSZAM"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), r.BitBtn1);
            r.Mezo("IRSZAM")->setFocus();
            r.Mezo("IRSZAM")->selectAll();
            QTest::keyClicks(r.Mezo("IRSZAM"), QString::fromLatin1(irszamSzoveg));
            dialogs.ExpectMessage("Ismeretlen irányítószám.");
            // With an empty towns register no picker is expected; when one is, BitBtn2 leaves it
            // without a choice.
            if (valaszto) dialogs.ExpectForm<Tfvarosok>([](Tfvarosok& v) { v.BitBtn2->Click(); });
            r.Mezo("VAROS")->setFocus();
            // By the time focus leaves the ZIP, the message and any queued picker must both have
            // been consumed.
            EXPECT_TRUE(dialogs.Done());
            EXPECT_EQ(r.Mezo("IRSZAM")->Text(), QString::fromLatin1(irszamSzoveg));
            // keyClicks takes plain ASCII only
            QTest::keyClicks(r.Mezo("VAROS"), QString::fromLatin1(varosSzoveg));
            r.BitBtn2->Click();
        };
    };
    Megnyit([&](Tfugyfelek& f) {
        dialogs.ExpectForm<Tfbevelaimp>(urlap("9999", "Kisfalu", false));
        f.Modositas1->Click();
        f.BitBtn2->Click();
    });
    // On OK the unknown ZIP is saved on the partner and added, with the typed town, to the towns
    // register.
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "IRSZAM"), QStringList{"9999"});
    EXPECT_EQ(Oszlop("varosok.dbf", "KOD"), QStringList{"9999"});
    EXPECT_EQ(Oszlop("varosok.dbf", "NEV"), QStringList{"Kisfalu"});

    // The towns register now holds 9999, so an unknown ZIP opens the picker this time.
    Megnyit([&](Tfugyfelek& f) {
        dialogs.ExpectForm<Tfbevelaimp>(urlap("8888", "Nagyfalu", true));
        f.Modositas1->Click();
        f.BitBtn2->Click();
    });
    EXPECT_EQ(Oszlop("ugyfelek.dbf", "IRSZAM"), QStringList{"8888"});
    EXPECT_EQ(Oszlop("varosok.dbf", "KOD"), (QStringList{"9999", "8888"}));
}

// What a control of the record form edits: its field, or a button's caption.
QString Szerep(QWidget* w) {
    // Field controls report their field, buttons their caption, anything else its object name; a
    // null focus widget yields "(none)", so a lost focus shows up in the comparison.
    if (auto* c = dynamic_cast<platform::TFieldControl*>(w)) return c->DataField();
    if (auto* b = dynamic_cast<platform::TBitBtn*>(w)) return b->Caption();
    return w ? w->objectName() : QStringLiteral("(none)");
}

TEST_F(Ugyfelek, ANewPartnerIsTypedFromTheNameOnAndEnterWalksTheFormInItsOrder) {
    Feltolt("ugyfelek.dbf", {P("00001", "ALFA KFT")});
    // The ">" beside the ZIP is no stop of Enter: digits typed after the
    // name line land in the ZIP.
    const QStringList vart{"NEV1",     "NEV2",       "IRSZAM",  "VAROS",      "CIM",
                           "TELEFON",  "TELEFAX",    "TAVOLSAG", "ADOSZAM", "FIZMOD",     "PENZ_INTEZ",
                           "SZAMLASZAM", "ATUT_HAT", "KEDVEZMENY", "VIGSZAM", "SGKOD",    "INFORMACIO",
                           "OK"};
    auto urlap = [&](Tfbevelaimp& r) {
        r.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&r));
        // The first keys typed land in the name.
        Billentyuk(QApplication::focusWidget(), "Uj Kft");
        EXPECT_EQ(r.Mezo("NEV1")->Text(), "Uj Kft");
        QStringList bejart{Szerep(QApplication::focusWidget())};
        // vart[0] is the starting field recorded above, so 17 Enters must walk the remaining 17
        // stops ending on OK.
        for (int i = 1; i < vart.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            bejart << Szerep(QApplication::focusWidget());
        }
        EXPECT_EQ(bejart, vart);

        platform::TDBEdit* nev = r.Mezo("NEV1");
        nev->setFocus();
        nev->selectAll();
        // Of the 40 characters typed only 30 are kept in NEV1.
        QTest::keyClicks(nev, QString(40, QLatin1Char('x')));
        EXPECT_EQ(nev->Text().size(), 30);
        // Cancelling discards the new partner.
        r.BitBtn3->Click();
    };
    Megnyit([&](Tfugyfelek& f) {
        dialogs.ExpectForm<Tfbevelaimp>(urlap);
        f.BitBtn3->Click();
        f.BitBtn2->Click();
    });
}

TEST_F(Ugyfelek, TheListPrintsWhatTheGridShowsWithTheFilterLine) {
    Mintaadatok();
    // The owner name is expected on the printed page under "tulajdonos".
    runtime.tulajdonos = "Bemutató KFT";
    report::TXRPageModel oldalak;
    Megnyit([&](Tfugyfelek& f) {
        // The town filter "győr" keeps ALFA KFT and Gamma kft.
        f.msturomezonev->SetItemIndex(2);
        f.mszuro->SetText("győr");
        QTest::keyClick(f.mszuro, Qt::Key_Return);
        dialogs.ExpectForm<report::TXRPreview>([&](report::TXRPreview& p) {
            // The page model is copied out so the checks can run after the register has closed.
            oldalak = p.Model();
            p.Close();
        });
        f.BitBtn6->Click();
        f.BitBtn2->Click();
    });
    ASSERT_EQ(oldalak.PageCount(), 1);
    const report::TXRPage& lap = oldalak.Pages[0];
    EXPECT_EQ(lap.TextsOf("tulajdonos"), QStringList{"Bemutató KFT"});
    EXPECT_EQ(lap.TextsOf("nev1"), (QStringList{"ALFA KFT", "Gamma kft."}));
    // The filter line repeats the text as typed and names the field by its caption, Település.
    EXPECT_EQ(lap.TextsOf("szurosor"),
              QStringList{"A megjelenitett tételek azok, a hol a győr kifejezés szerepel a(z) Település mezőben."});
}

}  // namespace
}  // namespace data::testing
