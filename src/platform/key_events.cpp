/*
 * Runs a control's key-down and key-press handlers on one Qt key event and tells the caller
 * whether the key was swallowed or must be replaced. The key-down handler runs first on the key
 * code. Only when it leaves a nonzero code does the key-press handler see the first typed
 * character. A replacement event is built only when either handler changed the key or the text.
 */
#include "platform/key_events.h"

#include "platform/dialogs.h"

namespace platform {

TKeyOutcome RunKeyHandlers(QObject* sender, const QKeyEvent& event, const TKeyEvent& onKeyDown,
                           const TKeyPressEvent& onKeyPress) {
    TKeyOutcome outcome;
    // Keypad Enter is folded into Return before the comparison below, so an unchanged keypad Enter
    // produces no replacement event.
    int original = event.key() == Qt::Key_Enter ? Qt::Key_Return : event.key();
    int key = original;
    if (onKeyDown) SafeCall([&] { onKeyDown(sender, key, event.modifiers()); });
    if (key == 0) {
        outcome.swallowed = true;
        return outcome;
    }
    QString text = event.text();
    // An event with no text, such as an arrow key, skips the key-press handler.
    QChar ch = text.isEmpty() ? QChar() : text[0];
    if (onKeyPress && !ch.isNull()) {
        QChar typed = ch;
        SafeCall([&] { onKeyPress(sender, typed); });
        if (typed.isNull()) {
            outcome.swallowed = true;
            return outcome;
        }
        if (typed != ch) text = QString(typed);
    }
    if (key != original || text != event.text())
        outcome.replacement = std::make_unique<QKeyEvent>(event.type(), key, event.modifiers(), text,
                                                          event.isAutoRepeat(), event.count());
    return outcome;
}

}  // namespace platform
