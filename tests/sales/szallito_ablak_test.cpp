// The delivery-note windows driven as a user drives them: a new note typed
// into the item form lowers stock; an offer taken over with "&Ajánlatból";
// the invoice's "&Szállítóból" picking a note from the real note list.
#include <QTableView>
#include <QTest>

#include "sales/Uajanlatok.h"
#include "sales/Ueladasimp.h"
#include "sales/Ueladasok.h"
#include "sales/Uszallitoimp.h"
#include "sales/Uszallitok.h"
#include "sales/atvetelek.h"
#include "sales/szamla_fajta.h"
#include "sales/valasztok.h"
#include "szallito_fixture.h"

namespace sales {
namespace {

using documents::TBizonylatTetelek;

class SzallitoAblak : public testing::SzallitoTest {
protected:
    void SetUp() override {
        SzallitoTest::SetUp();
        szallito.reset();
        t.clear();  // the windows have their own work tables
        adat = std::make_unique<data::Tadat>(rt);
        lista = std::make_unique<Tszallitok>(SzallitoFajta(stock::BizonylatKonyveles(stock::Fajta::Szallito, rt)), *adat, rt);
        Valasztok(lista->Tetelek());
        lista->BeginModal();
        jegyzekLepesek = &lista->Lepesek();
    }
    void TearDown() override {
        lista->EndModal();
        lista.reset();
        adat.reset();
        SzallitoTest::TearDown();
    }
    void Valasztok(TBizonylatTetelek& f) {
        f.valasztok.vevoKereses = [this](const QString& k) { return VevoKereses(*adat, k); };
        f.valasztok.cikkKereses = [this](const QString& k) { return CikkKereses(*adat, k); };
        f.valasztok.vevoValasztas = [this](const QString&) { return VevoKereses(*adat, QStringLiteral("00001")); };
    }
    static void Cella(TBizonylatTetelek& f, int n, int c, const QVariant& v) {
        f.TzDbfwork->Go(n);
        f.DBGrid1->SetSelectedIndex(c);
        if (v.isValid()) {
            f.TzDbfwork->Edit();
            f.DBGrid1->SelectedField()->SetValue(v);
        }
        QTest::keyClick(f.DBGrid1->View(), Qt::Key_Return);
    }

    std::unique_ptr<data::Tadat> adat;
    std::unique_ptr<Tszallitok> lista;
};

TEST_F(SzallitoAblak, ANewNoteTypedInLowersStockAndTakesAnOfferOver) {
    // Another customer's offer: the note's picker shows every offer.
    Feltolt("ajanlatfej.dbf", {{{"KOD", "2006-00003"}, {"AVKOD", "00002"}}});
    Feltolt("ajtet.dbf", {{{"KOD", "2006-00003"}, {"CIKKSZAM", "SZE00000002"}, {"NEV", "Anya"}, {"KESZLET", 2},
                           {"EGYSEGAR", 35}, {"AFA", 0}, {"MEGYSEG", "db"}}});
    lista->Tetelek().ajanlatValasztas = [this] { return AjanlatValasztas(*adat, rt); };
    EXPECT_EQ(lista->windowTitle(), "Szálllító levelek");
    dialogs.ExpectForm<Tszallitoimp>([&](Tszallitoimp& f) {
        EXPECT_EQ(f.windowTitle(), "Szállitólevél bizonylat tételei");
        f.BitBtnVevok->Click();
        Cella(f, 1, Tszallitoimp::sCikkszam, QStringLiteral("SZE00000002"));
        // No "TAM" rule on notes: the article's own class name.
        EXPECT_EQ(f.TzDbfwork->FieldByName(QStringLiteral("AFANEV"))->AsString().trimmed(), "AKK");
        Cella(f, 1, Tszallitoimp::sKeszlet, 3);
        f.DCSEKKSZAM->SetText(QStringLiteral("telefon"));  // typed before the take-over: kept
        dialogs.ExpectForm<Tajanlatok>([](Tajanlatok& p) {
            EXPECT_FALSE(p.BitBtn7->isEnabled());
            EXPECT_EQ(p.Fej.RecordCount(), 1);
            p.BitBtvege->Click();
        });
        f.BitBtnAjanlat->Click();
        EXPECT_EQ(f.SZAMLFT->Text(), "190,00");
        EXPECT_EQ(f.DCSEKKSZAM->Text(), "telefon");
        f.TzDbfwork->Go(2);
        EXPECT_EQ(f.TzDbfwork->FieldByName(QStringLiteral("NEV"))->AsString().trimmed(), "Anya");
        EXPECT_FALSE(f.TzDbfwork->FieldByName(QStringLiteral("KESZLETBOL"))->AsBoolean());
        // Left without a choice: nothing more is taken.
        dialogs.ExpectForm<Tajanlatok>([](Tajanlatok& p) { p.BitBtn_megse->Click(); });
        f.BitBtnAjanlat->Click();
        EXPECT_EQ(f.SZAMLFT->Text(), "190,00");
        f.BitBtnOK->Click();
    });
    lista->BitBtn7->Click();
    ASSERT_TRUE(lista->UtolsoMentes().tarolva) << lista->UtolsoMentes().uzenet.toStdString();
    EXPECT_EQ(lista->Fej.FieldByName(QStringLiteral("AVNEV"))->AsString().trimmed(), "Duna Építő Bt.");
    EXPECT_EQ(lista->Tet.RecordCount(), 2);
    // The typed row lowers stock; the offer's row keeps the flag off.
    EXPECT_DOUBLE_EQ(Cikk("SZE00000002", "KESZLET"), 7);
    // "Álló"/"Fekvő" set the layout of an open note.
    lista->BitBtnFekvo->Click();
    EXPECT_EQ(lista->Fej.FieldByName(QStringLiteral("CALLO"))->AsString(), "F");
}

TEST_F(SzallitoAblak, TheInvoicePicksANoteFromTheNoteList) {
    const QString kod = Jegyzek({Sor("SZE00000001", 3, 100)});
    Teladasok szamlak(SzamlaFajta(stock::BizonylatKonyveles(stock::Fajta::Szamla, rt)), *adat, rt);
    Valasztok(szamlak.Tetelek());
    szamlak.Tetelek().szallitoValasztas = [this](const QString& avkod) { return lista->Valasztas(avkod); };
    szamlak.BeginModal();
    dialogs.ExpectForm<Teladasimp>([&](Teladasimp& f) {
        f.BitBtnVevok->Click();
        dialogs.ExpectForm<Tszallitok>([&](Tszallitok& l) {
            EXPECT_FALSE(l.BitBtn7->isEnabled());
            EXPECT_EQ(l.Fej.FieldByName(QStringLiteral("KOD"))->AsString().trimmed(), kod);
            l.BitBtvege->Click();
        });
        f.BitBtnSzallito->Click();
        EXPECT_EQ(f.TzDbfwork->FieldByName(QStringLiteral("CIKKSZAM"))->AsString().trimmed(), "SZE00000001");
        f.BitBtnOK->Click();
    });
    szamlak.BitBtn7->Click();
    ASSERT_TRUE(szamlak.UtolsoMentes().tarolva);
    EXPECT_EQ(szamlak.Fej.FieldByName(QStringLiteral("SZALLITO1"))->AsString().trimmed(), kod);
    EXPECT_DOUBLE_EQ(Cikk("SZE00000001", "KESZLET"), 7);  // lowered once, by the note
    szamlak.EndModal();
}

}  // namespace
}  // namespace sales
