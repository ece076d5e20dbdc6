// The help page inside the program: when no web browser can be started (the
// named one and the desktop's opener are both missing), the local help page
// is shown in a window of its own; when even the page cannot be read, the
// user is told so instead of nothing happening.
#pragma once

#include <QString>

#include <functional>

#include "platform/controls.h"
#include "platform/form.h"

class QTextBrowser;

namespace app {

class Tsugo : public platform::TForm {
    Q_OBJECT

public:
    explicit Tsugo(QWidget* owner = nullptr);

    QTextBrowser* Tartalom;
    platform::TBitBtn* BitBtn1;  // "Bezárás"

    // Loads the page (an HTML file); false when it cannot be read.
    bool Betolt(const QString& oldal);
};

enum class TSugoMod { Bongeszo, Ablak, Sehogy };

// Opens the help by the command line of the help entry ("program page  &"):
// runs it through futtat when its program is found (installed: by name;
// empty: on the PATH), otherwise shows the page in Tsugo, otherwise says
// that the help cannot be shown. Answers which of the three happened.
TSugoMod SugoMegnyitas(const QString& parancs, const std::function<void(const QString&)>& futtat,
                       const std::function<bool(const QString&)>& installed = {}, QWidget* owner = nullptr);

}  // namespace app
