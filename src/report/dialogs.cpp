/*
 * Supplies the Qt implementation of TXRDialogs and the switch that lets another implementation
 * replace it. Dialogs() answers the installed pointer when one is set, and otherwise a
 * function-static QtDialogs built on first use. SetDialogs only stores the pointer, so the caller
 * keeps it alive for as long as it stays installed.
 */
#include "report/dialogs.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace report {
namespace {

// Used as the caption of every message box that Message shows.
const QString kCaption = QStringLiteral("Raktár");

class QtDialogs : public TXRDialogs {
public:
    int ShowModal(QDialog& dialog) override { return dialog.exec(); }

    void Message(const QString& text, TXRMessageKind kind) override {
        switch (kind) {
        case TXRMessageKind::Information: QMessageBox::information(nullptr, kCaption, text); break;
        case TXRMessageKind::Warning: QMessageBox::warning(nullptr, kCaption, text); break;
        case TXRMessageKind::Error: QMessageBox::critical(nullptr, kCaption, text); break;
        }
    }

    QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggestedName,
                         const QString& filter) override {
        return QFileDialog::getSaveFileName(parent, caption, suggestedName, filter);
    }
};

TXRDialogs* installed = nullptr;

}  // namespace

TXRDialogs& Dialogs() {
    static QtDialogs qtDialogs;
    return installed ? *installed : qtDialogs;
}

void SetDialogs(TXRDialogs* dialogs) { installed = dialogs; }

}  // namespace report
