// The command lines of the help entries: the help page in the named web
// browser, or in the browser of the UHU Linux variant. A browser that is not
// installed is replaced by the desktop's default opener (xdg-open), so that
// the help opens on a current system too. The page is help/help.html where
// the program finds its resources (platform/resources.h): "./help/help.html"
// beside the data, else the installed copy.
#pragma once

#include <QString>

#include <functional>

namespace app {

enum class TBongeszo { Netscape, Galeon, Mozilla, Opera };

// installed answers whether a program is found on the PATH; empty: look it
// up with QStandardPaths::findExecutable.
QString SugoParancs(TBongeszo bongeszo, bool uhu, const std::function<bool(const QString&)>& installed = {});

}  // namespace app
