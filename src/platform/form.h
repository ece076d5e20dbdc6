// TForm: a top-level window with the modal protocol of our windows.
//
// ShowModal goes through the dialog driver (dialogs.h). Setting ModalResult
// to anything but mrNone closes a modal form; OnCloseQuery may refuse and
// OnClose may say caNone (stay open) or caFree (delete the form after it
// closed: the caller must then not delete it). Closing a modal form by its
// window button or by Close() means mrCancel. Resident forms are created
// once, shown modally any number of times and hidden again.
//
// Activation: the active form is ours to track, not the window system's.
// Showing a form modally makes it the active form (OnDeactivate of the form
// that was active, then OnActivate of the new one); closing it gives the
// activation back. A form shown with Show() becomes active when no form is
// active yet, or when the user activates it while no modal form runs.
//
// KeyPreview: the form's OnKeyDown and OnKeyPress see every key pressed in
// any of its controls first; a handler that sets the key to 0 swallows it,
// one that changes the character passes on the changed one.
#pragma once

#include "platform/dialogs.h"
#include "platform/key_events.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QEventLoop;

namespace platform {

enum TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public QWidget {
    Q_OBJECT

public:
    explicit TForm(QWidget* owner = nullptr);
    ~TForm() override;

    QString Name() const { return objectName(); }
    void SetName(const QString& name) { setObjectName(name); }
    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    bool Visible() const { return isVisible(); }

    TModalResult ShowModal();  // through the dialog driver
    void Show();
    void Hide() { hide(); }
    void Close();
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult result);
    bool Modal() const { return modal_; }
    bool Active() const;
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview);

    // Fires OnCreate; CreateForm calls it once the derived constructor has
    // set the handlers.
    void AfterConstruction();

    std::function<void(TForm& sender)> OnCreate, OnShow, OnHide, OnActivate, OnDeactivate;
    std::function<void(TForm& sender, TCloseAction& action)> OnClose;
    std::function<void(TForm& sender, bool& canClose)> OnCloseQuery;
    TKeyEvent OnKeyDown;
    TKeyPressEvent OnKeyPress;

    // ---- The modal protocol, for dialog drivers -----------------------
    // Shows the form as the active modal form (OnShow, OnActivate).
    void BeginModal();
    // Runs OnCloseQuery and OnClose; false when the form stays open.
    bool RunCloseHandlers();
    // Hides the form and gives the activation back.
    void EndModal();
    // The real modal loop: BeginModal, events until ModalResult is set and
    // the close handlers agree, EndModal.
    TModalResult ExecModal();

protected:
    virtual void DoShow();
    virtual void DoHide();
    virtual void DoActivate();
    virtual void DoDeactivate();

    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    friend class TScreen;

    TModalResult modalResult_ = mrNone;
    bool modal_ = false;
    bool keyPreview_ = false;
    bool freeOnClose_ = false;
    QEventLoop* modalLoop_ = nullptr;
    QPointer<TForm> previousActive_;
};

// The forms of the program as a whole.
class TScreen {
public:
    static TForm* ActiveForm();
    // Number of forms shown modally right now.
    static int ModalCount();

private:
    friend class TForm;
    static void SetActiveForm(TForm* form);
    static void Forget(TForm* form);
};

// Creates a form and fires its OnCreate.
template <class T, class... Args>
T* CreateForm(Args&&... args) {
    T* form = new T(std::forward<Args>(args)...);
    form->AfterConstruction();
    return form;
}

}  // namespace platform
