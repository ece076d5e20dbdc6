/*
 * Installs itself as the event filter of each chain member. On Return or Enter it moves the focus
 * to the next member that is enabled and visible, and swallows the key. lanc_ holds QPointers, so
 * a member destroyed in the meantime reads as null and is skipped.
 */
#include "data/enter_lanc.h"

#include <QKeyEvent>

namespace data {

// Old members are unhooked first, so a widget dropped from the chain is no longer watched.
void TEnterLanc::Beallit(const QList<QWidget*>& lanc) {
    for (const QPointer<QWidget>& w : lanc_)
        if (w) w->removeEventFilter(this);
    lanc_.clear();
    for (QWidget* w : lanc) {
        lanc_ << w;
        w->installEventFilter(this);
    }
}

QWidget* TEnterLanc::Kovetkezo(QWidget* w) const {
    // The last member never matches, so it has no successor; when w appears twice, its first place
    // counts.
    for (int i = 0; i + 1 < lanc_.size(); ++i)
        if (lanc_[i] == w) {
            // Skip members that cannot take the focus now.
            for (int j = i + 1; j < lanc_.size(); ++j)
                if (lanc_[j] && lanc_[j]->isEnabled() && lanc_[j]->isVisibleTo(lanc_[j]->window())) return lanc_[j];
            return nullptr;
        }
    return nullptr;
}

bool TEnterLanc::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    QWidget* next = Kovetkezo(static_cast<QWidget*>(watched));
    // With no successor the key is not consumed and reaches the watched widget.
    if (!next) return false;
    next->setFocus(Qt::TabFocusReason);
    return true;
}

}  // namespace data
