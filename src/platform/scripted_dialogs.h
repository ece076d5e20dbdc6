// TScriptedDialogs: the dialog driver of the tests. It holds a queue of
// expectations, answered in the order the dialogs open, and never runs a
// modal loop:
//
//   TScriptedDialogs dialogs;   // installed while it lives
//   dialogs.ExpectForm<Tfugyfelek>([](Tfugyfelek& f) {
//              QTest::keyClicks(f.betuk, "KFT");
//              f.BitBtn1->click();            // its handler sets mrOk
//          })
//          .ExpectMessage(" Valóban akarja törölni az adatsort ?", mrYes);
//   list.BitBtn7->click();                    // opens the form, then the box
//
// A form expectation shows the form as the active modal form (OnShow,
// OnActivate), runs the script on it, then closes it (OnCloseQuery,
// OnClose, OnDeactivate) with the ModalResult the script left, or with the
// expectation's result when the script left none. A form or box the script
// opens in turn takes the next expectation, so nested dialogs are written
// in the order they open. A dialog nobody expected, a refused close, an
// answer the box does not offer and (on Verify or destruction) an
// expectation left unmet are failures, reported through OnFailure.
#pragma once

#include "platform/dialogs.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <typeinfo>

namespace platform {

class TScriptedDialogs : public TDialogDriver {
public:
    using TFailure = std::function<void(const QString& message)>;
    using TFormScript = std::function<void(TForm& form)>;

    TScriptedDialogs();
    ~TScriptedDialogs() override;
    TScriptedDialogs(const TScriptedDialogs&) = delete;
    TScriptedDialogs& operator=(const TScriptedDialogs&) = delete;

    // A form whose Name or class name is `name`.
    TScriptedDialogs& ExpectForm(const QString& name, TFormScript script = {},
                                 TModalResult result = mrNone);
    // A form of class T (or derived from it).
    template <class T>
    TScriptedDialogs& ExpectForm(std::function<void(T&)> script = {}, TModalResult result = mrNone) {
        return AddForm(
            TypeName(typeid(T)), [](TForm& form) { return dynamic_cast<T*>(&form) != nullptr; },
            [script](TForm& form) {
                if (script) script(dynamic_cast<T&>(form));
            },
            result);
    }
    // A box with exactly this text (or containing it), answered with a
    // button's result.
    TScriptedDialogs& ExpectMessage(const QString& text, TModalResult answer = mrOk);
    TScriptedDialogs& ExpectMessageContaining(const QString& part, TModalResult answer = mrOk);
    TScriptedDialogs& ExpectOpenFile(const QString& path);
    TScriptedDialogs& ExpectOpenFileCancelled();
    TScriptedDialogs& ExpectFont(const QFont& font);
    TScriptedDialogs& ExpectFontCancelled();

    // Reports the expectations still waiting and drops them.
    void Verify();
    bool Done() const { return queue_.empty(); }
    // Every dialog shown so far, one line each.
    const QStringList& Log() const { return log_; }
    const QStringList& Failures() const { return failures_; }
    // Where failures go; by default they are collected in Failures() and
    // printed as warnings. The destructor runs Verify: a derived class whose
    // handler uses its own members calls Verify in its own destructor.
    TFailure OnFailure;

    TModalResult ShowModal(TForm& form) override;
    TModalResult MessageBox(const TMessageRequest& request) override;
    std::optional<QString> OpenFile(const TOpenFileRequest& request) override;
    std::optional<QFont> ChooseFont(const QFont& initial) override;

    static QString TypeName(const std::type_info& type);

private:
    enum Kind { kForm, kMessage, kOpenFile, kFont };
    struct Expectation {
        Expectation() = default;
        Expectation(Kind k, QString d) : kind(k), description(std::move(d)) {}
        Kind kind = kForm;
        QString description;
        std::function<bool(TForm&)> matchForm;
        TFormScript script;
        std::function<bool(const TMessageRequest&)> matchMessage;
        TModalResult result = mrNone;
        std::optional<QString> path;
        std::optional<QFont> font;
    };

    TScriptedDialogs& AddForm(const QString& description, std::function<bool(TForm&)> match,
                              TFormScript script, TModalResult result);
    TScriptedDialogs& Add(Expectation expectation);
    // Logs the dialog shown and takes the next expectation when it is of
    // this kind and matches; otherwise reports the unexpected dialog.
    bool Take(Kind kind, const QString& shown, const std::function<bool(const Expectation&)>& matches,
              Expectation& taken);
    void Fail(const QString& message);

    std::deque<Expectation> queue_;
    QStringList log_;
    QStringList failures_;
    TDialogDriver* previous_ = nullptr;
};

}  // namespace platform
