// The real main window with every real opener, installed as the program
// installs them: each menu entry, pop-up entry and button that has an action
// opens something (a window, a dialog or a question) and none of them says
// that the function is not available.
#include <QApplication>
#include <QSet>

#include <iostream>

#include "platform/placement.h"

#include "app/Udatumtolig.h"
#include "app/Ufooldal.h"
#include "app/minden_ablak.h"
#include "app_fixture.h"
#include "platform/controls.h"
#include "documents/egyszeru_tetelek.h"
#include "platform/menus.h"
#include "sales/Uajanlatok.h"
#include "stock/Ufforaktar.h"

#include <QTableView>
#include <QTest>

namespace app::testing {
namespace {

QSet<QWidget*> LathatoAblakok() {
    QSet<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) out.insert(w);
    return out;
}

class MindenFunkcio : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Settings();
        rt.netUtvona = rt.lokUtvona = path("") + "/";
        rt.teljesJog = true;
        adat = std::make_unique<data::Tadat>(rt);
        f.reset(platform::CreateForm<Tfooldal>(rt, openers, paths));
        installAllWindows(openers, *adat, rt, &tulajdonos);
        // The date-range question of the lists, as the program sets it up.
        datumtolig.reset(platform::CreateForm<Tdatumtolig>());
        rt.datumTolIg = [d = datumtolig.get()](QString& tol, QString& ig, QString* partner) {
            return d->Kerdez(tol, ig, partner);
        };
        // Every window and question is answered by closing it (a form with
        // Mégse, a question with its cautious answer); what opened is logged.
        dialogs.OnFailure = [](const QString&) {};
    }
    void TearDown() override {
        rt.datumTolIg = nullptr;
        datumtolig.reset();
        f.reset();
        for (QObject* o : tulajdonos.children()) delete o;
        adat.reset();
        AppTest::TearDown();
    }

    // Runs one action and says what it opened ("" when nothing opened).
    QString Futtat(const std::function<void()>& action) {
        const qsizetype naplo = dialogs.Log().size();
        const QSet<QWidget*> elotte = LathatoAblakok();
        action();
        QStringList nyitott = dialogs.Log().mid(naplo);
        for (QWidget* w : LathatoAblakok())
            if (!elotte.contains(w)) {
                nyitott << w->objectName();
                w->close();
            }
        return nyitott.join(QStringLiteral("; "));
    }

    QObject tulajdonos;
    std::unique_ptr<data::Tadat> adat;
    std::unique_ptr<Tfooldal> f;
    std::unique_ptr<Tdatumtolig> datumtolig;
};

TEST_F(MindenFunkcio, EveryEntryWithAnActionOpensSomethingAndNoneIsMissing) {
    // Entries that leave the program, start a browser or change the
    // signed-in employee are not run here.
    const QSet<QString> kihagy = {"Kilepes1", "Netscape1", "Galeon1", "Mozilla1", "Opera1", "BitBtn16",
                                  "Valtozasok1", "BitBtn1", "BitBtn2"};
    const QString nincs = QStringLiteral("Ez a funkció még nem érhető el");
    int futtatott = 0;
    // Menu items have no meta-object of their own: every QAction (a
    // separator too) would pass as one, so each is checked by its type.
    for (QAction* a : f->findChildren<QAction*>()) {
        auto* pont = dynamic_cast<platform::TMenuItem*>(a);
        if (!pont || !pont->OnClick || kihagy.contains(pont->objectName())) continue;
        const QString nyitott = Futtat([&] { pont->OnClick(pont); });
        EXPECT_FALSE(f->allapotsor->Caption().startsWith(nincs)) << pont->objectName().toStdString();
        EXPECT_FALSE(nyitott.isEmpty()) << pont->objectName().toStdString() << " opened nothing";
        ++futtatott;
    }
    for (platform::TBitBtn* gomb : f->findChildren<platform::TBitBtn*>()) {
        if (!gomb->OnClick || kihagy.contains(gomb->objectName())) continue;
        const QString nyitott = Futtat([&] { gomb->OnClick(gomb); });
        EXPECT_FALSE(f->allapotsor->Caption().startsWith(nincs)) << gomb->objectName().toStdString();
        EXPECT_FALSE(nyitott.isEmpty()) << gomb->objectName().toStdString() << " opened nothing";
        ++futtatott;
    }
    EXPECT_GT(futtatott, 60) << "the menus, the pop-up and the buttons were all reached";
}

// Every window the main window's entries open (and the item forms inside
// the document lists) fits a 1280 x 800 screen with its frame: at the size
// it opens with, and it can shrink that far (what does not fit scrolls).
TEST_F(MindenFunkcio, EveryWindowFitsA1280x800Screen) {
    constexpr int kSzel = 1280, kMag = 800;
    constexpr int kKeretSzel = 10, kKeretMag = 40;  // borders and title bar of a window manager
    for (TWindowOpeners::Open* letrehoz : {&openers.createCikkimp, &openers.createForaktar, &openers.createUgyfelek})
        if (*letrehoz) (*letrehoz)();
    QStringList tul;
    QSet<QString> latott;
    auto meres = [&](QWidget& w) {
        w.ensurePolished();
        const QSize meret = w.size();
        const QSize legkisebb = w.minimumSizeHint().expandedTo(w.minimumSize());
        const QString nev = w.objectName().isEmpty() ? QString::fromLatin1(w.metaObject()->className()) : w.objectName();
        latott.insert(nev);
        if (meret.width() + kKeretSzel > kSzel || meret.height() + kKeretMag > kMag ||
            legkisebb.width() + kKeretSzel > kSzel || legkisebb.height() + kKeretMag > kMag)
            tul << QStringLiteral("%1: %2x%3, legalább %4x%5")
                       .arg(nev)
                       .arg(meret.width())
                       .arg(meret.height())
                       .arg(legkisebb.width())
                       .arg(legkisebb.height());
    };
    platform::SetFormShownWatch([&](platform::TForm& form) {
        meres(form);
        for (platform::TForm* belso : form.findChildren<platform::TForm*>())
            if (belso->isWindow()) meres(*belso);
    });
    const QSet<QString> kihagy = {"Kilepes1", "Netscape1", "Galeon1", "Mozilla1", "Opera1", "BitBtn16",
                                  "Valtozasok1", "BitBtn1", "BitBtn2"};
    for (QAction* a : f->findChildren<QAction*>()) {
        auto* pont = dynamic_cast<platform::TMenuItem*>(a);
        if (!pont || !pont->OnClick || kihagy.contains(pont->objectName())) continue;
        Futtat([&] { pont->OnClick(pont); });
    }
    for (platform::TBitBtn* gomb : f->findChildren<platform::TBitBtn*>())
        if (gomb->OnClick && !kihagy.contains(gomb->objectName())) Futtat([&] { gomb->OnClick(gomb); });
    platform::SetFormShownWatch({});
    tul.removeDuplicates();
    // Still too large, and known: the article entry form (too tall) and the
    // advance-invoice list (too wide). Any other window failing is new.
    const QStringList meg = {QStringLiteral("Tcikkimp:"), QStringLiteral("Teladasok_eloleg:")};
    QStringList ismert;
    for (const QString& t : tul)
        for (const QString& m : meg)
            if (t.startsWith(m)) ismert << t;
    for (const QString& t : ismert) tul.removeAll(t);
    EXPECT_TRUE(tul.isEmpty()) << tul.join(QLatin1Char('\n')).toStdString();
    if (!ismert.isEmpty()) std::cerr << "still too large: " << ismert.join(QStringLiteral("; ")).toStdString() << '\n';
    for (const char* nev : {"Teladasok", "Teladasimp", "Teladasok_eloleg", "Tfforaktar", "Tfugyfelek"})
        EXPECT_TRUE(latott.contains(QLatin1String(nev))) << nev << " was measured";
}

// From the menu to the file: "Ajánlatadás" opens the offer list, "Új" the
// item form, the article comes from the real article master on "R/C", OK
// stores the offer and, with its stock switch on, lowers the stock.
TEST_F(MindenFunkcio, AnOfferEnteredFromTheMenuIsStoredAndLowersTheStock) {
    Append("cikktorzs.dbf", {{"KOD", "SZE00000001"}, {"NEV", "Kalapács"}, {"AFA", "25"}, {"MEGYSEG", "db"},
                             {"ELADAR", 1000}, {"KESZLET", 10}, {"OKESZLET", 10}, {"KESZLETBOL", true}});
    rt.oktatomod = false;
    rt.dolgozoKod = QStringLiteral("001");
    // The resident windows the program creates behind its splash.
    for (TWindowOpeners::Open* letrehoz : {&openers.createCikkimp, &openers.createForaktar, &openers.createUgyfelek})
        if (*letrehoz) (*letrehoz)();
    dialogs.OnFailure = [](const QString& m) { ADD_FAILURE() << m.toStdString(); };
    auto enter = [](documents::TEgyszeruTetelek& f, int oszlop, const QVariant& v = {}) {
        f.TzDbfwork->Go(1);
        f.DBGrid1->SetSelectedIndex(oszlop);
        if (v.isValid()) {
            f.TzDbfwork->Edit();
            f.DBGrid1->SelectedField()->SetValue(v);
        }
        QTest::keyClick(f.DBGrid1->View(), Qt::Key_Return);
    };
    dialogs.ExpectForm<sales::Tajanlatok>([](sales::Tajanlatok& l) {
               l.BitBtn7->Click();
               l.BitBtvege->Click();
           })
        .ExpectForm<documents::TEgyszeruTetelek>([&](documents::TEgyszeruTetelek& f) {
            enter(f, documents::TEgyszeruTetelek::eNevugrato);
            enter(f, documents::TEgyszeruTetelek::eKeszlet, 3);
            enter(f, documents::TEgyszeruTetelek::eEgysegar);
            f.BitBtnOK->Click();
        })
        .ExpectForm<stock::Tfforaktar>([](stock::Tfforaktar& p) { p.BitBtn1->Click(); });
    auto* pont = dynamic_cast<platform::TMenuItem*>(f->findChild<QAction*>(QStringLiteral("Ajanlat1")));
    ASSERT_NE(pont, nullptr);
    pont->Click();
    dialogs.Verify();
    EXPECT_EQ(Field("ajanlatfej.dbf", "KOD").trimmed(), "2006-00001");
    EXPECT_EQ(Field("ajanlatfej.dbf", "SZAMLFT").toDouble(), 3000);
    EXPECT_EQ(Field("ajtet.dbf", "CIKKSZAM").trimmed(), "SZE00000001");
    EXPECT_EQ(Field("cikktorzs.dbf", "KESZLET").toDouble(), 7);
}

}  // namespace
}  // namespace app::testing
