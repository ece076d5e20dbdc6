// The question prompt: the caller puts its question into panel1, shows the
// prompt modally and reads the answer from valasz afterwards.
#pragma once

#include "platform/containers.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace app {

class Tadatkeres : public platform::TForm {
    Q_OBJECT

public:
    explicit Tadatkeres(QWidget* owner = nullptr);

    platform::TPanel* panel1;
    platform::TEdit* valasz;
    platform::TBitBtn* BitBtn1;
};

}  // namespace app
