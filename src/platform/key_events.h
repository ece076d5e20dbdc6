// Key handlers in the style of our forms and controls: OnKeyDown sees the
// key code (Qt::Key; keypad Enter reported as Qt::Key_Return) and the
// modifiers, OnKeyPress the character typed ('\r' for Enter, '\x1b' for
// Esc, '\b' for Backspace). A handler that sets the key to 0 swallows it;
// one that changes it passes the changed key on.
#pragma once

#include <QChar>
#include <QKeyEvent>

#include <functional>
#include <memory>

class QObject;

namespace platform {

using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

struct TKeyOutcome {
    bool swallowed = false;
    // The key event to deliver instead of the original, when a handler
    // changed the key.
    std::unique_ptr<QKeyEvent> replacement;
};

// Runs the handlers on a key press (errors go to HandleException).
TKeyOutcome RunKeyHandlers(QObject* sender, const QKeyEvent& event, const TKeyEvent& onKeyDown,
                           const TKeyPressEvent& onKeyPress);

}  // namespace platform
