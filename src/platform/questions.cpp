/*
 * Carries a question's default button to the dialog driver through a file-level variable that
 * holds it only while the box is shown.
 */
#include "platform/questions.h"

namespace platform {

namespace {

// The default button of the question being shown (0: none asked for).
TMsgDlgBtn asked = TMsgDlgBtn(0);

}  // namespace

bool AskYesNo(const QString& text, const QString& caption, TMsgDlgBtn defaultButton) {
    // The previous value is restored on return and on an exception alike, so a question asked
    // while another box is open gives the outer one its default back.
    const TMsgDlgBtn outer = asked;
    asked = defaultButton;
    try {
        const bool yes = DialogDriver().MessageBox({text, caption, mtConfirmation, mbYesNo}) == mrYes;
        asked = outer;
        return yes;
    } catch (...) {
        asked = outer;
        throw;
    }
}

TMsgDlgBtn DefaultButtonOf(const TMessageRequest& request) {
    // Otherwise the lowest set bit up to mbYesToAll wins; a request with no such bits gets mbOK.
    if (asked != 0 && (request.Buttons & asked)) return asked;
    for (unsigned bit = 1; bit <= mbYesToAll; bit <<= 1)
        if (request.Buttons & bit) return TMsgDlgBtn(bit);
    return mbOK;
}

}  // namespace platform
