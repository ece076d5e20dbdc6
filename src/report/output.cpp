#include "report/output.h"

#include "report/dialogs.h"
#include "report/preview_window.h"
#include "report/printers.h"
#include "report/renderer.h"

#include <QRegularExpression>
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
    TXRPreview preview(model, parent);
    Dialogs().ShowModal(preview);
}

bool PrintPages(const TXRPageModel& model) {
    std::unique_ptr<QPrinter> printer = Printers().DefaultPrinter();
    if (!printer) {
        Dialogs().Message(kNoPrinterText, TXRMessageKind::Warning);
        return false;
    }
    printer->setFullPage(true);
    printer->setDocName(model.Title.isEmpty() ? QStringLiteral("Raktár") : model.Title);
    if (!PaintPages(*printer, model)) {
        Dialogs().Message(QStringLiteral("A nyomtatás nem sikerült: a nyomtató nem érhető el (%1).")
                              .arg(printer->printerName()),
                          TXRMessageKind::Error);
        return false;
    }
    return true;
}

bool WritePdf(const TXRPageModel& model, const QString& fileName, QString* error) {
    QPdfWriter writer(fileName);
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
    Dialogs().Message(error, TXRMessageKind::Error);
    return false;
}

bool SavePdfAs(const TXRPageModel& model, QWidget* parent) {
    QString suggested = model.Title.trimmed().isEmpty() ? QStringLiteral("nyomtatas")
                                                        : model.Title.trimmed();
    suggested.replace(QRegularExpression(QStringLiteral("[/\\\\:*?\"<>|]")), QStringLiteral("_"));
    suggested += QStringLiteral(".pdf");
    const QString fileName = Dialogs().SaveFileName(
        parent, QStringLiteral("Mentés PDF-be"), suggested, QStringLiteral("PDF fájlok (*.pdf)"));
    if (fileName.isEmpty()) return false;
    return SavePdf(model, fileName);
}

}  // namespace report
