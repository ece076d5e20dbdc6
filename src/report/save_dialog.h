// TXRSaveDialog: asks where to save a file. The dialog seam of the platform
// has no save-file question, so this is a form of its own (shown through
// the seam like every modal window) holding Qt's file dialog in save mode.
//
// Tests answer it with SetFileName and ModalResult mrOk.
#pragma once

#include "platform/form.h"

#include <optional>

class QFileDialog;

namespace report {

class TXRSaveDialog : public platform::TForm {
    Q_OBJECT

public:
    TXRSaveDialog(const QString& caption, const QString& suggestedName, const QString& filter,
                  QWidget* owner = nullptr);

    // Puts a file name into the dialog, as the user would type it.
    void SetFileName(const QString& fileName);
    // The chosen file (absolute), once the dialog answered mrOk.
    QString FileName() const;
    QFileDialog* FileDialog() const { return fileDialog_; }

    // Shows the dialog modally; the chosen file, or nothing when cancelled.
    static std::optional<QString> Ask(const QString& caption, const QString& suggestedName,
                                      const QString& filter);

private:
    QFileDialog* fileDialog_;
};

}  // namespace report
