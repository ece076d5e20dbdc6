/*
 * Sets up the application object. It loads the Hungarian Qt catalogues at construction and wraps
 * every event delivery so that an escaping exception is reported instead of ending the loop. It
 * also installs an engine error handler that reports and then halts.
 */
#include "app/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdlib>

#include "engine/engine.h"
#include "engine/latin2.h"
#include "platform/dialogs.h"

namespace app {

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) { LoadQtTranslations(*this); }

bool LoadQtTranslations(QCoreApplication& app) {
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    bool loaded = false;
    // Both catalogues are tried. Each one that loads and installs stays as a child of app, and the
    // result is true when at least one did.
    for (const char* catalogue : {"qtbase", "qt"}) {
        auto* t = new QTranslator(&app);
        if (t->load(QLocale(QLocale::Hungarian, QLocale::Hungary), QString::fromLatin1(catalogue),
                    QStringLiteral("_"), dir) &&
            QCoreApplication::installTranslator(t)) {
            loaded = true;
        } else {
            // A translator that failed to load or install is deleted at once.
            delete t;
        }
    }
    return loaded;
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    return DeliverSafely([&] { return QApplication::notify(receiver, event); });
}

bool DeliverSafely(const std::function<bool()>& deliver) {
    try {
        return deliver();
    } catch (...) {
        platform::HandleException();
        // False tells Qt the event was not handled.
        return false;
    }
}

void InstallEngineErrorHandler(std::function<void(int code)> halt) {
    // An empty halt falls back to std::exit.
    if (!halt) halt = [](int code) { std::exit(code); };
    engine::Engine::global().setErrorHandler([halt](uint16_t code, const std::string& combined) {
        // The engine's text is Latin-2 and is converted before it reaches Qt.
        platform::MessageBox(QString::fromUtf8(engine::latin2ToUtf8(combined).c_str()),
                             QStringLiteral("Program halted."), platform::mbOK, platform::mtError);
        halt(code);
    });
}

}  // namespace app
