/*
 * Implements the test dialog driver. Each Expect call appends an Expectation to a queue. Each
 * dialog the code under test opens (a form, a message box, a file dialog or a font dialog) arrives
 * through one of the overridden driver methods, which logs it and pops the front expectation
 * through Take. The constructor installs this object as the current driver and remembers the
 * previous one; the destructor reports leftovers and reinstates that previous driver, so nested
 * instances unwind in reverse order of creation. Mismatches go to Fail, which appends the log of
 * dialogs shown so far.
 */
#include "platform/scripted_dialogs.h"

#include "platform/placement.h"
#include "platform/questions.h"

#include "platform/form.h"

#include <QDebug>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace platform {

namespace {

QString Quoted(const QString& text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

QString Describe(const TMessageRequest& r) {
    return QStringLiteral("message %1 %2").arg(MsgDlgTypeName(r.Type), Quoted(r.Text));
}

// Walks each single-button bit from 1 up to mbYesToAll and asks whether a button present in the
// set maps to the answer. For example, buttons Yes|No with answer mrNo finds the No bit.
bool Offers(TMsgDlgButtons buttons, TModalResult answer) {
    for (unsigned bit = 1; bit <= mbYesToAll; bit <<= 1)
        if ((buttons & bit) && ResultOfButton(static_cast<TMsgDlgBtn>(bit)) == answer) return true;
    return false;
}

// What an unexpected box answers: the most cautious button it has.
TModalResult CautiousAnswer(TMsgDlgButtons buttons) {
    // Cancel outranks No, and No outranks OK. A box offering only Yes gets mrNone.
    if (buttons & mbCancel) return mrCancel;
    if (buttons & mbNo) return mrNo;
    if (buttons & mbOK) return mrOk;
    return mrNone;
}

QString FormName(TForm& form) {
    QString type = TScriptedDialogs::TypeName(typeid(form));
    // An unnamed form reads as its class alone; a named one reads as "Class (Name)".
    return form.Name().isEmpty() ? type : QStringLiteral("%1 (%2)").arg(type, form.Name());
}

}  // namespace

QString TScriptedDialogs::TypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the unique_ptr frees with std::free. When
    // demangling fails, status is nonzero and the mangled name is used instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                 std::free);
    return QString::fromLatin1(status == 0 && name ? name.get() : type.name());
}

// Because the driver is installed in the constructor, every dialog opened while this object lives
// reaches this queue.
TScriptedDialogs::TScriptedDialogs() { previous_ = SetDialogDriver(this); }

TScriptedDialogs::~TScriptedDialogs() {
    // Verify runs before the previous driver is reinstated, so its failures still carry this
    // object's log.
    Verify();
    SetDialogDriver(previous_);
}

TScriptedDialogs& TScriptedDialogs::Add(Expectation expectation) {
    queue_.push_back(std::move(expectation));
    return *this;
}

TScriptedDialogs& TScriptedDialogs::AddForm(const QString& description, std::function<bool(TForm&)> match,
                                            TFormScript script, TModalResult result) {
    Expectation e{kForm, QStringLiteral("form ") + description};
    e.matchForm = std::move(match);
    e.script = std::move(script);
    e.result = result;
    return Add(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectForm(const QString& name, TFormScript script, TModalResult result) {
    return AddForm(
        name,
        [name](TForm& form) {
            QString type = TypeName(typeid(form));
            // Matches the form's Name, the full demangled class name, or the class name's last
            // scope component, so "Tfoo" matches "print::Tfoo".
            return form.Name() == name || type == name || type.endsWith(QStringLiteral("::") + name);
        },
        std::move(script), result);
}

TScriptedDialogs& TScriptedDialogs::ExpectMessage(const QString& text, TModalResult answer) {
    Expectation e{kMessage, QStringLiteral("message ") + Quoted(text)};
    e.matchMessage = [text](const TMessageRequest& r) { return r.Text == text; };
    e.result = answer;
    return Add(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectMessageContaining(const QString& part, TModalResult answer) {
    Expectation e{kMessage, QStringLiteral("message containing ") + Quoted(part)};
    e.matchMessage = [part](const TMessageRequest& r) { return r.Text.contains(part); };
    e.result = answer;
    return Add(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectOpenFile(const QString& path) {
    Expectation e{kOpenFile, QStringLiteral("file dialog choosing ") + Quoted(path)};
    e.path = path;
    return Add(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectOpenFileCancelled() {
    return Add(Expectation{kOpenFile, QStringLiteral("file dialog, cancelled")});
}

TScriptedDialogs& TScriptedDialogs::ExpectFont(const QFont& font) {
    Expectation e{kFont, QStringLiteral("font dialog choosing ") + font.family()};
    e.font = font;
    return Add(std::move(e));
}

TScriptedDialogs& TScriptedDialogs::ExpectFontCancelled() {
    return Add(Expectation{kFont, QStringLiteral("font dialog, cancelled")});
}

void TScriptedDialogs::Verify() {
    while (!queue_.empty()) {
        // Each unmet expectation is reported separately. The queue ends empty, so a second Verify
        // reports nothing.
        Expectation e = std::move(queue_.front());
        queue_.pop_front();
        Fail(QStringLiteral("expected %1, which never opened").arg(e.description));
    }
}

void TScriptedDialogs::Fail(const QString& message) {
    QString full = message;
    if (!log_.isEmpty()) full += QStringLiteral("\n  dialogs so far: ") + log_.join(QStringLiteral("; "));
    // When a handler is set, the failure is not added to Failures() and no warning is printed.
    if (OnFailure) {
        OnFailure(full);
        return;
    }
    failures_ << full;
    qWarning().noquote() << "Scripted dialogs:" << full;
}

bool TScriptedDialogs::Take(Kind kind, const QString& shown, const std::function<bool(const Expectation&)>& matches,
                            Expectation& taken) {
    log_ << shown;
    // The dialog is logged before matching, so the failure message lists the dialog that caused
    // it.
    if (queue_.empty() || queue_.front().kind != kind || !matches(queue_.front())) {
        QString expected = queue_.empty() ? QStringLiteral("no more dialogs") : queue_.front().description;
        Fail(QStringLiteral("unexpected %1; expected %2").arg(shown, expected));
        return false;
    }
    taken = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

TModalResult TScriptedDialogs::ShowModal(TForm& form) {
    Expectation e;
    QString name = FormName(form);
    // Called before matching, so even a form nobody expected goes through it; such a form is then
    // answered with mrCancel without BeginModal.
    NotifyFormShown(form);
    if (!Take(kForm, QStringLiteral("form ") + name, [&](const Expectation& x) { return x.matchForm(form); }, e))
        return mrCancel;
    form.BeginModal();
    try {
        // The script is skipped when the form already holds a result before the script runs.
        if (e.script && form.ModalResult() == mrNone) e.script(form);
    } catch (...) {
        form.RunCloseHandlers();
        form.EndModal();
        throw;
    }
    // The result comes from the script if it left one, else from the expectation. If neither gives
    // one, a failure is reported and mrCancel is used, so the close always has a result.
    if (form.ModalResult() == mrNone) form.SetModalResult(e.result);
    if (form.ModalResult() == mrNone) {
        Fail(QStringLiteral("form %1 was left open by its script").arg(name));
        form.SetModalResult(mrCancel);
    }
    // A refused close is reported, but the form is still ended and its current result returned.
    if (!form.RunCloseHandlers()) Fail(QStringLiteral("form %1 refused to close").arg(name));
    TModalResult result = form.ModalResult();
    form.EndModal();
    return result;
}

TModalResult TScriptedDialogs::MessageBox(const TMessageRequest& request) {
    Expectation e;
    if (!Take(kMessage, Describe(request), [&](const Expectation& x) { return x.matchMessage(request); }, e))
        return CautiousAnswer(request.Buttons);
    // mrEnter becomes the result of the box's default button.
    if (e.result == mrEnter) e.result = ResultOfButton(DefaultButtonOf(request));
    if (!Offers(request.Buttons, e.result))
        Fail(QStringLiteral("%1 has no button answering %2").arg(Describe(request), ModalResultName(e.result)));
    // Take appended this box's line last, so the answer is added to that line.
    log_.last() += QStringLiteral(" -> ") + ModalResultName(e.result);
    return e.result;
}

std::optional<QString> TScriptedDialogs::OpenFile(const TOpenFileRequest& request) {
    Expectation e;
    // Any open-file expectation matches whatever the title. A cancelled one holds no path, so
    // nullopt is returned.
    if (!Take(kOpenFile, QStringLiteral("file dialog ") + Quoted(request.Title), [](const Expectation&) { return true; }, e))
        return std::nullopt;
    return e.path;
}

std::optional<QFont> TScriptedDialogs::ChooseFont(const QFont&) {
    Expectation e;
    // The initial font is ignored. A cancelled expectation holds no font and yields nullopt.
    if (!Take(kFont, QStringLiteral("font dialog"), [](const Expectation&) { return true; }, e)) return std::nullopt;
    return e.font;
}

}  // namespace platform
