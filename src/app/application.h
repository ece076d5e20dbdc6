// The program's application object and its last lines of defence.
//
// An exception that leaves an event handler reaches the application's event
// dispatch; there it is shown in an error box (EAbort silently) and the
// event loop goes on. An error of the storage engine is never passed over:
// it is shown in a box captioned "Program halted." and the program ends
// with the error's code.
#pragma once

#include <QApplication>

#include <functional>

namespace app {

class TApplication : public QApplication {
    Q_OBJECT

public:
    // Qt's own dialogs and buttons speak Hungarian from the start.
    TApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Installs Qt's Hungarian translations (the Debian package
// qt6-translations-l10n) into app: the file dialog, the colour and font
// dialogs, the standard buttons. False when they are not installed (Qt's
// texts then stay English).
bool LoadQtTranslations(QCoreApplication& app);

// Runs one event delivery; an exception that comes out of it is shown
// (platform::HandleException) and the delivery counts as not handled.
bool DeliverSafely(const std::function<bool()>& deliver);

// Installs the engine's error handler: the combined error text in a box
// captioned "Program halted.", then halt(code). The default halt ends the
// process (std::exit, so open tables are closed by the engine on the way).
void InstallEngineErrorHandler(std::function<void(int code)> halt = {});

}  // namespace app
