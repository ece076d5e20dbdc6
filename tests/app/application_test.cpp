// The last lines of defence: engine errors end the program after the
// "Program halted." box; an exception out of an event handler becomes an
// error box and the program goes on.
#include <QCoreApplication>
#include <QEvent>
#include <QTranslator>

#include <gtest/gtest.h>

#include <stdexcept>

#include "app/application.h"
#include "engine/engine.h"
#include "platform/db_types.h"
#include "platform/dialogs.h"

namespace app {
namespace {

// Records every box, caption included.
class TBoxes : public platform::TDialogDriver {
public:
    // Installs itself as the dialog driver while it lives and puts the previous driver back on
    // destruction. ShowModal answers Cancel, and MessageBox records the request and answers OK.
    TBoxes() : previous_(platform::SetDialogDriver(this)) {}
    ~TBoxes() override { platform::SetDialogDriver(previous_); }
    platform::TModalResult ShowModal(platform::TForm&) override { return platform::mrCancel; }
    platform::TModalResult MessageBox(const platform::TMessageRequest& r) override {
        boxes.push_back(r);
        return platform::mrOk;
    }
    std::optional<QString> OpenFile(const platform::TOpenFileRequest&) override { return {}; }
    std::optional<QFont> ChooseFont(const QFont&) override { return {}; }

    std::vector<platform::TMessageRequest> boxes;

private:
    platform::TDialogDriver* previous_;
};

// Opening a table that does not exist raises an engine error. The installed handler receives the
// error code instead of ending the process, and exactly one box must appear with the "Program
// halted." caption, the code and the file name.
TEST(Application, EngineErrorsShowProgramHaltedAndEndWithTheirCode) {
    engine::Engine& e = engine::Engine::global();
    e.reset();
    TBoxes boxes;
    int halted = -1;
    InstallEngineErrorHandler([&](int code) { halted = code; });
    e.Select(1);
    e.USE("nincs_ilyen_tabla_sehol.dbf");
    const int code = e.errorCode();
    // The global engine is reset right after its code is read, so it is clean whatever the
    // assertions below conclude.
    e.reset();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].Caption, "Program halted.");
    EXPECT_TRUE(boxes.boxes[0].Text.startsWith(QStringLiteral("Error # %1 (").arg(code)))
        << boxes.boxes[0].Text.toStdString();
    EXPECT_TRUE(boxes.boxes[0].Text.contains("nincs_ilyen_tabla_sehol.dbf"));
    EXPECT_NE(code, 0);
    EXPECT_EQ(halted, code);
}

// An object whose event handler throws.
class THibas : public QObject {
public:
    std::function<void()> hiba;
    bool event(QEvent* e) override {
        // The test's function runs only for QEvent::User, and the event is then handled as usual
        // by QObject.
        if (e->type() == QEvent::User) hiba();
        return QObject::event(e);
    }
};

TEST(Application, AnExceptionOutOfAnEventHandlerBecomesAnErrorBox) {
    struct Case {
        std::function<void()> hiba;
        std::vector<QString> boxes;
    };
    // A std::runtime_error must become one box holding its message. EAbort and a handler that does
    // not throw must show no box.
    const Case cases[] = {
        {[] { throw std::runtime_error("Hibás bizonylatszám"); }, {"Hibás bizonylatszám"}},
        {[] { throw platform::EAbort(); }, {}},
        {[] {}, {}},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case, so each case sees only the boxes it caused.
        TBoxes boxes;
        THibas hibas;
        hibas.hiba = c.hiba;
        QEvent ev(QEvent::User);
        // DeliverSafely wraps the send, so the thrown exception has to be caught there and not
        // escape into the test.
        DeliverSafely([&] { return QCoreApplication::sendEvent(&hibas, &ev); });
        std::vector<QString> texts;
        for (const auto& b : boxes.boxes) texts.push_back(b.Text);
        EXPECT_EQ(texts, c.boxes);
    }
}

// Qt's own dialogs (file dialog, standard buttons) speak Hungarian once the
// translations are loaded at start.
TEST(Application, QtDialogsSpeakHungarian) {
    ASSERT_TRUE(LoadQtTranslations(*QCoreApplication::instance()))
        << "the Debian package qt6-translations-l10n is missing";
    const char* const english[][2] = {{"QFileDialog", "Look in:"},
                                      {"QFileDialog", "File &name:"},
                                      {"QPlatformTheme", "Cancel"},
                                      {"QPlatformTheme", "Save"}};
    for (const auto& e : english) {
        SCOPED_TRACE(e[1]);
        // Each English source text must come back translated, that is, different from itself.
        EXPECT_NE(QCoreApplication::translate(e[0], e[1]), QString::fromLatin1(e[1]));
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Mégse"));
    // The loaded translators are removed and deleted, so later tests see Qt's untranslated texts.
    for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(t);
        delete t;
    }
}

}  // namespace
}  // namespace app
