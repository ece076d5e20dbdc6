/*
 * Sends a finished TXRPageModel to the modal preview, to the default printer or to a PDF file.
 * Printer and PDF output both paint through PaintPages. The printer comes from Printers(), so
 * whichever source is installed there decides whether printing is possible. PrintDocument chooses
 * between the printer and the PDF folder. SavePdf and SavePdfAs wrap WritePdf with a message to
 * the user and a file dialog.
 */
#include "report/output.h"
#include "platform/questions.h"

#include "report/save_dialog.h"
#include "report/preview_window.h"
#include "report/printers.h"
#include "report/renderer.h"

#include <QRegularExpression>
#include "platform/dialogs.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>

namespace report {

const QString kNoPrinterText = QStringLiteral(
    "Nincs nyomtató beállítva. A nyomtatáshoz állítson be egy alapértelmezett "
    "nyomtatót, vagy mentse a dokumentumot PDF-be.");

namespace {

// PDF files are drawn at the resolution the layout measures with.
constexpr int kPdfDpi = 1200;

}  // namespace

void PreviewPages(const TXRPageModel& model, QWidget* parent) {
    // The window holds its own TXRPageModel and is destroyed when ShowModal returns.
    TXRPreview preview(model, parent);
    preview.ShowModal();
}

bool PrintPages(const TXRPageModel& model) {
    std::unique_ptr<QPrinter> printer = Printers().DefaultPrinter();
    if (!printer) {
        platform::MessageDlg(kNoPrinterText, platform::mtWarning, platform::mbOK);
        return false;
    }
    // Full-page mode puts the printer's origin at the paper's corner, matching the model's
    // millimetres from the top-left edge.
    printer->setFullPage(true);
    printer->setDocName(model.Title.isEmpty() ? QStringLiteral("Raktár") : model.Title);
    // A false answer from PaintPages is reported as an unreachable printer, naming its queue.
    if (!PaintPages(*printer, model)) {
        platform::MessageDlg(QStringLiteral("A nyomtatás nem sikerült: a nyomtató nem érhető el (%1).")
                                 .arg(printer->printerName()),
                             platform::mtError, platform::mbOK);
        return false;
    }
    return true;
}

QString FileNameOf(const QString& text) {
    QString name = text.trimmed();
    name.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    return name.isEmpty() ? QStringLiteral("nyomtatas") : name;
}

bool PrintDocument(const TXRPageModel& model, const QString& baseName, QString* pdfFile) {
    TXRPrinters& printers = Printers();
    const QString folder = printers.PdfFolder().trimmed();
    // PDF is forced only when a folder is set and the PDF choice is on.
    const bool toPdf = !folder.isEmpty() && printers.PdfInsteadOfPrinter();
    if (!toPdf) {
        std::unique_ptr<QPrinter> printer = printers.DefaultPrinter();
        // With a printer this prints; with neither printer nor folder, PrintPages shows the
        // no-printer message. Only a missing printer with a folder set falls through to PDF. The
        // printer made here serves only as the check, and PrintPages asks for its own.
        if (printer || folder.isEmpty()) return PrintPages(model);
    }
    // mkpath also answers true when the folder already exists.
    if (!QDir().mkpath(folder)) {
        platform::MessageDlg(QStringLiteral("A PDF mappa nem hozható létre: %1").arg(folder), platform::mtError,
                             platform::mbOK);
        return false;
    }
    const QDir dir(folder);
    const QString base = FileNameOf(baseName);
    QString file = dir.filePath(base + QStringLiteral(".pdf"));
    // Numbering starts at 2: when "report.pdf" exists the next try is "report (2).pdf", then
    // "report (3).pdf".
    for (int n = 2; QFile::exists(file); ++n) file = dir.filePath(QStringLiteral("%1 (%2).pdf").arg(base).arg(n));
    if (!SavePdf(model, file)) return false;
    if (pdfFile) *pdfFile = file;
    return true;
}

bool WritePdf(const TXRPageModel& model, const QString& fileName, QString* error) {
    QPdfWriter writer(fileName);
    // The resolution sets the painting units per inch; title and creator go into the PDF's
    // document information.
    writer.setResolution(kPdfDpi);
    writer.setTitle(model.Title);
    writer.setCreator(QStringLiteral("Raktár"));
    if (PaintPages(writer, model)) return true;
    if (error) *error = QStringLiteral("A PDF fájl nem írható: %1").arg(fileName);
    return false;
}

bool SavePdf(const TXRPageModel& model, const QString& fileName) {
    QString error;
    if (WritePdf(model, fileName, &error)) return true;
    platform::MessageDlg(error, platform::mtError, platform::mbOK);
    return false;
}

bool SavePdfAs(const TXRPageModel& model) {
    QString suggested = model.Title.trimmed().isEmpty() ? QStringLiteral("nyomtatas")
                                                        : model.Title.trimmed();
    // Same character replacement as FileNameOf, applied to the trimmed title, then ".pdf" is added
    // for the dialog's suggestion.
    suggested.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    suggested += QStringLiteral(".pdf");
    const std::optional<QString> fileName = TXRSaveDialog::Ask(
        QStringLiteral("Mentés PDF-be"), suggested, QStringLiteral("PDF fájlok (*.pdf)"));
    if (!fileName) return false;
    // The overwrite question defaults to no; answering no returns false without writing and
    // without a message.
    if (QFile::exists(*fileName) &&
        !platform::AskYesNoDefaultNo(QStringLiteral("A(z) %1 fájl már létezik. Felülírja?").arg(*fileName)))
        return false;
    return SavePdf(model, *fileName);
}

}  // namespace report
