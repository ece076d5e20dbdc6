// Where windows and boxes appear: over the window they belong to, on the
// screen. A window manager left alone puts a window without a parent
// anywhere (often the bottom-left corner); these put it where the user
// looks.
#pragma once

#include <functional>

class QWidget;

namespace platform {

class TForm;

// The window a dialog or message box belongs over: the active form, else
// the application's active window, else the largest visible top-level
// window (the main window); nullptr when none is shown.
QWidget* DialogParent();
// Moves window so that it is centred over anchor (or the screen when
// anchor is null or hidden) and lies within the screen's free area.
void PlaceOver(QWidget& window, QWidget* anchor);

// Called with every form a dialog driver is about to show (a test may look
// at its size); an empty function removes it.
void SetFormShownWatch(std::function<void(TForm& form)> watch);
void NotifyFormShown(TForm& form);

}  // namespace platform
