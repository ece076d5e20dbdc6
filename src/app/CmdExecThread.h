// The shell command runner: runs one command line at a time on a worker
// thread so that the window stays responsive, and reports completion back on
// the GUI thread. Sounds, the help page, the backup and restore scripts and
// the clean-up at exit run through it.
//
// Command lines are built by the callers; data from tables or from the user
// that goes into one must be quoted with ShellQuote first.
#pragma once

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace app {

// A single-quoted shell word that stands for exactly text.
QString ShellQuote(const QString& text);
// text itself when the shell takes every character of it literally (ASCII
// letters, digits and _ . / - + , : = @ %, not empty), else ShellQuote(text).
// For paths the program found, so that the usual ones stay readable.
QString ShellWord(const QString& text);

// The worker: the command line copied at start, the shell's status, a
// finished flag, and the callback run on the GUI thread when it is done.
class TCmdExecThread {
public:
    TCmdExecThread(QString command, std::function<void()> onComplete, QObject* context);
    ~TCmdExecThread();  // waits for a running command
    bool Finished() const { return finished_.load(); }
    int ReturnValue() const { return status_.load(); }

private:
    void Run();

    QString command_;
    std::function<void()> onComplete_;
    QObject* context_;
    std::atomic<bool> finished_{false};
    std::atomic<int> status_{0};
    std::thread thread_;
};

class TCmdExecComponent : public QObject {
    Q_OBJECT

public:
    explicit TCmdExecComponent(QObject* owner = nullptr);
    ~TCmdExecComponent() override;

    QString Command;
    std::function<void()> OnComplete;

    // Starts Command; raises "A command is already running" while the last
    // one has not finished.
    void Execute();
    bool Done() const;
    // The shell's status for the last command; raises "No return value is
    // available" before the first Execute.
    int ReturnValue() const;
    // Waits (keeping the window responsive) until the last command is done.
    void WaitDone() const;

private:
    std::unique_ptr<TCmdExecThread> worker_;
};

}  // namespace app
