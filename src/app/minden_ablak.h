// installAllWindows fills every entry of the openers the way the program
// starts: backup, registers, article master and stock, lists, maintenance,
// documents and production. The windows it creates belong to `owner`.
#pragma once

#include "app/window_openers.h"

class QObject;

namespace data {
class Tadat;
class TRuntime;
}  // namespace data

namespace app {

void installAllWindows(TWindowOpeners& openers, data::Tadat& adat, data::TRuntime& runtime, QObject* owner);

}  // namespace app
