// The article master and its record form driven as a user drives them:
// numbering within a group, the price fields, the price change by a
// factor, the filters, the picker and the refused delete.
#include <QDir>
#include <QImage>
#include <QTableView>
#include <QTest>

#include "data/qt/register_fixture.h"
#include "stock/Ufforaktar.h"

namespace stock::testing {
namespace {

using platform::mrYes;

// KOD and NEV are written last, so they override the same keys in extra; NEV is decoded from UTF-8
// so accented names keep their letters.
QVariantMap Cikk(const char* kod, const char* nev, QVariantMap extra = {}) {
    extra["KOD"] = kod;
    extra["NEV"] = QString::fromUtf8(nev);
    return extra;
}

class Foraktar : public data::testing::RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        // The quotes and the apostrophe in the second name serve the filter test, the third
        // article's stock of 3 serves the delete test, and "XK-77" serves the factory-code filter.
        Feltolt("cikktorzs.dbf",
                {Cikk("00100000007", "Csavar", {{"ELADAR", 100.4}, {"AFA", "25"}, {"ELADAR1", 80}, {"GYARIKOD3", "XK-77"}}),
                 Cikk("00100000008", "\"Nagy\" O'Brien lámpa", {{"ELADAR", 10.5}, {"AFA", "20"}, {"MEGYSEG", "db"}}),
                 Cikk("00200000005", "Anyacsavar", {{"KESZLET", 3}})});
        // The window is created once per test and destroyed in TearDown before the base fixture
        // tears down.
        ablak.reset(platform::CreateForm<Tfforaktar>(*adat, runtime));
    }
    void TearDown() override {
        ablak.reset();
        RegisterTest::TearDown();
    }
    // The script is registered before ShowModal and runs while the window is modal; each script in
    // this file ends with a click on BitBtn2.
    void Megnyit(const std::function<void(Tfforaktar&)>& script) {
        dialogs.ExpectForm(QStringLiteral("Tfforaktar"), [&](platform::TForm&) { script(*ablak); });
        ablak->ShowModal();
    }
    QString Mezo(const char* f) { return ablak->Tabla->FieldByName(QLatin1String(f))->AsString(); }
    std::unique_ptr<Tfforaktar> ablak;
};

TEST_F(Foraktar, NewArticlesAreNumberedWithinTheirGroup) {
    Megnyit([&](Tfforaktar& a) {
        dialogs.ExpectForm<Tcikkimp>([&](Tcikkimp& f) {
            // The proposed number follows the highest existing one, 00200000005.
            EXPECT_EQ(f.DBEdit1->Text(), "00200000006");  // after the last number
            // The group chooser is replaced by a lambda, so no dialog opens and group "001" is
            // returned at once; 7 and 8 are taken in that group, and 5 is its first free serial.
            f.csoportValaszto = [] { return QStringLiteral("001"); };
            f.CsoportGomb->Click();
            EXPECT_EQ(f.DBEdit1->Text().toStdString(), "00100000005");  // the group's first free serial from 5
            a.Tabla->FieldByName("NEV")->SetAsString(QStringLiteral("Alátét"));
            f.Rendben->Click();
        });
        a.BitBtn11->Click();
        a.BitBtn2->Click();
    });
    EXPECT_EQ(Oszlop("cikktorzs.dbf", "KOD").join(" ").toStdString(), "00100000007 00100000008 00200000005 00100000005");
    EXPECT_TRUE(Oszlop("cikktorzs.dbf", "NEV").contains(QString::fromUtf8("Alátét")));
    // Cancelling a new article removes it again.
    Megnyit([&](Tfforaktar& a) {
        dialogs.ExpectForm<Tcikkimp>([](Tcikkimp& f) { f.Megse->Click(); });
        a.BitBtn11->Click();
        a.BitBtn2->Click();
    });
    // A cancelled new article leaves four visible records, the same as before it was opened.
    EXPECT_EQ(Lathato(*ablak->Tabla, "KOD").size(), 4);
}

// A typed article number another article has is refused before anything
// is stored: no second article with that number ever reaches the table.
TEST_F(Foraktar, ATypedNumberAnotherArticleHasIsRefusedBeforeItIsStored) {
    Megnyit([&](Tfforaktar& a) {
        a.Chk_kellcikkszam->SetChecked(false);
        dialogs.ExpectForm<Tcikkimp>([&](Tcikkimp& f) {
            a.Tabla->FieldByName("KOD")->SetAsString(QStringLiteral("00100000008"));
            a.Tabla->FieldByName("NEV")->SetAsString(QStringLiteral("Másik"));
            dialogs.ExpectMessage(QStringLiteral("Már létező cikkszám."));
            // Leaving the number field with a taken number shows the message; the asserts below
            // check that nothing was written to the table at that point.
            f.KodExit();
            EXPECT_EQ(Oszlop("cikktorzs.dbf", "KOD").count(QStringLiteral("00100000008")), 1) << "nothing stored";
            EXPECT_EQ(Oszlop("cikktorzs.dbf", "NEV").count(QStringLiteral("Másik")), 0);
            // A free number is taken.
            a.Tabla->FieldByName("KOD")->SetAsString(QStringLiteral("00100000009"));
            f.KodExit();
            f.Rendben->Click();
        });
        a.BitBtn11->Click();
        a.BitBtn2->Click();
    });
    const QStringList kodok = Oszlop("cikktorzs.dbf", "KOD");
    EXPECT_EQ(kodok.count(QStringLiteral("00100000008")), 1);
    EXPECT_EQ(kodok.count(QStringLiteral("00100000009")), 1);
}

TEST_F(Foraktar, LeavingTheRetailPriceFillsTheWholesalePrices) {
    // This runs once with multiplier 1.1 and once with 0, so the checkbox is checked in the first
    // round and not in the second.
    for (double szorzo : {1.1, 0.0}) {
        runtime.szorzo1 = szorzo;
        Megnyit([&](Tfforaktar& a) {
            a.Tabla->SetOrderTo(1);
            a.Tabla->FindExact("00100000008");
            dialogs.ExpectForm<Tcikkimp>([&](Tcikkimp& f) {
                // The number cannot be edited on an existing article opened through BitBtn12.
                EXPECT_TRUE(f.DBEdit1->ReadOnly());
                a.Tabla->FieldByName("ELADAR")->SetAsFloat(500);
                f.EladarExit();  // leaving the retail price
                // Leaving the retail price copies it into both wholesale prices, whatever the
                // multiplier.
                EXPECT_DOUBLE_EQ(a.Tabla->FieldByName("ELADAR1")->AsFloat(), 500);
                EXPECT_DOUBLE_EQ(a.Tabla->FieldByName("ELADAR2")->AsFloat(), 500);
                EXPECT_DOUBLE_EQ(a.Tabla->FieldByName("ARSZORZO3")->AsFloat(), szorzo);
                EXPECT_EQ(f.beszarbol[3]->isChecked(), szorzo == 1.1);  // 0 is "off" like 1
                f.Megse->Click();
            });
            a.BitBtn12->Click();
            a.BitBtn2->Click();
        });
    }
}

TEST_F(Foraktar, APriceChangeByAFactorKeepsToItsLimits) {
    Megnyit([&](Tfforaktar& a) {
        // Only 00100000007 carries VAT "25", so only its price changes.
        a.afaValasztas->SetItemIndex(1);  // only 25 %
        // "abc" fails number parsing; "12" and "0,05" parse but fall outside the limits whose
        // message contains "9,9". The decimal separator is a comma.
        for (const char* rossz : {"abc", "12", "0,05"}) {
            a.szorzo->SetText(rossz);
            dialogs.ExpectMessageContaining(rossz == QLatin1String("abc") ? "not a valid floating point" : "9,9");
            a.Button2->Click();
        }
        a.szorzo->SetText(QStringLiteral("1,1"));
        a.Button2->Click();
        a.BitBtn2->Click();
    });
    // 100.4 * 1.1 = 110.44 gives 110; 10.5 is stored as "10", and the article with no price shows
    // 0.
    EXPECT_EQ(Oszlop("cikktorzs.dbf", "ELADAR"), (QStringList{"110", "10", "0"}));  // 110.44 and 10.5, ties to even
}

TEST_F(Foraktar, FiltersSearchTypedTextWithQuotesLiterally) {
    Megnyit([&](Tfforaktar& a) {
        // Lower case "nagy" still finds "Nagy", and the typed quotes and apostrophe are matched as
        // text.
        a.mszuro->SetText(QStringLiteral("\"nagy\" o'"));
        a.mszuroEnter();
        EXPECT_EQ(Lathato(*a.Tabla, "KOD"), QStringList{"00100000008"});
        // The name filter is cleared first, so the factory-code filter runs alone; "k-7" is found
        // inside "XK-77".
        a.mszuro->SetText({});
        a.mszuroEnter();
        a.gyszuro->SetText(QStringLiteral("k-7"));
        a.gyszuroEnter();
        EXPECT_EQ(Lathato(*a.Tabla, "KOD"), QStringList{"00100000007"});
        a.BitBtn2->Click();
    });
}

TEST_F(Foraktar, ThePickerHandsBackTheArticleAndItsPriceAtTheLevel) {
    // The level "2" hands back ELADAR1, which is 80 for Csavar, not the retail 100.4.
    ablak->arszint = QStringLiteral("2, Veduded ár 1");
    dialogs.ExpectForm(QStringLiteral("Tfforaktar"), [&](platform::TForm&) {
        EXPECT_EQ(Mezo("KOD"), "00200000005");  // preset in the search box
        // Typing "CS" in the grid moves to Csavar before BitBtn1 confirms it.
        Billentyuk(ablak->DBGrid1->View(), "CS");
        ablak->BitBtn1->Click();
    });
    EXPECT_EQ(ablak->Valasztas(QStringLiteral("002")), std::optional<QString>("00100000007"));
    EXPECT_DOUBLE_EQ(ablak->arValasztott, 80);
    const QStringList kodok = Lathato(*ablak->Tabla, "KOD");  // number order again
    EXPECT_TRUE(std::is_sorted(kodok.begin(), kodok.end())) << kodok.join(" ").toStdString();
    dialogs.ExpectForm(QStringLiteral("Tfforaktar"), [&](platform::TForm&) {
        ablak->mszuro->SetText(QStringLiteral("lámpa"));
        ablak->mszuroEnter();
        ablak->BitBtn2->Click();
    });
    // Leaving with BitBtn2 gives no article, even with a filtered match on screen.
    EXPECT_EQ(ablak->Valasztas(), std::nullopt);
    EXPECT_FALSE(ablak->Tabla->Filtered());  // left without its filter
}

TEST_F(Foraktar, DeletingAnArticleWithStockOrDocumentsIsRefused) {
    Feltolt("mktet.dbf", {{{"KOD", "2004-00001"}, {"CIKKSZAM", "00100000007"}}});
    Megnyit([&](Tfforaktar& a) {
        a.Tabla->SetOrderTo(1);
        // One article is refused for its stock of 3, the other for the item record in mktet.dbf;
        // each refusal must show the message.
        for (const char* kod : {"00200000005", "00100000007"}) {
            a.Tabla->FindExact(kod);
            dialogs.ExpectMessageContaining("nem törölhető");
            a.BitBtn10->Click();
        }
        a.Tabla->FindExact("00100000008");
        // The article with neither stock nor documents is deleted once the question is answered
        // with mrYes.
        dialogs.ExpectMessage(QStringLiteral(" Valóban akarja törölni az adatsort ?"), mrYes);
        a.BitBtn10->Click();
        a.BitBtn2->Click();
    });
    EXPECT_EQ(Lathato(*ablak->Tabla, "KOD"), (QStringList{"00100000007", "00200000005"}));
}

// The photo: a click on the article master's picture shows the file `KEP`
// names, or the placeholder with a message; a click on the record form's
// picture chooses the file through the file dialog and stores its name.
TEST_F(Foraktar, ThePhotoIsShownOrThePlaceholderAndChosenThroughTheFileDialog) {
    const QString elotte = QDir::currentPath();
    // Relative KEP names are resolved against the test directory, and the previous directory is
    // restored at the end.
    QDir::setCurrent(path(""));
    auto kep = [&](const QString& nev, int w, int h) { ASSERT_TRUE(QImage(w, h, QImage::Format_RGB32).save(path(nev))); };
    kep(QStringLiteral("nincs_kep.jpg"), 30, 20);
    kep(QStringLiteral("csavar.png"), 64, 48);
    const QString hosszu = QStringLiteral("egy_nagyon_hosszu_nevu_fenykep_a_csavarrol.png");  // 46 characters
    kep(hosszu, 10, 10);
    const QString nincs = QStringLiteral("Nincs hozzárendelt fénykép.");
    Megnyit([&](Tfforaktar& a) {
        a.Tabla->SetOrderTo(1);
        const struct {
            const char *kod, *kep;
            QSize latszik;
        } esetek[] = {{"00100000007", "csavar.png", {64, 48}},
                      {"00100000008", "nincs_ilyen.png", {30, 20}},
                      {"00200000005", "", {30, 20}}};
        for (const auto& e : esetek) {
            a.Tabla->FindExact(QLatin1String(e.kod));
            a.Tabla->Edit();
            a.Tabla->FieldByName("KEP")->SetAsString(QLatin1String(e.kep));
            a.Tabla->Post();
            // A missing file and an empty name both show the 30x20 placeholder with the message;
            // an existing file shows at its own size.
            if (e.latszik.width() == 30) dialogs.ExpectMessage(nincs);
            QTest::mouseClick(a.fenykep, Qt::LeftButton);
            dialogs.Verify();
            EXPECT_EQ(a.fenykep->Picture().size(), e.latszik) << e.kod;
        }
        dialogs.ExpectForm<Tcikkimp>([&](Tcikkimp& f) {
            EXPECT_EQ(f.fenykep->Picture().size(), QSize(30, 20)) << "no photo yet";
            // The 46-character name is refused with a message about 40 characters, and the field
            // stays empty.
            dialogs.ExpectOpenFile(path(hosszu)).ExpectMessageContaining(QStringLiteral("40 karakteres"));
            QTest::mouseClick(f.fenykep, Qt::LeftButton);
            EXPECT_EQ(a.Tabla->FieldByName("KEP")->AsString(), "") << "a name the field cannot hold is not stored";
            dialogs.ExpectOpenFileCancelled();
            // A cancelled file dialog changes nothing.
            QTest::mouseClick(f.fenykep, Qt::LeftButton);
            dialogs.ExpectOpenFile(path("csavar.png"));
            QTest::mouseClick(f.fenykep, Qt::LeftButton);
            EXPECT_EQ(f.fenykep->Picture().size(), QSize(64, 48));
            f.Rendben->Click();
        });
        a.BitBtn12->Click();
        a.BitBtn2->Click();
    });
    QDir::setCurrent(elotte);
    // The form edited the current record, which is still 00200000005 after the loop, so its KEP
    // becomes csavar.png.
    EXPECT_EQ(Oszlop("cikktorzs.dbf", "KEP"), (QStringList{"csavar.png", "nincs_ilyen.png", "csavar.png"}));
}

}  // namespace
}  // namespace stock::testing
