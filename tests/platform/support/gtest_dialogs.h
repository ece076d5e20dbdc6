// The scripted dialog driver reporting to GoogleTest: every unexpected
// dialog and every expectation left unmet fails the running test.
//
//   TGTestDialogs dialogs;
//   dialogs.ExpectMessage("Hibás a számla kelte datuma", mrOk);
#pragma once

#include "platform/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace platform::testing {

class TGTestDialogs : public TScriptedDialogs {
public:
    TGTestDialogs() {
        OnFailure = [](const QString& message) { ADD_FAILURE() << message.toStdString(); };
    }
};

}  // namespace platform::testing
