// Message boxes, file and font dialogs, and THE seam every modal window goes
// through: the dialog driver. The program uses the real driver (real
// windows, real modal loops); tests install a scripted one
// (scripted_dialogs.h) that answers from a list of expectations and never
// blocks.
#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace platform {

class TForm;

enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned {
    mbYes = 1u << 0,
    mbNo = 1u << 1,
    mbOK = 1u << 2,
    mbCancel = 1u << 3,
    mbAbort = 1u << 4,
    mbRetry = 1u << 5,
    mbIgnore = 1u << 6,
    mbAll = 1u << 7,
    mbNoToAll = 1u << 8,
    mbYesToAll = 1u << 9,
};
using TMsgDlgButtons = unsigned;
constexpr TMsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr TMsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr TMsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr TMsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// The modal result a button answers, and the buttons in the order a box
// shows them.
TModalResult ResultOfButton(TMsgDlgBtn button);
QString ModalResultName(TModalResult result);  // "mrOk", ...
QString MsgDlgTypeName(TMsgDlgType type);      // "mtWarning", ...

struct TMessageRequest {
    QString Text;
    QString Caption;  // empty: the type's caption
    TMsgDlgType Type = mtCustom;
    TMsgDlgButtons Buttons = mbOK;
};

struct TOpenFileRequest {
    QString Title;
    QString InitialDir;
    QString Filter;    // "Description|*.ext;*.ext2|Description|*"
    QString FileName;  // proposed name
};

class TDialogDriver {
public:
    virtual ~TDialogDriver() = default;
    // Shows the form modally and answers its ModalResult.
    virtual TModalResult ShowModal(TForm& form) = 0;
    // Answers the modal result of the button pressed.
    virtual TModalResult MessageBox(const TMessageRequest& request) = 0;
    // The chosen file; nothing when the user cancelled.
    virtual std::optional<QString> OpenFile(const TOpenFileRequest& request) = 0;
    virtual std::optional<QFont> ChooseFont(const QFont& initial) = 0;
};

// The driver in use: the installed one, else the real one.
TDialogDriver& DialogDriver();
// Installs a driver (nullptr: the real one); answers the previous one.
TDialogDriver* SetDialogDriver(TDialogDriver* driver);

// A box with the type's icon and caption and the buttons; answers the
// result of the button pressed.
TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons,
                        int helpContext = 0);
// A box with a caption of its own.
TModalResult MessageBox(const QString& text, const QString& caption, TMsgDlgButtons buttons,
                        TMsgDlgType type = mtCustom);
// Text and an OK button.
void ShowMessage(const QString& text);
// A confirmation with Yes and No; true for Yes.
bool AskYesNo(const QString& text, const QString& caption = {});

// Shows the message of the exception being handled (call it inside a catch
// block) in an error box; EAbort is silent. Event handlers of forms and
// controls run under it, so an error never leaves the event loop.
void HandleException();

template <class F>
void SafeCall(F&& f) {
    try {
        f();
    } catch (...) {
        HandleException();
    }
}

// The file-open dialog as a component: set the properties, Execute, read
// FileName.
class TOpenDialog {
public:
    QString Title;
    QString InitialDir;
    QString Filter;
    QString FileName;
    // True when a file was chosen (FileName then holds it).
    bool Execute();
};

class TFontDialog {
public:
    QFont Font;
    // True when a font was chosen (Font then holds it).
    bool Execute();
};

}  // namespace platform
