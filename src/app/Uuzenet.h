// The busy window: a picture and a panel saying what the program is doing,
// shown before a long operation and hidden after it (uzenetbe / uzenetki).
#pragma once

#include "platform/containers.h"
#include "platform/form.h"
#include "platform/pictures.h"

namespace app {

class Tuzenet : public platform::TForm {
    Q_OBJECT

public:
    explicit Tuzenet(QWidget* owner = nullptr);

    platform::TImage* Image1;
    platform::TPanel* Panel1;

    // Shows the window at once; a non-empty text goes into the panel after
    // two blanks, an empty one keeps the panel's text.
    void uzenetbe(const QString& text);
    // Resets the panel and hides the window.
    void uzenetki();
};

}  // namespace app
