/*
 * Embeds a non-native QFileDialog in save mode inside a platform form, so showing it goes through
 * the form's modal handling; the file dialog's finished signal becomes the form's modal result.
 */
#include "report/save_dialog.h"

#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QVBoxLayout>

namespace report {

TXRSaveDialog::TXRSaveDialog(const QString& caption, const QString& suggestedName,
                             const QString& filter, QWidget* owner)
    : platform::TForm(owner) {
    SetName(QStringLiteral("TXRSaveDialog"));
    SetCaption(caption);
    fileDialog_ = new QFileDialog(this, caption, QString(), filter);
    // Qt::Widget makes the file dialog a child widget laid out in the form instead of a window of
    // its own.
    fileDialog_->setWindowFlags(Qt::Widget);
    // Questions of the file dialog itself (overwrite?) would open boxes
    // outside the seam; the caller asks them instead.
    fileDialog_->setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    fileDialog_->setAcceptMode(QFileDialog::AcceptSave);
    fileDialog_->setFileMode(QFileDialog::AnyFile);
    const QString suffix = QFileInfo(suggestedName).suffix();
    // Without a suffix in suggestedName no default suffix is set, so typed names are kept as they
    // are.
    if (!suffix.isEmpty()) fileDialog_->setDefaultSuffix(suffix);  // "lista" -> "lista.pdf"
    fileDialog_->selectFile(suggestedName);
    connect(fileDialog_, &QFileDialog::finished, this, [this](int result) {
        SetModalResult(result == QDialog::Accepted ? platform::mrOk : platform::mrCancel);
    });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(fileDialog_);
    resize(700, 450);
}

void TXRSaveDialog::SetFileName(const QString& fileName) { fileDialog_->selectFile(fileName); }

QString TXRSaveDialog::FileName() const { return fileDialog_->selectedFiles().value(0); }

std::optional<QString> TXRSaveDialog::Ask(const QString& caption, const QString& suggestedName,
                                          const QString& filter) {
    TXRSaveDialog dialog(caption, suggestedName, filter);
    // An accepted dialog with no selected file counts as cancelled.
    if (dialog.ShowModal() != platform::mrOk || dialog.FileName().isEmpty()) return std::nullopt;
    return dialog.FileName();
}

}  // namespace report
