#include "report/printers.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace report {
namespace {

class SystemPrinters : public TXRPrinters {
public:
    std::unique_ptr<QPrinter> DefaultPrinter() override {
        const QList<QPrinterInfo> available = QPrinterInfo::availablePrinters();
        if (available.isEmpty()) return nullptr;
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) info = available.first();
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
};

TXRPrinters* installed = nullptr;

}  // namespace

TXRPrinters& Printers() {
    static SystemPrinters system;
    return installed ? *installed : system;
}

void SetPrinters(TXRPrinters* printers) { installed = printers; }

}  // namespace report
