#include "data/runtime.h"

#include <QDate>

#include "platform/dialogs.h"

namespace data {

TRuntime& TRuntime::instance() {
    static TRuntime runtime;
    return runtime;
}

QString TRuntime::datumell(const QString& text, const QString& message) const {
    QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy.MM.dd"));
    if (d.isValid() && text.trimmed().size() == 10) return text.trimmed();
    platform::ShowMessage(message);
    return QDate::currentDate().toString(QStringLiteral("yyyy.MM.dd"));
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
