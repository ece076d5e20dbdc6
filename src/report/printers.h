// Access to the system's default printer, replaceable so that tests can
// print into a PDF file or pretend that no printer is set up; and where this
// workstation puts documents as PDF files (without a printer, or when the
// user chose PDF in place of the printer).
#pragma once

#include <QString>

#include <memory>

class QPrinter;

namespace report {

class TXRPrinters {
public:
    virtual ~TXRPrinters() = default;
    // A printer for the default print queue (the first queue when none is
    // the default), or nullptr when the system has no printer at all.
    virtual std::unique_ptr<QPrinter> DefaultPrinter() = 0;
    // The folder documents are saved into as PDF; empty: none (a document
    // then cannot be made without a printer).
    virtual QString PdfFolder() = 0;
    // True: documents go into PDF files even when there is a printer.
    virtual bool PdfInsteadOfPrinter() = 0;
};

// This workstation's choices, kept in the user's configuration
// (~/.config/raktar/raktar.conf): the PDF folder (by default "Raktár PDF"
// in the documents folder) and whether documents go to PDF in place of the
// printer.
struct TXRPdfChoice {
    QString folder;
    bool insteadOfPrinter = false;
};
TXRPdfChoice StoredPdfChoice();
void StorePdfChoice(const TXRPdfChoice& choice);
QString DefaultPdfFolder();

TXRPrinters& Printers();
// Installs `printers` (not owned; nullptr puts the system's back).
void SetPrinters(TXRPrinters* printers);

}  // namespace report
