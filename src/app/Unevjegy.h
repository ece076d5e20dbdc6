// The about window shown on exit: what the program is, its version, and an
// "OK" button that closes it.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"
#include "platform/pictures.h"

namespace app {

class Tnevjegy : public platform::TForm {
    Q_OBJECT

public:
    explicit Tnevjegy(QWidget* owner = nullptr);

    platform::TImage* Image1;
    platform::TLabel *Label1, *Label2, *Label3, *Label4;
    platform::TBitBtn* BitBtn1;
};

}  // namespace app
