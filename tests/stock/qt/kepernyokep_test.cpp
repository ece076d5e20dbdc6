// Pictures of the article master, its record form and a stock card, for
// looking at them. Runs only when RAKTAR_KEPERNYOKEP names a directory:
//   RAKTAR_KEPERNYOKEP=/tmp/kepek QT_QPA_PLATFORM=xcb
//   xvfb-run -a -s "-screen 0 1280x1024x24" build/tests/stock/test_stock --gtest_filter='Kepernyokep*'
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTest>

#include "data/qt/register_fixture.h"
#include "stock/Uforakkarton.h"
#include "stock/Ufforaktar.h"
#include "stock/karton_epites.h"

namespace stock::testing {
namespace {

class Kepernyokep : public data::testing::RegisterTest {
protected:
    // The skip comes before the base SetUp, so no register fixture is built when no target
    // directory is given. mkpath creates any missing parent folders and succeeds if the folder
    // already exists.
    void SetUp() override {
        cel = qEnvironmentVariable("RAKTAR_KEPERNYOKEP");
        if (cel.isEmpty()) GTEST_SKIP() << "RAKTAR_KEPERNYOKEP is not set";
        RegisterTest::SetUp();
        QDir().mkpath(cel);
    }
    // Kep shows the widget, waits until it is exposed and then another 200 ms so that pending
    // paints finish before grab() renders it. A failed save is only an EXPECT, so the remaining
    // pictures are still taken.
    void Kep(QWidget* w, const QString& nev) {
        w->show();
        w->activateWindow();
        (void)QTest::qWaitForWindowExposed(w);
        QTest::qWait(200);
        EXPECT_TRUE(w->grab().save(cel + "/" + nev + ".png"));
    }
    QString cel;
};

// The fixture data gives the first article two receipts at unit prices 100 and 200, dated either
// side of a year end, and one sale of 5 from stock. The other two articles carry different flags.
TEST_F(Kepernyokep, ArticleMasterRecordFormAndStockCard) {
    runtime.tulajdonos = QStringLiteral("Bemutató KFT");
    Feltolt("cikktorzs.dbf",
            {{{"KOD", "00100000001"}, {"NEV", "Csavar M6x20"}, {"AFA", "20"}, {"KESZLET", 15}, {"MEGYSEG", "db"},
              {"ELADAR", 25}, {"ELADAR1", 22}, {"KESZLETBOL", true}, {"LEKOTVE", 2}},
             {{"KOD", "00100000002"}, {"NEV", "Alátét 6 mm"}, {"AFA", "20"}, {"KESZLET", 300}, {"MEGYSEG", "db"},
              {"ELADAR", 3.5}, {"K_GARJEGY", true}},
             {{"KOD", "00200000005"}, {"NEV", "Fúrógép 500 W"}, {"AFA", "25"}, {"KESZLET", 4}, {"MEGYSEG", "db"},
              {"ELADAR", 18900}, {"BIZOMANYOS", true}}});
    Feltolt("kulbefej.dbf", {{{"KOD", "2009-00001"}, {"DATUM", QDate(2009, 12, 30)}}, {{"KOD", "2010-00001"}, {"DATUM", QDate(2010, 1, 4)}}});
    Feltolt("kbtet.dbf", {{{"KOD", "2009-00001"}, {"CIKKSZAM", "00100000001"}, {"KESZLET", 10}, {"EGYSEGAR", 100}},
                          {{"KOD", "2010-00001"}, {"CIKKSZAM", "00100000001"}, {"KESZLET", 10}, {"EGYSEGAR", 200}}});
    Feltolt("mszkifej.dbf", {{{"KOD", "2010-00001"}, {"DATUM", QDate(2010, 1, 2)}, {"EGYEDIVEVO", true}}});
    Feltolt("mktet.dbf", {{{"KOD", "2010-00001"}, {"CIKKSZAM", "00100000001"}, {"KESZLET", 5}, {"EGYSEGAR", 300},
                           {"KESZLETBOL", true}}});
    // The pictures lie in the working directory, as in the program's.
    const QString elotte = QDir::currentPath();
    // Relative picture names such as "csavar.png" are resolved against the current directory, so
    // it points at the data folder until the form is hidden and is then restored.
    QDir::setCurrent(path(""));
    ASSERT_TRUE(QFile::copy(QStringLiteral(RAKTAR_SOURCE_DIR "/resources/nincs_kep.jpg"), path("nincs_kep.jpg")));
    // This draws a known 160x120 picture, two grey rectangles on blue, for the photo view without
    // needing an image file.
    QImage foto(160, 120, QImage::Format_RGB32);
    foto.fill(QColor(70, 110, 160));
    QPainter festo(&foto);
    festo.setBrush(QColor(200, 200, 190));
    festo.drawRect(30, 50, 100, 20);
    festo.drawRect(20, 40, 14, 40);
    // The painter is ended before save so the image is no longer being painted on.
    festo.end();
    ASSERT_TRUE(foto.save(path("csavar.png")));
    std::unique_ptr<Tfforaktar> foraktar(platform::CreateForm<Tfforaktar>(*adat, runtime));
    foraktar->FormActivate();
    // Only the first record in index order 1 gets a picture name, stored through Edit and Post
    // before the photo button is clicked.
    foraktar->Tabla->SetOrderTo(1);
    foraktar->Tabla->First();
    foraktar->Tabla->Edit();
    foraktar->Tabla->FieldByName(QStringLiteral("KEP"))->SetAsString(QStringLiteral("csavar.png"));
    foraktar->Tabla->Post();
    QTest::mouseClick(foraktar->fenykep, Qt::LeftButton);
    Kep(foraktar.get(), "foraktar");
    // The table is put in edit state only while the record form is captured. Cancel then discards
    // the edit, so nothing is written back.
    foraktar->Tabla->Edit();
    foraktar->cikkimp->modosit = QStringLiteral("MOD");
    Kep(foraktar->cikkimp, "cikkimp");
    foraktar->Tabla->Cancel();
    foraktar->cikkimp->hide();
    // The last record in this order was given no picture name, so this capture and the next show
    // the no-picture case.
    foraktar->Tabla->Last();
    foraktar->Tabla->Edit();
    Kep(foraktar->cikkimp, "cikkimp_nincs_kep");
    foraktar->Tabla->Cancel();
    foraktar->cikkimp->hide();
    // The expected message is declared before the click that raises it.
    dialogs.ExpectMessage(QStringLiteral("Nincs hozzárendelt fénykép."));
    QTest::mouseClick(foraktar->fenykep, Qt::LeftButton);
    Kep(foraktar.get(), "foraktar_nincs_kep");
    foraktar->hide();
    // The directory is restored before the card is built, because KartonEpites receives its paths
    // explicitly.
    QDir::setCurrent(elotte);
    KartonEpites(engine::Engine::global(), runtime.netUtvona.toStdString(), runtime.lokUtvona.toStdString(),
                 "00100000001");
    // The card form is opened for the same article code that KartonEpites was just run for. It is
    // captured as a picture and also saved as a PDF.
    std::unique_ptr<Tforakkarton> karton(platform::CreateForm<Tforakkarton>(runtime, QStringLiteral("00100000001")));
    karton->FormActivate();
    Kep(karton.get(), "karton");
    EXPECT_TRUE(karton->Jelentes().SaveToPdf(cel + "/karton.pdf"));
}

}  // namespace
}  // namespace stock::testing
