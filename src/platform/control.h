// TControl<Base>: what every control of our windows adds to its Qt widget:
// the Delphi-style properties the windows use (Enabled, Visible, Hint,
// SetFocus) and the events OnClick, OnDblClick, OnEnter, OnExit, OnKeyDown
// and OnKeyPress. Handlers run under SafeCall: an error shows a box and the
// window goes on.
//
// OnEnter and OnExit follow focus moves inside a window; a window losing
// the activation (a modal form opening over it) is neither.
#pragma once

#include "platform/dialogs.h"
#include "platform/key_events.h"

#include <QFocusEvent>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <utility>

namespace platform {

using TNotifyEvent = std::function<void(QObject* sender)>;

template <class Base>
class TControl : public Base {
public:
    template <class... Args>
    explicit TControl(Args&&... args) : Base(std::forward<Args>(args)...) {}

    QString Name() const { return this->objectName(); }
    bool Enabled() const { return this->isEnabled(); }
    void SetEnabled(bool enabled) { this->setEnabled(enabled); }
    // The control's own flag, whether or not its window is shown.
    bool Visible() const { return !this->isHidden(); }
    void SetVisible(bool visible) { this->setVisible(visible); }
    QString Hint() const { return this->toolTip(); }
    void SetHint(const QString& hint) { this->setToolTip(hint); }
    void SetFocus() { this->setFocus(Qt::OtherFocusReason); }
    bool Focused() const { return this->hasFocus(); }
    void SetBounds(int left, int top, int width, int height) { this->setGeometry(left, top, width, height); }

    TNotifyEvent OnClick, OnDblClick, OnEnter, OnExit;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

protected:
    void Fire(const TNotifyEvent& event) {
        if (event) SafeCall([&] { event(this); });
    }
    // Buttons report OnClick from their clicked signal instead.
    virtual bool ClickOnMouseRelease() const { return true; }

    void keyPressEvent(QKeyEvent* event) override {
        TKeyOutcome outcome = RunKeyHandlers(this, *event, OnKeyDown, OnKeyPress);
        if (outcome.swallowed) event->accept();
        else Base::keyPressEvent(outcome.replacement ? outcome.replacement.get() : event);
    }
    void focusInEvent(QFocusEvent* event) override {
        Base::focusInEvent(event);
        if (IsFocusMove(event)) Fire(OnEnter);
    }
    void focusOutEvent(QFocusEvent* event) override {
        Base::focusOutEvent(event);
        if (IsFocusMove(event)) Fire(OnExit);
    }
    void mousePressEvent(QMouseEvent* event) override {
        Base::mousePressEvent(event);
        if (OnClick && ClickOnMouseRelease()) event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        Base::mouseReleaseEvent(event);
        if (ClickOnMouseRelease() && event->button() == Qt::LeftButton &&
            this->rect().contains(event->position().toPoint()))
            Fire(OnClick);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        Base::mouseDoubleClickEvent(event);
        Fire(OnDblClick);
    }

    static bool IsFocusMove(const QFocusEvent* event) {
        return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
    }
};

}  // namespace platform
