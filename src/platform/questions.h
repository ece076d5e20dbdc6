// Questions whose Enter answer is chosen by the caller. A question that
// deletes or overwrites data puts "Nem" under Enter, so that a single
// Enter never confirms it.
//
// The default button travels beside the request for as long as the box is
// shown: both dialog drivers ask DefaultButtonOf for the button Enter
// presses, and the scripted driver answers mrEnter with it.
#pragma once

#include "platform/dialogs.h"

namespace platform {

// The answer of a scripted box on which the user presses Enter: the result
// of the box's default button.
constexpr TModalResult mrEnter = static_cast<TModalResult>(-1);

// A confirmation with Yes and No whose Enter answers defaultButton; true
// for Yes.
bool AskYesNo(const QString& text, const QString& caption, TMsgDlgBtn defaultButton);
// The same with "Nem" under Enter, for questions that delete or overwrite.
inline bool AskYesNoDefaultNo(const QString& text, const QString& caption = {}) {
    return AskYesNo(text, caption, mbNo);
}

// The button Enter presses in the box of request being shown: the one its
// question asked for when the box has it, else the first button shown.
TMsgDlgBtn DefaultButtonOf(const TMessageRequest& request);

}  // namespace platform
