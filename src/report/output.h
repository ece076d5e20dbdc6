// Where laid-out pages go: the preview window, the default printer and PDF
// files. Windows and messages to the user (no printer, a file that cannot
// be written) go through the platform's dialog seam; the texts are
// Hungarian.
#pragma once

#include "report/page_model.h"

#include <QString>

class QWidget;

namespace report {

// Shown when the system has no printer.
extern const QString kNoPrinterText;

// Shows the pages in the preview window, modally.
void PreviewPages(const TXRPageModel& model, QWidget* parent = nullptr);
// Prints on the default printer. Without a printer it says so and answers
// false.
bool PrintPages(const TXRPageModel& model);
// Writes a PDF file; on failure answers false and sets `error`. No message.
bool WritePdf(const TXRPageModel& model, const QString& fileName, QString* error = nullptr);
// Writes a PDF file and tells the user when that failed.
bool SavePdf(const TXRPageModel& model, const QString& fileName);
// Prints one copy of a document. It goes to the default printer; without a
// printer, or when this workstation prints documents to PDF, it is written
// as a PDF file into the PDF folder (Printers()), named baseName + ".pdf"
// (the next free "baseName (n).pdf" when that exists), and *pdfFile says
// where. False, after telling the user, when neither worked.
bool PrintDocument(const TXRPageModel& model, const QString& baseName, QString* pdfFile = nullptr);
// A text made fit for a file name: no path separators or characters that
// file systems refuse.
QString FileNameOf(const QString& text);

// Asks for a file name (and, for an existing file, whether to overwrite it)
// and writes the PDF file there; false when the user cancelled or the file
// could not be written.
bool SavePdfAs(const TXRPageModel& model);

}  // namespace report
