/*
 * Builds the shell command that opens the help page in a browser, falling back to xdg-open when
 * the chosen program is not found; the trailing & runs it in the background.
 */
#include "app/help_command.h"

#include <QStandardPaths>

#include "app/CmdExecThread.h"
#include "platform/resources.h"

namespace app {

QString SugoParancs(TBongeszo bongeszo, bool uhu, const std::function<bool(const QString&)>& installed) {
    static const char* const programs[] = {"netscape", "galeon", "mozilla", "opera"};
    QString program = uhu ? QStringLiteral("browser") : QString::fromLatin1(programs[static_cast<int>(bongeszo)]);
    const QString page = ShellWord(platform::ResourcePath(QStringLiteral("help/help.html")));
    // A supplied predicate replaces the PATH lookup.
    bool found = installed ? installed(program) : !QStandardPaths::findExecutable(program).isEmpty();
    if (!found) program = QStringLiteral("xdg-open");
    return program + QLatin1Char(' ') + page + QStringLiteral("  &");
}

}  // namespace app
