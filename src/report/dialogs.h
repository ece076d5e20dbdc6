// The report layer's modal windows and message boxes. Every one of them
// goes through the installed TXRDialogs, so that tests answer them with a
// script instead of a modal loop. By default they are shown with Qt.
#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace report {

enum class TXRMessageKind { Information, Warning, Error };

class TXRDialogs {
public:
    virtual ~TXRDialogs() = default;
    // Shows the window modally; answers its result code.
    virtual int ShowModal(QDialog& dialog) = 0;
    // A message box with an OK button.
    virtual void Message(const QString& text, TXRMessageKind kind) = 0;
    // Asks where to save a file; empty when the user cancelled.
    virtual QString SaveFileName(QWidget* parent, const QString& caption,
                                 const QString& suggestedName, const QString& filter) = 0;
};

// The installed dialogs (Qt's until SetDialogs installs others).
TXRDialogs& Dialogs();
// Installs `dialogs` (not owned; nullptr puts Qt's back).
void SetDialogs(TXRDialogs* dialogs);

}  // namespace report
