// The program's command line.
//
//     raktar [--data-dir DIR]
//     raktar --version | --help
//
// --version and --help are answered before anything needs a display. Qt's
// own options (-platform, -display, ...) are taken by the application
// object; whatever is left after it must be ours.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <string>

namespace app {

// An answer the program gives and then ends: the text for standard output
// (or standard error) and the exit status.
struct TEarlyAnswer {
    std::string text;
    int status = 0;
    bool toStderr = false;
};

// Looks for --version / --help (-h) among the raw arguments; nullopt when
// the program is to start.
std::optional<TEarlyAnswer> EarlyAnswer(int argc, const char* const* argv);

// The options left after the application object took its own (the first
// element is the program). dataDir is empty without --data-dir.
struct TStartOptions {
    QString dataDir;
    QString error;  // not empty: the arguments are wrong, say so and end
};
TStartOptions ParseStartOptions(const QStringList& arguments);

}  // namespace app
