// Access to the system's default printer, replaceable so that tests can
// print into a PDF file or pretend that no printer is set up.
#pragma once

#include <memory>

class QPrinter;

namespace report {

class TXRPrinters {
public:
    virtual ~TXRPrinters() = default;
    // A printer for the default print queue (the first queue when none is
    // the default), or nullptr when the system has no printer at all.
    virtual std::unique_ptr<QPrinter> DefaultPrinter() = 0;
};

TXRPrinters& Printers();
// Installs `printers` (not owned; nullptr puts the system's back).
void SetPrinters(TXRPrinters* printers);

}  // namespace report
