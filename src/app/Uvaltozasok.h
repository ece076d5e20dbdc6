// The change log: the history of the program's versions in a read-only memo
// and a "Bezárás" button.
#pragma once

#include "platform/controls.h"
#include "platform/form.h"

namespace app {

class Tvaltozasok : public platform::TForm {
    Q_OBJECT

public:
    explicit Tvaltozasok(QWidget* owner = nullptr);

    platform::TMemo* Memo1;
    platform::TBitBtn* BitBtn1;
};

}  // namespace app
