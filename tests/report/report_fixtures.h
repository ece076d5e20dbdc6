// Fixtures of the report tests: the scripted dialog driver, a printer
// stand-in, an article table in memory and PDF helpers.
#pragma once

#include "report/printers.h"
#include "report/report.h"

#include "platform/data_source.h"
#include "platform/field.h"
#include "platform/mem_dataset.h"
#include "platform/scripted_dialogs.h"

#include <QDate>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// GoogleTest shows QStrings as text in its failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace report::testing {

// The platform's scripted dialog driver reporting to GoogleTest: a window
// or message nobody expected, or an expectation left unmet, fails the test.
// It is installed while it lives and never runs a modal loop.
class Dialogs : public platform::TScriptedDialogs {
public:
    Dialogs() {
        OnFailure = [](const QString& message) { ADD_FAILURE() << message.toStdString(); };
    }
};

// No printer at all, or a "printer" that writes a PDF file; documents saved
// as PDF go into pdfFolder (empty: nowhere).
class FakePrinters : public TXRPrinters {
public:
    QString pdfFile;  // empty: the system has no printer
    QString pdfFolder;
    bool pdfInstead = false;
    QString PdfFolder() override { return pdfFolder; }
    bool PdfInsteadOfPrinter() override { return pdfInstead; }
    std::unique_ptr<QPrinter> DefaultPrinter() override {
        if (pdfFile.isEmpty()) return nullptr;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(pdfFile);
        return printer;
    }
};

class PrinterScope : public FakePrinters {
public:
    PrinterScope() { SetPrinters(this); }
    ~PrinterScope() override { SetPrinters(previous_); }

private:
    TXRPrinters* previous_ = &Printers();
};

// An article list: KOD C11, NEV C30, KESZLET float, AR float, DATUM date,
// MEGJ memo. Row i (1-based) is article "ABC0000000i" named "Cikk i" with
// i pieces at i * 100.5 Ft, dated 2005-03-01 + i days, without remark.
struct Articles {
    platform::TMemDataSet table;
    platform::TDataSource source;

    explicit Articles(int count) {
        table.SetName("TzDbfcikktorzs");
        table.FieldDefs().Add("KOD", platform::ftString, 11);
        table.FieldDefs().Add("NEV", platform::ftString, 30);
        table.FieldDefs().Add("KESZLET", platform::ftFloat, 12, 2);
        table.FieldDefs().Add("AR", platform::ftFloat, 12, 2);
        table.FieldDefs().Add("DATUM", platform::ftDate);
        table.FieldDefs().Add("MEGJ", platform::ftMemo);
        for (int i = 1; i <= count; ++i) Add(QString("Cikk %1").arg(i), i, i * 100.5);
        source.SetDataSet(&table);
        table.Open();
    }
    void Add(const QString& name, double quantity, double price, const QString& remark = {}) {
        const int i = table.RowCount() + 1;
        table.AppendRow({QString("ABC%1").arg(i, 8, 10, QChar('0')), name, quantity, price,
                         QDate(2005, 3, 1).addDays(i), remark});
    }
};

inline int PdfPageCount(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString bytes = QString::fromLatin1(file.readAll());
    return int(bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?!s)"))));
}

}  // namespace report::testing
