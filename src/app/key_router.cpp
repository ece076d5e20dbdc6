/*
 * Runs the first enabled entry, in the order AddItem registered them, whose key matches a shortcut
 * event from any watched object. A key that no entry takes passes through only for objects watched
 * with passOthers.
 */
#include "app/key_router.h"

#include <QShortcutEvent>

#include <algorithm>

#include "platform/menus.h"

namespace app {

void TKeyRouter::AddItem(platform::TMenuItem* item) {
    items_.push_back(item);
    item->installEventFilter(this);
}

void TKeyRouter::Watch(QObject* owner, bool passOthers) {
    owner->installEventFilter(this);
    if (passOthers) passing_.push_back(owner);
}

platform::TMenuItem* TKeyRouter::Target(const QKeySequence& key) const {
    for (platform::TMenuItem* item : items_)
        if (item->ShortCut() == key && item->Enabled()) return item;
    return nullptr;
}

bool TKeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Shortcut) return QObject::eventFilter(watched, event);
    platform::TMenuItem* target = Target(static_cast<QShortcutEvent*>(event)->key());
    if (target) {
        target->Click();
        return true;
    }
    // True stops the event, so an unmatched key dies on objects watched without passOthers and
    // reaches the ones watched with it.
    return std::find(passing_.begin(), passing_.end(), watched) == passing_.end();
}

}  // namespace app
