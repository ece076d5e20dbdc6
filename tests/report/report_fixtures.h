// Fixtures of the report tests: a scripted stand-in for the dialogs, a
// printer stand-in, an article table in memory and PDF helpers.
#pragma once

#include "report/dialogs.h"
#include "report/printers.h"
#include "report/report.h"

#include "platform/data_source.h"
#include "platform/field.h"
#include "platform/mem_dataset.h"

#include <QDate>
#include <QDialog>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>
#include <memory>

// GoogleTest shows QStrings as text in its failure messages.
inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace report::testing {

// Answers modal windows and file questions from a script and records the
// messages. A window with no script step left fails the test and is
// answered "Rejected" at once, so nothing ever waits for a user.
class ScriptedDialogs : public TXRDialogs {
public:
    std::deque<std::function<int(QDialog&)>> windows;
    std::deque<QString> saveAnswers;
    QStringList messages;
    bool recordMessages = false;  // otherwise a message fails the test

    int ShowModal(QDialog& dialog) override {
        if (windows.empty()) {
            ADD_FAILURE() << "unexpected modal window " << dialog.objectName().toStdString();
            return QDialog::Rejected;
        }
        auto step = std::move(windows.front());
        windows.pop_front();
        return step(dialog);
    }
    void Message(const QString& text, TXRMessageKind) override {
        if (!recordMessages) ADD_FAILURE() << "unexpected message: " << text.toStdString();
        messages.append(text);
    }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        if (saveAnswers.empty()) {
            ADD_FAILURE() << "unexpected file dialog";
            return {};
        }
        QString answer = saveAnswers.front();
        saveAnswers.pop_front();
        return answer;
    }
};

// Installs a script for one test and checks that it was used up and that
// no message went unread.
class DialogScript : public ScriptedDialogs {
public:
    DialogScript() {
        recordMessages = true;
        SetDialogs(this);
    }
    ~DialogScript() override {
        SetDialogs(previous_);
        EXPECT_TRUE(windows.empty()) << "a scripted window never opened";
        EXPECT_TRUE(messages.isEmpty()) << "unread message: " << messages.join('|').toStdString();
    }
    QString TakeMessage() { return messages.isEmpty() ? QString() : messages.takeFirst(); }

private:
    TXRDialogs* previous_ = &Dialogs();
};

// No printer at all, or a "printer" that writes a PDF file.
class FakePrinters : public TXRPrinters {
public:
    QString pdfFile;  // empty: the system has no printer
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
