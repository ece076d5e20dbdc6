/*
 * Sends every message box, file choice and font choice through one dialog driver: an installed one
 * when set, otherwise the real one. The helper functions build a TMessageRequest and return the
 * driver's modal result. HandleException turns the exception in flight into an error box. The
 * dialog components copy the driver's answer back into their properties only when one was chosen.
 */
#include "platform/dialogs.h"

#include "platform/db_types.h"
#include "platform/real_dialogs.h"

#include <QStringList>

#include <exception>

namespace platform {

namespace {

// Null means the real driver is used.
TDialogDriver* installed = nullptr;

}  // namespace

// Only single button flags map to a result; a combined set such as mbYesNo (value 3) matches no
// case and gives mrNone.
TModalResult ResultOfButton(TMsgDlgBtn button) {
    switch (button) {
    case mbYes: return mrYes;
    case mbNo: return mrNo;
    case mbOK: return mrOk;
    case mbCancel: return mrCancel;
    case mbAbort: return mrAbort;
    case mbRetry: return mrRetry;
    case mbIgnore: return mrIgnore;
    case mbAll: return mrAll;
    case mbNoToAll: return mrNoToAll;
    case mbYesToAll: return mrYesToAll;
    }
    return mrNone;
}

QString ModalResultName(TModalResult result) {
    static const char* const names[] = {"mrNone", "mrOk", "mrCancel", "mrAbort", "mrRetry", "mrIgnore",
                                        "mrYes", "mrNo", "mrAll", "mrNoToAll", "mrYesToAll"};
    int i = static_cast<int>(result);
    // The table's order follows the enum values 0 to 10, so mrYes (6) gives "mrYes"; any other
    // value is shown as its number.
    return i >= 0 && i <= 10 ? QString::fromLatin1(names[i]) : QString::number(i);
}

QString MsgDlgTypeName(TMsgDlgType type) {
    static const char* const names[] = {"mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom"};
    return QString::fromLatin1(names[type]);
}

TDialogDriver& DialogDriver() {
    return installed ? *installed : RealDialogDriver();
}

// Returning the previous driver lets a test put it back when it is done.
TDialogDriver* SetDialogDriver(TDialogDriver* driver) {
    TDialogDriver* previous = installed;
    installed = driver;
    return previous;
}

TModalResult MessageDlg(const QString& text, TMsgDlgType type, TMsgDlgButtons buttons, int) {
    return DialogDriver().MessageBox({text, QString(), type, buttons});
}

TModalResult MessageBox(const QString& text, const QString& caption, TMsgDlgButtons buttons,
                        TMsgDlgType type) {
    return DialogDriver().MessageBox({text, caption, type, buttons});
}

void ShowMessage(const QString& text) {
    DialogDriver().MessageBox({text, QString(), mtCustom, mbOK});
}

bool AskYesNo(const QString& text, const QString& caption) {
    return DialogDriver().MessageBox({text, caption, mtConfirmation, mbYesNo}) == mrYes;
}

// Rethrowing the exception being handled sorts it by type. EAbort must come first so it stays
// silent, and EDatabaseError comes before std::exception, which would otherwise catch it too.
void HandleException() {
    QString message;
    try {
        throw;
    } catch (const EAbort&) {
        return;
    } catch (const EDatabaseError& e) {
        message = e.Message();
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    } catch (...) {
        message = QStringLiteral("Ismeretlen hiba");
    }
    MessageDlg(message, mtError, mbOK);
}

bool TOpenDialog::Execute() {
    std::optional<QString> chosen = DialogDriver().OpenFile({Title, InitialDir, Filter, FileName});
    // On cancel FileName keeps the proposed name.
    if (!chosen) return false;
    FileName = *chosen;
    return true;
}

bool TFontDialog::Execute() {
    std::optional<QFont> chosen = DialogDriver().ChooseFont(Font);
    if (!chosen) return false;
    Font = *chosen;
    return true;
}

}  // namespace platform
