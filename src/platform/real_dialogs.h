// The dialog driver of the running program: real windows and modal loops.
#pragma once

#include "platform/dialogs.h"

namespace platform {

TDialogDriver& RealDialogDriver();

}  // namespace platform
