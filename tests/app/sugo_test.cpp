// The help entries without a web browser: the page opens in the program's
// own window, and a page that cannot be read is reported, never silently
// dropped. The real help page of resources/ is shown whole.
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <gtest/gtest.h>

#include "app/Usugo.h"
#include "gtest_dialogs.h"

namespace app {
namespace {

TEST(Sugo, WithoutABrowserThePageOpensInTheProgramOrTheUserIsTold) {
    QTemporaryDir tmp;
    const QString oldal = tmp.path() + "/help.html";
    {
        QFile f(oldal);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html><body><h1>Raktár súgó</h1><p>Számlázás: ALT+S</p></body></html>");
    }
    // Each case pairs whether xdg-open counts as installed, and which page is asked for, with the
    // TSugoMod that SugoMegnyitas must return.
    struct Eset {
        bool telepitve;
        QString oldal;
        TSugoMod mod;
    };
    // With a browser the command runs and the result is Bongeszo. Without one, a readable page
    // opens in the Tsugo window (Ablak), and a missing file gives a message (Sehogy).
    const Eset esetek[] = {
        {true, oldal, TSugoMod::Bongeszo},
        {false, oldal, TSugoMod::Ablak},
        {false, tmp.path() + "/nincs.html", TSugoMod::Sehogy},
    };
    for (const Eset& e : esetek) {
        SCOPED_TRACE(e.oldal.toStdString() + (e.telepitve ? " with a browser" : " without a browser"));
        platform::testing::TGTestDialogs dialogs;
        // The two spaces before "&" are part of the command string, which futott must hold
        // unchanged.
        const QString parancs = "xdg-open " + e.oldal + "  &";
        QStringList futott;
        // The form expectation is queued before SugoMegnyitas, which is the call that opens the
        // window; the form then closes itself through BitBtn1.
        if (e.mod == TSugoMod::Ablak)
            dialogs.ExpectForm<Tsugo>([](Tsugo& s) {
                EXPECT_EQ(s.Caption(), "Súgó");
                EXPECT_TRUE(s.Tartalom->toPlainText().contains("Számlázás: ALT+S"));
                s.BitBtn1->Click();
            });
        if (e.mod == TSugoMod::Sehogy) dialogs.ExpectMessageContaining("A súgó nem jeleníthető meg");
        EXPECT_EQ(SugoMegnyitas(parancs, [&](const QString& p) { futott << p; },
                                [&](const QString& program) {
                                    EXPECT_EQ(program, "xdg-open");
                                    return e.telepitve;
                                }),
                  e.mod);
        // The command runs exactly once when a browser is present; otherwise futott stays empty.
        EXPECT_EQ(futott, e.telepitve ? QStringList{parancs} : QStringList{});
    }
}

TEST(Sugo, TheProgramsHelpPageReadsInTheHelpWindow) {
    // The page is read from the source tree, so the test is skipped where that file is absent.
    const QString oldal = QStringLiteral(RAKTAR_SOURCE_DIR "/resources/help/help.html");
    if (!QFile::exists(oldal)) GTEST_SKIP() << "no help page in resources/help";
    std::unique_ptr<Tsugo> s(platform::CreateForm<Tsugo>());
    ASSERT_TRUE(s->Betolt(oldal));
    // Over 200 characters of text means more than a stub was loaded, and the window must fit
    // within a 1280 by 800 frame.
    EXPECT_GT(s->Tartalom->toPlainText().size(), 200);
    EXPECT_LE(s->frameGeometry().width(), 1280);
    EXPECT_LE(s->frameGeometry().height(), 800);
}

}  // namespace
}  // namespace app
