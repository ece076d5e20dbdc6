/*
 * Supplies the printer and the PDF choices that report output uses. Printers() returns the object
 * installed by SetPrinters, or otherwise a static SystemPrinters. SystemPrinters asks Qt's printer
 * list for a printer and reads the stored PDF choice from QSettings on every call. StoredPdfChoice
 * and StorePdfChoice read and write the two settings keys.
 */
#include "report/printers.h"

#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSettings>
#include <QStandardPaths>

namespace report {
namespace {

class SystemPrinters : public TXRPrinters {
public:
    std::unique_ptr<QPrinter> DefaultPrinter() override {
        const QList<QPrinterInfo> available = QPrinterInfo::availablePrinters();
        // No queue at all gives nullptr; queues without a default fall back to the first one.
        if (available.isEmpty()) return nullptr;
        QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull()) info = available.first();
        return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    QString PdfFolder() override { return StoredPdfChoice().folder; }
    bool PdfInsteadOfPrinter() override { return StoredPdfChoice().insteadOfPrinter; }
};

const QString kFolderKey = QStringLiteral("nyomtatas/pdf_mappa");
const QString kInsteadKey = QStringLiteral("nyomtatas/pdf_nyomtato_helyett");

TXRPrinters* installed = nullptr;

}  // namespace

TXRPrinters& Printers() {
    static SystemPrinters system;
    // The installed object is not owned, so it must outlive its use or be removed with
    // SetPrinters(nullptr).
    return installed ? *installed : system;
}

void SetPrinters(TXRPrinters* printers) { installed = printers; }

QString DefaultPdfFolder() {
    QString base = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (base.isEmpty()) base = QDir::homePath();
    return QDir(base).filePath(QStringLiteral("Raktár PDF"));
}

TXRPdfChoice StoredPdfChoice() {
    QSettings s(QStringLiteral("raktar"), QStringLiteral("raktar"));
    TXRPdfChoice c;
    c.folder = s.value(kFolderKey).toString().trimmed();
    // A missing or blank stored folder gives the default folder.
    if (c.folder.isEmpty()) c.folder = DefaultPdfFolder();
    c.insteadOfPrinter = s.value(kInsteadKey, false).toBool();
    return c;
}

void StorePdfChoice(const TXRPdfChoice& choice) {
    QSettings s(QStringLiteral("raktar"), QStringLiteral("raktar"));
    // The folder is stored trimmed, and it is trimmed again when read back.
    s.setValue(kFolderKey, choice.folder.trimmed());
    s.setValue(kInsteadKey, choice.insteadOfPrinter);
}

}  // namespace report
