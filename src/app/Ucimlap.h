// The splash window shown while the resident windows are created: a
// picture, the program's features and a status line (muvelet) naming the
// module being loaded.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/pictures.h"

namespace app {

class Tcimlap : public platform::TForm {
    Q_OBJECT

public:
    explicit Tcimlap(QWidget* owner = nullptr);

    platform::TImage* Image1;
    platform::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6;
    platform::TLabel* muvelet;

    // Shows the text in the status line at once.
    void Muvelet(const QString& text);
    // Centres the window on the screen and shows it.
    void Mutat();
};

}  // namespace app
