/*
 * Picks the window a dialog belongs over and moves windows to sit centred on it, kept inside the
 * screen's available area. A single watch function, stored in a function-local static, is called
 * by NotifyFormShown for each form it is given; setting an empty function turns it off.
 */
#include "platform/placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

#include "platform/form.h"

namespace platform {

namespace {

std::function<void(TForm&)>& Watch() {
    static std::function<void(TForm&)> watch;
    return watch;
}

}  // namespace

QWidget* DialogParent() {
    if (TForm* active = TScreen::ActiveForm(); active && active->isVisible()) return active;
    if (QWidget* w = QApplication::activeWindow(); w && w->isVisible()) return w;
    QWidget* largest = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // Tool tips and pop-ups are skipped so that a transient window is never chosen as a
        // parent.
        if (!w->isVisible() || !w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup)
            continue;
        // Among windows of equal area the first one found is kept.
        if (!largest || w->width() * w->height() > largest->width() * largest->height()) largest = w;
    }
    return largest;
}

void PlaceOver(QWidget& window, QWidget* anchor) {
    // A window cannot anchor to itself, and a hidden anchor is dropped, so the window is then
    // centred on its own screen.
    if (anchor == &window || (anchor && !anchor->isVisible())) anchor = nullptr;
    QScreen* screen = anchor ? anchor->screen() : window.screen();
    // With no screen the window is left where it is.
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    QRect frame(QPoint(0, 0), window.size());
    frame.moveCenter(anchor ? anchor->frameGeometry().center() : area.center());
    // Right and bottom are clamped before left and top, so a window larger than the area ends with
    // its top-left corner on the area's top-left.
    frame.moveRight(std::min(frame.right(), area.right()));
    frame.moveBottom(std::min(frame.bottom(), area.bottom()));
    frame.moveLeft(std::max(frame.left(), area.left()));
    frame.moveTop(std::max(frame.top(), area.top()));
    window.move(frame.topLeft());
}

void SetFormShownWatch(std::function<void(TForm& form)> watch) { Watch() = std::move(watch); }

void NotifyFormShown(TForm& form) {
    if (Watch()) Watch()(form);
}

}  // namespace platform
