/*
 * Provides the single process-wide settings object, a date check that falls back to today's date,
 * and a breadcrumb whose every change is passed to the installed display routine.
 */
#include "data/runtime.h"

#include <QDate>

#include "platform/dialogs.h"
#include "platform/format_text.h"

namespace data {

TRuntime& TRuntime::instance() {
    // A function-local static, built on the first call.
    static TRuntime runtime;
    return runtime;
}

QString TRuntime::datumell(const QString& text, const QString& message) const {
    QDate d;
    // A text that parses comes back exactly as typed, without being reformatted.
    if (platform::TryStrToDate(text, d)) return text;
    platform::ShowMessage(message);
    return platform::DateToStr(QDate::currentDate());
}

QString TRuntime::Push(const QString& text) {
    QString previous = muveletsor;
    muveletsor += text;
    if (muveletsorMutat) muveletsorMutat(muveletsor);
    return previous;
}

void TRuntime::Restore(const QString& previous) {
    muveletsor = previous;
    if (muveletsorMutat) muveletsorMutat(muveletsor);
}

}  // namespace data
