/*
 * Runs a shell command on a std::thread started in the TCmdExecThread constructor and records the
 * shell's status and a finished flag in atomics. When the command ends, the completion callback is
 * posted to the context object's thread as a queued call guarded by a QPointer. TCmdExecComponent
 * owns at most one worker at a time, and Execute replaces a worker only once it has finished.
 * Destroying the worker joins its thread, so the component's destructor waits for a running
 * command.
 */
#include "app/CmdExecThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>

namespace app {

// Each embedded single quote closes the quoting, adds an escaped quote and reopens it: it's
// becomes 'it'\''s'.
QString ShellQuote(const QString& text) {
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString ShellWord(const QString& text) {
    if (text.isEmpty()) return ShellQuote(text);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // Only ASCII letters, digits and the listed punctuation count as plain. Any other
        // character, such as a space or a non-ASCII letter, makes the whole word quoted.
        const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                           (u < 128 && QByteArray("_./-+,:=@%").contains(char(u)));
        if (!plain) return ShellQuote(text);
    }
    return text;
}

TCmdExecThread::TCmdExecThread(QString command, std::function<void()> onComplete, QObject* context)
    : command_(std::move(command)), onComplete_(std::move(onComplete)), context_(context) {
    // The thread is started in the body, after every member has been initialised, because Run
    // reads them at once.
    thread_ = std::thread([this] { Run(); });
}

TCmdExecThread::~TCmdExecThread() {
    if (thread_.joinable()) thread_.join();
}

void TCmdExecThread::Run() {
    if (!command_.trimmed().isEmpty()) {
        QByteArray line = command_.toLocal8Bit();
        int raw = std::system(line.constData());
        // -1 means system itself failed. A normal exit gives its exit code, and a signal gives 128
        // plus the signal number, so SIGTERM (15) gives 143. A blank command leaves the status at
        // 0.
        status_ = raw == -1 ? -1 : (WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw));
    }
    // finished_ is set before the callback is queued, so Done and ReturnValue already show the
    // result when OnComplete runs.
    finished_ = true;
    // The guard makes the queued lambda skip the callback when the context object was destroyed
    // before the event loop reached it. The callback is captured by value, so the lambda does not
    // refer to the worker.
    QPointer<QObject> guard(context_);
    auto callback = onComplete_;
    QMetaObject::invokeMethod(
        context_,
        [guard, callback] {
            if (guard && callback) callback();
        },
        Qt::QueuedConnection);
}

TCmdExecComponent::TCmdExecComponent(QObject* owner) : QObject(owner) {}

TCmdExecComponent::~TCmdExecComponent() { worker_.reset(); }

void TCmdExecComponent::Execute() {
    if (worker_) {
        // A running worker is never reset, since resetting it would block on its join.
        if (!worker_->Finished()) throw std::logic_error("A command is already running");
        worker_.reset();
    }
    worker_ = std::make_unique<TCmdExecThread>(Command, [this] {
        if (OnComplete) OnComplete();
    }, this);
}

bool TCmdExecComponent::Done() const { return worker_ && worker_->Finished(); }

int TCmdExecComponent::ReturnValue() const {
    if (!worker_) throw std::logic_error("No return value is available");
    return worker_->ReturnValue();
}

void TCmdExecComponent::WaitDone() const {
    // Events are pumped so the queued completion can run during the wait. The loop returns at once
    // when nothing was ever executed.
    while (worker_ && !worker_->Finished()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

}  // namespace app
