// Tcikkszamtolig: the article-number range dialog of the article lists.
// Two edits, the first and the last article number (reset to "00000" and
// "99999" each time the dialog is shown), each with a ">" button that picks
// the article from the article master and shows its name beside the edit.
// "Mégse" (or closing the window) puts "XXX" into the first edit.
#pragma once

#include <functional>
#include <optional>

#include "platform/controls.h"
#include "platform/form.h"

namespace stock {

class Tcikkszamtolig : public platform::TForm {
    Q_OBJECT

public:
    explicit Tcikkszamtolig(QWidget* owner = nullptr);

    platform::TEdit *Edit1, *Edit2;          // first and last article number
    platform::TEdit *Edit3, *Edit4;          // their names, read-only
    platform::TBitBtn *SpeedButton1, *SpeedButton2;  // ">"
    platform::TBitBtn *BitBtn1, *BitBtn2;    // "OK", "Mégse"

    // The article picker: the chosen article number and its name, nothing
    // when the user left without a choice. Unset: the resident article
    // master window.
    std::function<std::optional<QString>(const QString& elotolt, QString& nev)> CikkValasztas;

    void FormActivate();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void BitBtn2Click();

    // Shows the dialog and reads it; false when cancelled.
    bool Kerdez(QString& tol, QString& ig);

private:
    void Valaszt(platform::TEdit* kod, platform::TEdit* nev);
};

}  // namespace stock
