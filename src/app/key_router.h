// One owner per key in a window whose menus share keys.
//
// The main window gives the same key to a menu entry and to the pop-up
// entry that does the same thing, its menu bar titles and two buttons carry
// mnemonics that are also entry keys (Alt+S, Alt+V, ...), and a disabled
// entry may share its key with an enabled one. Qt calls such a key
// ambiguous and triggers nothing. The router takes every shortcut event of
// the window's menu bar, menu entries and buttons and runs the first
// enabled menu entry that has the key. A menu bar title whose letter no
// entry has opens its menu as usual; a button's mnemonic that is no entry's
// key does nothing, so only the keys of the menus work.
#pragma once

#include <QKeySequence>
#include <QObject>

#include <vector>

namespace platform {
class TMenuItem;
}

namespace app {

class TKeyRouter : public QObject {
    Q_OBJECT

public:
    explicit TKeyRouter(QObject* owner = nullptr) : QObject(owner) {}

    // Entries in order of precedence (main menu first, then the pop-up).
    void AddItem(platform::TMenuItem* item);
    // A widget with mnemonics of its own: the menu bar keeps the keys no
    // entry has (passOthers), a button does not.
    void Watch(QObject* owner, bool passOthers);
    // The entry a key runs now; null when none.
    platform::TMenuItem* Target(const QKeySequence& key) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::vector<platform::TMenuItem*> items_;
    std::vector<QObject*> passing_;
};

}  // namespace app
