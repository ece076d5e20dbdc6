// The password prompt TJelszobekeres and the employee sign-in.
//
// The prompt sees every key first: a key other than Enter and Esc is
// collected as a character (Backspace too) and shown as one "#"; Enter and
// Esc put the focus on "OK", which stores the collected text as the entered
// password of the run-time settings and closes the prompt.
//
// TBelepes runs the sign-in: the information message with the default
// employees, then up to three prompts while the entered password does not
// belong to the current one. Each entry is checked against the employees of
// uzletkotok.dbf in physical order; the first whose stored password hash
// matches signs in: the employee code becomes characters 3 to 5 of its KOD,
// the name its NEV, full rights its FONOK, and its stored password the
// current one. A clear-text password of an older table that matches is
// replaced by its hash on the spot.
#pragma once

#include "data/alapbeallitas.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace data {
class Tadat;
struct TRuntime;
}  // namespace data

namespace app {

class TJelszobekeres : public platform::TForm {
    Q_OBJECT

public:
    explicit TJelszobekeres(data::TRuntime& runtime, QWidget* owner = nullptr);

    platform::TLabel* csillagsor;      // one "#" per typed character
    platform::TLabel* ed_jelszokeres;  // hidden: the typed characters
    platform::TBitBtn* BitBtn1;        // "OK"

    void FormActivate();
    void FormKeyPress(QChar& key);
    void BitBtn1Click();

private:
    data::TRuntime& runtime_;
};

class TBelepes {
public:
    TBelepes(data::Tadat& adat, data::TRuntime& runtime, TJelszobekeres& prompt, data::TAlapBeallitas alap);

    // The sign-in, as on the main window's activation while nobody is
    // signed in. The main window is activated again each time one of the
    // sign-in's own boxes closes: a sign-in that is already running is not
    // started again.
    void Belepes();
    // "Dolgozó váltás": signs the employee out (code "XXX", entered
    // password "xxx") and runs the sign-in. Name and rights stay until
    // another employee signs in.
    void DolgozoValtas();
    // One entry checked against the employees; true when one signed in.
    bool Azonositas(const QString& beirt);

private:
    data::Tadat& adat_;
    data::TRuntime& runtime_;
    TJelszobekeres& prompt_;
    data::TAlapBeallitas alap_;
    bool fut_ = false;
};

}  // namespace app
