/*
 * Implements forms with a nested modal loop and the program-wide record of the active form. Two
 * file-level values, the active form and the number of modal forms, are shared by every form and
 * read through TScreen. A modal run goes BeginModal, then event loops until ModalResult is set and
 * the close handlers agree, then EndModal, which hands activation back. Key preview works through
 * an application-wide event filter that runs the form's key handlers and then re-sends a marked
 * copy of the key to the control.
 */
#include "platform/form.h"

#include "platform/placement.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>

#include <algorithm>
#include <unordered_set>

namespace platform {

namespace {

// A plain pointer; the TForm destructor calls Forget so it never outlives its form.
TForm* activeForm = nullptr;
// Raised in BeginModal and lowered in EndModal, or in the destructor for a form deleted while
// still modal.
int modalCount = 0;

// Key events the preview already saw: the copies it re-sends to the
// control, which must not be previewed again as they propagate.
std::unordered_set<const QEvent*>& PreviewedEvents() {
    // Holds an event only while it is being re-sent, so a nested pass through eventFilter lets it
    // through unchanged.
    static std::unordered_set<const QEvent*> events;
    return events;
}

}  // namespace

// ---- TScreen -------------------------------------------------------------

TForm* TScreen::ActiveForm() { return activeForm; }
int TScreen::ModalCount() { return modalCount; }

void TScreen::SetActiveForm(TForm* form) {
    if (form == activeForm) return;
    TForm* previous = activeForm;
    // The new form is recorded before OnDeactivate runs, so that handler already sees it as
    // active.
    activeForm = form;
    if (previous) previous->DoDeactivate();
    // OnDeactivate may itself have changed the active form; OnActivate then runs only if this form
    // is still the active one.
    if (form && activeForm == form) form->DoActivate();
}

void TScreen::Forget(TForm* form) {
    // Clears the record without firing OnDeactivate, since the form is being destroyed.
    if (activeForm == form) activeForm = nullptr;
}

// ---- TForm ---------------------------------------------------------------

TForm::TForm(QWidget* owner) : QWidget(owner, Qt::Window) {}

TForm::~TForm() {
    if (modal_) --modalCount;
    TScreen::Forget(this);
}

void TForm::AfterConstruction() {
    if (OnCreate) SafeCall([this] { OnCreate(*this); });
}

bool TForm::Active() const { return TScreen::ActiveForm() == this; }

TModalResult TForm::ShowModal() { return DialogDriver().ShowModal(*this); }

void TForm::Show() {
    show();
    raise();
    // Show activates the form only when no form is active; otherwise activation waits for the
    // user, see event().
    if (!TScreen::ActiveForm()) TScreen::SetActiveForm(this);
}

void TForm::Close() {
    // A modal form only records mrCancel here; the modal loop then runs the close handlers once,
    // in ExecModal.
    if (modal_) {
        SetModalResult(mrCancel);
        return;
    }
    if (!RunCloseHandlers()) return;
    hide();
    // deleteLater defers the deletion to the event loop, so the code that called Close can still
    // touch the form.
    if (freeOnClose_) deleteLater();
}

void TForm::SetModalResult(TModalResult result) {
    modalResult_ = result;
    // A value set before the nested loop runs has no loop to exit; the while test in ExecModal
    // sees it instead.
    if (result != mrNone && modalLoop_) modalLoop_->exit();
}

void TForm::SetKeyPreview(bool preview) {
    if (preview == keyPreview_) return;
    keyPreview_ = preview;
    // Filtering on qApp sends every key press of every widget through eventFilter, which then
    // picks out this window's keys.
    if (preview) qApp->installEventFilter(this);
    else qApp->removeEventFilter(this);
}

void TForm::BeginModal() {
    modal_ = true;
    ++modalCount;
    modalResult_ = mrNone;
    // Only the OnClose of this run decides whether the form is freed, not a caFree left from an
    // earlier run.
    freeOnClose_ = false;
    // Kept as a QPointer, so it reads as null if that form is deleted while this one is modal.
    previousActive_ = TScreen::ActiveForm();
    setWindowModality(Qt::ApplicationModal);
    if (isWindow()) PlaceOver(*this, DialogParent());
    show();
    raise();
    TScreen::SetActiveForm(this);
}

bool TForm::RunCloseHandlers() {
    // OnCloseQuery runs first and can veto; OnClose defaults to caHide, and caMinimize is treated
    // like caHide.
    bool canClose = true;
    if (OnCloseQuery) SafeCall([&] { OnCloseQuery(*this, canClose); });
    if (!canClose) return false;
    TCloseAction action = caHide;
    if (OnClose) SafeCall([&] { OnClose(*this, action); });
    if (action == caNone) return false;
    freeOnClose_ = action == caFree;
    return true;
}

void TForm::EndModal() {
    hide();
    setWindowModality(Qt::NonModal);
    modal_ = false;
    --modalCount;
    TForm* previous = previousActive_;
    // Activation goes back to the previous form only if it still exists and is visible; otherwise
    // no form is active.
    TScreen::SetActiveForm(previous && previous->isVisible() ? previous : nullptr);
    if (freeOnClose_) deleteLater();
}

// A handler may set ModalResult and take it back before the loop looks.
TModalResult TForm::ExecModal() {
    BeginModal();
    for (;;) {
        // The loop is re-entered whenever a handler took ModalResult back to mrNone after it had
        // ended the loop.
        while (modalResult_ == mrNone) {
            QEventLoop loop;
            modalLoop_ = &loop;
            // modalLoop_ points at this loop only while it runs, so SetModalResult can end it.
            loop.exec(QEventLoop::DialogExec);
            modalLoop_ = nullptr;
        }
        if (RunCloseHandlers()) break;
        // The close handlers refused, so the form keeps running modally until the next
        // ModalResult.
        modalResult_ = mrNone;
    }
    // The result is read before EndModal, which may queue the form for deletion.
    TModalResult result = modalResult_;
    EndModal();
    return result;
}

void TForm::DoShow() {
    if (OnShow) SafeCall([this] { OnShow(*this); });
}

void TForm::DoHide() {
    if (OnHide) SafeCall([this] { OnHide(*this); });
}

void TForm::DoActivate() {
    if (OnActivate) SafeCall([this] { OnActivate(*this); });
}

void TForm::DoDeactivate() {
    if (OnDeactivate) SafeCall([this] { OnDeactivate(*this); });
}

// The user brought a form forward while no modal form runs.
bool TForm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && TScreen::ModalCount() == 0 && isVisible())
        TScreen::SetActiveForm(this);
    return QWidget::event(event);
}

// The key preview: the form's handlers run first; the key (perhaps changed)
// then goes to the control as a copy that is not previewed again.
bool TForm::eventFilter(QObject* watched, QEvent* event) {
    // Passed on untouched: events that are not key presses, keys for other windows, and the copy
    // this filter is itself re-sending.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() ||
        static_cast<QWidget*>(watched)->window() != this || PreviewedEvents().count(event))
        return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    TKeyOutcome outcome = RunKeyHandlers(watched, *key, OnKeyDown, OnKeyPress);
    if (!outcome.swallowed) {
        // The copy repeats the key code, modifiers, text, auto-repeat flag and count; a
        // replacement from the handlers is sent instead when they changed the character.
        QKeyEvent copy(key->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(),
                       key->count());
        QKeyEvent& forward = outcome.replacement ? *outcome.replacement : copy;
        // Registered only for the duration of sendEvent so the nested filter pass recognises it.
        PreviewedEvents().insert(&forward);
        QCoreApplication::sendEvent(watched, &forward);
        PreviewedEvents().erase(&forward);
    }
    // The original is always consumed: the control got the copy, or nothing if the key was
    // swallowed.
    event->accept();
    return true;
}

// Without KeyPreview the form's handlers see only the keys of the form
// itself, not keys a focused control left unused.
void TForm::keyPressEvent(QKeyEvent* event) {
    QWidget* focused = focusWidget();
    // With preview on, the handlers already ran in eventFilter; with a focused child, the key is
    // one that control left unused.
    if (keyPreview_ || (focused && focused != this)) {
        QWidget::keyPressEvent(event);
        return;
    }
    TKeyOutcome outcome = RunKeyHandlers(this, *event, OnKeyDown, OnKeyPress);
    if (outcome.swallowed) event->accept();
    else QWidget::keyPressEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    // The system close is ignored and goes through Close, so the modal result and close handlers
    // decide what happens.
    event->ignore();
    Close();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Spontaneous show and hide events, which come from the window system, do not fire OnShow or
    // OnHide.
    if (!event->spontaneous()) DoShow();
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) DoHide();
}

}  // namespace platform
